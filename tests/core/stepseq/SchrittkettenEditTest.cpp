// Checks, limits, sorting and the clipboard of step-sequence groups and lists.
#include "StepSeqFixture.h"
#include "util/ErrorInfo.h"
#include "util/FileException.h"

namespace {
// Builds "line=address " for each text in child order, e.g. "1=E003.00 2=E003.01 ", so one string
// checks both the sort order and the line numbers the list gave out.
std::string Addresses(const CSchrittkettenListe& l)
{
    std::string out;
    for (CNode* c : l.m_children) {
        auto* t = static_cast<CSchrittkettenText*>(c);
        out += std::to_string(t->m_lineNumber) + "=" + t->AddressText() + " ";
    }
    return out;
}
}  // namespace

TEST_F(StepSeqFixture, ListValidateFindsTakenAddresses)
{
    // The type sets the address form: T and F show only the address ("T005"), while E and M add
    // the bit as two digits ("E001.01", "M009.00").
    struct Case {
        int type;
        std::vector<std::pair<int, int>> texts;  // address, bit
        std::string finding;                     // empty: valid
    } cases[] = {
        {SKT_T, {{5, 0}, {7, 0}, {5, 0}}, "Fehler 95: Mehrere Texte in der Liste haben die gleiche Adresse: T005 ."},
        {SKT_E, {{1, 1}, {1, 2}}, ""},
        {SKT_E, {{1, 1}, {1, 1}}, "Fehler 95: Mehrere Texte in der Liste haben die gleiche Adresse: E001.01 ."},
        {SKT_F, {{3, 0}, {4, 0}}, ""},
        // The first text in list order with a twin is named, not the smallest address.
        {SKT_M, {{9, 0}, {2, 4}, {9, 0}, {2, 4}}, "Fehler 95: Mehrere Texte in der Liste haben die gleiche Adresse: M009.00 ."},
    };
    auto root = OpenRoot();
    CSchrittkettenGruppe* g = NewStepGroup(*root, "001");
    for (const Case& c : cases) {
        CSchrittkettenListe* l = AddStepList(*g, "L01", c.type);
        for (auto [a, b] : c.texts) AddStepText(*l, a, b);
        CErrorInfo err;
        // Validate returns true exactly when the case expects no finding; the expected text is
        // streamed only so that it shows up in a failure.
        EXPECT_EQ(l->Validate(err, 1), c.finding.empty()) << c.finding;
        if (!c.finding.empty()) {
            EXPECT_EQ(err.Format(), c.finding);
        }
        // Every case builds its list under the same identifier "L01", so the previous one is
        // removed first and the group holds one case's list at a time.
        g->DeleteChild(l);
    }
}

// Each case breaks several rules at once, so the expected id shows which check wins: list count
// (62097), then size (62098), then duplicate identifiers (62099), then per-list checks (62096).
// The per-list checks run only in mode 1.
TEST_F(StepSeqFixture, GroupValidateReportsInItsOrder)
{
    auto root = OpenRoot();
    struct Case {
        const char* what;
        int lists;         // lists "000".. of type T with one text each
        bool duplicateId;  // one more list "001"
        bool twinText;     // the first list gets a second text at its address
        // 1300 texts of 50 characters take at least 1300 × 53 = 68900 bytes, which is above
        // 0xFFFF.
        bool huge;         // the first list gets texts enough for 65536 bytes in all
        int mode;
        int id;            // 0: valid
        std::string text;
    } cases[] = {
        {"too many lists first", 256, true, true, true, 1, 62097, "G001"},
        {"exactly 255 lists", 255, false, false, false, 1, 0, ""},
        {"size before identifiers", 3, true, true, true, 1, 62098, "G001"},
        {"identifiers before lists", 3, true, true, false, 1, 62099, "001"},
        {"list check with the flag", 3, false, true, false, 1, 62096, "T000"},
        {"no list check without it", 3, false, true, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        CSchrittkettenGruppe* g = NewStepGroup(*root, "001");
        for (int i = 0; i < c.lists; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "%03d", i);
            AddStepText(*AddStepList(*g, id, SKT_T), 1, 0);
        }
        // With three or more lists, "000".."002" already holds "001", so this E list repeats an
        // identifier even though its type is different.
        if (c.duplicateId) AddStepList(*g, "001", SKT_E);
        auto* first = static_cast<CSchrittkettenListe*>(g->GetChild(0));
        // The twin sits at address 1 of list "000", so the per-list finding names that list's
        // label "T000".
        if (c.twinText) AddStepText(*first, 1, 0);
        if (c.huge)
            for (int i = 0; i < 1300; ++i) AddStepText(*first, 2 + i % 200, 0, std::string(50, 'x'));
        CErrorInfo err;
        EXPECT_EQ(g->Validate(err, c.mode), c.id == 0) << c.what;
        EXPECT_EQ(err.Id(), c.id) << c.what;
        EXPECT_EQ(err.Text(), c.text) << c.what;
        // Removing the group lets the next case create "001" again in the same project.
        StepGroups(*root)->DeleteChild(g);
    }
}

// The test fills the group to exactly 0xFFFF = 65535 bytes, the most a 16-bit length can hold,
// then goes one byte over.
TEST_F(StepSeqFixture, SizeLimitIsTheSixteenBitLengthField)
{
    auto root = OpenRoot();
    CSchrittkettenGruppe* g = NewStepGroup(*root, "001", "G");
    CSchrittkettenListe* l = AddStepList(*g, "T01", SKT_T, "L");
    // Grow the group text by text up to the last length that still fits.
    int address = 0;
    while (g->ComputeTotalLength() + 3 + 50 <= 0xFFFF) AddStepText(*l, address++ % 256, 0, std::string(50, 'x'));
    // The loop stops when one more 53-byte text would pass 65535, so rest is between 3 and 52. A
    // text of rest - 3 characters then lands exactly on the limit.
    size_t rest = 0xFFFF - g->ComputeTotalLength();
    ASSERT_GE(rest, 3u);
    AddStepText(*l, 0, 0, std::string(rest - 3, 'y'));
    ASSERT_EQ(g->ComputeTotalLength(), 0xFFFFu);
    CErrorInfo err;
    // Mode 0 skips the per-list checks, so the repeated addresses from address++ % 256 do not fail
    // here. Only the size is tested.
    EXPECT_TRUE(g->Validate(err, 0));
    EXPECT_EQ(g->Serialize().size(), 0xFFFFu);
    // One more character makes the total 65536, which does not fit. Validate then reports 62098
    // and Serialize throws instead of writing the length.
    static_cast<CSchrittkettenText*>(l->m_children.back())->m_text += "z";
    EXPECT_FALSE(g->Validate(err, 0));
    EXPECT_EQ(err.Id(), 62098);
    EXPECT_THROW(g->Serialize(), CFileException);
}

TEST_F(StepSeqFixture, FullGroupOffersNoNewListAndRefusesAPastedOne)
{
    auto root = OpenRoot();
    CSchrittkettenGruppe* src = NewStepGroup(*root, "SRC");
    AddStepText(*AddStepList(*src, "XYZ", SKT_M, "Merker"), 4, 2, "Ventil");
    CErrorInfo err;
    ASSERT_TRUE(src->CopyToClipboard(clipboard, {0}, err));

    CSchrittkettenGruppe* g = NewStepGroup(*root, "001");
    // 254 lists leave room for exactly one more before the 255 limit, which the first paste then
    // fills.
    for (int i = 0; i < 254; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "%03d", i);
        AddStepList(*g, id, SKT_F);
    }
    EXPECT_TRUE(g->IsCommandEnabled(CMD_NEW, 0, -1));
    EXPECT_TRUE(g->IsCommandEnabled(CMD_PASTE, 0, -1));
    ASSERT_NE(g->PasteFromClipboard(clipboard, -1), nullptr);
    ASSERT_EQ(g->GetChildCount(), 255);
    // The paste that reaches 255 shows no message.
    EXPECT_TRUE(ui.texts.empty());
    EXPECT_FALSE(g->IsCommandEnabled(CMD_NEW, 0, -1));
    EXPECT_FALSE(g->IsCommandEnabled(CMD_PASTE, 0, -1));
    EXPECT_FALSE(g->CheckRoomForList());
    EXPECT_EQ(g->PasteFromClipboard(clipboard, -1), nullptr);
    EXPECT_EQ(g->GetChildCount(), 255);
    // The refused paste leaves two UI texts, and the second is error 86.
    ASSERT_EQ(ui.texts.size(), 2u);
    EXPECT_EQ(ui.texts[1], "Fehler 86: Maximal 255 Eintr\xE4ge in dieser Liste erlaubt.");
}

TEST_F(StepSeqFixture, ClipboardCarriesListsWithTheirTexts)
{
    auto root = OpenRoot();
    CSchrittkettenGruppe* src = NewStepGroup(*root, "SRC");
    CSchrittkettenListe* l = AddStepList(*src, "END", SKT_E, "Endschalter");
    AddStepText(*l, 3, 1, "Zu", 0, 0);
    AddStepText(*l, 3, 0, "Auf@012", 31, 0);
    // Sorting puts bit 0 ("Auf@012") before bit 1 ("Zu"), so child 0 and clipboard index 1 refer
    // to the sorted order.
    l->Sort();
    // The list record size is the name length plus 12 (11 + 12 = 23). A text's record size is its
    // length plus 16 (7 + 16 = 23).
    EXPECT_EQ(l->GetRecordSize(), std::string("Endschalter").size() + 12);
    EXPECT_EQ(l->GetChild(0)->GetRecordSize(), std::string("Auf@012").size() + 16);
    CErrorInfo err;
    ASSERT_TRUE(src->CopyToClipboard(clipboard, {0}, err));
    EXPECT_TRUE(clipboard.HasFormat("PX920_SCTLISTE"));

    CSchrittkettenGruppe* dst = NewStepGroup(*root, "DST");
    auto* pasted = static_cast<CSchrittkettenListe*>(dst->PasteFromClipboard(clipboard, -1));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->m_identifier, "END");
    EXPECT_EQ(pasted->m_type, SKT_E);
    // The pasted name is padded with spaces to 32 characters: 11 + 21.
    EXPECT_EQ(pasted->m_name, "Endschalter" + std::string(21, ' '));
    ASSERT_EQ(pasted->GetChildCount(), 2);
    auto* t = static_cast<CSchrittkettenText*>(pasted->GetChild(0));
    EXPECT_EQ(t->AddressText(), "E003.00");
    EXPECT_EQ(t->m_protocolNumber, 31);
    EXPECT_EQ(t->m_text, "Auf@012");
    // Pasted texts are sorted and counted: name, one run, "Auf@012" stored as 6 bytes, "Zu".
    EXPECT_EQ(Addresses(*pasted), "1=E003.00 2=E003.01 ");
    // 9 + 32 + 2 + 9 + 5 = 57; both texts share address 3, so there is a single run.
    EXPECT_EQ(pasted->m_recordLength, 9 + 32 + 2 + (3 + 6) + (3 + 2));

    // Texts pasted into a list without bits drop the bit.
    ASSERT_TRUE(l->CopyToClipboard(clipboard, {1}, err));
    EXPECT_TRUE(clipboard.HasFormat("PX920_SCTTEXT"));
    CSchrittkettenListe* timers = AddStepList(*dst, "TIM", SKT_T);
    auto* tt = static_cast<CSchrittkettenText*>(timers->PasteFromClipboard(clipboard, -1));
    ASSERT_NE(tt, nullptr);
    EXPECT_EQ(tt->AddressText(), "T003");
    EXPECT_EQ(tt->m_bit, 0);
}

TEST_F(StepSeqFixture, ChangedTextMovesToItsSortedPlaceAndRecordLengthFollows)
{
    auto root = OpenRoot();
    CSchrittkettenGruppe* g = NewStepGroup(*root, "001");
    CSchrittkettenListe* l = AddStepList(*g, "A01", SKT_A, "Aus");
    AddStepText(*l, 1, 0, "a");
    AddStepText(*l, 2, 0, "b");
    auto* moved = AddStepText(*l, 3, 0, "c");
    // A null child only recomputes the record length: 9 + 3 ("Aus") + three runs × 2 + three texts
    // × (3 + 1) = 30.
    l->ChildChanged(nullptr);
    EXPECT_EQ(l->m_recordLength, 9 + 3 + 3 * 2 + 3 * 4);
    moved->m_address = 1;
    moved->m_bit = 5;
    // The flag is cleared first so the later check proves that ChildChanged set it.
    g->m_modified = 0;
    l->ChildChanged(moved);
    EXPECT_EQ(Addresses(*l), "1=A001.00 2=A001.05 3=A002.00 ");
    // Addresses 1, 1, 2 now form two runs, so the length drops by 2 to 28.
    EXPECT_EQ(l->m_recordLength, 9 + 3 + 2 * 2 + 3 * 4);
    EXPECT_TRUE(g->m_modified);
}
