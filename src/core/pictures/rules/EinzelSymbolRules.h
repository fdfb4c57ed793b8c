#pragma once
// The rules of the single-symbol dialog "Neues Einzelsymbol" /
// "Einzelsymbol Parametrierung", free of any window: a character of the
// module's character set ("ASCII") or a pattern of a symbol table
// ("Symbol"), the OK checks and the values sent while the dialog is open.
#include <functional>
#include <string>

#include "rules/DialogCheck.h"

// Control ids (they name the field that keeps the focus).
namespace singlectl {
constexpr int Index = 1720, PosX = 1721, PosY = 1722, SizeX = 1723, SizeY = 1724, Foreground = 1725,
              Background = 1726, Kind = 1727, Number = 1728;
}  // namespace singlectl

// The character code that marks a pattern of a symbol table.
constexpr int kPatternCharacter = 0x83;
// "Symbolnummer:" takes at most this many characters.
constexpr int kSingleNumberChars = 3;

// Every value of a single symbol that its dialog edits.
struct EinzelSymbolValues {
    int index = 1;
    int character = kPatternCharacter;
    int symbolNumber = 0;
    int posX = 1, posY = 1;
    int sizeX = 1, sizeY = 1;
    int foreground = 0, background = 0;
    bool attribute = false;  // kept as read; the editor never sets it
    bool operator==(const EinzelSymbolValues&) const = default;
};

// What the dialog shows. number holds display bytes: the number of a
// pattern, or the character of an "ASCII" entry.
struct EinzelSymbolForm {
    std::string index, posX, posY, sizeX, sizeY;
    int foreground = 0, background = 0;
    bool ascii = false;
    std::string number;
};

EinzelSymbolForm EinzelSymbolFormFrom(const EinzelSymbolValues& values);
// The OK checks in control order; on success out holds the values to store.
DialogCheck CheckEinzelSymbolForm(const EinzelSymbolForm& form, const EinzelSymbolValues& before,
                                  EinzelSymbolValues& out);
// Notice 93 after OK: a pattern 128..255 that the user symbol table does
// not define (defined(n) tells; empty: there is no table).
bool EinzelSymbolNeedsUserPatternNotice(const EinzelSymbolValues& values, const std::function<bool(int)>& defined);
// Values for the module while the dialog is open (position as before):
// false unless the sizes and, for a pattern, the number are in range.
bool EinzelSymbolPreview(const EinzelSymbolForm& form, const EinzelSymbolValues& before, EinzelSymbolValues& out);
