// The V-field dialog rules, run without a window.
#include <gtest/gtest.h>

#include "pictures/rules/ElementRanges.h"
#include "pictures/rules/VFeldRules.h"

namespace {
// Builds the exact German range message that the checks return, so each case compares the whole
// text, for example kRange(1, 512) for Pos X.
const std::string kRange(long lo, long hi)
{
    return "Geben Sie bitte eine ganze Zahl zwischen " + std::to_string(lo) + " und " + std::to_string(hi) + " ein.";
}

// Sets only field type, data type, digits and the dual flag; every other member keeps its
// VFeldValues default, which the later tests rely on for positions, sizes and DB/DW.
VFeldValues Numeric(int type, int dataType, int digits, bool dual = false)
{
    VFeldValues v;
    v.fieldType = type;
    v.dataType = dataType;
    v.digits = digits;
    v.dual = dual;
    return v;
}
}  // namespace

TEST(VFeldDialogRules, EnableRulesPerFieldTypeAndDataType)
{
    struct Case {
        const char* what;
        int type, dataType;
        VFeldEnable e;
    } cases[] = {
        // data, alpha, numeric, bcdDual, decimals, flags, comment
        {"normiert Festpunkt", VFT_EA_NORMIERT, VDT_FESTPUNKT, {true, false, true, true, true, false, false}},
        {"normiert stored alpha becomes Betragszahl", VFT_A_NORMIERT, VDT_ALPHA,
         {true, false, true, true, false, false, false}},
        {"Eingabefeld alpha", VFT_EINGABE, VDT_ALPHA, {true, true, true, false, false, true, false}},
        {"Ein/Ausgabefeld Integer", VFT_EIN_AUSGABE, VDT_INTEGER, {true, true, true, true, false, true, false}},
        {"Ausgabefeld Festpunkt", VFT_AUSGABE, VDT_FESTPUNKT, {true, true, true, true, true, false, false}},
        {"Kommentarfeld", VFT_KOMMENTAR, VDT_INTEGER, {false, false, false, false, false, false, true}},
        {"Datum Tag", VFT_TAG, VDT_INTEGER, {}},
        {"Uhrzeitfeld Sekunden", VFT_SEKUNDEN, VDT_ALPHA, {}},
    };
    // Each row is compared as a whole VFeldEnable, so one wrong flag fails the row; the date and
    // clock rows expect the all-false default, meaning no control below the type is enabled for
    // them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VFeldEnableRules(c.type, c.dataType), c.e);
    }
    // Only a scaled type rewrites a stored alphanumeric data type, to Betragszahl; an input field
    // keeps VDT_ALPHA as stored.
    EXPECT_EQ(VFeldDataTypeFor(VFT_EA_NORMIERT, VDT_ALPHA), VDT_BETRAG);
    EXPECT_EQ(VFeldDataTypeFor(VFT_EINGABE, VDT_ALPHA), VDT_ALPHA);
}

TEST(VFeldDialogRules, TypeOptionsMapToInternalTypes)
{
    const auto& options = VFeldTypeOptions();
    ASSERT_EQ(options.size(), 12u);
    // DefaultVFeldTypeOption is an index into the option list, not a field type; the option at
    // that index must be the Ein/Ausgabefeld.
    EXPECT_EQ(options[static_cast<size_t>(DefaultVFeldTypeOption())].text, "01 Ein/Ausgabefeld");
    EXPECT_EQ(options[static_cast<size_t>(DefaultVFeldTypeOption())].fieldType, VFT_EIN_AUSGABE);
    // Every type is offered exactly once, and the option text ends with the type's name.
    std::vector<int> seen(13, 0);
    // The range asserts come before the increment so that a type outside 1..12 stops the test
    // instead of writing past the 13-slot counter; slot 0 stays unused.
    for (const auto& o : options) {
        ASSERT_GE(o.fieldType, 1);
        ASSERT_LE(o.fieldType, 12);
        ++seen[static_cast<size_t>(o.fieldType)];
        // Option texts carry a three-character prefix such as "01 ", so the rest must equal the
        // type's name.
        EXPECT_EQ(o.text.substr(3), VFeldTypeName(o.fieldType));
    }
    for (int t = 1; t <= 12; ++t) EXPECT_EQ(seen[static_cast<size_t>(t)], 1) << t;
    EXPECT_EQ(VFeldTypeNames().size(), 12u);
}

TEST(VFeldDialogRules, FormOpensWithDisabledControlsEmptyAndRefillsWhenEnabledAgain)
{
    // The form shows digits 5 and, from first DW 30, a last DW of 31; the stored decimals 2 are
    // not shown because Integer disables decimals.
    VFeldValues v = Numeric(VFT_AUSGABE, VDT_INTEGER, 5);
    v.db = 12;
    v.firstDw = 30;
    v.decimals = 2;
    VFeldForm f = VFeldFormFrom(v, false);
    EXPECT_EQ(f.digits, "5");
    EXPECT_EQ(f.decimals, "");  // Integer: no decimals
    EXPECT_EQ(VFeldLastDwText(f), "31");

    // Switching to a comment field empties digits, DB and DW and the flags.
    f.keySwitch = true;
    // The type control is zero-based: field type t sits at index t - 1.
    f.typeIndex = VFT_KOMMENTAR - 1;
    // The full form built from the stored values is what a control is refilled from when it
    // becomes enabled again; disabled controls are emptied, the key switch flag included, and the
    // last DW text then has nothing to compute from.
    ApplyVFeldEnableChange(f, VFeldFullForm(v, false));
    EXPECT_EQ(f.digits, "");
    EXPECT_EQ(f.db, "");
    EXPECT_EQ(f.firstDw, "");
    EXPECT_FALSE(f.keySwitch);
    EXPECT_EQ(VFeldLastDwText(f), "");

    // Back to an output field: the values come back.
    f.typeIndex = VFT_AUSGABE - 1;
    // Re-enabling DB and first DW takes "12" and "30" back from the full form, not from the
    // emptied fields.
    ApplyVFeldEnableChange(f, VFeldFullForm(v, false));
    EXPECT_EQ(f.db, "12");
    EXPECT_EQ(f.firstDw, "30");

    // A scaled type turns an alphanumeric radio into Betragszahl.
    f.dataTypeRadio = VDT_ALPHA - 1;
    f.typeIndex = VFT_EA_NORMIERT - 1;
    // With the radio still on alphanumeric, the scaled type forces it to the Betragszahl index,
    // VDT_BETRAG - 1.
    ApplyVFeldEnableChange(f, VFeldFullForm(v, false));
    EXPECT_EQ(f.dataTypeRadio, VDT_BETRAG - 1);

    // "Letztes DW" follows digits, dual and the first DW as typed.
    f.digits = "8";
    // With first DW 30 and the data type now Betragszahl, eight digits give last DW 37.
    EXPECT_EQ(VFeldLastDwText(f), "37");
    f.firstDw = "x";
    // A first DW that is not a whole number gives no last DW rather than a partial result.
    EXPECT_EQ(VFeldLastDwText(f), "");
}

TEST(VFeldDialogRules, OkChecksInControlOrder)
{
    // Baseline that passes every check: Festpunkt with six digits and two decimals, within both
    // the decimals table and the digits.
    VFeldValues before = Numeric(VFT_EIN_AUSGABE, VDT_FESTPUNKT, 6);
    VFeldForm good = VFeldFormFrom(before, false);
    good.decimals = "2";
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer, so each case holds its
        // change without std::function.
        void (*change)(VFeldForm&);
        int control;  // 0: passes
        std::string message;
    } cases[] = {
        {"good", [](VFeldForm&) {}, 0, ""},
        {"Pos X 0", [](VFeldForm& f) { f.posX = "0"; }, vfctl::PosX, kRange(1, 512)},
        {"Pos Y 1000", [](VFeldForm& f) { f.posY = "1000"; }, vfctl::PosY, kRange(1, 999)},
        {"Pos X not a number", [](VFeldForm& f) { f.posX = "1a"; }, vfctl::PosX, "Geben Sie bitte eine ganze Zahl ein."},
        {"Größe Y 17", [](VFeldForm& f) { f.sizeY = "17"; }, vfctl::SizeY, kRange(1, 16)},
        {"Festpunkt BCD 12 digits", [](VFeldForm& f) { f.digits = "12"; }, vfctl::Digits, kRange(1, 11)},
        {"decimals beyond the table", [](VFeldForm& f) { f.decimals = "12"; }, vfctl::Decimals, kRange(0, 11)},
        {"decimals beyond the digits", [](VFeldForm& f) { f.decimals = "7"; }, vfctl::Decimals, kRange(0, 6)},
        {"dual: 10 digits", [](VFeldForm& f) { f.dual = true; f.digits = "10"; }, vfctl::Digits, kRange(1, 9)},
        {"DB 0", [](VFeldForm& f) { f.db = "0"; }, vfctl::Db, kRange(1, 255)},
        {"DW above MAX DW", [](VFeldForm& f) { f.firstDw = "101"; }, vfctl::FirstDw, kRange(1, 100)},
        {"first failure wins", [](VFeldForm& f) { f.db = "0"; f.posY = "0"; }, vfctl::PosY, kRange(1, 999)},
        {"comment field ignores empty digits",
         [](VFeldForm& f) { f.typeIndex = VFT_KOMMENTAR - 1; f.digits = ""; f.db = ""; f.firstDw = ""; f.comment = "Hallo"; }, 0, ""},
        {"comment of 81 characters",
         [](VFeldForm& f) { f.typeIndex = VFT_KOMMENTAR - 1; f.comment = std::string(81, 'x'); }, vfctl::Comment,
         "Geben Sie bitte nicht mehr als 80 Zeichen ein."},
        {"clock field ignores everything below the sizes",
         [](VFeldForm& f) { f.typeIndex = VFT_JAHR - 1; f.digits = "99"; f.comment = std::string(99, 'x'); }, 0, ""},
    };
    // Every case starts from a fresh copy of the good form, so the cases do not affect each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VFeldForm f = good;
        c.change(f);
        VFeldValues out;
        // 100 is the highest DW allowed, hence the 1..100 range in the "DW above MAX DW" case. The
        // first failing control in control order is reported: with DB 0 and Pos Y 0, Pos Y wins.
        DialogCheck check = CheckVFeldForm(f, 100, false, before, out);
        EXPECT_EQ(check.ok, c.control == 0);
        EXPECT_EQ(check.control, c.control);
        // Cases with an empty message check only the outcome and the control, not the text.
        if (!c.message.empty()) {
            EXPECT_EQ(check.message, c.message);
        }
    }
}

TEST(VFeldDialogRules, OkStoresEnabledValuesAndKeepsTheOthers)
{
    // DB 7, first DW 40 and number 3 are the values that must survive while their controls are
    // disabled.
    VFeldValues before = Numeric(VFT_AUSGABE, VDT_INTEGER, 5);
    before.db = 7;
    before.firstDw = 40;
    before.number = 3;
    VFeldForm f = VFeldFormFrom(before, false);
    // Into a comment field: digits, DB and DW keep their former values.
    f.typeIndex = VFT_KOMMENTAR - 1;
    // Switching to a comment field empties digits, DB and DW on the form, yet the check must store
    // the former 5, 7 and 40, not blanks.
    ApplyVFeldEnableChange(f, VFeldFullForm(before, false));
    f.comment = "Zulauf";
    f.posX = "100";
    f.sizeX = "2";
    f.foreground = 3;
    f.italic = true;
    VFeldValues out;
    // Only enabled controls are written into out; the number, which has no control here, comes
    // from before.
    ASSERT_TRUE(CheckVFeldForm(f, 255, false, before, out).ok);
    EXPECT_EQ(out.fieldType, VFT_KOMMENTAR);
    EXPECT_EQ(out.digits, 5);
    EXPECT_EQ(out.db, 7);
    EXPECT_EQ(out.firstDw, 40);
    EXPECT_EQ(out.dataType, VDT_INTEGER);
    EXPECT_EQ(out.comment, "Zulauf");
    EXPECT_EQ(out.posX, 100);
    EXPECT_EQ(out.sizeX, 2);
    EXPECT_EQ(out.foreground, 3);
    EXPECT_TRUE(out.italic);
    EXPECT_EQ(out.number, 3);

    // The flags of an output field are never stored set.
    VFeldForm g = VFeldFormFrom(before, false);
    // The flags are set on the form of an output field; the check must drop them because the field
    // type does not enable them.
    g.keySwitch = g.autoCursor = g.mandatory = true;
    ASSERT_TRUE(CheckVFeldForm(g, 255, false, before, out).ok);
    EXPECT_FALSE(out.keySwitch || out.autoCursor || out.mandatory);
    // An input field keeps them, and the data type and dual flag from the buttons.
    g.typeIndex = VFT_EINGABE - 1;
    g.dataTypeRadio = VDT_BETRAG - 1;
    g.dual = true;
    ASSERT_TRUE(CheckVFeldForm(g, 255, false, before, out).ok);
    EXPECT_TRUE(out.keySwitch && out.autoCursor && out.mandatory);
    EXPECT_EQ(out.dataType, VDT_BETRAG);
    EXPECT_TRUE(out.dual);
}

TEST(VFeldDialogRules, PreviewAndStoredValuesOutsideTheRangesAreNotSent)
{
    VFeldValues before = Numeric(VFT_EIN_AUSGABE, VDT_INTEGER, 5);
    VFeldForm f = VFeldFormFrom(before, false);
    VFeldValues out;
    // The preview fills out only when every enabled value is in range; a false return means
    // nothing is sent.
    EXPECT_TRUE(VFeldPreview(f, false, before, out));
    // Twelve digits exceed the 11 allowed for Integer BCD, so the preview is refused.
    f.digits = "12";  // beyond 11 for Integer BCD
    EXPECT_FALSE(VFeldPreview(f, false, before, out));
    f.digits = "4";
    // A size of 0 is outside its range and is refused as well.
    f.sizeX = "0";
    EXPECT_FALSE(VFeldPreview(f, false, before, out));
    f.sizeX = "3";
    ASSERT_TRUE(VFeldPreview(f, false, before, out));
    EXPECT_EQ(out.digits, 4);
    EXPECT_EQ(out.sizeX, 3);
    // A position typed into a field is not checked by the preview (it goes as a position update).
    f.posX = "9999";
    EXPECT_TRUE(VFeldPreview(f, false, before, out));

    struct Case {
        const char* what;
        void (*change)(VFeldValues&);
        bool inRange;
    } cases[] = {
        {"as made", [](VFeldValues&) {}, true},
        {"Pos X 513", [](VFeldValues& v) { v.posX = 513; }, false},
        {"Größe 0 (never from a file)", [](VFeldValues& v) { v.sizeY = 0; }, false},
        {"type 13", [](VFeldValues& v) { v.fieldType = 13; }, false},
        {"12 digits Integer", [](VFeldValues& v) { v.digits = 12; }, false},
        {"scaled alphanumeric", [](VFeldValues& v) { v.fieldType = VFT_EA_NORMIERT; v.dataType = VDT_ALPHA; }, false},
        {"DW above MAX DW", [](VFeldValues& v) { v.firstDw = 256; }, false},
        {"comment field ignores digits", [](VFeldValues& v) { v.fieldType = VFT_KOMMENTAR; v.digits = 99; }, true},
        {"comment of 81", [](VFeldValues& v) { v.fieldType = VFT_KOMMENTAR; v.comment = std::string(81, 'k'); }, false},
    };
    // VFeldInRange checks stored values against the same ranges, with 255 as the highest DW, so a
    // first DW of 256 fails. A comment field ignores digits but still limits the comment to 80
    // characters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VFeldValues v = before;
        c.change(v);
        EXPECT_EQ(VFeldInRange(v, 255), c.inRange);
    }
}

TEST(ElementRanges, PositionTextsAreSentOnlyInsideTheRanges)
{
    struct Case {
        const char* x;
        const char* y;
        bool sendable;
    } cases[] = {{"1", "1", true},    {"512", "999", true}, {"0", "5", false}, {"513", "5", false},
                 {"5", "1000", false}, {"", "5", false},     {"5a", "5", false}, {" 12 ", "34", true}};
    // Both texts must be whole numbers inside X 1..512 and Y 1..999; surrounding blanks are
    // accepted, as in " 12 ", while an empty text or a trailing letter is not.
    for (const Case& c : cases) EXPECT_EQ(PositionSendable(c.x, c.y), c.sendable) << c.x << "/" << c.y;
    // The colour index is zero-based and its name one-based: 0 gives "Farbe 1", 7 gives "Farbe 8".
    EXPECT_EQ(pic::ColourName(0), "Farbe 1");
    EXPECT_EQ(pic::ColourName(7), "Farbe 8");
}
