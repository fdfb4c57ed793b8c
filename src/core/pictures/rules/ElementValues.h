#pragma once
// The values the element dialogs edit, taken from and given back to the
// picture's elements.
#include "pictures/rules/BalkenRules.h"
#include "pictures/rules/VFeldRules.h"

class CVFeld;
class CBalken;

VFeldValues VFeldValuesOf(const CVFeld& field);
// Stores every value but the number; the caller runs the element's step for
// changed parameters afterwards.
void ApplyVFeldValues(CVFeld& field, const VFeldValues& values);

BalkenValues BalkenValuesOf(const CBalken& bar);
void ApplyBalkenValues(CBalken& bar, const BalkenValues& values);
