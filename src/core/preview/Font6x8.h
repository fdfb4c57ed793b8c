#pragma once
// The 6 x 8 screen font of the preview. A glyph has the layout of a symbol
// pattern: one byte per column, bit 128 the top row.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/SymbolEintrag.h"

namespace preview {

constexpr int kCharWidth = kSymbolColumns;   // 6 pixels
constexpr int kCharHeight = kSymbolRows;     // 8 pixels

using FontTable = std::array<std::optional<SymbolPattern>, 256>;

// The readable pattern text the font is made from, and the Cyrillic
// capitals at the codes 0x60 to 0x7E of the Cyrillic character set.
extern const char* const kFont6x8Text;
extern const char* const kFont6x8CyrillicText;

// Reads pattern text ("char CODE NAME" and eight rows of six "#"/".").
// False with a message naming the line when the text is malformed or a code
// repeats; blank lines are skipped.
bool ParseFontText(std::string_view text, FontTable& out, std::string& error);

// The glyph of a character code, or null when the font has none. With the
// Cyrillic character set the codes 0x60 to 0x7E are Cyrillic capitals.
const SymbolPattern* FontGlyph(uint8_t code, bool cyrillic = false);
// The glyph, or a hollow box for codes the font does not cover.
const SymbolPattern& GlyphOrBox(uint8_t code, bool cyrillic = false);
// Every code the font covers, ascending (the standard set; the Cyrillic
// table when cyrillic is set).
std::vector<uint8_t> FontCodes(bool cyrillic = false);

}  // namespace preview
