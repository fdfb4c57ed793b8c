#pragma once
#include <cstdint>

// The print attributes of a protocol line or field as the attribute byte
// holds them: bit 0 wide print, bit 1 underline, bits 2-3 the character
// pitch (0: 1/10", 1: 1/12", 2: 1/17"), bit 7 the number format Dual of a
// variable field. Bits 4 to 6 are always written as 0.
struct PrintAttributes {
    bool wide = false;
    bool underline = false;
    int pitch = 0;      // 0 to 2
    bool dual = false;  // variable fields only

    static constexpr uint8_t kWide = 0x01, kUnderline = 0x02, kPitchShift = 2, kPitchMask = 0x0C, kDual = 0x80;
    static constexpr uint8_t kFormatBits = 0xF0;  // any of them set reads as Dual

    static PrintAttributes FromByte(uint8_t b)
    {
        PrintAttributes a;
        a.wide = (b & kWide) != 0;
        a.underline = (b & kUnderline) != 0;
        a.pitch = (b & kPitchMask) >> kPitchShift;
        if (a.pitch == 3) a.pitch = 0;  // no such pitch: the normal one
        a.dual = (b & kFormatBits) != 0;
        return a;
    }
    // withDual: only variable fields keep the number format in the byte.
    uint8_t ToByte(bool withDual) const
    {
        uint8_t b = 0;
        if (wide) b |= kWide;
        if (underline) b |= kUnderline;
        b |= static_cast<uint8_t>(((pitch >= 0 && pitch <= 2) ? pitch : 0) << kPitchShift);
        if (withDual && dual) b |= kDual;
        return b;
    }
    bool operator==(const PrintAttributes&) const = default;
};
