/*
 * Turns a work function's stored values into the dialog's texts and checks them on OK. The form
 * shows the priority one higher than stored and clamps colours to a valid combo row. The check
 * goes field by field and stops at the first failure. It fills out only after every check has
 * passed, and number and context always stay as in before.
 */
#include "pictures/rules/BearbeitungsfunktionRules.h"

#include "pictures/rules/ElementRanges.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"

namespace {
constexpr int IDS_CHOOSE_GROUP_AND_LIST = 63284;

// A colour row out of range falls back to 0, so 9 and -1 both give 0.
int ColourOrZero(int index) { return index >= 0 && index < picrange::kColourCount ? index : 0; }
}  // namespace

const char* BearbeitungsfunktionCaption(bool symbolContext)
{
    return symbolContext ? "Symbol Bearbeitungsfunktion" : "G-Symbol Bearbeitunsfunktion";
}

BearbeitungsfunktionForm BearbeitungsfunktionFormFrom(const BearbeitungsfunktionValues& v)
{
    BearbeitungsfunktionForm f;
    f.number = std::to_string(v.number);
    // A stored 0..7 shows as 1..8. The mask keeps a stray stored value in range: 9 shows as 2.
    f.priority = std::to_string((v.priority & 7) + 1);
    f.symbolNumber = std::to_string(v.symbolNumber);
    f.foreground = ColourOrZero(v.foreground);
    f.background = ColourOrZero(v.background);
    f.textGroup = v.textGroup;
    f.textList = v.textList;
    return f;
}

DialogCheck CheckBearbeitungsfunktionForm(const BearbeitungsfunktionForm& f, const BearbeitungsfunktionValues& before, BearbeitungsfunktionValues& out)
{
    out = before;
    // symbolNumber starts from before, so it holds a defined value when the symbol-number check is
    // skipped outside symbol context.
    long priority = 0, symbolNumber = before.symbolNumber;
    DialogCheck c;
    if (!(c = CheckInt(wfctl::Priority, f.priority, kMinWorkPriority, kMaxWorkPriority, priority)).ok) return c;
    if (before.symbolContext &&
        !(c = CheckInt(wfctl::SymbolNumber, f.symbolNumber, 0, kMaxWorkSymbolNumber, symbolNumber)).ok)
        return c;
    // Both text identifiers must be chosen. The warning text is loaded from the string table.
    if (f.textGroup.empty() || f.textList.empty())
        return DialogCheck::Fail(wfctl::ChooseList, LoadString(IDS_CHOOSE_GROUP_AND_LIST), mb::OK | mb::ICONWARNING);
    // The shown priority 1..8 is stored as 0..7, so 8 is stored as 7.
    out.priority = static_cast<int>(priority) - 1;
    if (before.symbolContext) out.symbolNumber = static_cast<int>(symbolNumber);
    out.foreground = ColourOrZero(f.foreground);
    out.background = ColourOrZero(f.background);
    out.textGroup = f.textGroup;
    out.textList = f.textList;
    return DialogCheck::Pass();
}
