// The screen font: it covers the module's character set, its glyphs are
// distinct, and its pattern text is read strictly.
#include <gtest/gtest.h>

#include <set>

#include "preview/Font6x8.h"

using preview::FontTable;

TEST(Font6x8, CoversEveryPrintableCharacterOfTheModuleSet)
{
    std::vector<uint8_t> wanted;
    for (int c = 0x20; c <= 0x7E; ++c) wanted.push_back(static_cast<uint8_t>(c));
    // The German letters as the module's character set codes them.
    for (uint8_t c : {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF}) wanted.push_back(c);
    std::set<SymbolPattern> seen;
    for (uint8_t c : wanted) {
        const SymbolPattern* g = preview::FontGlyph(c);
        ASSERT_NE(g, nullptr) << "no glyph for 0x" << std::hex << int(c);
        bool empty = std::all_of(g->begin(), g->end(), [](uint8_t b) { return b == 0; });
        EXPECT_EQ(empty, c == 0x20) << "glyph 0x" << std::hex << int(c);
        EXPECT_TRUE(seen.insert(*g).second) << "glyph 0x" << std::hex << int(c) << " repeats another";
    }
    EXPECT_EQ(preview::FontCodes().size(), wanted.size());
    // Codes the font lacks draw as a box rather than nothing.
    EXPECT_EQ(preview::FontGlyph(0x01), nullptr);
    const SymbolPattern& box = preview::GlyphOrBox(0x01);
    EXPECT_NE(box[0], 0);
}

TEST(Font6x8, ReadsPatternTextStrictly)
{
    const std::string glyph = "char 41 A\n.###..\n#...#.\n#...#.\n#####.\n#...#.\n#...#.\n#...#.\n......\n";
    FontTable table;
    std::string error;
    ASSERT_TRUE(preview::ParseFontText("\n" + glyph + "\n", table, error)) << error;
    ASSERT_TRUE(table[0x41].has_value());
    EXPECT_EQ((*table[0x41])[0], 0x7E);  // left column: rows 1-6
    EXPECT_EQ((*table[0x41])[5], 0x00);

    struct Case {
        std::string text;
        const char* why;
    } bad[] = {
        {glyph + glyph, "repeated code"},
        {"char 4G A\n.###..\n#...#.\n#...#.\n#####.\n#...#.\n#...#.\n#...#.\n......\n", "bad code"},
        {"char 141 A\n.###..\n#...#.\n#...#.\n#####.\n#...#.\n#...#.\n#...#.\n......\n", "code above 255"},
        {"char 41 A\n.###..\n#...#.\n#...#.\n#####.\n#...#.\n#...#.\n#...#.\n", "seven rows"},
        {"char 41 A\n.###...\n#...#.\n#...#.\n#####.\n#...#.\n#...#.\n#...#.\n......\n", "seven columns"},
        {"char 41 A\n.###..\n#...#.\n#..x#.\n#####.\n#...#.\n#...#.\n#...#.\n......\n", "bad pixel"},
        {"glyph 41 A\n", "no char line"},
    };
    for (const Case& c : bad) {
        FontTable t;
        EXPECT_FALSE(preview::ParseFontText(c.text, t, error)) << c.why;
    }
}

TEST(Font6x8, CyrillicSetShowsCapitalsAtTheLowerCaseCodes)
{
    std::vector<uint8_t> codes = preview::FontCodes(true);
    ASSERT_EQ(codes.size(), 0x7Fu - 0x60u);
    EXPECT_EQ(codes.front(), 0x60);
    EXPECT_EQ(codes.back(), 0x7E);
    std::set<SymbolPattern> seen;
    for (uint8_t c : codes) EXPECT_TRUE(seen.insert(*preview::FontGlyph(c, true)).second) << std::hex << int(c);
    // Capital A at 0x61 looks like the Latin A; without the Cyrillic set 0x61 is a small a.
    EXPECT_EQ(*preview::FontGlyph(0x61, true), *preview::FontGlyph('A'));
    EXPECT_EQ(*preview::FontGlyph(0x61, false), *preview::FontGlyph('a'));
    // Codes outside the Cyrillic range keep their standard glyph.
    EXPECT_EQ(preview::FontGlyph('5', true), preview::FontGlyph('5'));
}
