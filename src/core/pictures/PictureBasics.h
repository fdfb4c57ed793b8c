#pragma once
// Values every picture element shares: record codes of the picture file,
// the nibble coding of the magnification factors, colour names and the
// ranges of positions and data words.
#include <cstdint>
#include <string>

// Record codes of the picture file.
enum PictureRecordCode : uint8_t {
    PRC_TEXT_UNION = 23,     // text-group links of one window
    PRC_WORK_FUNCTION = 24,  // work functions of one symbol or G-symbol
    PRC_GSYMBOL = 130,
    PRC_SYMBOL = 131,
    PRC_FENSTER = 133,
    PRC_VFELD = 134,
    PRC_BALKEN = 137,
};

namespace pic {
// Code, u16 record length: the head of every record.
constexpr size_t kRecordHead = 3;
// Colours are indices 0..7.
constexpr uint8_t kColourMask = 0x07;
constexpr int kMinPosX = 1, kMaxPosX = 512;
constexpr int kMinPosY = 1, kMaxPosY = 999;
constexpr int kMinSize = 1, kMaxSize = 16;
constexpr int kMinDb = 1, kMaxDb = 255;
// At most 80 characters in a counted string or a comment.
constexpr size_t kMaxCommentLength = 80;
// A list file's length field has 16 bits.
constexpr size_t kMaxPictureFileSize = 0xFFFF;
// Sub-list limits.
constexpr int kMaxBearbeitungsfunktionen = 10;
constexpr int kMaxTextLinks = 10;
constexpr int kMaxSingleSymbols = 32;
// The character code of a single symbol that shows a symbol-table pattern.
constexpr uint8_t kSymbolTableCharacter = 0x83;

// Magnification 1..16 in a nibble: 16 is stored as 0 and 0 reads as 16.
inline uint8_t SizeToNibble(int size) { return static_cast<uint8_t>(size & 0x0F); }
inline uint8_t NibbleToSize(uint8_t nibble) { return nibble == 0 ? 16 : nibble; }
inline uint8_t PackSizes(int x, int y) { return static_cast<uint8_t>((SizeToNibble(x) << 4) | SizeToNibble(y)); }
inline void UnpackSizes(uint8_t b, uint8_t& x, uint8_t& y)
{
    x = NibbleToSize(static_cast<uint8_t>(b >> 4));
    y = NibbleToSize(static_cast<uint8_t>(b & 0x0F));
}
// Background colour in bits 0-2, foreground colour in bits 3-5.
inline uint8_t PackColours(uint8_t background, uint8_t foreground)
{
    return static_cast<uint8_t>((background & kColourMask) | ((foreground & kColourMask) << 3));
}

// "Farbe 1" .. "Farbe 8" for colour index 0..7 (display bytes).
std::string ColourName(int colour);
// "Ja" / "Nein".
std::string YesNo(bool value);
// A text of the picture editor given in UTF-8, as display bytes.
std::string Text(const char* utf8);

// Print cells of the element printouts: a wide cell " %-14.14s %-17d" or
// " %-14.14s %-17.17s", a narrow cell " %-11.11s %-6d" or " %-10.10s %-7.7s";
// an empty cell is printed with empty label and value.
std::string WideCell(const std::string& label, long value);
std::string WideCell(const std::string& label, const std::string& value);
std::string NarrowCell(const std::string& label, long value);
std::string NarrowCell(const std::string& label, const std::string& value);
std::string EmptyWideCell();
std::string EmptyNarrowCell();
// A text alone in the wide cell: " %-31.31s ".
std::string WideTextCell(const std::string& text);
}  // namespace pic
