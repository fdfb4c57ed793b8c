// The value rules: each data type with dual and BCD coding, digits and
// decimals, overflow, negative values, invalid BCD and alphanumeric text.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pictures/VFeld.h"
#include "simulation/ProcessData.h"
#include "simulation/ValueRules.h"

using namespace simulation;

namespace {

// One row of the number table: format, the words the field occupies, high word first, and the
// expected text.
struct NumberCase {
    int dataType;
    bool dual;
    int digits, decimals;
    std::vector<uint16_t> words;
    const char* expected;
};

class NumberRules : public ::testing::TestWithParam<NumberCase> {};

// A value DecodeNumber rejects shows as the full width of kInvalidBcdMark. Either way the text is
// NumberWidth wide: a sign (none for Betragszahl), the digits, and a point when there are
// decimals.
TEST_P(NumberRules, ShowsTheWordsInTheFieldsWidth)
{
    const NumberCase& c = GetParam();
    NumberFormat f {c.dataType, c.dual, c.digits, c.decimals};
    // Dual takes one word up to four digits, two from five; BCD integer fits three digits beside
    // its sign nibble, so 5 digits take two words and 11 take three; BCD Betragszahl takes four
    // digits a word.
    ASSERT_EQ(ValueWords(f), static_cast<int>(c.words.size())) << "fixture gives the words the field occupies";
    std::optional<int64_t> v = DecodeNumber(f, c.words);
    std::string shown = v ? FormatNumber(f, *v) : std::string(static_cast<size_t>(NumberWidth(f)), kInvalidBcdMark);
    EXPECT_EQ(shown, c.expected);
    EXPECT_EQ(shown.size(), static_cast<size_t>(NumberWidth(f)));
}

// 0x0001, 0xE240 is 65536 + 57920 = 123456, and 0xFFFE, 0x1DC0 its two's complement; 0x012A holds
// nibble A and 0x5123 sign nibble 5, so both are invalid; an overflow fills the whole width with
// '*'.
INSTANTIATE_TEST_SUITE_P(Table, NumberRules, ::testing::Values(
    // Integer dual: one word up to 4 digits, two's complement.
    NumberCase {VDT_INTEGER, true, 4, 0, {1234}, "+1234"},
    NumberCase {VDT_INTEGER, true, 4, 0, {5}, "+0005"},
    NumberCase {VDT_INTEGER, true, 4, 0, {0xFFFF}, "-0001"},
    NumberCase {VDT_INTEGER, true, 4, 0, {0x8000}, "*****"},      // -32768 needs 5 digits
    NumberCase {VDT_INTEGER, true, 4, 0, {10000}, "*****"},
    NumberCase {VDT_INTEGER, true, 2, 0, {99}, "+99"},
    NumberCase {VDT_INTEGER, true, 2, 0, {100}, "***"},
    // Two words from 5 digits on, high word first.
    NumberCase {VDT_INTEGER, true, 6, 0, {0x0001, 0xE240}, "+123456"},
    NumberCase {VDT_INTEGER, true, 6, 0, {0xFFFE, 0x1DC0}, "-123456"},
    NumberCase {VDT_INTEGER, true, 9, 0, {0x7FFF, 0xFFFF}, "**********"},
    // Betragszahl dual: no sign, unsigned.
    NumberCase {VDT_BETRAG, true, 4, 0, {0xFFFF}, "****"},
    NumberCase {VDT_BETRAG, true, 5, 0, {0x0000, 0xFFFF}, "65535"},
    NumberCase {VDT_BETRAG, true, 3, 0, {42}, "042"},
    // Festpunkt dual: the decimal point before the decimals.
    NumberCase {VDT_FESTPUNKT, true, 4, 2, {1234}, "+12.34"},
    NumberCase {VDT_FESTPUNKT, true, 4, 2, {static_cast<uint16_t>(-5)}, "-00.05"},
    NumberCase {VDT_FESTPUNKT, true, 3, 3, {7}, "+.007"},
    NumberCase {VDT_FESTPUNKT, true, 3, 1, {1000}, "*****"},
    // Integer BCD: the top nibble is the sign (0 plus, F minus), the rest digits.
    NumberCase {VDT_INTEGER, false, 3, 0, {0x0123}, "+123"},
    NumberCase {VDT_INTEGER, false, 3, 0, {0xF123}, "-123"},
    NumberCase {VDT_INTEGER, false, 2, 0, {0x0123}, "***"},
    NumberCase {VDT_INTEGER, false, 3, 0, {0x012A}, "????"},
    NumberCase {VDT_INTEGER, false, 3, 0, {0x5123}, "????"},
    NumberCase {VDT_INTEGER, false, 5, 0, {0x0000, 0x1234}, "+01234"},
    NumberCase {VDT_INTEGER, false, 5, 0, {0x0012, 0x3456}, "******"},
    NumberCase {VDT_INTEGER, false, 11, 0, {0xF123, 0x4567, 0x8901}, "-12345678901"},
    // Betragszahl BCD: four digits a word, no sign nibble.
    NumberCase {VDT_BETRAG, false, 4, 0, {0x9876}, "9876"},
    NumberCase {VDT_BETRAG, false, 3, 0, {0x9876}, "***"},
    NumberCase {VDT_BETRAG, false, 6, 0, {0x0012, 0x3456}, "123456"},
    NumberCase {VDT_BETRAG, false, 12, 0, {0x1234, 0x5678, 0x9012}, "123456789012"},
    NumberCase {VDT_BETRAG, false, 4, 0, {0xF000}, "????"},
    // Festpunkt BCD.
    NumberCase {VDT_FESTPUNKT, false, 3, 1, {0xF125}, "-12.5"},
    NumberCase {VDT_FESTPUNKT, false, 6, 2, {0x0012, 0x3456}, "+1234.56"},
    NumberCase {VDT_FESTPUNKT, false, 0, 0, {0x0000}, "+"},
    NumberCase {VDT_FESTPUNKT, false, 0, 0, {0x0001}, "*"}));

// Characters go two per word, high byte first, as many as the digits; zero bytes and absent words
// show as spaces.
TEST(AlphaRule, TwoCharactersPerWordHighByteFirst)
{
    struct Case {
        int digits;
        std::vector<uint16_t> words;
        const char* expected;
    } cases[] = {
        {4, {0x4142, 0x4344}, "ABCD"},
        {3, {0x4142, 0x4344}, "ABC"},
        {3, {0x4100, 0x0000}, "A  "},
        {1, {}, " "},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatAlpha(c.digits, c.words), c.expected) << c.expected;
}

// Words are value, factor, divisor and offset: 500 * 3 / 2 + 10 = 760. Offset 0xFFFF is -1, so 100
// - 1 = 99 reads "+009.9"; for Betragszahl 0xFFFE is 65534, plus 1 needs five digits. With six
// digits each quantity takes two words and 0x7FFFFFFF squared overflows. In BCD 10 * 2 + 1 = 21,
// and 0x00A0 is invalid.
TEST(ScaledRule, ValueTimesFactorByDivisorPlusOffset)
{
    struct Case {
        NumberFormat format;
        std::vector<uint16_t> words;  // value, factor, divisor, offset
        const char* expected;
    } cases[] = {
        {{VDT_INTEGER, true, 4, 0}, {500, 3, 2, 10}, "+0760"},
        {{VDT_INTEGER, true, 4, 0}, {5, 1, 2, 0}, "+0003"},                        // 2.5 rounds away from zero
        {{VDT_INTEGER, true, 4, 0}, {static_cast<uint16_t>(-5), 1, 2, 0}, "-0003"},
        {{VDT_INTEGER, true, 4, 0}, {5, 1, 0, 0}, "*****"},                        // divisor 0
        {{VDT_FESTPUNKT, true, 4, 1}, {100, 1, 1, 0xFFFF}, "+009.9"},
        {{VDT_BETRAG, true, 4, 0}, {1, 1, 1, static_cast<uint16_t>(-2)}, "****"},  // unsigned: 65535 needs five digits
        {{VDT_INTEGER, true, 6, 0}, {0x7FFF, 0xFFFF, 0x7FFF, 0xFFFF, 0, 1, 0, 0}, "*******"},
        {{VDT_BETRAG, false, 4, 0}, {0x0010, 0x0002, 0x0001, 0x0001}, "0021"},
        {{VDT_BETRAG, false, 4, 0}, {0x00A0, 0x0002, 0x0001, 0x0001}, "????"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatScaled(c.format, c.words), c.expected) << c.expected;
}

// The scaled field at DW 20 reads 40 * 3 / 4 + 1 = 31; the six-digit Betragszahl at DW 300, the
// last word, takes 0x0001 as its high word and the absent DW 301 as 0, giving 65536. Clock fields
// show two digits of the clock.
TEST(FieldRule, ReadsItsWordsClockAndScaledLayoutFromTheData)
{
    CProcessData data(300);
    data.SetWord(7, 300, 0x0001);  // the last word there is
    data.SetWord(7, 10, 1234);
    data.SetWord(7, 20, 40);
    data.SetWord(7, 21, 3);
    data.SetWord(7, 22, 4);
    data.SetWord(7, 23, 1);
    SimClock clock {2026, 12, 3, 9, 5, 59};
    auto field = [](int type, int dataType, int digits, int dw) {
        auto f = std::make_unique<CVFeld>(nullptr);
        f->m_fieldType = static_cast<uint8_t>(type);
        f->m_dataType = static_cast<uint8_t>(dataType);
        f->m_dual = true;
        f->m_digits = static_cast<uint8_t>(digits);
        f->m_db = 7;
        f->m_firstDw = static_cast<uint16_t>(dw);
        return f;
    };
    EXPECT_EQ(FieldText(*field(VFT_AUSGABE, VDT_INTEGER, 4, 10), data, clock), "+1234");
    EXPECT_EQ(FieldText(*field(VFT_A_NORMIERT, VDT_INTEGER, 4, 20), data, clock), "+0031");
    // A two-word value beyond MAX DW Number reads the missing word as 0.
    EXPECT_EQ(FieldText(*field(VFT_AUSGABE, VDT_BETRAG, 6, 300), data, clock), "065536");
    EXPECT_EQ(FieldText(*field(VFT_TAG, 0, 0, 0), data, clock), "03");
    EXPECT_EQ(FieldText(*field(VFT_JAHR, 0, 0, 0), data, clock), "26");
    EXPECT_EQ(FieldText(*field(VFT_SEKUNDEN, 0, 0, 0), data, clock), "59");
}

// Blocks run from DB 1 to 255 and words from DW 0 to the limit given; writes outside are refused,
// reads outside give 0, and NonZero keeps only the two words written.
TEST(ProcessData, AddressesOutsideTheBlocksAreRefusedAndReadAsZero)
{
    CProcessData data(255);
    EXPECT_TRUE(data.SetWord(1, 0, 1));
    EXPECT_TRUE(data.SetWord(255, 255, 2));
    EXPECT_FALSE(data.SetWord(0, 1, 3));
    EXPECT_FALSE(data.SetWord(256, 1, 3));
    EXPECT_FALSE(data.SetWord(1, 256, 3));
    EXPECT_FALSE(data.SetWord(1, -1, 3));
    EXPECT_EQ(data.Word(1, 256), 0);
    EXPECT_EQ(data.NonZero().size(), 2u);
    // Bit 15 is the top bit, 0x8000; bit 16 is refused, and clearing the bit drops the word from
    // NonZero.
    EXPECT_TRUE(data.SetBit(3, 4, 15, true));
    EXPECT_EQ(data.Word(3, 4), 0x8000);
    EXPECT_FALSE(data.SetBit(3, 4, 16, true));
    EXPECT_TRUE(data.SetBit(3, 4, 15, false));
    EXPECT_TRUE(data.NonZero().count({3, 4}) == 0) << "a word set back to zero is not kept";
}

}  // namespace

namespace {

// Empty words mean refused. "12.3" with two decimals is 1230 and "-0,05" is -5, so a comma works
// as the point; surplus decimals, a point in an integer, no digits, a letter, a negative
// Betragszahl or too many digits are refused. "AB" in three alpha characters pads with a space,
// 0x2000.
TEST(InputRule, TypedTextWritesWordsThatShowIt)
{
    struct Case {
        int type, dataType;
        bool dual;
        int digits, decimals;
        const char* typed;
        std::vector<uint16_t> words;  // empty: refused
    } cases[] = {
        {VFT_EINGABE, VDT_INTEGER, true, 4, 0, "1234", {1234}},
        {VFT_EINGABE, VDT_INTEGER, true, 4, 0, "-1", {0xFFFF}},
        {VFT_EINGABE, VDT_INTEGER, true, 4, 0, "12345", {}},
        {VFT_EINGABE, VDT_INTEGER, true, 6, 0, "-123456", {0xFFFE, 0x1DC0}},
        {VFT_EIN_AUSGABE, VDT_INTEGER, false, 5, 0, "-4321", {0xF000, 0x4321}},
        {VFT_EIN_AUSGABE, VDT_BETRAG, false, 6, 0, " 123456 ", {0x0012, 0x3456}},
        {VFT_EIN_AUSGABE, VDT_BETRAG, true, 4, 0, "-1", {}},
        {VFT_EIN_AUSGABE, VDT_FESTPUNKT, true, 4, 2, "12.3", {1230}},
        {VFT_EIN_AUSGABE, VDT_FESTPUNKT, true, 4, 2, "-0,05", {0xFFFB}},
        {VFT_EIN_AUSGABE, VDT_FESTPUNKT, true, 4, 2, "1.234", {}},
        {VFT_EIN_AUSGABE, VDT_FESTPUNKT, false, 3, 1, "-12.5", {0xF125}},
        {VFT_EIN_AUSGABE, VDT_INTEGER, true, 4, 0, "1.5", {}},
        {VFT_EIN_AUSGABE, VDT_INTEGER, true, 4, 0, "", {}},
        {VFT_EIN_AUSGABE, VDT_INTEGER, true, 4, 0, "+", {}},
        {VFT_EIN_AUSGABE, VDT_INTEGER, true, 4, 0, "12a", {}},
        {VFT_EIN_AUSGABE, VDT_INTEGER, true, 4, 0, "99999999999999999999999", {}},
        {VFT_EINGABE, VDT_ALPHA, false, 3, 0, "AB", {0x4142, 0x2000}},
        {VFT_EINGABE, VDT_ALPHA, false, 3, 0, "ABCD", {}},
    };
    CProcessData data(255);
    for (const Case& c : cases) {
        auto f = std::make_unique<CVFeld>(nullptr);
        f->m_fieldType = static_cast<uint8_t>(c.type);
        f->m_dataType = static_cast<uint8_t>(c.dataType);
        f->m_dual = c.dual;
        f->m_digits = static_cast<uint8_t>(c.digits);
        f->m_decimals = static_cast<uint8_t>(c.decimals);
        std::vector<uint16_t> words;
        bool ok = FieldInputWords(*f, c.typed, data, words);
        EXPECT_EQ(ok, !c.words.empty()) << c.typed;
        if (!ok || c.words.empty()) continue;
        EXPECT_EQ(words, c.words) << c.typed;
        // What the field then shows is what was typed.
        for (size_t i = 0; i < words.size(); ++i) data.SetWord(1, 1 + static_cast<int>(i), words[i]);
        f->m_db = 1;
        f->m_firstDw = 1;
        std::string shown = FieldText(*f, data, {});
        EXPECT_NE(shown.find_first_of("*?"), 0u) << c.typed << " shows " << shown;
    }
}

// With factor 3, divisor 2 and offset 10 in DW 2 to 4, typing 760 gives 500, since 500 * 3 / 2 +
// 10 = 760, and the scaling words return unchanged. Factor 0 maps every value to the offset, so
// 760 is refused.
TEST(InputRule, ScaledFieldWritesTheValueWordAndKeepsItsScaling)
{
    auto f = std::make_unique<CVFeld>(nullptr);
    f->m_fieldType = VFT_EA_NORMIERT;
    f->m_dataType = VDT_INTEGER;
    f->m_dual = true;
    f->m_digits = 4;
    f->m_db = 2;
    f->m_firstDw = 1;
    CProcessData data(255);
    data.SetWord(2, 2, 3);   // factor
    data.SetWord(2, 3, 2);   // divisor
    data.SetWord(2, 4, 10);  // offset
    std::vector<uint16_t> words;
    ASSERT_TRUE(FieldInputWords(*f, "760", data, words));
    EXPECT_EQ(words, (std::vector<uint16_t> {500, 3, 2, 10}));
    data.SetWord(2, 2, 0);
    EXPECT_FALSE(FieldInputWords(*f, "760", data, words)) << "a factor 0 has no value that shows the number";
}

}  // namespace
