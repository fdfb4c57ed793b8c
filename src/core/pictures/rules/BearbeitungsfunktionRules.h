#pragma once
// The rules of the work-function dialog, free of any window: its caption,
// what it shows, and the OK checks.
#include <string>

#include "rules/DialogCheck.h"

// Control ids (they name the field that keeps the focus).
namespace wfctl {
constexpr int Number = 1700, Foreground = 1701, Background = 1702, Priority = 1703, SymbolNumber = 1704,
              GroupId = 1705, GroupName = 1706, ListId = 1707, ListName = 1708, ChooseList = 1709;
}  // namespace wfctl

constexpr int kMinWorkPriority = 1, kMaxWorkPriority = 8;  // as shown; stored as 0..7
constexpr int kMaxWorkSymbolNumber = 255;

// Every value of a work function that its dialog edits.
struct BearbeitungsfunktionValues {
    int number = 1;
    bool symbolContext = true;  // the owner is a symbol (else a G-symbol)
    int symbolNumber = 0;       // only in symbol context
    int priority = 0;           // 0..7
    int foreground = 0, background = 0;
    std::string textGroup, textList;
    bool operator==(const BearbeitungsfunktionValues&) const = default;
};

// "Symbol Bearbeitungsfunktion" or, for a G-symbol's, "G-Symbol Bearbeitunsfunktion" (UTF-8).
const char* BearbeitungsfunktionCaption(bool symbolContext);
// The symbol-table number is asked for only in a symbol's work function.
inline bool BearbeitungsfunktionShowsSymbolNumber(bool symbolContext) { return symbolContext; }

// What the dialog shows; the identifiers are chosen through the text
// selection dialog, never typed.
struct BearbeitungsfunktionForm {
    std::string number, priority, symbolNumber;  // priority as 1..8
    int foreground = 0, background = 0;          // combo rows
    std::string textGroup, textList;
};
BearbeitungsfunktionForm BearbeitungsfunktionFormFrom(const BearbeitungsfunktionValues& values);
// The OK checks in control order (priority 1..8, symbol-table number 0..255,
// then both identifiers: "Bitte Textgruppe und Textliste auswählen"). On
// success out holds the values to store: priority - 1, colours outside 0..7
// as 0, the symbol-table number only in symbol context.
DialogCheck CheckBearbeitungsfunktionForm(const BearbeitungsfunktionForm& form, const BearbeitungsfunktionValues& before,
                                  BearbeitungsfunktionValues& out);
