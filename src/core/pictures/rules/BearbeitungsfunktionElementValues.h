#pragma once
// The values the work-function dialog edits, taken from and given back to a
// work function.
#include "pictures/rules/BearbeitungsfunktionRules.h"

class CBearbeitungsfunktion;
class CBearbeitungsfunktionOwner;

BearbeitungsfunktionValues BearbeitungsfunktionValuesOf(const CBearbeitungsfunktion& function);
// A new work function of the owner, to go behind row insertAfter (-1: at the
// end): the number it will get there and, for a symbol, the symbol's own
// symbol-table number.
BearbeitungsfunktionValues NewBearbeitungsfunktionValues(const CBearbeitungsfunktionOwner& owner, int insertAfter);
// Stores every value but the number and the context; the caller tells the
// owner that its child changed.
void ApplyBearbeitungsfunktionValues(CBearbeitungsfunktion& function, const BearbeitungsfunktionValues& values);
