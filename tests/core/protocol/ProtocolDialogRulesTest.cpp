// The checks of the protocol list and line dialogs, without a window.
#include "ProtocolFixture.h"

#include "protocol/ProtocolDialogRules.h"
#include "util/Charset.h"
#include "util/Strings.h"

TEST_F(ProtocolFixture, ListDialogNumberNameAndLayout)
{
    auto root = OpenRoot();
    CProtokollListe* existing = NewProtocol(*root, 7);
    std::unique_ptr<CProtokollListe> fresh(CProtokollListe::CreateNew(Protocols(*root), root->GetExtension()));
    // A new list is shown with number "0", which lies outside 1 to 31, so the dialog cannot be
    // accepted as first shown.
    ProtokollListeForm shown = ProtokollListeFormFrom(*fresh);
    EXPECT_EQ(shown.prefix, "P@");
    EXPECT_EQ(shown.number, "0");
    EXPECT_FALSE(shown.v2);

    struct Case {
        const char* what;
        std::string number, name, cpl, pl;
        int control;
        std::string message;
    };
    // Each case starts from valid values and changes one field, so the reported control names that
    // field. Number 7 is rejected because NewProtocol already created list 7.
    const Case cases[] = {
        {"number 0 as shown", "0", "Log", "80", "72", protctl::Number, MsgIntegerRange(1, 31)},
        {"number 32", "32", "Log", "80", "72", protctl::Number, MsgIntegerRange(1, 31)},
        {"number of another list", "7", "Log", "80", "72", protctl::Number, "Fehler 8: Listen-Kennung bereits vorhanden."},
        {"characters per line", "8", "Log", "59", "72", protctl::CharsPerLine, MsgIntegerRange(60, 132)},
        {"page length", "8", "Log", "80", "0", protctl::PageLength, MsgIntegerRange(1, 255)},
        {"name too long", "8", std::string(33, 'x'), "80", "72", protctl::Name, MsgMaxChars(32)},
        {"accepted", "8", "Log", "132", "255", 0, ""},
    };
    for (const Case& c : cases) {
        // Copies the shown form so that the prefix and v2 flag stay as the dialog displayed them.
        ProtokollListeForm f = shown;
        f.number = c.number;
        f.name = c.name;
        f.charsPerLine = c.cpl;
        f.pageLength = c.pl;
        DialogCheck check = CheckProtokollListeForm(f, *fresh, Protocols(*root));
        // A check passes exactly when it names no control.
        EXPECT_EQ(check.ok, c.control == 0) << c.what;
        EXPECT_EQ(check.control, c.control) << c.what;
        EXPECT_EQ(check.message, c.message) << c.what;
    }
    // The list itself may keep its number.
    ProtokollListeForm own = ProtokollListeFormFrom(*existing);
    // A list passes the number check with its own number, and base names use two digits: 7 becomes
    // "P@07".
    EXPECT_TRUE(CheckProtokollListeForm(own, *existing, Protocols(*root)).ok);
    EXPECT_EQ(ProtokollBaseName(7), "P@07");
}

TEST_F(ProtocolFixture, ApplyingTheListDialogSavesUnderTheNumber)
{
    auto root = OpenRoot();
    CProtokollListe* p = NewProtocol(*root, 4);
    ASSERT_TRUE(p->Save());
    ProtokollListeForm f = ProtokollListeFormFrom(*p);
    f.number = "9";
    f.name = "Tageslog";
    f.v2 = true;
    f.charsPerLine = "132";
    ASSERT_TRUE(ApplyProtokollListeForm(*p, f, ui));
    EXPECT_EQ(p->GetBaseName(), "P@09");
    // The name is stored padded to 32 characters.
    EXPECT_EQ(p->m_name, PadRight("Tageslog", 32));
    EXPECT_TRUE(dir.Exists("P@09.920"));
    EXPECT_FALSE(dir.Exists("P@04.920"));
    // Reopening reads the list from disk, which shows that the v2 flag and 132 characters per line
    // were saved.
    auto again = OpenRoot();
    CProtokollListe* q = Protocol(*again, "P@09");
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->IsV2());
    EXPECT_EQ(q->m_charsPerLine, 132);
}

TEST_F(ProtocolFixture, LineKindsOfferedOnce)
{
    auto root = OpenRoot();
    CProtokollListe* p = NewProtocol(*root, 1);
    // An empty list offers every line kind.
    for (int kind : LineKindChoices()) EXPECT_TRUE(LineKindAvailable(*p, kind)) << kind;
    Add<CProtokollKopfFuss>(*p, NT_PROT_HEADER);
    Add<CProtokollKopfFuss>(*p, NT_PROT_FOOTER);
    Add<CUeberschrift>(*p, NT_PROT_MELDE_HEADING);
    Add<CUeberschrift>(*p, NT_PROT_SCHRITT_HEADING);
    Add<CTrennzeile>(*p);
    Add<COrganisationszeile>(*p);
    AddVLine(*p, 1, 6);
    // After one line of each kind is added, only the variable-field line is still offered, so it
    // alone can be added more than once.
    for (int kind : LineKindChoices()) EXPECT_EQ(LineKindAvailable(*p, kind), kind == NT_PROT_VFELD_LINE) << kind;
}

TEST_F(ProtocolFixture, SeparatorCharacterRange)
{
    struct Case {
        std::string character;
        bool ok;
    };
    // Accepted characters run from 0x20 to 0x7F. The empty string is rejected, "\xE4" lies above
    // the range and "\x1F" lies below it.
    const Case cases[] = {{"~", true}, {" ", true}, {"\x7F", true}, {"", false}, {"\xE4", false}, {"\x1F", false}};
    for (const Case& c : cases) {
        CTrennzeile out(nullptr);
        DialogCheck check = CheckTrennzeileForm({c.character, "10", "1"}, out);
        EXPECT_EQ(check.ok, c.ok) << c.character;
        if (!c.ok) {
            // The expected message is converted to CP1252 because it contains a non-ASCII
            // character.
            EXPECT_EQ(check.message, Utf8ToCp1252("Fehler 90: Ungültiges Trennzeichen, gültiger Bereich : 0x20 bis 0x7f"));
            EXPECT_EQ(check.control, protctl::SeparatorChar);
        } else {
            // An accepted character is stored as its single byte.
            EXPECT_EQ(out.m_character, static_cast<uint8_t>(c.character[0]));
        }
    }
    CTrennzeile out(nullptr);
    // A second field of 133 is outside 1 to 132, so the range message is returned.
    EXPECT_EQ(CheckTrennzeileForm({"-", "133", "1"}, out).message, MsgIntegerRange(1, 132));
}

TEST_F(ProtocolFixture, HeadingOffsetMustFitItsByte)
{
    CUeberschrift out(nullptr, NT_PROT_MELDE_HEADING);
    TextLineForm f;
    f.firstColumn = "1";
    f.text = "Kopf";
    // The offset must fit in one byte, 0 to 255, and text that is not a number is rejected.
    for (auto [offset, ok] : {std::pair{"0", true}, std::pair{"255", true}, std::pair{"256", false}, std::pair{"x", false}}) {
        f.lineOffset = offset;
        EXPECT_EQ(CheckUeberschriftForm(f, out).ok, ok) << offset;
    }
    f.lineOffset = "17";
    ASSERT_TRUE(CheckUeberschriftForm(f, out).ok);
    // A check that passes also writes the value into the target line.
    EXPECT_EQ(out.m_lineOffset, 17);
}

TEST_F(ProtocolFixture, VFieldLineNumberFollowsThePage)
{
    auto root = OpenRoot();
    CProtokollListe* p = NewProtocol(*root, 1);
    Add<CProtokollKopfFuss>(*p, NT_PROT_HEADER);
    Add<CTrennzeile>(*p);
    CVFeldZeile* taken = AddVLine(*p, 2, 10);
    struct Case {
        std::string page, line;
        int control;
        std::string message;
    };
    const Case cases[] = {
        {"1", "5", protctl::Line, MsgIntegerRange(6, 69)},
        {"2", "5", 0, ""},
        {"1", "6", 0, ""},
        {"0", "6", protctl::Page, MsgIntegerRange(1, 255)},
        {"2", "10", protctl::Line, "Fehler 163: Die Zeilennummer existiert bereits, wählen Sie eine noch nicht vergebene Zeilennummer."},
    };
    for (const Case& c : cases) {
        CVFeldZeile out(nullptr);
        DialogCheck check = CheckVFeldZeileForm(c.page, c.line, p, nullptr, out);
        EXPECT_EQ(check.control, c.control) << c.page << "/" << c.line;
        // Both expected messages go through CP1252 conversion; an empty message stays empty.
        EXPECT_EQ(check.message, Utf8ToCp1252(c.message)) << c.page << "/" << c.line;
    }
    // The line itself keeps its number.
    CVFeldZeile out(nullptr);
    // When the taken line itself is passed as the line being edited, its own number is not counted
    // as a clash.
    EXPECT_TRUE(CheckVFeldZeileForm("2", "10", p, taken, out).ok);
    // Leading digits are read and the rest is ignored; an empty box gives page 0.
    EXPECT_EQ(PageFromBox("12x"), 12);
    EXPECT_EQ(PageFromBox(""), 0);
}

TEST_F(ProtocolFixture, VariableFieldChecksAndStoredValues)
{
    struct Case {
        const char* what;
        int typeIndex;
        bool dual;
        std::string digits, decimals;
        int control;
        std::string message;
    };
    // Decimals may range up to the digit count, here 0 to 5. Dual allows at most 9 digits, while
    // BCD accepts 12. Alphanumeric allows at most 80.
    const Case cases[] = {
        {"Festpunkt BCD 5.2", 3, false, "5", "2", 0, ""},
        {"decimals beyond digits", 3, false, "5", "6", protctl::Decimals, MsgIntegerRange(0, 5)},
        {"Betragszahl Dual 10", 1, true, "10", "", protctl::Digits, MsgIntegerRange(1, 9)},
        {"Betragszahl BCD 12", 1, false, "12", "", 0, ""},
        {"alphanumerisch 81", 0, false, "81", "", protctl::Digits, MsgIntegerRange(1, 80)},
    };
    for (const Case& c : cases) {
        ProtVFeldForm f;
        f.comment = false;
        f.typeIndex = c.typeIndex;
        f.attributes.dual = c.dual;
        f.column = "3";
        f.db = "20";
        f.firstDw = "4";
        f.digits = c.digits;
        f.decimals = c.decimals;
        f.digitsEnabled = f.dwEnabled = true;
        CProtokollVFeld out(nullptr);
        // 255 is the largest first DW allowed; the last check here reports 300 against the range 0
        // to 255.
        DialogCheck check = CheckProtVFeldForm(f, 255, out);
        EXPECT_EQ(check.control, c.control) << c.what;
        EXPECT_EQ(check.message, c.message) << c.what;
    }
    // A comment field stores the defaults of the output values, whatever the boxes held.
    ProtVFeldForm f;
    f.comment = true;
    f.typeIndex = 3;
    f.attributes.dual = true;
    f.column = "7";
    f.db = "99";
    f.digits = "9";
    f.commentText = "Pumpe 1   ";
    CProtokollVFeld out(nullptr);
    ASSERT_TRUE(CheckProtVFeldForm(f, 255, out).ok);
    // A comment field stores the alpha type, turns dual off, and sets DB, first DW and digits to
    // 1. It keeps the column and drops trailing spaces from the text.
    EXPECT_EQ(out.m_kind, PVK_COMMENT);
    EXPECT_EQ(out.m_dataType, PVT_ALPHA);
    EXPECT_FALSE(out.m_attributes.dual);
    EXPECT_EQ(out.m_db, 1);
    EXPECT_EQ(out.m_firstDw, 1);
    EXPECT_EQ(out.m_digits, 1);
    EXPECT_EQ(out.m_comment, "Pumpe 1");
    EXPECT_EQ(out.m_column, 7);
    // First DW beyond the configured maximum.
    ProtVFeldForm g;
    g.comment = false;
    g.typeIndex = 2;
    g.column = "1";
    g.db = "1";
    g.firstDw = "300";
    g.digits = "3";
    g.digitsEnabled = g.dwEnabled = true;
    EXPECT_EQ(CheckProtVFeldForm(g, 255, out).message, MsgIntegerRange(0, 255));
}
