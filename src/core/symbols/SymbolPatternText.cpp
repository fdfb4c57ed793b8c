/*
 * Converts patterns to and from their text lines through a temporary CSymbolEintrag, so the bit
 * layout is kept only in Pixel and SetPixel.
 */
#include "symbols/SymbolPatternText.h"

std::vector<std::string> PatternToLines(const SymbolPattern& pattern)
{
    CSymbolEintrag sym(nullptr, 0);
    sym.m_pattern = pattern;
    std::vector<std::string> lines;
    for (int r = 0; r < kSymbolRows; ++r) {
        std::string line;
        for (int c = 0; c < kSymbolColumns; ++c) line += sym.Pixel(c, r) ? kPixelSet : kPixelClear;
        lines.push_back(line);
    }
    return lines;
}

bool LinesToPattern(const std::vector<std::string>& lines, SymbolPattern& pattern)
{
    if (lines.size() != static_cast<size_t>(kSymbolRows)) return false;
    // The pattern is built in a zeroed scratch symbol and copied out only after every line has
    // passed, so a bad line leaves pattern untouched.
    CSymbolEintrag sym(nullptr, 0);
    for (int r = 0; r < kSymbolRows; ++r) {
        const std::string& line = lines[r];
        if (line.size() != static_cast<size_t>(kSymbolColumns)) return false;
        for (int c = 0; c < kSymbolColumns; ++c) {
            if (line[c] != kPixelSet && line[c] != kPixelClear) return false;
            sym.SetPixel(c, r, line[c] == kPixelSet);
        }
    }
    pattern = sym.m_pattern;
    return true;
}
