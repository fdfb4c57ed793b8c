// Text groups in use: validation, limits, commands, clipboard and deletion.
#include "TextsFixture.h"
#include "model/DocumentLink.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "pictures/whereused/PictureReferences.h"

namespace {
// Converts a UTF-8 literal to CP1252 bytes, so that expected messages containing umlauts or ß
// compare against the single-byte form the code produces.
std::string Cp(const char* utf8) { return Utf8ToCp1252(utf8); }

// One row per message text: address, protocol number and mode, and text. The line number is left
// out, so two lists compare equal when their texts match in order, however they were numbered.
struct TextRow {
    int dw, bit, protNo, protMode;
    std::string text;
    bool operator==(const TextRow&) const = default;
};

// Casts every child to CMeldetext, so it may only be called on lists whose children are all
// message texts.
std::vector<TextRow> Rows(const CTextliste& l)
{
    std::vector<TextRow> out;
    for (CNode* c : l.m_children) {
        auto* t = static_cast<CMeldetext*>(c);
        out.push_back({t->m_dw, t->m_bit, t->m_protocolNumber, t->m_protocolMode, t->m_text});
    }
    return out;
}
}  // namespace

// The cases show the order of the checks. The 256-list case also has equal identifiers and a
// duplicate address, yet reports the list count (62097). The equal-identifier case also has a
// duplicate address, yet reports 62099.
TEST_F(TextsFixture, GroupValidationReportsTheFirstFailureInOrder)
{
    struct Case {
        const char* what;
        int lists;             // lists "000", "001", ...
        bool sameIds;          // two more lists "abc" and "ABC"
        bool duplicateAddress; // texts 5.3 twice in the first list
        int mode;
        int id;                // expected message, 0 = valid
        std::string argument;
        std::string detail = {};  // the finding under the message
    } cases[] = {
        {"valid", 3, false, false, 1, 0, ""},
        {"255 lists", 255, false, false, 1, 0, ""},
        {"256 lists", 256, true, true, 1, 62097, "TVAL"},
        {"same identifiers", 2, true, true, 1, 62099, "Nabc"},
        {"duplicate address", 2, false, true, 1, 62096, "N000",
         "Fehler 95: Mehrere Texte in der Liste haben die gleiche Adresse: 5.3 ."},
        {"address check only in mode 1", 2, false, true, 0, 0, ""},
    };
    // Each case opens a fresh root, so lists from earlier cases never add to the count.
    for (const Case& c : cases) {
        auto root = OpenRoot();
        CTextgruppe* g = NewGroup(*root, "VAL", "V");
        for (int i = 0; i < c.lists; ++i) {
            char id[16];
            // "%03d" gives "000" to "255", so the numbered identifiers stay distinct and only the
            // count can fail.
            std::snprintf(id, sizeof id, "%03d", i);
            AddList(*g, id);
        }
        if (c.sameIds) {
            AddList(*g, "abc");
            AddList(*g, "ABC");
        }
        if (c.duplicateAddress) {
            // The duplicate pair goes into the first child, which is list "000", matching the
            // expected argument "N000".
            auto* first = static_cast<CTextliste*>(g->GetChild(0));
            AddText(*first, 5, 3, "a");
            AddText(*first, 5, 3, "b");
        }
        CErrorInfo err;
        // Only mode 1 checks addresses, so the last case passes although it holds the same
        // duplicate pair.
        bool ok = g->Validate(err, c.mode);
        // Validate returns true exactly when no message id was set.
        EXPECT_EQ(ok, c.id == 0) << c.what;
        EXPECT_EQ(err.Id(), c.id) << c.what;
        EXPECT_EQ(err.Text(), c.argument) << c.what;
        EXPECT_EQ(err.Detail(), c.detail) << c.what;
    }
}

TEST_F(TextsFixture, ValidationMessagesReadAsTheUserSeesThem)
{
    auto root = OpenRoot();
    CTextgruppe* g = NewGroup(*root, "MSG", "M");
    CTextliste* l = AddList(*g, "L01");
    AddText(*l, 5, 3, "a");
    AddText(*l, 7, 0, "b");
    AddText(*l, 5, 3, "c");
    l->ChildChanged(nullptr);
    CErrorInfo err;
    EXPECT_FALSE(l->Validate(err, 1));
    EXPECT_EQ(err.Format(), "Fehler 95: Mehrere Texte in der Liste haben die gleiche Adresse: 5.3 .");
    // The group wraps the list's failure in message 96, which names the list, and keeps the list's
    // own finding as the detail line.
    EXPECT_FALSE(g->Validate(err, 1));
    // The list's own finding is the second line.
    EXPECT_EQ(err.Format(), "Fehler 96: Die Liste NL01 ist fehlerhaft.\n"
                            "Fehler 95: Mehrere Texte in der Liste haben die gleiche Adresse: 5.3 .");
    // "l01" differs from "L01" only in letter case, yet it triggers message 99. Identifier
    // comparison therefore ignores case, and the message names the first list, NL01.
    AddList(*g, "l01");
    EXPECT_FALSE(g->Validate(err, 1));
    EXPECT_EQ(err.Format(), "Fehler 99: Mehrere Listen in der Gruppe haben die gleiche Kennung: NL01.");
    // This adds 255 lists, X10 to X99 repeating, for 257 in all. They contain duplicate
    // identifiers, yet message 97 (too many lists) is reported, so the count check runs before the
    // identifier check.
    for (int i = 0; i < 255; ++i) AddList(*g, "X" + std::to_string(10 + i % 90));
    EXPECT_FALSE(g->Validate(err, 1));
    EXPECT_EQ(err.Format(), Cp("Fehler 97: Die Gruppe TMSG enthält zu viele Listen."));
}

TEST_F(TextsFixture, TotalLengthLimitIsExactly65535)
{
    auto root = OpenRoot();  // project "Demo"
    CTextgruppe* g = NewGroup(*root, "LEN", "G");
    CTextliste* l = AddList(*g, "L01", 1, "");
    // 9 + 4 + 1 for the header and count, 9 + 3 + 3 + n for the list.
    CMeldetext* t = AddText(*l, 1, 0, std::string(65535 - 29, 'x'));
    l->ChildChanged(nullptr);
    // 29 bytes of overhead plus 65506 text bytes reach exactly 65535, the largest value a 16-bit
    // length can hold.
    ASSERT_EQ(g->ComputeTotalLength(), 65535u);
    CErrorInfo err;
    EXPECT_TRUE(g->Validate(err, 1));
    ASSERT_TRUE(g->Save());
    // The written file is exactly as long as ComputeTotalLength predicted.
    EXPECT_EQ(dir.Read("TLEN.920").size(), 65535u);
    auto again = OpenRoot();
    CTextgruppe* g2 = Group(*again, "TLEN");
    ASSERT_TRUE(g2 && g2->Load());
    // Reloading returns the full 65506-byte text, so nothing was cut on the way through the file.
    EXPECT_EQ(static_cast<CMeldetext*>(static_cast<CTextliste*>(g2->GetChild(0))->GetChild(0))->m_text.size(), 65535u - 29);

    // One more byte brings the total to 65536. The list must be told of the change before Validate
    // sees the new length.
    t->m_text += 'x';
    l->ChildChanged(t);
    EXPECT_FALSE(g->Validate(err, 1));
    EXPECT_EQ(err.Id(), 62098);
    EXPECT_EQ(err.Format(), Cp("Fehler 98: Die Liste TLEN ist zu groß."));
    // Save refuses the oversized group, and the file from the earlier save keeps its 65535 bytes.
    EXPECT_FALSE(g->Save());
    EXPECT_EQ(dir.Read("TLEN.920").size(), 65535u);
}

TEST_F(TextsFixture, OverlongDwRunIsRefusedBeforeAnythingIsWritten)
{
    // Only pasted foreign data can hold 256 texts with one DW (bits beyond 15).
    auto root = OpenRoot();
    CTextgruppe* g = NewGroup(*root, "RUN", "R");
    CTextliste* l = AddList(*g, "L01");
    // This fills bits 0 to 255 under DW 9, one more text than a single DW run may hold.
    for (int bit = 0; bit < 256; ++bit) AddText(*l, 9, bit);
    l->ChildChanged(nullptr);
    CErrorInfo err;
    // On its own, the list reports 98 with its own identifier. Through the group, the same finding
    // becomes the detail under 96.
    EXPECT_FALSE(l->Validate(err, 1));
    EXPECT_EQ(err.Id(), 62098);
    EXPECT_EQ(err.Text(), "NL01");
    EXPECT_FALSE(g->Validate(err, 1));
    EXPECT_EQ(err.Id(), 62096);
    EXPECT_EQ(err.Format(), "Fehler 96: Die Liste NL01 ist fehlerhaft.\nFehler 98: Die Liste NL01 ist zu gro\xDF.");
    // 255 of them fit.
    l->DeleteChild(l->GetChild(255));
    l->ChildChanged(nullptr);
    EXPECT_TRUE(g->Validate(err, 1));
    EXPECT_TRUE(g->Save());
}

TEST_F(TextsFixture, CommandAvailabilityOfGroupAndListViews)
{
    auto root = OpenRoot();
    CTextgruppe* g = NewGroup(*root, "CMD", "C");
    CTextliste* l = AddList(*g, "L01");
    struct Case {
        // s goes in as the second argument. The third is 0 when s is nonzero and -1 otherwise. The
        // table records, for each view, which command and s pairs are enabled; for example, Save
        // is enabled only in the group view, and Delete only with s = 2.
        int cmd, s;
        bool group, list;
    } cases[] = {
        {CMD_NEW, 0, true, true},        {CMD_OPEN, 1, true, true},       {CMD_OPEN, 2, false, false},
        {CMD_PROPERTIES, 1, true, true}, {CMD_CLOSE, 0, true, true},      {CMD_SAVE, 0, true, false},
        {CMD_DELETE, 0, false, false},   {CMD_DELETE, 2, true, true},     {CMD_COPY, 1, true, true},
        {CMD_CUT, 3, true, true},        {CMD_EPROM, 0, true, true},      {CMD_CLOSE_PROJECT, 0, true, true},
        {CMD_DEVICE_LOAD, 1, false, false}, {CMD_DEVICE_DELETE, 1, false, false}, {CMD_PAKDAT, 1, false, false},
        {CMD_ROMGEN, 1, false, false},   {CMD_PASTE, 0, false, false},    {CMD_SEP_6, 1, false, false},
        {CMD_TEVOWIN, 0, true, true},    {CMD_PRINT, 1, true, true},      {CMD_PRINT, 0, false, false},
        {CMD_WORK_LIST, 1, false, false},
    };
    // PASTE with s = 0 is expected disabled in both views here because nothing has been copied
    // yet.
    for (const Case& c : cases) {
        EXPECT_EQ(g->IsCommandEnabled(c.cmd, c.s, c.s ? 0 : -1), c.group) << c.cmd << "/" << c.s;
        EXPECT_EQ(l->IsCommandEnabled(c.cmd, c.s, c.s ? 0 : -1), c.list) << c.cmd << "/" << c.s;
    }
    // Paste follows the clipboard's format: each view accepts only its own.
    AddText(*l, 1, 0, "t");
    CErrorInfo err;
    // A list copies message texts, and only the list view accepts that clipboard format.
    ASSERT_TRUE(l->CopyToClipboard(clipboard, {0}, err));
    EXPECT_TRUE(l->IsCommandEnabled(CMD_PASTE, 0, -1));
    EXPECT_FALSE(g->IsCommandEnabled(CMD_PASTE, 0, -1));
    // Copying from the group replaces the clipboard content, so paste availability moves to the
    // group view.
    ASSERT_TRUE(g->CopyToClipboard(clipboard, {0}, err));
    EXPECT_TRUE(g->IsCommandEnabled(CMD_PASTE, 0, -1));
    EXPECT_FALSE(l->IsCommandEnabled(CMD_PASTE, 0, -1));
}

TEST_F(TextsFixture, TextListWithItsTextsTravelsBetweenGroups)
{
    auto root = OpenRoot();
    CTextgruppe* a = NewGroup(*root, "AAA", "A");
    CTextliste* src = AddList(*a, "L01", 7, "Pumpen");
    // The two trailing arguments set the protocol number (3) and mode (1). Rows later compares
    // them after the round trip.
    AddText(*src, 9, 1, Cp("Pumpe 1 gestört"), 3, 1);
    AddText(*src, 2, 0, "@005 Druck");
    AddText(*src, 2, 4, "");
    src->ChildChanged(nullptr);
    AddList(*a, "L02");

    CErrorInfo err;
    ASSERT_TRUE(a->CopyToClipboard(clipboard, {0}, err));
    std::vector<uint8_t> block;
    ASSERT_TRUE(clipboard.GetData("PX920_TEXTLISTE", block));
    // count 1; the list record (size 14, DB 7, "L01", "Pumpen", NUL, spare),
    // the nested size and count, then the first text record.
    std::vector<uint8_t> head = {1, 0, 14, 0, 7, 'L', '0', '1', 'P', 'u', 'm', 'p', 'e', 'n', 0, 0};
    // Two bytes of count, then three text records of 16 fixed bytes plus their text. "Pumpe 1
    // gestört" is 15 bytes in CP1252, so nested = 2 + 26 + 16 + 31 = 75.
    unsigned nested = 2 + (10 + 16) + (0 + 16) + (15 + 16);
    AppendU16(head, nested);
    // After a count of 3, the first text record is DW 2 bit 0 ("@005 Druck", size 26). The
    // clipboard therefore holds the texts in their sorted order, and the text stays in its editing
    // form.
    Append(head, {3, 0, 26, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0});
    AppendText(head, "@005 Druck");
    Append(head, {0, 0, 0});
    ASSERT_GE(block.size(), head.size());
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + head.size()), head);
    // Total: 2 (list count) + 14 (list record) + 2 (nested size) + 75 = 93 bytes.
    EXPECT_EQ(block.size(), 2 + 14 + 2 + nested);

    CTextgruppe* b = NewGroup(*root, "BBB", "B");
    AddList(*b, "M01");
    AddList(*b, "A01");
    b->ChildChanged(nullptr);
    // Cleared so that the following check proves the paste itself marks the group modified.
    b->m_modified = 0;
    // The target position 0 is overridden by sorting: the list lands between A01 and M01.
    CNode* pasted = b->PasteFromClipboard(clipboard, 0);
    ASSERT_NE(pasted, nullptr);
    EXPECT_TRUE(b->m_modified);
    ASSERT_EQ(b->GetChildCount(), 3);
    EXPECT_EQ(b->GetChild(1), pasted);  // sorted between A01 and M01
    auto* copy = static_cast<CTextliste*>(pasted);
    EXPECT_EQ(copy->m_identifier, "L01");
    EXPECT_EQ(copy->m_db, 7);
    // The pasted name comes back padded to 32 characters.
    EXPECT_EQ(copy->m_name, PadRight("Pumpen", 32));
    EXPECT_EQ(Rows(*copy), Rows(*src));
    // After sorting, DW 9 bit 1 comes third and is numbered 3.
    EXPECT_EQ(static_cast<CMeldetext*>(copy->GetChild(2))->m_lineNumber, 3);
    // The record length is recomputed from the pasted contents.
    EXPECT_EQ(copy->m_recordLength, copy->ComputeRecordLength());

    ASSERT_TRUE(b->Save());
    auto again = OpenRoot();
    CTextgruppe* b2 = Group(*again, "TBBB");
    ASSERT_TRUE(b2 && b2->Load());
    // The pasted list survives save and reload unchanged at index 1.
    EXPECT_EQ(Rows(*static_cast<CTextliste*>(b2->GetChild(1))), Rows(*src));
}

TEST_F(TextsFixture, MessageTextsPasteAfterTheSelectionAndAreSortedAgain)
{
    auto root = OpenRoot();
    CTextgruppe* g = NewGroup(*root, "PST", "P");
    CTextliste* l = AddList(*g, "L01");
    AddText(*l, 1, 0, "eins");
    AddText(*l, 3, 0, "drei");
    l->ChildChanged(nullptr);
    CErrorInfo err;
    ASSERT_TRUE(l->CopyToClipboard(clipboard, {0, 1}, err));
    CTextliste* other = AddList(*g, "L02");
    AddText(*other, 2, 0, "zwei");
    other->ChildChanged(nullptr);
    // Pasted texts are neither limited nor checked for duplicates.
    other->PasteFromClipboard(clipboard, 0);
    other->PasteFromClipboard(clipboard, -1);
    std::vector<std::string> order;
    for (CNode* c : other->m_children) order.push_back(c->GetColumnText(0) + " " + c->GetColumnText(5));
    EXPECT_EQ(order, (std::vector<std::string> {"1 eins", "2 eins", "3 zwei", "4 drei", "5 drei"}));
    // The duplicated addresses make L02 fail, and the group names it.
    EXPECT_FALSE(g->Validate(err, 1));
    EXPECT_EQ(err.Text(), "NL02");
}

TEST_F(TextsFixture, TwoHundredFiftyFiveListsAreTheLimit)
{
    auto root = OpenRoot();
    CTextgruppe* src = NewGroup(*root, "SRC", "S");
    AddList(*src, "N01");
    AddList(*src, "N02");
    CErrorInfo err;
    ASSERT_TRUE(src->CopyToClipboard(clipboard, {0, 1}, err));

    CTextgruppe* g = NewGroup(*root, "FUL", "F");
    for (int i = 0; i < 254; ++i) {
        // Four bytes hold three digits and the terminating NUL.
        char id[4];
        std::snprintf(id, sizeof id, "%03d", i);
        AddList(*g, id);
    }
    EXPECT_TRUE(g->IsCommandEnabled(CMD_NEW, 0, -1));
    EXPECT_TRUE(g->IsCommandEnabled(CMD_PASTE, 0, -1));
    // With 254 lists, only N01 fits. N02 is refused with a single message shown through ui.texts.
    g->PasteFromClipboard(clipboard, -1);
    EXPECT_EQ(g->GetChildCount(), 255);
    ASSERT_EQ(ui.texts.size(), 1u);
    EXPECT_EQ(ui.texts[0], Cp("Fehler 86: Maximal 255 Einträge in dieser Liste erlaubt."));
    EXPECT_TRUE(g->FindList("N01"));
    EXPECT_FALSE(g->FindList("N02"));
    // At 255 lists, both New and Paste are disabled.
    EXPECT_FALSE(g->IsCommandEnabled(CMD_NEW, 0, -1));
    EXPECT_FALSE(g->IsCommandEnabled(CMD_PASTE, 0, -1));
    EXPECT_TRUE(g->Validate(err, 1));
}

TEST_F(TextsFixture, ForeignClipboardRecordsAreCheckedBeforeUse)
{
    auto root = OpenRoot();
    CTextgruppe* g = NewGroup(*root, "FOR", "F");
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
        bool created;
    } cases[] = {
        {"empty identifier", {9, 0, 1, 0, 0, 0, 'N', 0, 0}, false},
        {"short identifier", {9, 0, 1, 'A', 'B', 0, 'N', 0, 0}, false},
        {"name without terminator", {9, 0, 1, 'A', 'B', 'C', 'N', 'N', 'N'}, false},
        {"too short", {6, 0, 1, 'A', 'B', 'C'}, false},
        {"good", {9, 0, 1, 'A', 'B', 'C', 'N', 0, 0}, true},
    };
    for (const Case& c : cases) {
        int before = g->GetChildCount();
        // Position -1 is passed for every record. The count check below confirms that a list is
        // added only when a child is returned.
        CNode* n = g->CreateChildFromRecord(-1, c.record);
        EXPECT_EQ(n != nullptr, c.created) << c.what;
        EXPECT_EQ(g->GetChildCount(), before + (c.created ? 1 : 0)) << c.what;
    }
    auto* l = static_cast<CTextliste*>(g->GetChild(0));
    // The accepted record's one-character name "N" is padded to 32 characters.
    EXPECT_EQ(l->m_name, PadRight("N", 32));
    // A message text record whose text runs to the end without a terminator.
    std::vector<uint8_t> t = {16, 0, 0, 0, 1, 0, 0, 0, 4, 0, 2, 0x3F, 0xFF, 'a', 'b', 'c'};
    // The last text byte is not NUL, so the record is refused.
    EXPECT_EQ(l->CreateChildFromRecord(-1, t), nullptr);
    // Putting a NUL in the last byte terminates the text after "ab", and the record is then
    // accepted.
    t[15] = 0;
    auto* m = static_cast<CMeldetext*>(l->CreateChildFromRecord(-1, t));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_text, "ab");
    EXPECT_EQ(m->m_protocolNumber, 31);  // five bits
    EXPECT_EQ(m->m_protocolMode, 7);     // three bits
}

TEST_F(TextsFixture, DeletingATextListAsksAboutPictureReferences)
{
    // Records each title and the number of usages it was shown, and answers every question with
    // answer.
    struct ScriptedProjectUi : IProjectUi {
        bool ConfirmDeleteWithUsages(const std::string& title, const std::vector<CKennungVerwendung>& usages) override
        {
            titles.push_back(title);
            count = usages.size();
            return answer;
        }
        std::vector<std::string> titles;
        size_t count = 0;
        bool answer = false;
    } projectUi;
    std::vector<std::string> searched;
    // Replaces the reference search with a stub. It logs every search as "group/list" and reports
    // a single picture usage, for L01 only.
    SetTextGroupReferenceFinder([&](CCategory&, const std::string& group, const std::string& list,
                                    std::vector<CKennungVerwendung>& out) {
        searched.push_back(group + "/" + list);
        if (list == "L01") out.push_back({"BPIC", "Bild", NT_FENSTER, 1, 1});
    });
    App().SetProjectUi(&projectUi);

    auto root = OpenRoot();
    CTextgruppe* g = NewGroup(*root, "DEL", "D");
    CTextliste* used = AddList(*g, "L01");
    CTextliste* unused = AddList(*g, "L02");
    g->m_modified = 0;
    // The declined question leaves the list in place, returns 0 and does not mark the group
    // modified.
    EXPECT_EQ(g->DeleteChild(used), 0);
    EXPECT_EQ(g->GetChildCount(), 2);
    EXPECT_EQ(projectUi.titles, (std::vector<std::string> {Cp("Löschen Textliste NL01")}));
    EXPECT_EQ(projectUi.count, 1u);
    EXPECT_FALSE(g->m_modified);
    projectUi.answer = true;
    EXPECT_EQ(g->DeleteChild(used), 1);
    // L02 has no usages, so it is deleted without a question. Only two titles are therefore
    // recorded.
    EXPECT_EQ(g->DeleteChild(unused), 1);
    EXPECT_EQ(projectUi.titles.size(), 2u);  // no question without references
    // Every delete attempt searches, including the declined one. The group is passed by its file
    // base name, TDEL.
    EXPECT_EQ(searched, (std::vector<std::string> {"TDEL/L01", "TDEL/L01", "TDEL/L02"}));
    EXPECT_EQ(g->GetChildCount(), 0);
    EXPECT_TRUE(g->m_modified);

    // Restores the real search and clears the UI, so that later tests do not see the stubs.
    RegisterPictureReferenceHooks();  // back to the real search
    App().SetProjectUi(nullptr);
}

TEST_F(TextsFixture, CyrillicNamesAndTextsShowAsCapitals)
{
    auto root = OpenRoot();
    CTextgruppe* g = NewGroup(*root, "CYR", "C");
    // The setting is read on every GetColumnText call, as the change back at the end of the test
    // shows.
    App().Settings().cyrillic = true;
    // Б typed as capital (0xC1) and small (0xE1) letter: both stored as 0x62.
    EXPECT_EQ(ToDeviceCharset("\xC1\xE1"), "bb");
    EXPECT_EQ(ToDeviceCharset("\xB8\xA9"), "??");  // ё and © have no device code
    CTextliste* l = AddList(*g, "L01", 1, ToDeviceCharset("\xC1\xE1"));
    AddText(*l, 1, 0, "ab");
    g->m_name = "ab";
    // With the setting on, the stored "bb" name shows as two equal single-byte codes, the capital
    // form.
    EXPECT_EQ(l->GetColumnText(0), "\xC1\xC1");
    EXPECT_EQ(l->GetChild(0)->GetColumnText(5), "\xC0\xC1");
    // The group name shows converted in the same way as list names and texts.
    EXPECT_EQ(g->GetColumnText(0), "\xC0\xC1");
    App().Settings().cyrillic = false;
    // With the setting off, the stored bytes show unchanged.
    EXPECT_EQ(l->GetColumnText(0), "bb");
}

TEST_F(TextsFixture, TextAddedInPlaceGetsItsLineNumber)
{
    auto root = OpenRoot();
    CTextgruppe* g = NewGroup(*root, "LIN");
    CTextliste* l = AddList(*g, "L01");
    AddText(*l, 1, 0, "a");
    AddText(*l, 3, 0, "c");
    l->ChildChanged(nullptr);
    // As "Neu" adds them: after the selected row (in place), at the end
    // (in place), and before the first (out of place).
    struct Step {
        int after;
        int dw;
        std::vector<int> dws;
    } steps[] = {{0, 2, {1, 2, 3}}, {2, 4, {1, 2, 3, 4}}, {3, 0, {0, 1, 2, 3, 4}}};
    for (const Step& s : steps) {
        // Only the DW is set, so the bit is whatever the constructor leaves.
        auto* t = new CMeldetext(l);
        t->m_dw = static_cast<uint16_t>(s.dw);
        // In the third step the DW 0 text is inserted after row 3. ChildChanged must then move it
        // to the front and renumber the rest.
        l->InsertChildAfter(t, s.after);
        l->ChildChanged(t);
        ASSERT_EQ(l->GetChildCount(), static_cast<int>(s.dws.size()));
        for (int i = 0; i < l->GetChildCount(); ++i) {
            auto* c = static_cast<CMeldetext*>(l->GetChild(i));
            EXPECT_EQ(c->m_dw, s.dws[i]);
            // After every step, each text's line number equals its position plus one, and column 0
            // shows the same number.
            EXPECT_EQ(c->m_lineNumber, i + 1) << "DW " << s.dw << ", row " << i;
            EXPECT_EQ(c->GetColumnText(0), std::to_string(i + 1));
        }
    }
}
