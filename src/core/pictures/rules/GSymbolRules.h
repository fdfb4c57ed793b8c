#pragma once
// The rules of the G-symbol dialog "Neues Groß-Symbol" /
// "Groß-Symbol Parametrierung", free of any window: the data words of shift
// and colour exchange, the fields they enable and the OK checks.
#include <string>

#include "rules/DialogCheck.h"

// Control ids (they name the field that keeps the focus).
namespace gsymctl {
constexpr int Number = 1700, PosX = 1701, PosY = 1702, Exchange = 1703, Shift = 1704, Indirect = 1705, Db = 1706,
              FirstDw = 1707, LastDw = 1708;
}  // namespace gsymctl

// Every value of a G-symbol that its dialog shows or edits.
struct GSymbolValues {
    int number = 1;
    int posX = 0, posY = 0;  // of the first single symbol; shown only
    bool shift = false;      // "Symbolverschiebung": two data words
    bool exchange = false;   // "Farbtausch": one data word
    int db = 1, firstDw = 1;
    bool hasBearbeitungsfunktionen = false;  // shown only; the dialog never changes it
    bool operator==(const GSymbolValues&) const = default;
};

// 2 for shift plus 1 for colour exchange.
int GSymbolDataWords(bool shift, bool exchange);

// What the dialog shows.
struct GSymbolForm {
    std::string number, posX, posY;
    bool exchange = false, shift = false, indirect = false;
    std::string db, firstDw;
};

struct GSymbolEnable {
    bool flags = true;  // "Farbtausch" and "Symbolverschiebung"
    bool data = false;  // "DB-Nr.", "Erstes DW"
};

// The values as the dialog opens. A G-symbol with work functions cannot be
// dynamic: repaired is set when its flags had to be cleared (message 81);
// the caller stores the repaired values at once.
GSymbolValues RepairGSymbolValues(const GSymbolValues& values, bool& repaired);
GSymbolForm GSymbolFormFrom(const GSymbolValues& values);
GSymbolEnable GSymbolEnableOf(const GSymbolForm& form);
// Disabled data fields show 1.
void ApplyGSymbolRules(GSymbolForm& form);
// "Letztes DW": first DW + words - 1, "1" while the data fields are
// disabled, empty when "Erstes DW" is no number.
std::string GSymbolLastDwText(const GSymbolForm& form);
// The OK checks in control order; on success out holds the values to store.
DialogCheck CheckGSymbolForm(const GSymbolForm& form, unsigned maxDw, const GSymbolValues& before, GSymbolValues& out);
