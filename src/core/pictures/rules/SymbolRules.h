#pragma once
// The rules of the symbol dialog "Neues Symbol" / "Symbol-Parametrierung",
// free of any window: which fields a symbol's kind enables, the fields that
// support points overload, the data words and the OK checks.
#include <functional>
#include <string>

#include "pictures/Symbol.h"  // SymbolKind, SupportPointCount
#include "rules/DialogCheck.h"

// Control ids (they name the field that keeps the focus).
namespace symctl {
constexpr int Number = 1500, SymbolNumber = 1501, PosX = 1502, PosY = 1503, SizeX = 1504, SizeY = 1505,
              Exchange = 1506, Shift = 1507, Indirect = 1508, Foreground = 1509, Background = 1510, Db = 1511,
              FirstDw = 1512, LastDw = 1513, Kind = 1514, AxisX = 1515, AxisY = 1516, PointCount = 1517;
}  // namespace symctl

constexpr int kMaxSymbolNumber = 255;
constexpr int kFirstUserSymbolNumber = 128;
constexpr int kSupportPointCountChoices = 16;
constexpr int kScalingBackgroundCode = 4;

// Whether a symbol-table number names a visible pattern of the project's
// user symbol table (false without a table).
using SymbolPatternTest = std::function<bool(int symbolNumber)>;

// Every value of a symbol that its dialog edits.
struct SymbolValues {
    int number = 1;
    int symbolNumber = 0;
    bool exchange = false;
    bool shift = false;
    int colourMode = 1;
    int posX = 1, posY = 1;
    int sizeX = 1, sizeY = 1;     // Größe Y: point-count index of a curve support point
    int foreground = 0, background = 0;  // background: axis code or 4 for support points
    int db = 1, firstDw = 1;
    bool hasBearbeitungsfunktionen = false;  // shown only; the dialog never changes it
    bool operator==(const SymbolValues&) const = default;
};

// The support-point test: no work functions, a number 240..255 and no
// visible pattern behind it; background 4 makes a scaling support point.
SymbolKind SymbolKindOf(int symbolNumber, int background, bool hasBearbeitungsfunktionen, const SymbolPatternTest& visible);
// Data words from the first DW: points x dynamic axes for a curve support
// point, 4 for a scaling one, else 1 for exchange plus 2 for shift.
int SymbolDataWords(SymbolKind kind, bool exchange, bool shift, int axisCode, int pointIndex);

// What the dialog shows.
struct SymbolForm {
    std::string number;
    std::string symbolNumber, posX, posY, sizeX, sizeY;
    bool exchange = false, shift = false, indirect = false;
    int foreground = 0, background = 0;
    std::string db, firstDw;
    SymbolKind kind = SymbolKind::plain;
    bool axisX = false, axisY = false;
    int pointChoice = 0;  // combo row: point-count index - 1
};

// Which controls are enabled for a form.
struct SymbolEnable {
    bool symbolNumber = true;
    bool exchangeShift = true;
    bool sizeYBackground = true;
    bool axes = false;
    bool data = false;
    bool supportKinds = false;  // "Kurvenstützpunkt" and "Normierungsstützpunkt"
};

// The form as the dialog opens. repaired is set when the symbol has work
// functions but dynamic parameters (message 81): they are cleared in the
// form only.
SymbolForm SymbolFormFrom(const SymbolValues& values, const SymbolPatternTest& visible, bool& repaired);
SymbolEnable SymbolEnableOf(const SymbolForm& form, const SymbolPatternTest& visible);
// Puts the form in line with its enable rules: data fields that are disabled
// show 1, the overloaded fields follow kind, axes and point count.
void ApplySymbolRules(SymbolForm& form, const SymbolPatternTest& visible);
// The kind chosen by the user; then the rules run.
void ChangeSymbolKind(SymbolForm& form, SymbolKind kind, const SymbolPatternTest& visible);
// The symbol-table number was edited: the support-point test runs again.
void ChangeSymbolNumber(SymbolForm& form, const SymbolPatternTest& visible);
int SymbolFormDataWords(const SymbolForm& form);
// "Letztes DW" as shown: first DW + words - 1, "1" while the data fields are
// disabled, empty when "Erstes DW" is no number.
std::string SymbolLastDwText(const SymbolForm& form, const SymbolPatternTest& visible);

// The OK checks in control order; on success out holds the values to store.
DialogCheck CheckSymbolForm(const SymbolForm& form, unsigned maxDw, const SymbolValues& before,
                            const SymbolPatternTest& visible, SymbolValues& out);
// Notice 93 after OK: a plain symbol naming a user pattern (128..255) that
// the user symbol table does not define. defined(n) tells whether it does.
bool SymbolNeedsUserPatternNotice(const SymbolValues& values, const SymbolPatternTest& visible,
                                  const SymbolPatternTest& defined);
// Values for the module while the dialog is open: false unless the sizes and
// the symbol-table number are inside their ranges.
bool SymbolPreview(const SymbolForm& form, const SymbolValues& before, SymbolValues& out);
