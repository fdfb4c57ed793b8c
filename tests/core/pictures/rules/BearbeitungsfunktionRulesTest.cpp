// The work-function dialog rules, run without a window.
#include <gtest/gtest.h>

#include "pictures/rules/BearbeitungsfunktionRules.h"

namespace {
std::string Range(long lo, long hi)
{
    return "Geben Sie bitte eine ganze Zahl zwischen " + std::to_string(lo) + " und " + std::to_string(hi) + " ein.";
}
const std::string kChoose = "Bitte Textgruppe und Textliste ausw\xE4hlen";

// Builds stored values that pass every check, with number 3 and a text group and list filled in;
// only the symbol context carries a symbol number, 130.
BearbeitungsfunktionValues Bound(bool symbolContext)
{
    BearbeitungsfunktionValues v;
    v.symbolContext = symbolContext;
    v.number = 3;
    v.symbolNumber = symbolContext ? 130 : 0;
    v.textGroup = "ZUL";
    v.textList = "PMP";
    return v;
}
}  // namespace

TEST(WorkFunctionRules, CaptionAndSymbolNumberFollowTheOwner)
{
    // The caption and whether the symbol number box is shown depend only on whether a symbol owns
    // the work function.
    EXPECT_STREQ(BearbeitungsfunktionCaption(true), "Symbol Bearbeitungsfunktion");
    EXPECT_STREQ(BearbeitungsfunktionCaption(false), "G-Symbol Bearbeitunsfunktion");
    EXPECT_TRUE(BearbeitungsfunktionShowsSymbolNumber(true));
    EXPECT_FALSE(BearbeitungsfunktionShowsSymbolNumber(false));

    BearbeitungsfunktionValues v = Bound(true);
    v.priority = 7;
    v.foreground = 6;
    v.background = 9;  // out of range in memory: shown as the first colour
    BearbeitungsfunktionForm f = BearbeitungsfunktionFormFrom(v);
    EXPECT_EQ(f.number, "3");
    // The priority is shown one higher than stored, 7 as "8".
    EXPECT_EQ(f.priority, "8");
    EXPECT_EQ(f.symbolNumber, "130");
    EXPECT_EQ(f.foreground, 6);
    // The stored 9 comes back as box 0, while 6 is kept as it is.
    EXPECT_EQ(f.background, 0);
}

TEST(WorkFunctionRules, OkChecksInControlOrder)
{
    // The priority is stored one lower than typed, 1 as 0 and 8 as 7, and must be 1..8; the symbol
    // number 0..255 is read only in symbol context; the text group and list are checked last, so a
    // range error wins over a missing identifier; colours such as -1 and 8 are stored as 0.
    struct Case {
        const char* what;
        bool symbolContext;
        std::string priority, symbolNumber, group, list;
        int foreground, background;
        bool ok;
        int control;
        std::string message;
        int storedPriority, storedSymbol, storedForeground, storedBackground;
    } cases[] = {
        {"priority 1 stored as 0", true, "1", "0", "ZUL", "PMP", 2, 3, true, 0, "", 0, 0, 2, 3},
        {"priority 8 stored as 7", true, "8", "255", "ZUL", "PMP", 7, 0, true, 0, "", 7, 255, 7, 0},
        {"priority 0", true, "0", "10", "ZUL", "PMP", 0, 0, false, wfctl::Priority, Range(1, 8), 0, 130, 0, 0},
        {"priority 9", false, "9", "", "ZUL", "PMP", 0, 0, false, wfctl::Priority, Range(1, 8), 0, 0, 0, 0},
        {"priority no number", true, "x", "10", "ZUL", "PMP", 0, 0, false, wfctl::Priority,
         "Geben Sie bitte eine ganze Zahl ein.", 0, 130, 0, 0},
        {"symbol number 256", true, "2", "256", "ZUL", "PMP", 0, 0, false, wfctl::SymbolNumber, Range(0, 255), 0, 130,
         0, 0},
        {"priority before symbol number", true, "0", "256", "ZUL", "PMP", 0, 0, false, wfctl::Priority, Range(1, 8), 0,
         130, 0, 0},
        {"G-symbol: the hidden number is not asked", false, "4", "999", "ZUL", "PMP", 1, 1, true, 0, "", 3, 0, 1, 1},
        {"no text group", true, "1", "5", "", "", 0, 0, false, wfctl::ChooseList, kChoose, 0, 130, 0, 0},
        {"no text list", false, "1", "", "ZUL", "", 0, 0, false, wfctl::ChooseList, kChoose, 0, 0, 0, 0},
        {"range before identifiers", true, "9", "5", "", "", 0, 0, false, wfctl::Priority, Range(1, 8), 0, 130, 0, 0},
        {"colour outside the box stored as 0", true, "1", "5", "ZUL", "PMP", -1, 8, true, 0, "", 0, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BearbeitungsfunktionValues before = Bound(c.symbolContext);
        BearbeitungsfunktionForm f = BearbeitungsfunktionFormFrom(before);
        f.priority = c.priority;
        f.symbolNumber = c.symbolNumber;
        f.textGroup = c.group;
        f.textList = c.list;
        f.foreground = c.foreground;
        f.background = c.background;
        BearbeitungsfunktionValues out;
        DialogCheck check = CheckBearbeitungsfunktionForm(f, before, out);
        EXPECT_EQ(check.ok, c.ok);
        EXPECT_EQ(check.control, c.control);
        EXPECT_EQ(check.message, c.message);
        if (!c.ok) {
            // A refused form leaves out equal to the values it started from.
            EXPECT_EQ(out, before);
            continue;
        }
        EXPECT_EQ(out.priority, c.storedPriority);
        EXPECT_EQ(out.symbolNumber, c.storedSymbol);
        EXPECT_EQ(out.foreground, c.storedForeground);
        EXPECT_EQ(out.background, c.storedBackground);
        EXPECT_EQ(out.textGroup, c.group);
        EXPECT_EQ(out.textList, c.list);
        // The number is not on the form and is carried over from before.
        EXPECT_EQ(out.number, 3);
        EXPECT_EQ(out.symbolContext, c.symbolContext);
    }
}
