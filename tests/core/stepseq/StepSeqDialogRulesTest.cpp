// The OK checks of the step-sequence dialogs, run without a window.
#include "StepSeqFixture.h"
#include "stepseq/StepSeqDialogRules.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"

namespace {
// F addresses run from 1 to 255, while E allows 0; the cases below compare these two ranges.
const std::string kRange1to255 = "Geben Sie bitte eine ganze Zahl zwischen 1 und 255 ein.";
}

TEST_F(StepSeqFixture, StepTextChecksRangesAndTakenAddresses)
{
    auto root = OpenRoot();
    CSchrittkettenGruppe* g = NewStepGroup(*root, "001");
    CSchrittkettenListe* e = AddStepList(*g, "E01", SKT_E);
    CSchrittkettenListe* f = AddStepList(*g, "F01", SKT_F);
    CSchrittkettenText* taken = AddStepText(*e, 5, 3, "belegt");
    AddStepText(*f, 7, 0, "belegt");
    struct Case {
        const char* what;
        CSchrittkettenListe* list;
        // The form fields are address, bit, protocol number, mode item and text, all checked as
        // the dialog would enter them.
        SchrittkettenTextForm form;
        // control is the field that gets the focus on failure. An empty message is not compared,
        // as in the taken F address case.
        int control;  // 0: passes
        std::string message;
    } cases[] = {
        {"F address 0", f, {"0", "0", "0", 0, "x"}, stepctl::Address, kRange1to255},
        {"E address 0", e, {"0", "0", "0", 0, "x"}, 0, ""},
        {"address 256", e, {"256", "0", "0", 0, "x"}, stepctl::Address, "Geben Sie bitte eine ganze Zahl zwischen 0 und 255 ein."},
        {"bit 8 in E", e, {"1", "8", "0", 0, "x"}, stepctl::Bit, "Geben Sie bitte eine ganze Zahl zwischen 0 und 7 ein."},
        {"bit ignored in F", f, {"1", "9", "0", 0, "x"}, 0, ""},
        {"BA1 number 0", e, {"1", "0", "0", 2, "x"}, stepctl::ProtocolNumber, "Geben Sie bitte eine ganze Zahl zwischen 1 und 30 ein."},
        {"BA4 number 31", e, {"1", "0", "31", 5, "x"}, stepctl::ProtocolNumber, "Geben Sie bitte eine ganze Zahl zwischen 1 und 30 ein."},
        {"BA0 number not checked", e, {"1", "0", "31", 1, "x"}, 0, ""},
        {"51 characters", e, {"1", "0", "0", 0, std::string(51, 'x')}, stepctl::Text, "Geben Sie bitte nicht mehr als 50 Zeichen ein."},
        {"taken address and bit", e, {"5", "3", "0", 0, "x"}, stepctl::Address,
         "Fehler 85: Schrittkettentext mit dieser Adresse/Bit existiert bereits,\nw\xE4hlen Sie eine noch nicht vergebene Adresse/Bit!"},
        {"same address other bit", e, {"5", "4", "0", 0, "x"}, 0, ""},
        {"taken F address", f, {"7", "0", "0", 0, "x"}, stepctl::Address, ""},
    };
    for (const Case& c : cases) {
        // A scratch text that takes the parsed values; here only the check result matters.
        CSchrittkettenText out(nullptr);
        // The list's own type selects the ranges: F ignores the bit, and E checks it against 0..7.
        DialogCheck check = CheckSchrittkettenTextForm(c.form, c.list->m_type, c.list, nullptr, out);
        EXPECT_EQ(check.ok, c.control == 0) << c.what;
        EXPECT_EQ(check.control, c.control) << c.what;
        if (!c.message.empty()) {
            EXPECT_EQ(check.message, c.message) << c.what;
        }
    }
    // The text itself may keep its address.
    CSchrittkettenText out(nullptr);
    // Passing the edited text itself as the excluded text lets it keep address 5 bit 3 without
    // tripping error 85.
    EXPECT_TRUE(CheckSchrittkettenTextForm(SchrittkettenTextFormFrom(*taken), SKT_E, e, taken, out).ok);
}

TEST_F(StepSeqFixture, ProtocolComboStoresAndReadsBack)
{
    struct Case {
        int item;
        std::string number;
        int storedNumber, storedMode;
        std::string shownNumber;
    } cases[] = {
        {0, "17", 0, 0, "0"},
        {1, "0", 31, 0, "31"},  // BA0 stores mode 0 with number 31
        {2, "4", 4, 1, "4"},
        {5, "30", 30, 4, "30"},
    };
    auto root = OpenRoot();
    CSchrittkettenGruppe* g = NewStepGroup(*root, "001");
    CSchrittkettenListe* t = AddStepList(*g, "T01", SKT_T);
    for (const Case& c : cases) {
        CSchrittkettenText values(nullptr);
        // Address 12 in a T list; only the protocol item and number differ between cases.
        ASSERT_TRUE(CheckSchrittkettenTextForm({"12", "0", c.number, c.item, "Zeit"}, SKT_T, t, nullptr, values).ok) << c.item;
        EXPECT_EQ(values.m_protocolNumber, c.storedNumber) << c.item;
        EXPECT_EQ(values.m_protocolMode, c.storedMode) << c.item;
        // Reading back must give the same item, so the combo and the stored pair convert both
        // ways.
        SchrittkettenTextForm back = SchrittkettenTextFormFrom(values);
        EXPECT_EQ(back.modeIndex, c.item) << c.item;
        EXPECT_EQ(back.protocolNumber, c.shownNumber) << c.item;
    }
    // Mode 0 with any number other than 0 reads back as BA0 with 31.
    CSchrittkettenText odd(nullptr);
    // A default text has mode 0, so only the number is set to reach the 0/5 pair.
    odd.m_protocolNumber = 5;
    EXPECT_EQ(SchrittkettenTextFormFrom(odd).modeIndex, 1);
    EXPECT_EQ(SchrittkettenTextFormFrom(odd).protocolNumber, "31");
    // The number field: fixed for items 0 and 1, "1" when it becomes editable.
    EXPECT_EQ(ProtocolNumberAfterModeChange(1, true, "12"), "31");
    // With false the field is reset to "1"; with true the typed "12" is kept.
    EXPECT_EQ(ProtocolNumberAfterModeChange(3, false, "31"), "1");
    EXPECT_EQ(ProtocolNumberAfterModeChange(3, true, "12"), "12");
    EXPECT_FALSE(ProtocolNumberEnabled(1));
    EXPECT_TRUE(ProtocolNumberEnabled(5));
    EXPECT_EQ(SchrittProtocolItems()[1], "BA0 (direkte Ausgabe)");
}

TEST_F(StepSeqFixture, AppliedTextGoesToItsSortedPlace)
{
    auto root = OpenRoot();
    CSchrittkettenGruppe* g = NewStepGroup(*root, "001");
    CSchrittkettenListe* e = AddStepList(*g, "E01", SKT_E);
    AddStepText(*e, 1, 0, "a");
    CSchrittkettenText* moved = AddStepText(*e, 9, 0, "b");
    CSchrittkettenText values(nullptr);
    // Address 0 is allowed in an E list, and bit 6 gives E000.06, which sorts before the text at
    // address 1.
    ASSERT_TRUE(CheckSchrittkettenTextForm({"0", "6", "0", 0, "F\xFCllstand"}, SKT_E, e, moved, values).ok);
    ApplySchrittkettenText(*moved, values, e);
    // After applying, the text moves from second place to first and gets line number 1, and the
    // group is marked modified.
    EXPECT_EQ(e->GetChild(0), moved);
    EXPECT_EQ(moved->m_lineNumber, 1);
    EXPECT_EQ(moved->AddressText(), "E000.06");
    EXPECT_TRUE(g->m_modified);
}

TEST_F(StepSeqFixture, GroupAndListIdentifierChecks)
{
    auto root = OpenRoot();
    CSchrittkettenGruppe* taken = NewStepGroup(*root, "ABC");
    CSchrittkettenGruppe* g = CSchrittkettenGruppe::CreateNew(StepGroups(*root), root->GetExtension());
    StepGroups(*root)->AddChild(g);
    struct Case {
        std::string id;
        int messageId;  // 0: passes
    } groupCases[] = {{"a.b", 62092}, {"a/c", 62092}, {"ab", 62009}, {"abcd", 62009}, {"abc", 62008}, {"abd", 0}};
    for (const Case& c : groupCases) {
        DialogCheck check = CheckSchrittkettenGruppeForm({"G", c.id, "Name"}, *g, StepGroups(*root));
        EXPECT_EQ(check.ok, c.messageId == 0) << c.id;
        if (c.messageId) {
            EXPECT_EQ(check.message, FormatMessageText(LoadString(c.messageId), 0)) << c.id;
        }
    }
    // A 33-character name is refused; the stored name is padded to 32.
    EXPECT_FALSE(CheckSchrittkettenGruppeForm({"G", "abd", std::string(33, 'n')}, *g, StepGroups(*root)).ok);
    ASSERT_TRUE(ApplySchrittkettenGruppeForm(*g, {"G", "abd", "Pumpen"}, ui));
    // The base name is "G" plus the upper-case identifier, and applying creates the file GABD.920.
    EXPECT_EQ(g->GetBaseName(), "GABD");
    EXPECT_EQ(g->GetIdentifier(), "ABD");
    EXPECT_EQ(g->m_name, "Pumpen" + std::string(26, ' '));
    EXPECT_TRUE(dir.Exists("GABD.920"));
    (void)taken;

    CSchrittkettenListe* first = AddStepList(*g, "E01", SKT_E);
    auto* fresh = new CSchrittkettenListe(g);
    // "e01" clashes with the existing "E01" even though the new list's type is T.
    DialogCheck check = CheckSchrittkettenListeForm({SKT_T, "e01", "Zeiten"}, *fresh, g);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.message, FormatMessageText(LoadString(62008), 0));
    // A list checked against itself may keep its identifier.
    EXPECT_TRUE(CheckSchrittkettenListeForm({SKT_E, "e01", "Zeiten"}, *first, g).ok);
    SchrittkettenListeForm form {SKT_T, "t01", "Zeiten"};
    ASSERT_TRUE(CheckSchrittkettenListeForm(form, *fresh, g).ok);
    g->AddChild(fresh);
    ApplySchrittkettenListeForm(*fresh, g, form);
    EXPECT_EQ(fresh->GetLabel(), "TT01");
    // An empty list's record is the 9 fixed bytes plus the 32-byte padded name.
    EXPECT_EQ(fresh->m_recordLength, 9 + 32);
}

// The rename of a group through its properties, as the dialog runs it: an
// unloaded group keeps its lists under the new identifier, and a file of the
// new name that the project did not take is refused, never written over.
TEST_F(StepSeqFixture, GroupRenameUnloadedAndOntoAStrayFile)
{
    {
        auto root = OpenRoot();
        CSchrittkettenGruppe* g = NewStepGroup(*root, "ABC");
        AddStepText(*AddStepList(*g, "E01", SKT_E), 1, 2, "Endschalter");
        // Saving writes GABC.920 with one list and one text; the project is then dropped so each
        // later pass reads the file again.
        ASSERT_TRUE(g->Save());
    }
    // A short lower-case file for the XYZ identifier, compared byte by byte later to show that it
    // is never rewritten.
    const std::vector<uint8_t> stray = {12, 99, 0, 1, 'X', 'Y', 'Z'};
    dir.Write("gxyz.920", stray);
    for (const char* id : {"xyz", "neu"}) {
        SCOPED_TRACE(id);
        auto root = OpenRoot();
        CSchrittkettenGruppe* g = StepGroup(*root, "GABC");
        ASSERT_NE(g, nullptr);
        // The rename runs on a group whose lists were never loaded.
        ASSERT_FALSE(g->m_loaded);
        SchrittkettenGruppeForm form {"G", id, "Pumpen"};
        DialogCheck check = CheckSchrittkettenGruppeForm(form, *g, StepGroups(*root));
        if (std::string(id) == "xyz") {
            EXPECT_FALSE(check.ok);
            // The stray file counts as a taken identifier, so the check fails with 62008 before
            // anything is written.
            EXPECT_EQ(check.message, FormatMessageText(LoadString(62008), 0));
            EXPECT_EQ(dir.Read("gxyz.920"), stray);
            continue;
        }
        ASSERT_TRUE(check.ok) << check.message;
        ASSERT_TRUE(ApplySchrittkettenGruppeForm(*g, form, ui));
        EXPECT_FALSE(g->m_loaded);
        // The old file is gone and the group is still unloaded, so the lists went across without a
        // load.
        EXPECT_FALSE(dir.Exists("GABC.920"));
        auto again = OpenRoot();
        CSchrittkettenGruppe* shown = StepGroup(*again, "GNEU");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetIdentifier(), "NEU");
        ASSERT_TRUE(shown->Load());
        ASSERT_EQ(shown->GetChildCount(), 1);
        // Reopening finds GNEU with its one list still holding one text.
        EXPECT_EQ(static_cast<CListNode*>(shown->GetChild(0))->GetChildCount(), 1);
    }
    EXPECT_EQ(dir.Read("gxyz.920"), stray);
}
