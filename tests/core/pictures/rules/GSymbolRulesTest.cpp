// The G-symbol and single-symbol dialog rules, run without a window.
#include <gtest/gtest.h>

#include <set>

#include "pictures/rules/EinzelSymbolRules.h"
#include "pictures/rules/GSymbolRules.h"

namespace {
std::string Range(long lo, long hi)
{
    return "Geben Sie bitte eine ganze Zahl zwischen " + std::to_string(lo) + " und " + std::to_string(hi) + " ein.";
}
}  // namespace

TEST(GSymbolRules, DataWordsEnableTheDataFields)
{
    // The last data word is the first plus the data words minus one; shift gives two words and
    // exchange one, so 40 + 3 - 1 = 42, 40 + 2 - 1 = 41 and 40 + 1 - 1 = 40.
    struct Case {
        bool shift, exchange;
        std::string firstDw;
        bool data;
        std::string lastDw;
    } cases[] = {
        {true, true, "40", true, "42"},   // 2 + 1 data words
        {true, false, "40", true, "41"},
        {false, true, "40", true, "40"},
        {false, false, "40", false, "1"},  // static: the fields show 1
        {true, false, "", true, ""},       // no number typed yet
    };
    for (const Case& c : cases) {
        GSymbolForm f;
        f.shift = c.shift;
        f.exchange = c.exchange;
        f.db = "7";
        f.firstDw = c.firstDw;
        // ApplyGSymbolRules rewrites the form for the chosen flags; with neither flag, both data
        // boxes are set to "1".
        ApplyGSymbolRules(f);
        EXPECT_EQ(GSymbolEnableOf(f).data, c.data) << c.shift << c.exchange;
        EXPECT_EQ(GSymbolLastDwText(f), c.lastDw) << c.shift << c.exchange;
        if (!c.data) {
            EXPECT_EQ(f.db + "/" + f.firstDw, "1/1");
        }
    }
    // Both flags together give the three data words behind "42" above.
    EXPECT_EQ(GSymbolDataWords(true, true), 3);
}

TEST(GSymbolRules, WorkFunctionsForbidDynamicParameters)
{
    // Work functions with shift or exchange set are repaired; with neither flag, or without work
    // functions, the values come back unchanged.
    struct Case {
        bool work, shift, exchange;
        bool repaired;
    } cases[] = {
        {true, true, false, true},
        {true, false, true, true},
        {true, false, false, false},
        {false, true, true, false},
    };
    for (const Case& c : cases) {
        GSymbolValues v;
        v.hasBearbeitungsfunktionen = c.work;
        v.shift = c.shift;
        v.exchange = c.exchange;
        v.db = 9;
        v.firstDw = 30;
        bool repaired = false;
        GSymbolValues r = RepairGSymbolValues(v, repaired);
        EXPECT_EQ(repaired, c.repaired);
        if (c.repaired) {
            // Repair clears both flags and sets both data fields to 1.
            EXPECT_FALSE(r.shift || r.exchange);
            EXPECT_EQ(r.db, 1);
            EXPECT_EQ(r.firstDw, 1);
        } else {
            EXPECT_EQ(r, v);
        }
        // With work functions the flags stay locked, whatever the boxes say.
        GSymbolForm f = GSymbolFormFrom(r);
        EXPECT_EQ(GSymbolEnableOf(f).flags, !c.work);
        // The shift box is ticked in every case, but OK takes it over only when there are no work
        // functions.
        f.shift = true;
        GSymbolValues out;
        ASSERT_TRUE(CheckGSymbolForm(f, 255, r, out).ok);
        EXPECT_EQ(out.shift, !c.work);
    }
}

TEST(GSymbolRules, OkChecksTheDataFieldsOnlyWhenDynamic)
{
    GSymbolValues v;
    v.number = 4;
    // The data fields are read only when shift or exchange is set; the DB must be 1..255 and the
    // first DW 1..2047, the limit passed as 2047.
    struct Case {
        bool shift;
        std::string db, firstDw;
        int control;  // 0: accepted
        std::string message;
    } cases[] = {
        {true, "0", "1", gsymctl::Db, Range(1, 255)},
        {true, "256", "1", gsymctl::Db, Range(1, 255)},
        {true, "3", "0", gsymctl::FirstDw, Range(1, 2047)},
        {true, "3", "2048", gsymctl::FirstDw, Range(1, 2047)},
        {true, "3", "2047", 0, ""},
        {false, "x", "y", 0, ""},  // disabled fields are not read
    };
    for (const Case& c : cases) {
        GSymbolForm f = GSymbolFormFrom(v);
        f.shift = c.shift;
        f.db = c.db;
        f.firstDw = c.firstDw;
        GSymbolValues out;
        DialogCheck check = CheckGSymbolForm(f, 2047, v, out);
        EXPECT_EQ(check.ok, c.control == 0) << c.db << "/" << c.firstDw;
        if (!check.ok) {
            EXPECT_EQ(check.control, c.control);
            EXPECT_EQ(check.message, c.message);
            EXPECT_EQ(out, v);
        } else {
            EXPECT_EQ(out.number, 4);
            // A static symbol stores 1 for both data fields, whatever its boxes held.
            EXPECT_EQ(out.db, c.shift ? 3 : 1);
            EXPECT_EQ(out.firstDw, c.shift ? 2047 : 1);
        }
    }
}

TEST(EinzelSymbolRules, KindAndNumberBecomeCharacterAndTableNumber)
{
    // In ASCII mode the character is the first byte of the box, read without sign, so "\xC4" gives
    // 0xC4 and an empty box gives 0; otherwise the character is 0x83 and the box holds the pattern
    // number.
    struct Case {
        bool ascii;
        std::string number;
        int character, symbolNumber;
    } cases[] = {
        {true, "AB", 'A', 0},        // the first character counts
        {true, "", 0, 0},            // an empty box
        {true, "130", '1', 0},       // digits are characters too
        {true, "\xC4", 0xC4, 0},     // a character of the upper half
        {false, "130", 0x83, 130},
        {false, "0", 0x83, 0},
        {false, "255", 0x83, 255},
    };
    EinzelSymbolValues before;
    // A nonzero number shows that ASCII mode stores 0 rather than keeping the number from before.
    before.symbolNumber = 9;
    for (const Case& c : cases) {
        EinzelSymbolForm f = EinzelSymbolFormFrom(before);
        f.ascii = c.ascii;
        f.number = c.number;
        EinzelSymbolValues out;
        ASSERT_TRUE(CheckEinzelSymbolForm(f, before, out).ok) << c.number;
        EXPECT_EQ(out.character, c.character) << c.number;
        EXPECT_EQ(out.symbolNumber, c.symbolNumber) << c.number;
    }
}

TEST(EinzelSymbolRules, FormShowsPatternsAsNumbersAndCharactersAsText)
{
    EinzelSymbolValues v;
    v.symbolNumber = 130;
    EinzelSymbolForm f = EinzelSymbolFormFrom(v);
    // With the default character the form opens in pattern mode and shows the number.
    EXPECT_FALSE(f.ascii);
    EXPECT_EQ(f.number, "130");
    v.character = 'A';
    v.attribute = true;
    f = EinzelSymbolFormFrom(v);
    // A stored character opens ASCII mode and shows the character itself.
    EXPECT_TRUE(f.ascii);
    EXPECT_EQ(f.number, "A");
    // OK keeps the attribute it never shows.
    f.posX = "10";
    f.posY = "20";
    f.foreground = 5;
    EinzelSymbolValues out;
    ASSERT_TRUE(CheckEinzelSymbolForm(f, v, out).ok);
    EXPECT_TRUE(out.attribute);
    EXPECT_EQ(out.posX, 10);
    EXPECT_EQ(out.posY, 20);
    EXPECT_EQ(out.foreground, 5);
    EXPECT_EQ(out.character, 'A');
}

TEST(EinzelSymbolRules, RangeChecksInControlOrder)
{
    // Each case sets one field on a form built from defaults: positions 1..512 and 1..999, sizes
    // 1..16, and in pattern mode a whole number 0..255, so a letter or an empty box is refused.
    struct Case {
        std::string EinzelSymbolForm::*field;
        std::string text;
        int control;
        std::string message;
    } cases[] = {
        {&EinzelSymbolForm::posX, "0", singlectl::PosX, Range(1, 512)},
        {&EinzelSymbolForm::posX, "513", singlectl::PosX, Range(1, 512)},
        {&EinzelSymbolForm::posY, "1000", singlectl::PosY, Range(1, 999)},
        {&EinzelSymbolForm::sizeX, "17", singlectl::SizeX, Range(1, 16)},
        {&EinzelSymbolForm::sizeY, "0", singlectl::SizeY, Range(1, 16)},
        {&EinzelSymbolForm::number, "256", singlectl::Number, Range(0, 255)},
        {&EinzelSymbolForm::number, "A", singlectl::Number, "Geben Sie bitte eine ganze Zahl ein."},
        {&EinzelSymbolForm::number, "", singlectl::Number, "Geben Sie bitte eine ganze Zahl ein."},
    };
    EinzelSymbolValues v;
    for (const Case& c : cases) {
        EinzelSymbolForm f = EinzelSymbolFormFrom(v);
        f.*c.field = c.text;
        EinzelSymbolValues out;
        DialogCheck check = CheckEinzelSymbolForm(f, v, out);
        EXPECT_FALSE(check.ok) << c.text;
        EXPECT_EQ(check.control, c.control) << c.text;
        EXPECT_EQ(check.message, c.message) << c.text;
        EXPECT_EQ(out, v) << c.text;
    }
}

// The character 0x83 marks a pattern in the file: typed as "ASCII" it would
// silently come back as pattern 0, so OK refuses it.
TEST(EinzelSymbolRules, PatternMarkIsNoCharacter)
{
    EinzelSymbolValues v;
    EinzelSymbolForm f = EinzelSymbolFormFrom(v);
    f.ascii = true;
    f.number = "\x83x";
    EinzelSymbolValues out;
    DialogCheck check = CheckEinzelSymbolForm(f, v, out);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.control, singlectl::Number);
    EXPECT_EQ(out, v);
    // The preview refuses the pattern mark as well.
    EXPECT_FALSE(EinzelSymbolPreview(f, v, out));
    f.number = "\x84";
    ASSERT_TRUE(CheckEinzelSymbolForm(f, v, out).ok);
    // Only 0x83 is refused; the next byte is taken as an ordinary character.
    EXPECT_EQ(out.character, 0x84);
}

TEST(EinzelSymbolRules, UserPatternNoticeNeverForCharactersOrFixedPatterns)
{
    // The user table defines only 128 and 131.
    std::function<bool(int)> table = [](int n) { return std::set<int>{128, 131}.count(n) != 0; };
    struct Case {
        int character, number;
        // Only the pattern mark can get a notice: 127 never does, 128 does when there is no user
        // table, and with a table only a number the table does not define, such as 130.
        bool withTable, notice;
    } cases[] = {
        {0x83, 127, false, false},  // fixed table
        {0x83, 128, false, true},   // no user table at all
        {0x83, 128, true, false},
        {0x83, 130, true, true},
        {'A', 200, false, false},
    };
    for (const Case& c : cases) {
        EinzelSymbolValues v;
        v.character = c.character;
        v.symbolNumber = c.number;
        EXPECT_EQ(EinzelSymbolNeedsUserPatternNotice(v, c.withTable ? table : nullptr), c.notice) << c.number;
    }
}

TEST(EinzelSymbolRules, PreviewOnlyForValuesTheModuleTakes)
{
    EinzelSymbolValues before;
    before.posX = 50;
    before.posY = 60;
    // Preview needs a size X of 1..16 and, in pattern mode, a number 0..255 in the box; in ASCII
    // mode an empty box is sent as character 0.
    struct Case {
        std::string sizeX;
        bool ascii;
        std::string number;
        bool sent;
        int character;
    } cases[] = {
        {"2", false, "7", true, 0x83},
        {"17", false, "7", false, 0},
        {"", false, "7", false, 0},
        {"2", false, "300", false, 0},
        {"2", false, "", false, 0},
        {"2", true, "", true, 0},
        {"2", true, "Z", true, 'Z'},
    };
    for (const Case& c : cases) {
        EinzelSymbolForm f = EinzelSymbolFormFrom(before);
        f.sizeX = c.sizeX;
        f.ascii = c.ascii;
        f.number = c.number;
        f.posX = "3";  // positions travel on their own
        EinzelSymbolValues out;
        EXPECT_EQ(EinzelSymbolPreview(f, before, out), c.sent) << c.sizeX << "/" << c.number;
        if (!c.sent) continue;
        EXPECT_EQ(out.character, c.character);
        EXPECT_EQ(out.sizeX, 2);
        // Positions 50 and 60 come from before, not from the "3" typed into the form.
        EXPECT_EQ(out.posX, 50);
        EXPECT_EQ(out.posY, 60);
    }
}
