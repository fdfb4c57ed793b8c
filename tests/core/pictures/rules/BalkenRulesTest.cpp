// The bar and colour-zone dialog rules, run without a window.
#include <gtest/gtest.h>

#include "pictures/rules/BalkenRules.h"
#include "util/StringTable.h"

namespace {
std::string Range(long lo, long hi)
{
    return "Geben Sie bitte eine ganze Zahl zwischen " + std::to_string(lo) + " und " + std::to_string(hi) + " ein.";
}
const std::string kOrder = "Fehler 84: Jeder Prozent-Wert mu\xDF gr\xF6\xDF" "er sein als der Vorherige.";
}  // namespace

TEST(BalkenRules, DataWordsFollowDynamicAndTheHundredPercentValue)
{
    // With a dynamic bar a 100 % value of 0 needs two data words, so the last word is 30 + 2 - 1 =
    // 31; a 100 % value of 1000 needs one, so the last word equals the first.
    EXPECT_EQ(BalkenLastDw(true, 0, 30), 31);
    EXPECT_EQ(BalkenDataWords(true, 0), 2);
    EXPECT_EQ(BalkenLastDw(true, 1000, 30), 30);
    EXPECT_EQ(BalkenDataWords(true, 1000), 1);
    // A static bar uses no data words and still reports the first word as the last.
    EXPECT_EQ(BalkenDataWords(false, 0), 0);
    EXPECT_EQ(BalkenLastDw(false, 0, 30), 30);
    // Of the six directions counted below, only 2 and 5 have a negative zone side.
    EXPECT_TRUE(BalkenHasNegativeZones(2));
    EXPECT_TRUE(BalkenHasNegativeZones(5));
    for (int d : {0, 1, 3, 4}) EXPECT_FALSE(BalkenHasNegativeZones(d)) << d;
    EXPECT_EQ(BalkenDirectionNames().size(), 6u);
}

TEST(BalkenRules, ZoneRowsFollowTheCount)
{
    ZoneSetValues z;
    // Only the first three zones are in use; the later entries of colours and percents hold
    // leftovers that the form must not show.
    z.count = 3;
    z.colours = {1, 2, 3, 4, 5, 6, 7, 1};
    z.percents = {30, 60, 100, 77, 88, 0, 0, 0};
    ZoneSideForm f = ZoneSideFormFrom(z);
    EXPECT_EQ(f.percents[0], "30");
    EXPECT_EQ(f.percents[1], "60");
    EXPECT_EQ(f.percents[2], "100");
    EXPECT_EQ(f.colours[2], 3);
    // Zones past the count show 0 and "Farbe 1".
    EXPECT_EQ(f.percents[3], "0");
    EXPECT_EQ(f.colours[3], 0);
    // The row just below the count is the last zone, rows before it are in use, and rows from the
    // count on are unused.
    EXPECT_EQ(ZoneRowModeOf(1, 3), ZoneRowMode::InUse);
    EXPECT_EQ(ZoneRowModeOf(2, 3), ZoneRowMode::Last);
    EXPECT_EQ(ZoneRowModeOf(3, 3), ZoneRowMode::Unused);

    // More zones on the positive side: the new last zone takes the base colour,
    // zones coming into use wait for a percent.
    ChangePositiveZoneCount(f, 5, 6);
    EXPECT_EQ(f.percents[1], "60");
    EXPECT_EQ(f.percents[2], "");
    EXPECT_EQ(f.percents[3], "");
    EXPECT_EQ(f.percents[4], "100");
    EXPECT_EQ(f.colours[4], 6);
    // Fewer: the rows past the count are reset.
    ChangePositiveZoneCount(f, 2, 4);
    EXPECT_EQ(f.percents[0], "30");
    EXPECT_EQ(f.percents[1], "100");
    EXPECT_EQ(f.colours[1], 4);
    EXPECT_EQ(f.colours[2], 0);
    EXPECT_EQ(f.percents[2], "0");
}

TEST(BalkenRules, ZoneChecksOnOk)
{
    // The last zone's box is never read and is stored as 100, so "0" for a single zone and "x" for
    // the third both pass; each earlier percent must lie in 1..99 and rise strictly, and a failing
    // row is reported as that side's percent box.
    struct Case {
        const char* what;
        int count;
        std::vector<std::string> percents;
        int control;  // 0: passes
        std::string message;
        std::vector<int> stored;  // percents 1..8 when passing
    } cases[] = {
        {"single zone", 1, {"0"}, 0, "", {100, 0, 0, 0, 0, 0, 0, 0}},
        {"10, 40 and a third", 3, {"10", "40", "x"}, 0, "", {10, 40, 100, 0, 0, 0, 0, 0}},
        {"50, 50", 3, {"50", "50"}, barctl::Percent(0, 1), kOrder, {}},
        {"falling", 3, {"60", "30"}, barctl::Percent(0, 1), kOrder, {}},
        {"0 is below the range", 2, {"0"}, barctl::Percent(0, 0), Range(1, 99), {}},
        {"100 is above the range", 2, {"100"}, barctl::Percent(0, 0), Range(1, 99), {}},
        {"empty percent", 2, {""}, barctl::Percent(0, 0), "Geben Sie bitte eine ganze Zahl ein.", {}},
        {"eight zones", 8, {"1", "2", "3", "4", "5", "6", "99"}, 0, "", {1, 2, 3, 4, 5, 6, 99, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneSideForm f;
        f.count = c.count;
        for (size_t i = 0; i < c.percents.size(); ++i) f.percents[i] = c.percents[i];
        // (i + 1) % 8 gives the rows the colours 1..7 and then 0, so each stored colour can be
        // matched to its row.
        for (int i = 0; i < kMaxZones; ++i) f.colours[i] = (i + 1) % 8;
        ZoneSetValues out;
        // 99 is no valid count, so it shows whether a refused check wrote anything into out.
        out.count = 99;
        DialogCheck check = CheckZoneSide(f, 0, out);
        EXPECT_EQ(check.ok, c.control == 0);
        EXPECT_EQ(check.control, c.control);
        if (!c.message.empty()) {
            EXPECT_EQ(check.message, c.message);
        }
        if (c.control == 0) {
            EXPECT_EQ(out.count, c.count);
            for (int i = 0; i < kMaxZones; ++i) {
                EXPECT_EQ(out.percents[i], c.stored[static_cast<size_t>(i)]) << i;
                // Colours only for the zones in use.
                EXPECT_EQ(out.colours[i], i < c.count ? (i + 1) % 8 : 0) << i;
            }
        } else {
            EXPECT_EQ(out.count, 99) << "nothing is taken over from a refused side";
        }
    }
    // The negative side names its own percent boxes.
    ZoneSideForm neg;
    neg.count = 2;
    neg.percents[0] = "0";
    ZoneSetValues out;
    // Side 1 reports its own first percent box, where side 0 would report Percent(0, 0).
    EXPECT_EQ(CheckZoneSide(neg, 1, out).control, barctl::Percent(1, 0));
}

TEST(BalkenRules, BarFormChecksAndValues)
{
    BalkenValues before;
    before.positive.count = 2;
    before.positive.colours = {3, 5};
    before.positive.percents = {40, 100};
    // The form takes its base colour from the last positive zone, here colour 5 of zone 1.
    BalkenForm good = BalkenFormFrom(before);
    EXPECT_EQ(good.baseColour, 5);
    EXPECT_EQ(BalkenLastDwText(good), "");  // static
    // Each case changes one field of a valid form; the messages show width 1..255, length 0..512
    // and Pos Y 1..999, and only for a dynamic bar the 100 % value 0..32767, the DB 1..255 and the
    // first DW 1..200, whose upper bound matches the 200 passed to CheckBalkenForm.
    struct Case {
        const char* what;
        void (*change)(BalkenForm&);
        int control;
        std::string message;
    } cases[] = {
        {"good", [](BalkenForm&) {}, 0, ""},
        {"width 0", [](BalkenForm& f) { f.width = "0"; }, barctl::Width, Range(1, 255)},
        {"width 256", [](BalkenForm& f) { f.width = "256"; }, barctl::Width, Range(1, 255)},
        {"length 0 typed is allowed", [](BalkenForm& f) { f.length = "0"; }, 0, ""},
        {"length 513", [](BalkenForm& f) { f.length = "513"; }, barctl::Length, Range(0, 512)},
        {"Pos Y 0", [](BalkenForm& f) { f.posY = "0"; }, barctl::PosY, Range(1, 999)},
        {"static bar ignores DB, DW and 100 %", [](BalkenForm& f) { f.db = "0"; f.firstDw = ""; f.value100 = "-1"; }, 0, ""},
        {"dynamic 100 % negative", [](BalkenForm& f) { f.dynamic = true; f.value100 = "-1"; }, barctl::Value100, Range(0, 32767)},
        {"dynamic DB 256", [](BalkenForm& f) { f.dynamic = true; f.db = "256"; }, barctl::Db, Range(1, 255)},
        {"dynamic DW 0", [](BalkenForm& f) { f.dynamic = true; f.firstDw = "0"; }, barctl::FirstDw, Range(1, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BalkenForm f = good;
        c.change(f);
        BalkenValues out;
        DialogCheck check = CheckBalkenForm(f, 200, before, out);
        EXPECT_EQ(check.ok, c.control == 0);
        EXPECT_EQ(check.control, c.control);
        if (!c.message.empty()) {
            EXPECT_EQ(check.message, c.message);
        }
    }

    // The texts 31 and 30 follow the same one-or-two word rule as BalkenLastDw at the top.
    BalkenForm f = good;
    f.dynamic = true;
    f.firstDw = "30";
    f.value100 = "0";
    EXPECT_EQ(BalkenLastDwText(f), "31");
    f.value100 = "1000";
    EXPECT_EQ(BalkenLastDwText(f), "30");
    f.baseColour = 7;
    f.direction = 5;
    BalkenValues out;
    // A limit of 255 is passed here; the first DW of 30 would also pass with 200.
    ASSERT_TRUE(CheckBalkenForm(f, 255, before, out).ok);
    EXPECT_TRUE(out.dynamic);
    EXPECT_EQ(out.value100, 1000);
    EXPECT_EQ(out.firstDw, 30);
    EXPECT_EQ(out.direction, 5);
    // The base colour is the colour of the last positive zone; the others stay.
    EXPECT_EQ(out.positive.colours[1], 7);
    EXPECT_EQ(out.positive.colours[0], 3);
    EXPECT_EQ(BalkenBaseColour(out), 7);
}

TEST(BalkenRules, OnlyBarsInsideTheRangesAreSent)
{
    BalkenValues v;
    EXPECT_TRUE(BalkenInRange(v, 255));
    // BalkenInRange checks stored values, not form text: a negative side counts only for a
    // direction that uses one, such as 2, and the DB only for a dynamic bar.
    struct Case {
        const char* what;
        void (*change)(BalkenValues&);
        bool inRange;
    } cases[] = {
        {"direction 6", [](BalkenValues& b) { b.direction = 6; }, false},
        {"width 0", [](BalkenValues& b) { b.width = 0; }, false},
        {"length 600", [](BalkenValues& b) { b.length = 600; }, false},
        {"zone count 9", [](BalkenValues& b) { b.positive.count = 9; }, false},
        {"zones not rising", [](BalkenValues& b) { b.positive.count = 3; b.positive.percents = {50, 50, 100}; }, false},
        {"bad negative zones unused for direction 0", [](BalkenValues& b) { b.negative.count = 0; }, true},
        {"bad negative zones used for direction 2", [](BalkenValues& b) { b.direction = 2; b.negative.count = 0; }, false},
        {"dynamic DB 0", [](BalkenValues& b) { b.dynamic = true; b.db = 0; }, false},
        {"static DB 0 is not looked at", [](BalkenValues& b) { b.db = 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BalkenValues b;
        c.change(b);
        EXPECT_EQ(BalkenInRange(b, 255), c.inRange);
    }

    // BalkenPreview returns false when a field such as width 0 is out of range, and otherwise
    // fills out with the form's width and direction.
    BalkenForm f = BalkenFormFrom(v);
    BalkenValues out;
    EXPECT_TRUE(BalkenPreview(f, v, out));
    f.width = "0";
    EXPECT_FALSE(BalkenPreview(f, v, out));
    f.width = "20";
    f.direction = 4;
    ASSERT_TRUE(BalkenPreview(f, v, out));
    EXPECT_EQ(out.width, 20);
    EXPECT_EQ(out.direction, 4);
}
