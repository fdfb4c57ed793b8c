#pragma once
// The values the G-symbol and single-symbol dialogs edit, taken from and
// given back to the elements.
#include "pictures/rules/EinzelSymbolRules.h"
#include "pictures/rules/GSymbolRules.h"

class CGSymbol;
class CEinzelSymbol;

GSymbolValues GSymbolValuesOf(const CGSymbol& gsymbol);
// Stores shift, colour exchange, DB and first DW; the caller runs the
// G-symbol's step for changed parameters afterwards.
void ApplyGSymbolValues(CGSymbol& gsymbol, const GSymbolValues& values);

EinzelSymbolValues EinzelSymbolValuesOf(const CEinzelSymbol& single);
// Stores every value but the index.
void ApplyEinzelSymbolValues(CEinzelSymbol& single, const EinzelSymbolValues& values);
