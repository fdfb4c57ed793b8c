#pragma once
#include <string>
#include <vector>

#include "symbols/SymbolEintrag.h"

// The readable form of a pattern: eight lines of six characters, top row
// first, "#" for a set pixel and "." for a clear one. The command line shows
// it and the exchange documents store it, so both read the same.
constexpr char kPixelSet = '#';
constexpr char kPixelClear = '.';

std::vector<std::string> PatternToLines(const SymbolPattern& pattern);
// False (pattern unchanged) unless there are exactly eight lines of six
// characters, each "#" or ".".
bool LinesToPattern(const std::vector<std::string>& lines, SymbolPattern& pattern);
