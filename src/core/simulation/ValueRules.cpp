/*
 * Turns process data words into the texts and looks a simulated picture shows, and turns typed
 * input back into words. Numbers are coded either as plain binary (dual) or as BCD nibbles, with a
 * minus nibble in front for signed types. DecodeNumber and EncodeWords handle the two directions,
 * and FormatNumber and FieldInputWords the text side. Scaled fields read four values in a row
 * (value, factor, divisor, offset) and show value × factor / divisor + offset; input inverts this
 * to rewrite only the value part. A value that cannot be shown travels as kOverflow and prints as
 * overflow marks filling the field's width.
 */
#include "simulation/ValueRules.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <vector>

#include "pictures/Balken.h"
#include "pictures/GSymbol.h"
#include "pictures/PictureBasics.h"
#include "pictures/Symbol.h"
#include "pictures/VFeld.h"
#include "preview/PictureRenderer.h"
#include "simulation/ProcessData.h"

namespace simulation {

namespace {

constexpr int kNibbleBits = 4;
constexpr int kNibblesPerWord = 4;
constexpr uint16_t kNibbleMask = 0x0F;
constexpr uint16_t kMinusNibble = 0x0F;
constexpr int kMaxDecimal = 9;
// More digits than an int64 holds never fit a value we can read.
constexpr int kMaxExactDigits = 18;
// Words of a BCD value read as digits; longer values (more digits than any
// dialog allows) must have zero words in front.
constexpr int kMaxBcdWords = 4;
constexpr int64_t kOverflow = std::numeric_limits<int64_t>::max();
constexpr int kScaledParts = 4;  // value, factor, divisor, offset
constexpr int kClockDigits = 2;
constexpr int kCenturyModulo = 100;
constexpr int kByteBits = 8;
constexpr uint16_t kByteMask = 0xFF;
constexpr int kColourBitsBackground = 8;
constexpr int kColourBitsForeground = 11;

std::vector<uint16_t> ReadWords(const CProcessData& data, int db, int firstDw, int count)
{
    std::vector<uint16_t> w;
    // Words past the data's range read as 0, so a field near the end of a block still gets count
    // words.
    for (int i = 0; i < count; ++i) w.push_back(data.Word(db, firstDw + i));
    return w;
}

// Only Integer and Festpunkt carry a sign; the other numeric types refuse negative values.
bool IsSigned(int dataType) { return dataType == VDT_INTEGER || dataType == VDT_FESTPUNKT; }

int EffectiveDecimals(const NumberFormat& f)
{
    // Only Festpunkt has decimals, clamped to 0..digits, e.g. 7 decimals on 5 digits count as 5.
    return f.dataType == VDT_FESTPUNKT ? std::clamp(f.decimals, 0, std::max(f.digits, 0)) : 0;
}

// 10^n, or more than any int64 for n beyond 18.
bool FitsDigits(uint64_t magnitude, int digits)
{
    // Beyond kMaxExactDigits any magnitude counts as fitting, so the loop below never multiplies
    // past 10^18.
    if (digits > kMaxExactDigits) return true;
    uint64_t limit = 1;
    for (int i = 0; i < digits; ++i) limit *= 10;
    return magnitude < limit;
}

int64_t RoundedDivide(int64_t a, int64_t b)
{
    int64_t q = a / b, r = a % b;
    // Rounds half away from zero, since C++ division truncates and r takes a's sign: 7 / 2 gives 4
    // and -7 / 2 gives -4; b must not be 0.
    if (2 * (r < 0 ? -r : r) >= (b < 0 ? -b : b)) q += ((a < 0) != (b < 0)) ? -1 : 1;
    return q;
}

// a * b, or kOverflow when it leaves the range.
int64_t SafeMultiply(int64_t a, int64_t b)
{
    int64_t r = 0;
    // The GCC/Clang builtin reports the overflow instead of wrapping.
    return __builtin_mul_overflow(a, b, &r) ? kOverflow : r;
}

}  // namespace

int ValueWords(const NumberFormat& f)
{
    // max with 1 ensures each number reads at least one word.
    return std::max(VFeldDataWords(VFT_AUSGABE, f.dataType, f.digits, f.dual), 1);
}

std::optional<int64_t> DecodeNumber(const NumberFormat& f, std::span<const uint16_t> words)
{
    // No words decode as 0; in FormatScaled a divisor beyond the words it got becomes 0 and shows
    // as overflow.
    if (words.empty()) return 0;
    if (f.dual) {
        bool two = words.size() >= 2;
        // One word gives 16 bits; two or more give 32 bits from the first two words, high word
        // first, and any later words are ignored. E.g. 0xFFFF, 0xFFFE is -2 when signed and
        // 4294967294 when not.
        uint32_t raw = two ? (static_cast<uint32_t>(words[0]) << 16) | words[1] : words[0];
        if (!IsSigned(f.dataType)) return static_cast<int64_t>(raw);
        return two ? static_cast<int64_t>(static_cast<int32_t>(raw)) : static_cast<int64_t>(static_cast<int16_t>(raw));
    }
    bool sign = IsSigned(f.dataType);
    bool negative = false;
    int64_t value = 0;
    // Only the last four words are taken as digits; a nonzero digit in an earlier word turns the
    // value into kOverflow.
    size_t excess = words.size() > kMaxBcdWords ? words.size() - kMaxBcdWords : 0;
    for (size_t w = 0; w < words.size(); ++w) {
        for (int n = kNibblesPerWord - 1; n >= 0; --n) {
            uint16_t nibble = (words[w] >> (n * kNibbleBits)) & kNibbleMask;
            // With a sign, the top nibble of the first word is the sign: 0xF is minus, 0 is plus,
            // anything else is invalid, e.g. 0xF123 reads as -123.
            if (sign && w == 0 && n == kNibblesPerWord - 1) {
                if (nibble == kMinusNibble)
                    negative = true;
                else if (nibble != 0)
                    return std::nullopt;
                continue;
            }
            // A nibble A..F anywhere else makes the words invalid BCD, shown as invalid marks.
            if (nibble > kMaxDecimal) return std::nullopt;
            if (w < excess) {
                if (nibble != 0) value = kOverflow;
                continue;
            }
            // At most 16 digits are accumulated, so value stays below 10^16 and the multiply
            // cannot overflow.
            if (value != kOverflow) value = value * 10 + nibble;
        }
    }
    // kOverflow stays positive so that FormatNumber recognises it.
    return negative && value != kOverflow ? -value : value;
}

int NumberWidth(const NumberFormat& f)
{
    int digits = std::max(f.digits, 0);
    int decimals = EffectiveDecimals(f);
    // Festpunkt with 5 digits and 2 decimals gives 5 + 1 + 1 = 7, as in "+123.45".
    return digits + (IsSigned(f.dataType) ? 1 : 0) + (decimals > 0 ? 1 : 0);
}

std::string FormatNumber(const NumberFormat& f, int64_t value)
{
    int width = NumberWidth(f);
    int digits = std::max(f.digits, 0);
    bool negative = value < 0;
    // Negating through uint64 keeps INT64_MIN defined.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // Overflow marks fill the width for the marker itself, a negative value in an unsigned type,
    // or more digits than the field has, e.g. 1000 in 3 digits.
    if (value == kOverflow || (negative && !IsSigned(f.dataType)) || !FitsDigits(magnitude, digits))
        return std::string(static_cast<size_t>(width), kOverflowMark);
    // Zero digits show no digits at all; shorter numbers get leading zeros, e.g. 42 in 5 digits is
    // "00042".
    std::string text = digits == 0 ? std::string() : std::to_string(magnitude);
    if (text.size() < static_cast<size_t>(digits)) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
    int decimals = EffectiveDecimals(f);
    // EffectiveDecimals keeps decimals at most equal to digits, so the point always lands inside
    // the text.
    if (decimals > 0) text.insert(text.size() - static_cast<size_t>(decimals), ".");
    // Signed types always show a sign, with "+" for zero.
    if (IsSigned(f.dataType)) text.insert(0, negative ? "-" : "+");
    return text;
}

std::string FormatAlpha(int digits, std::span<const uint16_t> words)
{
    std::string text;
    for (int i = 0; i < digits; ++i) {
        size_t w = static_cast<size_t>(i / 2);
        uint16_t word = w < words.size() ? words[w] : 0;
        // Two characters per word, high byte first: character i is in word i / 2. A zero byte, or
        // a word beyond the span, shows as a blank.
        char c = static_cast<char>(i % 2 == 0 ? word >> kByteBits : word & kByteMask);
        text += c == 0 ? ' ' : c;
    }
    return text;
}

std::string FormatScaled(const NumberFormat& f, std::span<const uint16_t> words)
{
    // Each of the four parts uses the value's word count capped at two, read back to back from the
    // first DW.
    size_t per = static_cast<size_t>(std::min(ValueWords(f), 2));
    int64_t part[kScaledParts] = {};
    for (size_t i = 0; i < kScaledParts; ++i) {
        std::span<const uint16_t> w = words.size() >= (i + 1) * per ? words.subspan(i * per, per) : std::span<const uint16_t> {};
        std::optional<int64_t> v = DecodeNumber(f, w);
        // One invalid BCD part shows the whole field as invalid marks.
        if (!v) return std::string(static_cast<size_t>(NumberWidth(f)), kInvalidBcdMark);
        part[i] = *v;
    }
    // A divisor of 0 or an overflowing value shows overflow marks.
    if (part[2] == 0 || part[0] == kOverflow) return FormatNumber(f, kOverflow);
    int64_t product = SafeMultiply(part[0], part[1]);
    if (product == kOverflow) return FormatNumber(f, kOverflow);
    // Value 150, factor 2, divisor 3 and offset 10 give 300 / 3 = 100, plus 10 shows 110; halves
    // round away from zero, so 5 × 1 / 2 shows 3.
    int64_t shown = RoundedDivide(product, part[2]);
    int64_t sum = 0;
    // A sum beyond int64 shows overflow marks.
    if (__builtin_add_overflow(shown, part[3], &sum)) return FormatNumber(f, kOverflow);
    return FormatNumber(f, sum);
}

namespace {

// value in count words of the format's coding; false when it does not fit them.
bool EncodeWords(const NumberFormat& f, int64_t value, int count, std::vector<uint16_t>& words)
{
    bool negative = value < 0;
    if (negative && !IsSigned(f.dataType)) return false;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    words.assign(static_cast<size_t>(count), 0);
    if (f.dual) {
        if (count == 1) {
            // One word holds -32768..32767 when signed and 0..65535 when not; two or more words
            // take 32 bits in the first two words.
            if (IsSigned(f.dataType) ? (value < INT16_MIN || value > INT16_MAX) : value > UINT16_MAX) return false;
            words[0] = static_cast<uint16_t>(value);
        } else {
            if (IsSigned(f.dataType) ? (value < INT32_MIN || value > INT32_MAX) : value > UINT32_MAX) return false;
            uint32_t raw = static_cast<uint32_t>(value);
            words[0] = static_cast<uint16_t>(raw >> 16);
            words[1] = static_cast<uint16_t>(raw);
        }
        return true;
    }
    // BCD: digits from the lowest nibble of the last word upwards.
    int nibbles = count * kNibblesPerWord - (IsSigned(f.dataType) ? 1 : 0);
    for (int n = 0; n < nibbles; ++n) {
        int w = count - 1 - n / kNibblesPerWord;
        words[static_cast<size_t>(w)] |= static_cast<uint16_t>((magnitude % 10) << ((n % kNibblesPerWord) * kNibbleBits));
        magnitude /= 10;
    }
    // Digits left over after all nibbles mean the value needs more words than count.
    if (magnitude != 0) return false;
    if (negative) words[0] |= static_cast<uint16_t>(kMinusNibble << ((kNibblesPerWord - 1) * kNibbleBits));
    return true;
}

}  // namespace

bool EncodeNumber(const NumberFormat& f, int64_t value, std::vector<uint16_t>& words)
{
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // The digit count is checked before the words, so a value that would fit the words but not the
    // field, e.g. 1000 in 3 digits, is refused.
    if (!FitsDigits(magnitude, std::max(f.digits, 0))) return false;
    return EncodeWords(f, value, ValueWords(f), words);
}

bool IsInputField(const CVFeld& field)
{
    return field.m_fieldType == VFT_EINGABE || field.m_fieldType == VFT_EIN_AUSGABE || field.m_fieldType == VFT_EA_NORMIERT;
}

bool FieldInputWords(const CVFeld& field, const std::string& textIn, const CProcessData& data, std::vector<uint16_t>& words)
{
    if (!field.HasData()) return false;
    if (field.m_dataType == VDT_ALPHA) {
        // Text longer than the field is refused; shorter text is padded with blanks and packed two
        // characters per word, high byte first.
        if (textIn.size() > field.m_digits) return false;
        std::string text = textIn + std::string(field.m_digits - textIn.size(), ' ');
        // An odd digit count leaves the low byte of the last word at 0.
        words.assign(static_cast<size_t>((field.m_digits + 1) / 2), 0);
        for (size_t i = 0; i < text.size(); ++i)
            words[i / 2] |= static_cast<uint16_t>(static_cast<uint8_t>(text[i]) << (i % 2 == 0 ? kByteBits : 0));
        return true;
    }
    // Only the numeric types from VDT_BETRAG to VDT_FESTPUNKT take numeric input.
    if (field.m_dataType < VDT_BETRAG || field.m_dataType > VDT_FESTPUNKT) return false;
    NumberFormat f {field.m_dataType, field.m_dual, field.m_digits, field.m_decimals};
    // Sign, digits, and for Festpunkt a decimal separator with at most the field's decimals.
    std::string text = textIn;
    // Only spaces are trimmed; a text of nothing but spaces is refused.
    size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
    if (a == std::string::npos) return false;
    text = text.substr(a, b - a + 1);
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.erase(0, 1);
    }
    int decimals = EffectiveDecimals(f);
    std::string digits;
    int after = -1;
    for (char c : text) {
        // A '.' or ',' is taken once, and only when the format has decimals; a second one fails as
        // a non-digit.
        if ((c == '.' || c == ',') && after < 0 && decimals > 0) {
            after = 0;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        digits += c;
        if (after >= 0) ++after;
    }
    // More decimals than the field has are refused rather than rounded, e.g. "1.234" for 2
    // decimals.
    if (digits.empty() || after > decimals) return false;
    // Missing decimals are filled with zeros so the digits give the value in its smallest unit:
    // "1.5" with 2 decimals becomes 150.
    digits.append(static_cast<size_t>(decimals - std::max(after, 0)), '0');
    // Leading zeros are dropped, keeping at least one digit, so the 18-digit limit counts only
    // significant digits and stoll cannot overflow.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits.size() > kMaxExactDigits) return false;
    int64_t value = std::stoll(digits) * (negative ? -1 : 1);
    // An unscaled value must fit both the field's digits and its words.
    if (!VFeldIsScaled(field.m_fieldType)) return EncodeNumber(f, value, words);
    // The value word that shows the number: (number - offset) × divisor / factor.
    int per = std::min(ValueWords(f), 2);
    // The field's current four parts are read; only the value part is replaced, and the factor,
    // divisor and offset are written back as they were.
    std::vector<uint16_t> all = ReadWords(data, field.m_db, field.m_firstDw, kScaledParts * per);
    int64_t part[kScaledParts] = {};
    for (int i = 1; i < kScaledParts; ++i) {
        std::optional<int64_t> v = DecodeNumber(f, std::span<const uint16_t>(all).subspan(static_cast<size_t>(i * per), static_cast<size_t>(per)));
        if (!v || *v == kOverflow) return false;
        part[i] = *v;
    }
    // The inverse divides by the factor, and a zero divisor shows overflow anyway, so both refuse
    // input.
    if (part[1] == 0 || part[2] == 0) return false;
    int64_t raw = SafeMultiply(value - part[3], part[2]);
    if (raw == kOverflow) return false;
    // The value word is limited by its words, not by the digits shown.
    std::vector<uint16_t> valueWords;
    // Input 110 with factor 2, divisor 3 and offset 10 gives (110 - 10) × 3 = 300, then 300 / 2 =
    // 150 in the value part, which shows 110 again.
    if (!EncodeWords(f, RoundedDivide(raw, part[1]), per, valueWords)) return false;
    words = all;
    std::copy(valueWords.begin(), valueWords.end(), words.begin());
    return true;
}

std::string FieldText(const CVFeld& field, const CProcessData& data, const SimClock& clock)
{
    auto two = [](int v) {
        // Clock fields show the last two digits, wrapped into 0..99: 123 shows "23" and -3 shows
        // "97".
        v = ((v % kCenturyModulo) + kCenturyModulo) % kCenturyModulo;
        std::string s = std::to_string(v);
        return std::string(static_cast<size_t>(kClockDigits) - s.size(), '0') + s;
    };
    switch (field.m_fieldType) {
    case VFT_TAG: return two(clock.day);
    case VFT_MONAT: return two(clock.month);
    case VFT_JAHR: return two(clock.year);
    case VFT_STUNDEN: return two(clock.hour);
    case VFT_MINUTEN: return two(clock.minute);
    case VFT_SEKUNDEN: return two(clock.second);
    default: break;
    }
    // A field with no data address falls back to its preview text.
    if (!field.HasData()) return preview::VFeldPreviewText(field);
    NumberFormat f {field.m_dataType, field.m_dual, field.m_digits, field.m_decimals};
    if (field.m_dataType == VDT_ALPHA) {
        int words = (field.m_digits + 1) / 2;
        return FormatAlpha(field.m_digits, ReadWords(data, field.m_db, field.m_firstDw, words));
    }
    // Data types outside the numeric range fall back to the preview text as well.
    if (field.m_dataType < VDT_BETRAG || field.m_dataType > VDT_FESTPUNKT) return preview::VFeldPreviewText(field);
    if (VFeldIsScaled(field.m_fieldType))
        return FormatScaled(f, ReadWords(data, field.m_db, field.m_firstDw, kScaledParts * std::min(ValueWords(f), 2)));
    std::optional<int64_t> v = DecodeNumber(f, ReadWords(data, field.m_db, field.m_firstDw, ValueWords(f)));
    // Invalid BCD fills the field's width with invalid marks in place of digits.
    if (!v) return std::string(static_cast<size_t>(NumberWidth(f)), kInvalidBcdMark);
    return FormatNumber(f, *v);
}

preview::BarFill BarValue(const CBalken& bar, const CProcessData& data)
{
    // The fill is a signed word; the full value is the bar's setting, or the next data word when
    // that setting is 0.
    long value = static_cast<int16_t>(data.Word(bar.m_db, bar.m_firstDw));
    long full = bar.m_fullValue != 0 ? bar.m_fullValue : static_cast<int16_t>(data.Word(bar.m_db, bar.m_firstDw + 1));
    // A full value of 0 or less gives an empty bar, 0 of 1.
    if (full <= 0) return {0, 1};
    return {value, full};
}

preview::SymbolLook SymbolLookFromData(const CSymbol& s, const CProcessData& data)
{
    preview::SymbolLook look {s.m_symbolNumber, s.m_foreground, s.m_background, 0, 0};
    int dw = s.m_firstDw;
    // Exchange or colour mode 2 read one word: the symbol number in the low byte, the background
    // from bit 8 and the foreground from bit 11, each masked by pic::kColourMask.
    if (s.m_exchange || s.m_colourMode == 2) {
        uint16_t w = data.Word(s.m_db, dw++);
        look.symbolNumber = w & kByteMask;
        look.background = (w >> kColourBitsBackground) & pic::kColourMask;
        look.foreground = (w >> kColourBitsForeground) & pic::kColourMask;
    }
    // The shift offsets are signed and follow in the next two words, after the exchange word when
    // there is one.
    if (s.m_shift) {
        look.dx = static_cast<int16_t>(data.Word(s.m_db, dw));
        look.dy = static_cast<int16_t>(data.Word(s.m_db, dw + 1));
    }
    return look;
}

preview::GroupLook GroupLookFromData(const CGSymbol& g, const CProcessData& data)
{
    preview::GroupLook look;
    int dw = g.m_firstDw;
    // Groups read the shift first and the exchange word after it, the reverse of symbols: with
    // both set, dx, dy and colours are at DW + 0, + 1 and + 2.
    if (g.m_shift) {
        look.dx = static_cast<int16_t>(data.Word(g.m_db, dw));
        look.dy = static_cast<int16_t>(data.Word(g.m_db, dw + 1));
        dw += 2;
    }
    if (g.m_exchange) {
        // The background is in the low bits and the foreground starts at bit 3.
        uint16_t w = data.Word(g.m_db, dw);
        look.background = w & pic::kColourMask;
        look.foreground = (w >> 3) & pic::kColourMask;
    }
    return look;
}

}  // namespace simulation
