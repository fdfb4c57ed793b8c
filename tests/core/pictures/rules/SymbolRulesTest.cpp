// The symbol dialog rules, run without a window.
#include <gtest/gtest.h>

#include <set>

#include "pictures/rules/SymbolRules.h"

namespace {
std::string Range(long lo, long hi)
{
    return "Geben Sie bitte eine ganze Zahl zwischen " + std::to_string(lo) + " und " + std::to_string(hi) + " ein.";
}
// A user table whose listed numbers show a pattern.
SymbolPatternTest Visible(std::set<int> numbers)
{
    // The set is captured by value, so the predicate stays valid after Visible returns.
    return [numbers](int n) { return numbers.count(n) != 0; };
}
// The repaired flag is dropped, so tests that need it call SymbolFormFrom themselves.
SymbolForm Open(const SymbolValues& v, const SymbolPatternTest& visible = {})
{
    bool repaired = false;
    return SymbolFormFrom(v, visible, repaired);
}
}  // namespace

TEST(SymbolRules, SupportPointTest)
{
    // The numbers 240, 245 and 255 are support points unless work functions exist or the user
    // table shows a pattern for that very number, while 239 is plain; background 4 makes a scaling
    // support point, and 0 and 3 a curve support point.
    struct Case {
        int number, background;
        bool work;
        SymbolPatternTest visible;
        SymbolKind kind;
    } cases[] = {
        {245, 3, false, {}, SymbolKind::curveSupport},                 // no user table
        {245, 4, false, {}, SymbolKind::scalingSupport},
        {245, 3, false, Visible({117}), SymbolKind::curveSupport},     // another pattern is defined
        {245, 3, false, Visible({245}), SymbolKind::plain},            // a visible pattern
        {245, 3, true, {}, SymbolKind::plain},                         // work functions
        {239, 3, false, {}, SymbolKind::plain},
        {240, 0, false, {}, SymbolKind::curveSupport},
        {255, 4, false, Visible({254}), SymbolKind::scalingSupport},
        {12, 4, false, {}, SymbolKind::plain},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SymbolKindOf(c.number, c.background, c.work, c.visible), c.kind) << c.number << "/" << c.background;
}

TEST(SymbolRules, DataWordsOfEachKind)
{
    // A scaling support point needs four words and a plain symbol one for exchange plus two for
    // shift; a curve support point's count depends on the axes and the index, with 0 for axes 0.
    struct Case {
        SymbolKind kind;
        bool exchange, shift;
        int axes, index, words;
    } cases[] = {
        {SymbolKind::curveSupport, false, true, 3, 2, 22},
        {SymbolKind::curveSupport, false, true, 1, 16, 81},
        {SymbolKind::curveSupport, false, true, 2, 1, 1},
        {SymbolKind::curveSupport, false, true, 0, 5, 0},
        {SymbolKind::scalingSupport, false, true, 0, 1, 4},
        {SymbolKind::plain, false, false, 0, 1, 0},
        {SymbolKind::plain, true, false, 0, 1, 1},
        {SymbolKind::plain, false, true, 0, 1, 2},
        {SymbolKind::plain, true, true, 0, 1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SymbolDataWords(c.kind, c.exchange, c.shift, c.axes, c.index), c.words)
            << static_cast<int>(c.kind) << " " << c.axes << " " << c.index;
}

TEST(SymbolRules, CurveSupportPointOpensWithAxesPointsAndShift)
{
    SymbolValues v;
    v.symbolNumber = 245;
    v.background = 3;
    v.sizeY = 2;
    v.firstDw = 10;
    SymbolForm f = Open(v);
    // Number 245 with background 3 opens as a curve support point with both axes dynamic.
    EXPECT_EQ(f.kind, SymbolKind::curveSupport);
    EXPECT_TRUE(f.axisX && f.axisY);
    EXPECT_EQ(f.pointChoice, 1);
    EXPECT_TRUE(f.shift);
    // A last word of 31 from first word 10 means 22 data words.
    EXPECT_EQ(SymbolLastDwText(f, {}), "31");
    SymbolEnable e = SymbolEnableOf(f, {});
    // The exchange/shift and size Y/background boxes stay locked for a curve support point, while
    // the axes, data and support kinds are open.
    EXPECT_FALSE(e.exchangeShift);
    EXPECT_FALSE(e.sizeYBackground);
    EXPECT_TRUE(e.axes && e.data && e.supportKinds);

    // No dynamic axis: the data fields are disabled and show 1.
    f.axisX = f.axisY = false;
    // ApplySymbolRules derives the background code from the axes, 0 for none, and sets the first
    // DW box to "1" once no data words remain.
    ApplySymbolRules(f, {});
    EXPECT_EQ(f.background, 0);
    EXPECT_FALSE(SymbolEnableOf(f, {}).data);
    EXPECT_EQ(f.firstDw, "1");
    EXPECT_EQ(SymbolLastDwText(f, {}), "1");

    // Only Y dynamic, 81 points: code 2, Größe Y = 16.
    f.axisY = true;
    f.pointChoice = 15;
    ApplySymbolRules(f, {});
    EXPECT_EQ(f.background, 2);
    EXPECT_EQ(f.sizeY, "16");
    SymbolValues out;
    // OK stores shift set and colour mode 1 for the support point.
    ASSERT_TRUE(CheckSymbolForm(f, 2047, v, {}, out).ok);
    EXPECT_EQ(out.background, 2);
    EXPECT_EQ(out.sizeY, 16);
    EXPECT_TRUE(out.shift);
    EXPECT_FALSE(out.exchange);
    EXPECT_EQ(out.colourMode, 1);
    // The first DW stays at the "1" written while no axis was dynamic.
    EXPECT_EQ(out.firstDw, 1);
}

TEST(SymbolRules, KindChangesRewriteTheOverloadedFields)
{
    SymbolValues v;
    v.symbolNumber = 250;
    v.background = 1;
    v.sizeY = 3;
    SymbolForm f = Open(v);
    ASSERT_EQ(f.kind, SymbolKind::curveSupport);
    // Switching to a scaling support point writes its background code and size Y "1" and clears
    // the axes.
    ChangeSymbolKind(f, SymbolKind::scalingSupport, {});
    EXPECT_EQ(f.kind, SymbolKind::scalingSupport);
    EXPECT_EQ(f.background, kScalingBackgroundCode);
    EXPECT_EQ(f.sizeY, "1");
    EXPECT_FALSE(f.axisX);
    EXPECT_TRUE(SymbolEnableOf(f, {}).data);
    EXPECT_FALSE(SymbolEnableOf(f, {}).axes);
    f.firstDw = "100";
    // 100 + 4 - 1 = 103, with the four words of a scaling support point.
    EXPECT_EQ(SymbolLastDwText(f, {}), "103");

    ChangeSymbolKind(f, SymbolKind::curveSupport, {});
    EXPECT_EQ(f.kind, SymbolKind::curveSupport);
    // Back to a curve support point, the background 0 matches no dynamic axis.
    EXPECT_EQ(f.background, 0);

    // "Symbol" is not offered for a support point.
    ChangeSymbolKind(f, SymbolKind::plain, {});
    EXPECT_EQ(f.kind, SymbolKind::curveSupport);

    // A number below 240 makes it a plain symbol again; axes are cleared and
    // the shift that stays set enables two data words.
    f.symbolNumber = "17";
    // ChangeSymbolNumber derives the kind again from the typed number.
    ChangeSymbolNumber(f, {});
    EXPECT_EQ(f.kind, SymbolKind::plain);
    EXPECT_FALSE(f.axisX || f.axisY);
    EXPECT_FALSE(SymbolEnableOf(f, {}).supportKinds);
    EXPECT_TRUE(SymbolEnableOf(f, {}).exchangeShift);
    f.firstDw = "7";
    // 7 + 2 - 1 = 8, with shift's two words.
    EXPECT_EQ(SymbolLastDwText(f, {}), "8");

    // A plain symbol cannot be turned into a support point by choosing one.
    ChangeSymbolKind(f, SymbolKind::scalingSupport, {});
    // Choosing a kind only switches between the two support kinds.
    EXPECT_EQ(f.kind, SymbolKind::plain);
}

TEST(SymbolRules, VisibleUserPatternKeepsAPlainSymbol)
{
    SymbolValues v;
    v.symbolNumber = 245;
    v.background = 3;
    // Only a pattern for 245 itself makes the symbol plain.
    SymbolForm f = Open(v, Visible({245}));
    EXPECT_EQ(f.kind, SymbolKind::plain);
    EXPECT_FALSE(SymbolEnableOf(f, Visible({245})).supportKinds);
    EXPECT_FALSE(SymbolEnableOf(f, Visible({245})).data);
    // Without the pattern the same number is a support point.
    f.symbolNumber = "245";
    ChangeSymbolNumber(f, Visible({117}));
    EXPECT_EQ(f.kind, SymbolKind::curveSupport);
}

TEST(SymbolRules, WorkFunctionsForbidDynamicParameters)
{
    SymbolValues v;
    v.symbolNumber = 245;
    v.hasBearbeitungsfunktionen = true;
    v.exchange = true;
    v.shift = true;
    v.colourMode = 2;
    v.db = 9;
    v.firstDw = 40;
    bool repaired = false;
    // Work functions clear exchange and shift, set both data boxes to "1" and make 245 a plain
    // symbol, reporting this through repaired.
    SymbolForm f = SymbolFormFrom(v, {}, repaired);
    EXPECT_TRUE(repaired);
    EXPECT_FALSE(f.exchange || f.shift);
    EXPECT_EQ(f.db, "1");
    EXPECT_EQ(f.firstDw, "1");
    EXPECT_EQ(f.kind, SymbolKind::plain);
    SymbolEnable e = SymbolEnableOf(f, {});
    EXPECT_FALSE(e.exchangeShift);
    EXPECT_FALSE(e.supportKinds);
    SymbolValues out;
    // OK stores colour mode 1, although before held 2.
    ASSERT_TRUE(CheckSymbolForm(f, 2047, v, {}, out).ok);
    EXPECT_FALSE(out.exchange || out.shift);
    EXPECT_EQ(out.colourMode, 1);
    EXPECT_EQ(out.db, 1);
    EXPECT_EQ(out.firstDw, 1);

    // Without dynamic parameters nothing is repaired.
    v.exchange = v.shift = false;
    v.colourMode = 1;
    SymbolFormFrom(v, {}, repaired);
    // repaired is reported false when nothing dynamic is stored.
    EXPECT_FALSE(repaired);
}

TEST(SymbolRules, ExchangeAndShiftOccupyThreeWordsAndColourModeTwo)
{
    SymbolValues v;
    v.symbolNumber = 30;
    v.colourMode = 2;  // shown as exchange
    v.shift = true;
    v.firstDw = 50;
    SymbolForm f = Open(v);
    EXPECT_TRUE(f.exchange);
    // While exchange is set, the symbol number box is locked, and OK keeps the number from before,
    // 30.
    EXPECT_FALSE(SymbolEnableOf(f, {}).symbolNumber);
    // Exchange and shift take three words, 50 + 3 - 1 = 52.
    EXPECT_EQ(SymbolLastDwText(f, {}), "52");
    f.symbolNumber = "x";  // disabled, never read
    SymbolValues out;
    ASSERT_TRUE(CheckSymbolForm(f, 2047, v, {}, out).ok);
    EXPECT_TRUE(out.exchange);
    EXPECT_EQ(out.colourMode, 2);
    EXPECT_EQ(out.symbolNumber, 30);
    EXPECT_EQ(out.firstDw, 50);
}

TEST(SymbolRules, RangeChecksKeepTheDialogOpen)
{
    // Each case sets one field of a valid form: number 0..255, positions 1..512 and 1..999, sizes
    // 1..16, DB 1..255 and first DW up to the 2047 passed in.
    struct Case {
        std::string SymbolForm::*field;
        std::string text;
        int control;
        std::string message;
    } cases[] = {
        {&SymbolForm::symbolNumber, "256", symctl::SymbolNumber, Range(0, 255)},
        {&SymbolForm::posX, "513", symctl::PosX, Range(1, 512)},
        {&SymbolForm::posY, "0", symctl::PosY, Range(1, 999)},
        {&SymbolForm::sizeX, "17", symctl::SizeX, Range(1, 16)},
        {&SymbolForm::sizeY, "0", symctl::SizeY, Range(1, 16)},
        {&SymbolForm::db, "256", symctl::Db, Range(1, 255)},
        {&SymbolForm::firstDw, "2048", symctl::FirstDw, Range(1, 2047)},
    };
    SymbolValues v;
    v.shift = true;  // data fields enabled
    for (const Case& c : cases) {
        SymbolForm f = Open(v);
        f.*c.field = c.text;
        SymbolValues out;
        DialogCheck check = CheckSymbolForm(f, 2047, v, {}, out);
        EXPECT_FALSE(check.ok) << c.text;
        EXPECT_EQ(check.control, c.control) << c.text;
        EXPECT_EQ(check.message, c.message) << c.text;
    }
}

TEST(SymbolRules, UserPatternNotice)
{
    // Defines exactly the 50 numbers 128 to 177.
    auto defined50 = [](int n) { return n >= 128 && n < 178; };
    struct Case {
        int number;
        bool exchange;
        SymbolPatternTest defined;
        bool notice;
    } cases[] = {
        {200, false, defined50, true},
        {150, false, defined50, false},
        {200, false, {}, true},      // no user table
        {127, false, {}, false},     // fixed table
        {200, true, {}, false},      // the controller chooses
        {245, false, {}, false},     // a support point draws nothing
    };
    for (const Case& c : cases) {
        SymbolValues v;
        v.symbolNumber = c.number;
        v.exchange = c.exchange;
        // The second argument stays empty; the third is the test for defined user patterns.
        EXPECT_EQ(SymbolNeedsUserPatternNotice(v, {}, c.defined), c.notice) << c.number;
    }
}

TEST(SymbolRules, PreviewNeedsSizesAndNumberInRange)
{
    SymbolValues v;
    SymbolForm f = Open(v);
    f.sizeX = "4";
    f.symbolNumber = "99";
    SymbolValues out;
    ASSERT_TRUE(SymbolPreview(f, v, out));
    EXPECT_EQ(out.sizeX, 4);
    EXPECT_EQ(out.symbolNumber, 99);
    // Starting from a form that passes, setting size X, size Y or the symbol number alone to 300
    // stops the preview.
    for (auto bad : {&SymbolForm::sizeX, &SymbolForm::sizeY, &SymbolForm::symbolNumber}) {
        SymbolForm g = f;
        g.*bad = "300";
        EXPECT_FALSE(SymbolPreview(g, v, out));
    }
}
