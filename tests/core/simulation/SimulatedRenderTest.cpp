// Pictures drawn with process data, compared pixel by pixel with what the
// same picture draws for the text or fill it should show: fields against
// comment fields, bars against fixed fills, windows against their message
// texts, work functions by priority, and any value in any word.
#include <memory>

#include "core/preview/PreviewFixture.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/TextgruppenLink.h"
#include "preview/ElementGeometry.h"
#include "simulation/SimulatedValues.h"
#include "simulation/WordsUsed.h"
#include "texts/Meldetext.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"

using namespace simulation;

namespace {

// Adds a text group, process data, standard texts and a clock to the preview fixture. Simulate
// draws the picture with simulated values, while Render draws it as the plain preview, so each
// test compares the two.
class SimulatedRender : public PreviewFixture {
protected:
    void SetUp() override
    {
        PreviewFixture::SetUp();
        group.reset(CTextgruppe::CreateNew(nullptr, "920"));
        // Links and work functions name this group as "ABC" or "abc"; both resolve in these tests,
        // so the lookup ignores case.
        group->m_identifier = "ABC";
    }

    // The list goes straight into the group's children with no file behind it; its DB is the block
    // whose bits its texts read.
    CTextliste* AddList(const std::string& id, int db)
    {
        auto* l = new CTextliste(group.get());
        l->m_identifier = id;
        l->m_db = static_cast<uint8_t>(db);
        group->m_children.push_back(l);
        return l;
    }
    static void AddText(CTextliste& l, int dw, int bit, const std::string& text)
    {
        auto* t = new CMeldetext(&l);
        t->m_dw = static_cast<uint16_t>(dw);
        t->m_bit = static_cast<uint8_t>(bit);
        t->m_text = text;
        l.m_children.push_back(t);
    }
    // A link is a child of the window naming a group and a list; a missing group adds no lines.
    static void Link(CFenster& w, const std::string& groupId, const std::string& listId)
    {
        auto* link = new CTextgruppenLink(&w);
        link->m_textGroup = groupId;
        link->m_textList = listId;
        w.m_children.push_back(link);
    }
    static CBearbeitungsfunktion* AddWork(CSymbol& s, int priority, int symbol, int fg, int bg, const std::string& list)
    {
        auto* f = new CBearbeitungsfunktion(&s, true);
        f->m_priority = static_cast<uint8_t>(priority);
        f->m_symbolNumber = static_cast<uint8_t>(symbol);
        f->m_foreground = static_cast<uint8_t>(fg);
        f->m_background = static_cast<uint8_t>(bg);
        f->m_textGroup = "abc";
        f->m_textList = list;
        s.m_children.push_back(f);
        return f;
    }

    // The texts as the simulation takes them: copied from the group as it is now.
    const SimulationTexts& Texts()
    {
        // Only the groups are rebuilt, so standard texts a test set stay, and lists or texts added
        // since the last call are seen.
        texts.groups.clear();
        texts.Add(*group);
        return texts;
    }
    preview::CPixelImage Simulate()
    {
        CSimulatedValues values(data, Texts(), clock);
        return preview::CPictureRenderer(sources, &values).Render(*picture);
    }
    // The same picture with only the given field, as a comment field.
    preview::CPixelImage CommentInstead(CVFeld& f, const std::string& text)
    {
        // Swaps the type for a comment holding the text, draws the plain preview, then restores
        // the type and empties the comment so the next Simulate sees the field as before; the
        // fields here carry no comment of their own.
        uint8_t type = f.m_fieldType;
        f.m_fieldType = VFT_KOMMENTAR;
        f.m_comment = text;
        preview::CPixelImage img = Render();
        f.m_fieldType = type;
        f.m_comment.clear();
        return img;
    }
    static bool SameImage(const preview::CPixelImage& a, const preview::CPixelImage& b)
    {
        return a.Width() == b.Width() && a.Height() == b.Height() && a.Bytes() == b.Bytes();
    }

    CProcessData data {1000};
    SimulationTexts texts;
    SimClock clock;
    std::unique_ptr<CTextgruppe> group;
};

// Each case draws one field at DB 9, DW 100. BCD 0xF000, 0x4321 has sign nibble F and digits
// 04321, giving "-04321"; dual 0xFFFF, 0xFFFF is -1, which with two decimals reads "-000.01"; 1000
// overflows three digits; the minute field shows clock minute 7.
TEST_F(SimulatedRender, FieldsDrawWhatACommentFieldWithTheirTextDraws)
{
    struct Case {
        int type, dataType;
        bool dual;
        int digits, decimals;
        std::vector<uint16_t> words;
        const char* expected;
    } cases[] = {
        {VFT_AUSGABE, VDT_INTEGER, true, 4, 0, {1234}, "+1234"},
        {VFT_EIN_AUSGABE, VDT_INTEGER, false, 5, 0, {0xF000, 0x4321}, "-04321"},
        {VFT_AUSGABE, VDT_FESTPUNKT, true, 5, 2, {0xFFFF, 0xFFFF}, "-000.01"},
        {VFT_EINGABE, VDT_ALPHA, true, 5, 0, {0x5055, 0x4D50, 0x4500}, "PUMPE"},
        {VFT_AUSGABE, VDT_BETRAG, true, 3, 0, {1000}, "***"},
        {VFT_MINUTEN, 0, false, 0, 0, {}, "07"},
    };
    clock.minute = 7;
    for (const Case& c : cases) {
        // A new picture and cleared data for each case, so nothing from the previous case is
        // drawn.
        picture.reset(CBild::CreateNew(nullptr, "920"));
        data.Clear();
        CVFeld* f = AddVFeld(c.type, 40, 30);
        f->m_dataType = static_cast<uint8_t>(c.dataType);
        f->m_dual = c.dual;
        f->m_digits = static_cast<uint8_t>(c.digits);
        f->m_decimals = static_cast<uint8_t>(c.decimals);
        f->m_db = 9;
        f->m_firstDw = 100;
        f->m_foreground = 7;
        f->m_background = 2;
        f->m_sizeX = 2;
        for (size_t i = 0; i < c.words.size(); ++i) data.SetWord(9, 100 + static_cast<int>(i), c.words[i]);
        EXPECT_TRUE(SameImage(Simulate(), CommentInstead(*f, c.expected))) << c.expected;
    }
}

// The simulated bar must match the preview drawn at the given fill. With a constant of 0 the full
// value comes from DW 41: 300 of 600 is 50. Two-way bars show -500 of 1000 as -50; 20 of 10 stays
// at 100.
TEST_F(SimulatedRender, BarAtHalfItsFullValueEqualsAFixedFillOfFifty)
{
    struct Case {
        int direction;
        int fullConstant;     // 0: the full value is the next word
        uint16_t value, fullWord;
        int fill;
    } cases[] = {
        {BR_OBEN, 200, 100, 0, 50},
        {BR_RECHTS, 0, 300, 600, 50},
        {BR_VERTIKAL, 1000, static_cast<uint16_t>(-500), 0, -50},
        {BR_HORIZONTAL, 0, static_cast<uint16_t>(-25), 50, -50},
        {BR_LINKS, 10, 20, 0, 100},    // beyond 100 % stays at full length
        {BR_UNTEN, 0, 20, 0, 0},       // a full value of 0 shows nothing
        {BR_UNTEN, 10, static_cast<uint16_t>(-5), 0, 0},  // one-way bars ignore negatives
    };
    for (const Case& c : cases) {
        picture.reset(CBild::CreateNew(nullptr, "920"));
        data.Clear();
        CBalken* b = AddBalken(c.direction, 200, 120, 7, 61);
        b->m_dynamic = true;
        b->m_db = 3;
        b->m_firstDw = 40;
        b->m_fullValue = static_cast<int16_t>(c.fullConstant);
        b->m_background = 1;
        // The bands are set on the bar itself, so both draws use them and only the fill differs.
        b->m_positive.count = 2;
        b->m_positive.colours = {2, 5};
        b->m_positive.percents = {30, 100};
        b->m_negative.count = 2;
        b->m_negative.colours = {3, 6};
        b->m_negative.percents = {60, 100};
        data.SetWord(3, 40, c.value);
        data.SetWord(3, 41, c.fullWord);
        preview::RenderOptions options;
        options.fillPercent = c.fill;
        EXPECT_TRUE(SameImage(Simulate(), Render(options))) << "direction " << c.direction << " fill " << c.fill;
    }
}

// The window shows the texts whose bit is set in the list's block, in list order, no more lines
// than fit, with "@007" replaced by standard text 7.
TEST_F(SimulatedRender, DynamicTextWindowShowsTheSetMessagesInListOrder)
{
    CTextliste* faults = AddList("L01", 5);
    AddText(*faults, 10, 0, "Pumpe gestoert");
    AddText(*faults, 10, 3, "Niveau hoch @007");
    AddText(*faults, 11, 15, "Ventil offen");
    texts.standardTexts[7] = "Tank 1";
    // Height 16 holds two lines at the 8-pixel spacing the pixel check uses.
    CFenster* w = AddFenster(20, 40, 6 * 20, 8 * 2);
    w->m_displayType = 1;
    w->m_foreground = 7;
    w->m_background = 1;
    Link(*w, "ABC", "");

    // Checks the lines WindowLines returns, then the pixels: the picture background with the
    // window's rectangle and each line drawn in colour 7 on 1.
    auto expectLines = [&](std::vector<std::string> lines, const char* what) {
        CSimulatedValues values(data, Texts(), clock);
        auto shown = values.WindowLines(*w, 2);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(*shown, lines) << what;
        // Pixels: the window's background with the lines written on it.
        preview::CPixelImage simulated = Simulate();
        preview::CPixelImage plain(simulated.Width(), simulated.Height(), sources.Colour(picture->m_background));
        preview::CPictureRenderer r(sources);
        // The expected drawing starts one pixel up and left of the stored position, as the
        // simulated one does.
        plain.FillRect(w->m_posX - 1, w->m_posY - 1, w->m_width, w->m_height, sources.Colour(w->m_background));
        for (size_t i = 0; i < lines.size(); ++i)
            r.DrawText(plain, w->m_posX - 1, w->m_posY - 1 + 8 * static_cast<int>(i), lines[i], 1, 1, sources.Colour(7),
                       sources.Colour(1));
        EXPECT_TRUE(SameImage(simulated, plain)) << what;
    };
    expectLines({}, "no bit set: empty");
    data.SetBit(5, 10, 3, true);
    expectLines({"Niveau hoch Tank 1"}, "one bit set");
    data.SetBit(5, 11, 15, true);
    data.SetBit(5, 10, 0, true);
    // Three bits are set but two lines fit; DW 10 bits 0 and 3 come first, as in the list,
    // whatever order they were set in.
    expectLines({"Pumpe gestoert", "Niveau hoch Tank 1"}, "three set, two lines");
    // DB 4 is not the list's DB 5, so this bit shows nothing.
    data.SetBit(4, 10, 3, true);
    data.SetBit(5, 10, 0, false);
    data.SetBit(5, 10, 3, false);
    expectLines({"Ventil offen"}, "another block's bit does not count");
}

// With the display type left as created, every linked text is listed in link order, L02 before
// L01, cut to the line count; type 2 gives what UnsimulatedWindowLines(2) gives.
TEST_F(SimulatedRender, StaticWindowShowsAllLinkedTextsAndOtherTypesSayWhatTheyShow)
{
    CTextliste* a = AddList("L01", 5);
    AddText(*a, 1, 0, "Eins");
    CTextliste* b = AddList("L02", 6);
    AddText(*b, 1, 0, "Zwei");
    AddText(*b, 1, 1, "Drei");
    CFenster* w = AddFenster(1, 1, 60, 80);
    Link(*w, "abc", "L02");
    Link(*w, "ABC", "L01");
    Link(*w, "XYZ", "");  // a missing group adds nothing
    CSimulatedValues values(data, Texts(), clock);
    EXPECT_EQ(values.WindowLines(*w, 10), (std::vector<std::string> {"Zwei", "Drei", "Eins"}));
    EXPECT_EQ(values.WindowLines(*w, 2), (std::vector<std::string> {"Zwei", "Drei"}));
    w->m_displayType = 2;
    EXPECT_EQ(values.WindowLines(*w, 10), UnsimulatedWindowLines(2));
    EXPECT_FALSE(UnsimulatedWindowLines(3).empty());
}

TEST_F(SimulatedRender, WorkFunctionOfTheHighestPriorityWithAnActiveMessageSetsTheSymbol)
{
    // Pattern 130 fills every pixel and 131 only the top left one, so the top right pixel tells
    // which pattern was drawn.
    SetPattern(130, {"######", "######", "######", "######", "######", "######", "######", "######"});
    SetPattern(131, {"#.....", "......", "......", "......", "......", "......", "......", "......"});
    CTextliste* run = AddList("RUN", 2);
    AddText(*run, 1, 0, "laeuft");
    CTextliste* fault = AddList("ERR", 2);
    AddText(*fault, 1, 1, "Stoerung");
    CSymbol* s = AddSymbol(130, 10, 10);
    s->m_foreground = 4;
    s->m_background = 0;
    // Listed first but of lower priority ("Priorität 1" below "Priorität 8").
    AddWork(*s, 0, 131, 2, 0, "RUN");
    AddWork(*s, 7, 130, 1, 0, "ERR");
    // Had this one won, pattern 131 would leave the top right pixel at background 0; the expected
    // '1' shows the first of the equal priorities drawn.
    AddWork(*s, 7, 131, 3, 0, "ERR");  // equal priority: the first in the list wins
    struct Case {
        uint16_t word;
        int expectedColour;  // of the symbol's top left pixel
        char topRight;       // '0' pattern 131 leaves it background
        const char* what;
    } cases[] = {
        {0x0000, 4, '4', "none active: the symbol's own look"},
        {0x0001, 2, '0', "only the lower priority active"},
        {0x0003, 1, '1', "both active: the higher priority wins"},
        {0x0002, 1, '1', "only the higher priority active"},
    };
    for (const Case& c : cases) {
        data.SetWord(2, 1, c.word);
        // One row of six pixels as colour digits, starting one pixel up and left of the symbol's
        // stored position.
        auto grid = Grid(Simulate(), 9, 9, 6, 1);
        EXPECT_EQ(grid[0][0], '0' + c.expectedColour) << c.what;
        EXPECT_EQ(grid[0][5], c.topRight) << c.what;
    }
}

// DW 10 holds pattern 200 in its low byte and 6 from bit 11 up, the colour the full pattern shows.
// DW 11 (-4) and DW 12 (2) shift the symbol: 50 - 4 - 1 = 45 and 50 + 2 - 1 = 51.
TEST_F(SimulatedRender, DynamicSymbolTakesPatternColoursAndShiftFromItsWords)
{
    SetPattern(200, {"######", "######", "######", "######", "######", "######", "######", "######"});
    CSymbol* s = AddSymbol(0, 50, 50);
    s->m_exchange = true;
    s->m_colourMode = 2;
    s->m_shift = true;
    s->m_db = 1;
    s->m_firstDw = 10;
    data.SetWord(1, 10, static_cast<uint16_t>((6 << 11) | (3 << 8) | 200));
    data.SetWord(1, 11, static_cast<uint16_t>(-4));
    data.SetWord(1, 12, 2);
    auto img = Simulate();
    EXPECT_EQ(Grid(img, 45, 51, 1, 1)[0], "6");
    EXPECT_EQ(Grid(img, 49, 49, 1, 1)[0], "0") << "nothing stays at the unshifted place";
}

// Fields at x 500 run down the screen with up to 255 digits, data type 9 and 80 alpha characters;
// bars, symbols and a window of sixteen 80-character texts sit near or past the edges. Each value
// fills DW 0 to 400.
TEST_F(SimulatedRender, AnyValueInAnyWordDrawsWithinTheScreenAndKeepsFieldWidths)
{
    // Elements of every kind, some near the screen's edges, all reading DB 1.
    struct FieldKind {
        int type, dataType;
        bool dual;
        int digits, decimals;
    } kinds[] = {
        {VFT_AUSGABE, VDT_INTEGER, true, 4, 0}, {VFT_AUSGABE, VDT_INTEGER, true, 9, 0},
        {VFT_AUSGABE, VDT_INTEGER, false, 11, 0}, {VFT_AUSGABE, VDT_BETRAG, false, 12, 0},
        {VFT_AUSGABE, VDT_BETRAG, true, 9, 0}, {VFT_AUSGABE, VDT_FESTPUNKT, false, 7, 7},
        {VFT_AUSGABE, VDT_FESTPUNKT, true, 9, 3}, {VFT_EINGABE, VDT_ALPHA, false, 80, 0},
        {VFT_A_NORMIERT, VDT_INTEGER, true, 9, 0}, {VFT_EA_NORMIERT, VDT_FESTPUNKT, false, 7, 2},
        {VFT_A_NORMIERT, VDT_BETRAG, false, 8, 0}, {VFT_AUSGABE, VDT_BETRAG, false, 255, 0},
        {VFT_AUSGABE, 9, true, 4, 0}, {VFT_STUNDEN, 0, false, 0, 0},
    };
    int y = 1;
    for (const FieldKind& k : kinds) {
        CVFeld* f = AddVFeld(k.type, 500, y);
        f->m_dataType = static_cast<uint8_t>(k.dataType);
        f->m_dual = k.dual;
        f->m_digits = static_cast<uint8_t>(k.digits);
        f->m_decimals = static_cast<uint8_t>(k.decimals);
        f->m_firstDw = 1;
        y += 20;
    }
    for (int d = 0; d < kBalkenRichtungCount; ++d) {
        CBalken* b = AddBalken(d, 2 + 100 * d, 250, 10, 512);
        b->m_dynamic = true;
        b->m_firstDw = static_cast<uint16_t>(d);
    }
    CSymbol* s = AddSymbol(0, 510, 250);
    s->m_exchange = s->m_shift = true;
    s->m_colourMode = 2;
    CSymbol* curve = AddSymbol(250, 1, 1);
    curve->m_shift = true;
    curve->m_background = 3;
    curve->m_sizeY = 16;
    CGSymbol* g = AddGSymbol();
    g->m_shift = g->m_exchange = true;
    AddSingle(*g, 'A', 0, 511, 255);
    CFenster* w = AddFenster(480, 240, 600, 400);
    w->m_displayType = 1;
    Link(*w, "ABC", "");
    CTextliste* l = AddList("L01", 1);
    for (int bit = 0; bit < 16; ++bit) AddText(*l, 3, bit, std::string(80, 'M'));

    const uint16_t values[] = {0, 1, 9, 0x7FFF, 0x8000, 0x8001, 0xFFFF, 0x9999, 0xF999, 0x1234, 0xABCD, 0x00FF};
    for (uint16_t v : values) {
        data.Clear();
        for (int dw = 0; dw <= 400; ++dw) data.SetWord(1, dw, v);
        preview::CPixelImage img = Simulate();
        ASSERT_EQ(img.Width(), preview::kScreenWidth);
        ASSERT_EQ(img.Height(), sources.ScreenHeight());
        CSimulatedValues values(data, Texts(), clock);
        // A field's simulated text is as long as its preview placeholder, so no value changes a
        // field's width.
        for (int i = 0; i < picture->VFelder()->GetChildCount(); ++i) {
            const CVFeld& f = *picture->VFelder()->At(i);
            EXPECT_EQ(values.FieldText(f)->size(), preview::VFeldPreviewText(f).size())
                << "value " << v << " field " << i << " keeps the width its placeholder has";
        }
    }
}

}  // namespace

namespace {

// Addresses come in ascending order with their readers: the six-digit dual field takes DW 10 and
// 11, the bar DW 11 and, with full value 0, DW 12, where the window's text at bit 4 shows with
// @002 replaced. The static bar and the text at DW 999, beyond the limit 255, give no entry.
TEST_F(SimulatedRender, WordsUsedNameTheirElementsAndMessageBits)
{
    CVFeld* f = AddVFeld(VFT_AUSGABE, 1, 1);
    f->m_dataType = VDT_INTEGER;
    f->m_dual = true;
    f->m_digits = 6;
    f->m_db = 5;
    f->m_firstDw = 10;
    CBalken* b = AddBalken(BR_OBEN, 1, 100, 4, 50);
    b->m_dynamic = true;
    b->m_db = 5;
    b->m_firstDw = 11;
    b->m_fullValue = 0;
    CBalken* fixed = AddBalken(BR_OBEN, 10, 100, 4, 50);
    fixed->m_firstDw = 30;  // a static bar reads nothing
    CTextliste* l = AddList("L01", 5);
    AddText(*l, 12, 4, "Pumpe @002");
    texts.standardTexts[2] = "aus";
    CFenster* w = AddFenster(1, 200, 60, 16);
    Link(*w, "ABC", "L01");
    CTextliste* beyond = AddList("L02", 5);
    AddText(*beyond, 999, 0, "jenseits");  // beyond MAX DW Number: left out

    auto uses = WordsUsedBy(*picture, Texts(), 255);
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[0].address, (WordAddress {5, 10}));
    EXPECT_EQ(uses[0].users, (std::vector<std::string> {"Ausgabefeld 1"}));
    EXPECT_EQ(uses[1].address, (WordAddress {5, 11}));
    EXPECT_EQ(uses[1].users, (std::vector<std::string> {"Ausgabefeld 1", "Balken 1"}));
    EXPECT_EQ(uses[2].address, (WordAddress {5, 12}));
    EXPECT_EQ(uses[2].users, (std::vector<std::string> {"Balken 1", "Fenster 1"}));
    EXPECT_EQ(uses[2].bitTexts, (std::map<int, std::string> {{4, "Pumpe aus"}}));
}

}  // namespace
