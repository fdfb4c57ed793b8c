#pragma once
// The values the window dialog edits, taken from and given back to a window.
#include "pictures/rules/FensterRules.h"

class CFenster;

FensterValues FensterValuesOf(const CFenster& window);
// Stores every value but the number; the caller runs the window's step for
// changed parameters afterwards.
void ApplyFensterValues(CFenster& window, const FensterValues& values);
