/*
 * Checks the conversion between the display code page and the module's 7-bit character set in both
 * directions, with the Cyrillic mapping on and off, and the check that finds the first UTF-8
 * character the module cannot hold. Table cases run under SCOPED_TRACE so a failing entry is named
 * in the output. The round-trip test ties the two directions together: device bytes 0x60..0x7E
 * survive display-and-back, while display letters come back folded to capitals. The last test
 * feeds every accepted text through Utf8ToDisplay and ToDeviceCharset to show that no character
 * becomes '?'.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/Charset.h"

namespace {
// Builds a string byte by byte from ints so that bytes above 0x7F and NUL can be written as
// numbers; each value keeps only its low eight bits, so 0xC1 becomes the byte 0xC1.
std::string B(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}
}  // namespace

TEST(Charset, CyrillicScreenToDevice)
{
    struct Case {
        const char* what;
        int display;
        int device;
    } cases[] = {
        {"capital Be", 0xC1, 0x62},
        {"small be", 0xE1, 0x62},
        {"capital A", 0xC0, 0x61},
        {"capital Yu", 0xDE, 0x60},
        {"capital Che", 0xD7, 0x7E},
        {"capital Ya", 0xDF, 0x71},
        {"small ya", 0xFF, 0x71},
        {"capital hard sign", 0xDA, 0x78},
        {"small hard sign", 0xFA, 0x78},
        {"capital soft sign", 0xDC, 0x78},
        {"small yo", 0xB8, '?'},
        {"copyright sign", 0xA9, '?'},
        {"0x80", 0x80, '?'},
        {"0xBF", 0xBF, '?'},
        {"Latin A", 'A', 'A'},
        {"Latin b", 'b', 'b'},
        {"DEL", 0x7F, 0x7F},
        {"ESC", 0x1B, 0x1B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second argument turns the Cyrillic mapping on; each case converts a one-byte string
        // so that a mismatch points at a single byte.
        EXPECT_EQ(ToDeviceCharset(B({c.display}), true), B({c.device}));
    }
}

// Covers the whole device range 0x60..0x7E, one capital per code; bytes outside it, such as 0x5F,
// 0x7F, NUL and the display byte 0xC1, come back as they were.
TEST(Charset, CyrillicDeviceToScreen)
{
    struct Case {
        int device;
        int display;
    } cases[] = {
        {0x60, 0xDE}, {0x61, 0xC0}, {0x62, 0xC1}, {0x63, 0xD6}, {0x64, 0xC4}, {0x65, 0xC5}, {0x66, 0xD4},
        {0x67, 0xC3}, {0x68, 0xD5}, {0x69, 0xC8}, {0x6A, 0xC9}, {0x6B, 0xCA}, {0x6C, 0xCB}, {0x6D, 0xCC},
        {0x6E, 0xCD}, {0x6F, 0xCE}, {0x70, 0xCF}, {0x71, 0xDF}, {0x72, 0xD0}, {0x73, 0xD1}, {0x74, 0xD2},
        {0x75, 0xD3}, {0x76, 0xC6}, {0x77, 0xC2}, {0x78, 0xDC}, {0x79, 0xDB}, {0x7A, 0xC7}, {0x7B, 0xD8},
        {0x7C, 0xDD}, {0x7D, 0xD9}, {0x7E, 0xD7},
        {0x7F, 0x7F}, {0x5F, 0x5F}, {'A', 'A'}, {0xC1, 0xC1}, {0x00, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(ToDisplayCharset(B({c.device}), true), B({c.display}));
    }
    // Shown through the Cyrillic code page: "БАЗА" in module codes.
    EXPECT_EQ(Cp1251ToUtf8(ToDisplayCharset("bazA", true)), "БАЗA");
}

// With the flag false, both directions are the identity on all 256 byte values.
TEST(Charset, RoundTripsAndIdentityWhenOff)
{
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        std::string one = B({c});
        EXPECT_EQ(ToDisplayCharset(one, false), one);
        EXPECT_EQ(ToDeviceCharset(one, false), one);
        // Only 0x60..0x7E is checked this way, because these are the bytes the Cyrillic mapping
        // turns into letters.
        if (c >= 0x60 && c <= 0x7E) {
            EXPECT_EQ(ToDeviceCharset(ToDisplayCharset(one, true), true), one);
        }
        // Every letter comes back as its capital (the hard sign as the soft sign).
        if (c >= 0xC0) {
            // Small letters 0xE0..0xFF lie 0x20 above their capitals, so 0xE1 is expected back as
            // 0xC1. The capital hard sign 0xDA, and through the subtraction the small one 0xFA
            // too, is expected as 0xDC, because both map to device 0x78, which displays as the
            // soft sign.
            int capital = c >= 0xE0 ? c - 0x20 : c;
            if (capital == 0xDA) capital = 0xDC;
            EXPECT_EQ(ToDisplayCharset(ToDeviceCharset(one, true), true), B({capital}));
        }
    }
    // Shows that the mapping works byte by byte inside one string: Latin stays, both cases of Be
    // become 0x62, yo becomes '?', and the embedded NUL neither ends the conversion nor changes.
    std::string mixed = B({'N', 0xC1, 0xE1, 0xB8, 0x00, 0x7F});
    EXPECT_EQ(ToDeviceCharset(mixed, true), B({'N', 0x62, 0x62, '?', 0x00, 0x7F}));
}

// FirstCharNotInDeviceSet returns the whole UTF-8 sequence of the first character that does not
// fit, or an empty string. With Cyrillic off the reference set is Windows-1252. With it on,
// Cyrillic letters are accepted, but other characters of that code page, and Latin letters such as
// ü, are not.
TEST(Charset, FirstCharacterTheModuleCannotHold)
{
    struct Case {
        const char* text;
        bool cyrillic;
        const char* first;  // empty: every character fits
    };
    const Case cases[] = {
        {"Pumpe 3 \xC3\xBC\x62\x65r 50 \xC2\xB0" "C \xE2\x82\xAC", false, ""},  // ü ° € are Windows-1252
        {"Druck \xCE\xA9 und \xE2\x86\x92", false, "\xCE\xA9"},                 // Ω, then →
        {"\xD0\x91\xD0\xB1 ABC", false, "\xD0\x91"},                            // Б is no 1252 character
        {"\xD0\x91\xD0\xB1 ABC 123", true, ""},                                 // Б б under Cyrillic
        {"\xD1\x8A\xD0\xAA", true, ""},                                         // ъ Ъ fold onto Ь
        {"\xD0\x91 \xC2\xA9", true, "\xC2\xA9"},                                // © is 1251, not KOI-7 N2
        {"\xD0\xB5\xD1\x91", true, "\xD1\x91"},                                 // ё
        {"\xC3\xBC", true, "\xC3\xBC"},                                         // ü under Cyrillic
        {"ok \xF0\x9F\x98\x80", false, "\xF0\x9F\x98\x80"},                     // 4-byte sequence whole
        {"bad \xFF", false, "\xFF"},                                            // broken UTF-8
        {"", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstCharNotInDeviceSet(c.text, c.cyrillic), c.first) << c.text << (c.cyrillic ? " (cyr)" : "");
        // What is accepted comes through the conversions unchanged in meaning:
        // no character is turned into "?".
        if (*c.first == 0) {
            // '?' is what ToDeviceCharset puts in for a byte it cannot map, and none of the
            // accepted texts holds a literal '?'. Its absence therefore means every character was
            // carried over.
            std::string device = ToDeviceCharset(Utf8ToDisplay(c.text, c.cyrillic), c.cyrillic);
            EXPECT_EQ(device.find('?'), std::string::npos) << c.text;
        }
    }
    // The message puts the character between German low and high quotation marks; the character is
    // passed and returned as UTF-8.
    EXPECT_EQ(CharNotInDeviceSetMessage("\xCE\xA9"),
              "Das Zeichen \xE2\x80\x9E\xCE\xA9\xE2\x80\x9C kann auf dem PX920 nicht dargestellt werden.");
}
