#pragma once
// The values the symbol dialog edits, taken from and given back to a symbol.
#include "pictures/rules/SymbolRules.h"

class CSymbol;
class CAnwenderSymboltabelle;

SymbolValues SymbolValuesOf(const CSymbol& symbol);
// Stores every value but the number and sets "size present"; the caller runs
// the symbol's step for changed parameters afterwards.
void ApplySymbolValues(CSymbol& symbol, const SymbolValues& values);

// The pattern tests against a user symbol table (null: the project has none).
SymbolPatternTest VisiblePatternTest(const CAnwenderSymboltabelle* table);
SymbolPatternTest DefinedPatternTest(const CAnwenderSymboltabelle* table);
