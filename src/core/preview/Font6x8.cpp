/*
 * Builds the preview's glyph tables from pattern text and answers lookups. Each table is parsed
 * once, on first use, into 256 optional patterns indexed by character code. FontGlyph tries the
 * Cyrillic table first when asked and falls back to the standard one, and GlyphOrBox turns a
 * missing glyph into a box.
 */
#include "preview/Font6x8.h"

#include <cstdlib>

#include "symbols/SymbolPatternText.h"

namespace preview {

namespace {

// Trailing CR, spaces and tabs and leading spaces and tabs go, so CRLF text and indented rows
// parse alike.
std::string_view TrimLine(std::string_view s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The texts are part of the program and checked by the tests; a broken
// text leaves the characters it did not reach as boxes.
FontTable ReadTable(const char* text)
{
    FontTable t;
    std::string error;
    // The error text is dropped; glyphs read before a failure stay in the table.
    ParseFontText(text, t, error);
    return t;
}

const FontTable& Table()
{
    // A function-local static, so the text is parsed on the first call only.
    static const FontTable table = ReadTable(kFont6x8Text);
    return table;
}

const FontTable& CyrillicTable()
{
    static const FontTable table = ReadTable(kFont6x8CyrillicText);
    return table;
}

}  // namespace

bool ParseFontText(std::string_view text, FontTable& out, std::string& error)
{
    std::vector<std::string_view> lines;
    // Running up to pos == size adds a final empty line after a trailing newline; empty lines are
    // skipped below.
    for (size_t pos = 0; pos <= text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(TrimLine(text.substr(pos, end - pos)));
        pos = end + 1;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        std::string_view head = lines[i];
        if (head.substr(0, 5) != "char ") {
            error = "Zeile " + std::to_string(i + 1) + ": \"char\" erwartet";
            return false;
        }
        // The code runs from column 5 to the next space, so "char 41 A" gives "41".
        std::string code(head.substr(5, head.find(' ', 5) == std::string_view::npos ? std::string_view::npos
                                                                                      : head.find(' ', 5) - 5));
        char* endp = nullptr;
        long value = std::strtol(code.c_str(), &endp, 16);
        // Read in base 16; endp must reach the end, so any trailing character that is not a hex
        // digit fails.
        if (code.empty() || *endp != 0 || value < 0 || value > 255) {
            error = "Zeile " + std::to_string(i + 1) + ": Zeichencode fehlerhaft";
            return false;
        }
        // Any entry already set counts as a repeat, including one that was in the table as passed
        // in.
        if (out[static_cast<size_t>(value)]) {
            error = "Zeile " + std::to_string(i + 1) + ": Zeichen doppelt";
            return false;
        }
        // The eight rows follow the header at i + 1 to i + 8, so i + 8 must be a valid index; they
        // are taken as they come, blank or not.
        if (i + kCharHeight >= lines.size()) {
            error = "Zeile " + std::to_string(i + 1) + ": acht Zeilen erwartet";
            return false;
        }
        std::vector<std::string> rows;
        for (int r = 1; r <= kCharHeight; ++r) rows.emplace_back(lines[i + static_cast<size_t>(r)]);
        SymbolPattern pattern {};
        if (!LinesToPattern(rows, pattern)) {
            error = "Zeile " + std::to_string(i + 2) + ": Musterzeile fehlerhaft";
            return false;
        }
        out[static_cast<size_t>(value)] = pattern;
        // Skips the rows; the loop's ++ then lands on the line after them.
        i += kCharHeight;
    }
    return true;
}

const SymbolPattern* FontGlyph(uint8_t code, bool cyrillic)
{
    if (cyrillic)
        if (const auto& c = CyrillicTable()[code]) return &*c;
    const auto& g = Table()[code];
    return g ? &*g : nullptr;
}

const SymbolPattern& GlyphOrBox(uint8_t code, bool cyrillic)
{
    // A hollow box of 5 x 7 pixels.
    static const SymbolPattern kBox = {0xFE, 0x82, 0x82, 0x82, 0xFE, 0x00};
    const SymbolPattern* g = FontGlyph(code, cyrillic);
    return g ? *g : kBox;
}

std::vector<uint8_t> FontCodes(bool cyrillic)
{
    // Lists one table only, with no fallback between them.
    const FontTable& table = cyrillic ? CyrillicTable() : Table();
    std::vector<uint8_t> codes;
    for (int c = 0; c < 256; ++c)
        if (table[static_cast<size_t>(c)]) codes.push_back(static_cast<uint8_t>(c));
    return codes;
}

}  // namespace preview
