// The picture renderer: small pictures built in memory drawn pixel by pixel
// against golden grids (colour index per pixel), the texts V-fields show,
// bars in every direction and fill, support points, and elements that reach
// beyond the screen.
#include "PreviewFixture.h"

using preview::RenderOptions;

TEST_F(PreviewFixture, SymbolMagnifiedTwoByThreeWithItsColours)
{
    picture->m_background = 1;
    SetPattern(130, {"##....", "......", "......", "......", "......", "......", "......", ".....#"});
    CSymbol* s = AddSymbol(130, 2, 2);
    s->m_sizeX = 2;
    s->m_sizeY = 3;
    s->m_foreground = 7;
    s->m_background = 4;
    EXPECT_EQ(Grid(Render(), 0, 0, 14, 26), Rows({
        "11111111111111",
        "3 x 17777444444441",
        "18 x 14444444444441",
        "3 x 14444444444771",
        "11111111111111",
    }));
}

TEST_F(PreviewFixture, IntegerFieldShowsSignAndPlaceholderDigit)
{
    CVFeld* f = AddVFeld(VFT_AUSGABE, 1, 1);
    f->m_dataType = VDT_INTEGER;
    f->m_digits = 1;
    f->m_foreground = 7;
    f->m_background = 4;
    EXPECT_EQ(Grid(Render(), 0, 0, 13, 9), Rows({
        "4444444777440",
        "4474447444740",
        "4474447447740",
        "7777747474740",
        "4474447744740",
        "4474447444740",
        "4444444777440",
        "4444444444440",
        "0000000000000",
    }));
}

TEST_F(PreviewFixture, ItalicFieldLeansItsUpperRowsRight)
{
    CVFeld* f = AddVFeld(VFT_AUSGABE, 1, 1);
    f->m_dataType = VDT_BETRAG;
    f->m_digits = 1;
    f->m_foreground = 7;
    f->m_background = 4;
    f->m_italic = true;
    // "0": rows 0-1 shifted by 2, rows 2-4 by 1, rows 5-7 stay; the
    // shifted pixels lean out of the six-pixel cell.
    EXPECT_EQ(Grid(Render(), 0, 0, 8, 8), Rows({
        "44477700",
        "44744470",
        "47447700",
        "47474700",
        "47744700",
        "74447400",
        "47774400",
        "44444400",
    }));
}

TEST_F(PreviewFixture, TextOfEveryFieldKind)
{
    struct Case {
        int type, dataType, digits, decimals;
        const char* comment;
        const char* expected;
    } cases[] = {
        {VFT_EINGABE, VDT_ALPHA, 3, 0, "", "XXX"},
        {VFT_AUSGABE, VDT_BETRAG, 4, 0, "", "0000"},
        {VFT_EIN_AUSGABE, VDT_INTEGER, 3, 0, "", "+000"},
        {VFT_AUSGABE, VDT_FESTPUNKT, 5, 2, "", "+000.00"},
        {VFT_AUSGABE, VDT_FESTPUNKT, 3, 0, "", "+000"},
        // Decimals beyond the digits (a damaged file) never give a negative count.
        {VFT_AUSGABE, VDT_FESTPUNKT, 2, 5, "", "+.00"},
        {VFT_A_NORMIERT, VDT_INTEGER, 2, 0, "", "+00"},
        {VFT_KOMMENTAR, VDT_ALPHA, 1, 0, "Tank@005 A", "Tank A"},
        {VFT_TAG, VDT_ALPHA, 1, 0, "", "00"},
        {VFT_SEKUNDEN, VDT_ALPHA, 1, 0, "", "00"},
        {13, VDT_INTEGER, 3, 0, "", ""},
    };
    for (const Case& c : cases) {
        CVFeld f(nullptr);
        f.m_fieldType = static_cast<uint8_t>(c.type);
        f.m_dataType = static_cast<uint8_t>(c.dataType);
        f.m_digits = static_cast<uint8_t>(c.digits);
        f.m_decimals = static_cast<uint8_t>(c.decimals);
        f.m_comment = c.comment;
        EXPECT_EQ(preview::VFeldPreviewText(f), c.expected) << "type " << c.type << " data type " << c.dataType;
    }
}

TEST_F(PreviewFixture, BarWithThreeZonesFilledToSixtyPercent)
{
    CBalken* b = AddBalken(BR_OBEN, 3, 12, 2, 10);
    b->m_background = 1;
    b->m_positive.count = 3;
    b->m_positive.colours = {2, 6, 4};
    b->m_positive.percents = {30, 60, 100};
    RenderOptions sixty;
    sixty.fillPercent = 60;
    EXPECT_EQ(Grid(Render(sixty), 1, 1, 4, 12), Rows({
        "0000",
        "4 x 0110",
        "3 x 0660",
        "3 x 0220",
        "0000",
    }));
    // Full: the last zone reaches the end.
    EXPECT_EQ(Grid(Render(), 1, 1, 4, 12), Rows({"0000", "4 x 0440", "3 x 0660", "3 x 0220", "0000"}));
}

TEST_F(PreviewFixture, BarDirectionsAndFills)
{
    // Length 3 from the origin pixel (4, 4); the pixels along its axis.
    struct Case {
        int direction, fill;
        const char* axis;
    } cases[] = {
        {BR_OBEN, 100, "002220000"},
        {BR_UNTEN, 100, "000022200"},
        {BR_VERTIKAL, 100, "002221110"},
        {BR_VERTIKAL, -100, "001114440"},
        {BR_RECHTS, 100, "000022200"},
        {BR_LINKS, 100, "002220000"},
        {BR_HORIZONTAL, -100, "044411100"},
        {BR_HORIZONTAL, 34, "011121100"},
        // A one-way bar has no negative side: a negative fill leaves it empty.
        {BR_OBEN, -50, "001110000"},
        // Out-of-range fills are clamped.
        {BR_RECHTS, 250, "000022200"},
    };
    for (const Case& c : cases) {
        picture.reset(CBild::CreateNew(nullptr, "920"));
        CBalken* b = AddBalken(c.direction, 5, 5, 1, 3);
        b->m_background = 1;
        b->m_positive.colours[0] = 2;
        b->m_negative.colours[0] = 4;
        RenderOptions o;
        o.fillPercent = c.fill;
        auto img = Render(o);
        bool vertical = c.direction <= BR_VERTIKAL;
        std::string axis;
        int others = 0;
        for (int i = 0; i < 9; ++i) axis += vertical ? Cell(img.At(4, i)) : Cell(img.At(i, 4));
        for (const auto& row : Grid(img, 0, 0, 9, 9)) others += static_cast<int>(std::count(row.begin(), row.end(), '0'));
        EXPECT_EQ(axis, c.axis) << "direction " << c.direction << " fill " << c.fill;
        EXPECT_EQ(others, 81 - 6 + static_cast<int>(std::count(axis.begin(), axis.end(), '0')) - 3)
            << "drawn off the axis: direction " << c.direction;
    }
}

TEST_F(PreviewFixture, WindowWithItsColoursAndSampleLines)
{
    picture->m_background = 0;
    CFenster* w = AddFenster(2, 2, 9, 18);  // one character and three pixels wide, two lines and two pixels high
    w->m_background = 1;
    w->m_foreground = 5;
    w->m_textForeground = 7;
    w->m_textBackground = 3;
    w->m_displayType = 0;
    // "Meldung 1" / "Meldung 2" cut to the one character that fits: M.
    const std::vector<std::string> letterM = {"733373", "773773", "737373", "737373", "733373", "733373", "733373", "333333"};
    std::vector<std::string> expected = {"00000000000"};
    for (int line = 0; line < 2; ++line)
        for (const std::string& r : letterM) expected.push_back("0" + r + "1110");
    expected.push_back("01111111110");
    expected.push_back("01111111110");
    expected.push_back("00000000000");
    expected.push_back("00000000000");
    EXPECT_EQ(Grid(Render(), 0, 0, 11, 21), expected);

    // Other display types write in the window's own colours.
    w->m_displayType = 1;
    auto g = Grid(Render(), 1, 1, 9, 1);
    EXPECT_EQ(g[0].find_first_not_of("15"), std::string::npos) << g[0];
    EXPECT_NE(g[0].find('5'), std::string::npos) << g[0];
}

TEST_F(PreviewFixture, GSymbolOfACharacterAndATableSymbol)
{
    picture->m_background = 1;
    sources.patterns[5] = {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80};  // left column and top row
    CGSymbol* g = AddGSymbol();
    CEinzelSymbol* letter = AddSingle(*g, 'I', 0, 2, 2);
    letter->m_foreground = 7;
    letter->m_background = 4;
    CEinzelSymbol* table = AddSingle(*g, pic::kSymbolTableCharacter, 5, 8, 2);
    table->m_sizeY = 2;
    table->m_foreground = 2;
    table->m_background = 3;
    EXPECT_EQ(Grid(Render(), 0, 0, 14, 18), Rows({
        "11111111111111",
        "14777442222221",
        "14474442222221",
        "4 x 14474442333331",
        "14777442333331",
        "14444442333331",
        "8 x 11111112333331",
        "11111111111111",
    }));
}

TEST_F(PreviewFixture, SupportPointsAreInvisibleUnlessMarked)
{
    picture->m_background = 1;
    CSymbol* support = AddSymbol(245, 10, 10);
    support->m_foreground = 7;
    support->m_background = 3;
    EXPECT_EQ(Grid(Render(), 0, 0, 20, 20), Rows({"20 x 11111111111111111111"}));
    RenderOptions marked;
    marked.markers = true;
    EXPECT_EQ(Grid(Render(marked), 7, 7, 5, 5), Rows({"11*11", "11*11", "*****", "11*11", "11*11"}));

    // A user pattern under the number makes it a plain symbol again.
    SetPattern(245, {"#.....", "......", "......", "......", "......", "......", "......", "......"});
    EXPECT_EQ(Grid(Render(marked), 8, 8, 3, 3), Rows({"111", "173", "133"}));
    // Below 240 an empty pattern is still a symbol: its background cell shows.
    support->m_symbolNumber = 100;
    EXPECT_EQ(Grid(Render(marked), 8, 9, 8, 1), Rows({"13333331"}));
}

TEST_F(PreviewFixture, ScreenSizeBackgroundAndColourTable)
{
    picture->m_background = 6;
    sources.palette[6] = preview::ColourWordToRgb(0x0A05);
    auto flat = Render();
    EXPECT_EQ(flat.Width(), 512);
    EXPECT_EQ(flat.Height(), 256);
    EXPECT_EQ(flat.At(511, 255), (preview::Rgb {128, 0, 255}));
    sources.pictureFormat = 2;
    EXPECT_EQ(Render().Height(), 512);

    struct Case {
        uint16_t word;
        preview::Rgb rgb;
    } cases[] = {
        {0x000, {0, 0, 0}},  {0xAAA, {255, 255, 255}}, {0x00A, {255, 0, 0}},
        {0x0A0, {0, 255, 0}}, {0xA00, {0, 0, 255}},    {0x123, {77, 51, 26}},
        // Tenths above ten fit the nibbles but are no brighter than full.
        {0xFFF, {255, 255, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(preview::ColourWordToRgb(c.word), c.rgb) << std::hex << c.word;
}

TEST_F(PreviewFixture, ElementsBeyondTheScreenAreClipped)
{
    CVFeld* f = AddVFeld(VFT_EINGABE, 500, 250);
    f->m_dataType = VDT_BETRAG;  // "0" leaves its top left pixel clear
    f->m_digits = 12;
    f->m_sizeX = 16;
    f->m_sizeY = 16;
    f->m_background = 4;
    AddSymbol(3, 999, 999)->m_sizeX = 16;
    CBalken* b = AddBalken(BR_LINKS, 1, 1, 255, 512);
    b->m_positive.colours[0] = 2;
    CFenster* w = AddFenster(400, 200, 480, 200);
    w->m_sizeX = 16;
    AddSingle(*AddGSymbol(), 'A', 0, 0, 0)->m_background = 5;
    auto img = Render();
    EXPECT_EQ(Cell(img.At(499, 249)), '4');  // the field's cell starts at its position
    EXPECT_EQ(Cell(img.At(511, 255)), '4');
    EXPECT_EQ(Cell(img.At(0, 0)), '2');      // the bar grows left from its origin
    EXPECT_EQ(Cell(img.At(1, 0)), '5');      // the single symbol at 0/0 starts one pixel off screen
}

TEST_F(PreviewFixture, CyrillicSetDrawsCapitalsForTheLowerCaseCodes)
{
    CVFeld* f = AddVFeld(VFT_KOMMENTAR, 1, 1);
    f->m_comment = "pa";  // KOI-7 N2: capital Pe and A
    f->m_foreground = 7;
    sources.cyrillic = true;
    auto cyrillic = Grid(Render(), 0, 0, 12, 8);
    f->m_comment = "\xCF" "A";  // drawn with the standard set: no Pe there, so the box; A is A
    sources.cyrillic = false;
    auto standard = Grid(Render(), 0, 0, 12, 8);
    EXPECT_NE(cyrillic, standard);  // Pe is no box
    for (size_t r = 0; r < 8; ++r) EXPECT_EQ(cyrillic[r].substr(6), standard[r].substr(6)) << r;
    EXPECT_EQ(cyrillic[0].substr(0, 6), "777770");  // the bar of Pe
}
