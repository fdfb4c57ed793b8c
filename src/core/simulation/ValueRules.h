#pragma once
// How the module shows controller data words in the elements of a picture.
// Every rule is stated, with the assumptions where the element
// descriptions leave it open, in docs/simulation.md; change both together.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "preview/RenderValues.h"

class CVFeld;
class CBalken;
class CSymbol;
class CGSymbol;

namespace simulation {

class CProcessData;

// Characters that fill a whole field instead of a number it cannot show.
constexpr char kOverflowMark = '*';   // more digits than the field has
constexpr char kInvalidBcdMark = '?'; // a BCD nibble above 9 or an unknown sign nibble

// The format of a data field (digits and decimals as stored, taken
// within what the field can show).
struct NumberFormat {
    int dataType = 0;   // VDT_*
    bool dual = false;
    int digits = 1;
    int decimals = 0;
};

// The words one value of the format occupies (1..3).
int ValueWords(const NumberFormat& format);

// A number read from its words: dual values as two's complement (one word
// up to 4 digits, else two, high word first; Betragszahl unsigned), BCD one
// digit per nibble, high word first, Integer and Festpunkt with the sign in
// the top nibble (0 plus, 0xF minus). Empty for a BCD word that holds
// another nibble.
std::optional<int64_t> DecodeNumber(const NumberFormat& format, std::span<const uint16_t> words);

// The text of a value in the field's width: sign for Integer and
// Festpunkt, the decimal point before the decimals, leading zeros; the
// overflow mark over the whole width when it needs more digits (or is
// negative in a Betragszahl field).
std::string FormatNumber(const NumberFormat& format, int64_t value);
// The width FormatNumber gives.
int NumberWidth(const NumberFormat& format);

// digits characters, two per word (high byte first), a zero byte as blank.
std::string FormatAlpha(int digits, std::span<const uint16_t> words);

// A scaled field: value, factor, divisor and offset, each in the words of
// one value; shows value × factor / divisor + offset, rounded half away
// from zero. The overflow mark for a divisor 0.
std::string FormatScaled(const NumberFormat& format, std::span<const uint16_t> words);

// The words of a number in the format's coding (the inverse of
// DecodeNumber); false when it does not fit the digits or, for a
// Betragszahl, is negative.
bool EncodeNumber(const NumberFormat& format, int64_t value, std::vector<uint16_t>& words);

// What typing text into an input field writes: the field's words from its
// first DW. Numbers with an optional sign and, for Festpunkt, up to the
// field's decimals after a "." or ","; alphanumeric text up to the field's
// characters, padded with blanks. A scaled field writes the value word that
// shows the number, keeping its factor, divisor and offset words. False
// (nothing written) for text the field cannot take.
bool FieldInputWords(const CVFeld& field, const std::string& text, const CProcessData& data,
                     std::vector<uint16_t>& words);

// Whether typing into the field writes words: input, input/output and scaled input/output fields.
bool IsInputField(const CVFeld& field);

// The simulated clock the date and time fields read.
struct SimClock {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

// What a V-field shows with the data (its placeholder width).
std::string FieldText(const CVFeld& field, const CProcessData& data, const SimClock& clock);

// The bar's value (signed word) and 100 % value (the constant, or the
// signed word after the value); an empty bar for a 100 % value of 0 or less.
preview::BarFill BarValue(const CBalken& bar, const CProcessData& data);

// A dynamic symbol: with exchange the first word holds the symbol-table
// number in its low byte and the colours in its high byte (background bits
// 8-10, foreground bits 11-13); with shift the next two words are signed X
// and Y offsets in pixels.
preview::SymbolLook SymbolLookFromData(const CSymbol& symbol, const CProcessData& data);
// A dynamic G-symbol: shift words X and Y first, then the colour word
// (background bits 0-2, foreground bits 3-5).
preview::GroupLook GroupLookFromData(const CGSymbol& gsymbol, const CProcessData& data);

}  // namespace simulation
