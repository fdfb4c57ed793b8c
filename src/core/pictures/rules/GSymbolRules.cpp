/*
 * Builds the G-symbol dialog's form from stored values and turns it back into values on OK.
 * RepairGSymbolValues clears shift and exchange for a symbol with work functions. GSymbolFormFrom
 * converts the numbers to text. GSymbolEnableOf and ApplyGSymbolRules keep DB and first DW at 1
 * while neither flag is set. CheckGSymbolForm parses those two fields only when they are enabled.
 * The data-word count of the two flags decides both the enabling and the last-DW text.
 */
#include "pictures/rules/GSymbolRules.h"

#include "pictures/rules/ElementRanges.h"

namespace {
constexpr int kShiftWords = 2, kExchangeWords = 1;
std::string Num(long v) { return std::to_string(v); }
}  // namespace

// Example: shift and exchange together give 2 + 1 = 3 words; neither gives 0, which disables the
// data fields.
int GSymbolDataWords(bool shift, bool exchange) { return (shift ? kShiftWords : 0) + (exchange ? kExchangeWords : 0); }

GSymbolValues RepairGSymbolValues(const GSymbolValues& values, bool& repaired)
{
    GSymbolValues v = values;
    repaired = v.hasBearbeitungsfunktionen && (v.shift || v.exchange);
    if (repaired) {
        v.shift = v.exchange = false;
        v.db = v.firstDw = 1;
    }
    return v;
}

GSymbolForm GSymbolFormFrom(const GSymbolValues& v)
{
    GSymbolForm f;
    f.number = Num(v.number);
    f.posX = Num(v.posX);
    f.posY = Num(v.posY);
    f.exchange = v.exchange;
    f.shift = v.shift;
    f.indirect = v.hasBearbeitungsfunktionen;
    f.db = Num(v.db);
    f.firstDw = Num(v.firstDw);
    ApplyGSymbolRules(f);
    return f;
}

GSymbolEnable GSymbolEnableOf(const GSymbolForm& f)
{
    GSymbolEnable e;
    e.flags = !f.indirect;
    e.data = GSymbolDataWords(f.shift, f.exchange) > 0;
    return e;
}

void ApplyGSymbolRules(GSymbolForm& f)
{
    if (!GSymbolEnableOf(f).data) f.db = f.firstDw = "1";
}

std::string GSymbolLastDwText(const GSymbolForm& f)
{
    int words = GSymbolDataWords(f.shift, f.exchange);
    if (words == 0) return "1";
    long first = 0;
    if (!ParseDialogInt(f.firstDw, first)) return std::string();
    // With first DW 10 and only shift set, words is 2 and the text shown is 11.
    return Num(first + words - 1);
}

DialogCheck CheckGSymbolForm(const GSymbolForm& f, unsigned maxDw, const GSymbolValues& before, GSymbolValues& out)
{
    using namespace picrange;
    out = before;
    long db = 1, first = 1;
    DialogCheck c;
    if (GSymbolEnableOf(f).data) {
        if (!(c = CheckInt(gsymctl::Db, f.db, kMinDb, kMaxDb, db)).ok) return c;
        if (!(c = CheckInt(gsymctl::FirstDw, f.firstDw, kMinDw, maxDw, first)).ok) return c;
    }
    // A G-symbol with work functions stays static whatever the boxes say.
    out.shift = f.shift && !before.hasBearbeitungsfunktionen;
    out.exchange = f.exchange && !before.hasBearbeitungsfunktionen;
    bool dynamic = out.shift || out.exchange;
    // A static result stores DB and first DW as 1, matching the 1 that the disabled fields show.
    out.db = dynamic ? static_cast<int>(db) : 1;
    out.firstDw = dynamic ? static_cast<int>(first) : 1;
    return DialogCheck::Pass();
}
