#pragma once
#include <string>

#include "pictures/rules/BalkenRules.h"
#include "pictures/rules/EinzelSymbolRules.h"
#include "pictures/rules/FensterRules.h"
#include "pictures/rules/SymbolRules.h"
#include "pictures/rules/VFeldRules.h"

// What an element dialog tells the module while it is open and the picture
// is configured online: the element as the dialog's current values show it
// (update while editing) and a position typed into "Pos X" or "Pos Y".
// Offline the dialogs have none.
class IElementEditLink {
public:
    virtual ~IElementEditLink() = default;
    virtual void UpdateVFeld(const VFeldValues& values) = 0;
    virtual void UpdateBalken(const BalkenValues& values) = 0;
    virtual void UpdateSymbol(const SymbolValues& values) = 0;
    virtual void UpdateFenster(const FensterValues& values) = 0;
    virtual void UpdateEinzelSymbol(const EinzelSymbolValues& values) = 0;
    virtual void Position(const std::string& xText, const std::string& yText) = 0;
};
