// V-fields: the data-word rule, the per-type numbering of the list and the clipboard record.
#include "PictureFixture.h"

namespace {
// Field type and number of each row, as "type/number".
std::vector<std::string> Rows(const CVFeldListe& l)
{
    // The strings come in list order, for example {"2/1", "4/1"} for one field of type 2 and one
    // of type 4, each numbered 1.
    std::vector<std::string> out;
    for (int i = 0; i < l.GetChildCount(); ++i)
        out.push_back(std::to_string(l.At(i)->m_fieldType) + "/" + std::to_string(l.At(i)->m_number));
    return out;
}
using Rowset = std::vector<std::string>;
}  // namespace

// Each case is checked twice: through VFeldDataWords directly and through a field whose first DW
// is 20. LastDw is then 20 + words − 1, so 21 for the two-word Integer BCD case.
TEST(VFeldRules, DataWordsAndLastDw)
{
    struct Case {
        const char* what;
        int type, dataType, digits;
        bool dual;
        int words;
    };
    // The scaled types take more words than the plain ones (8 for Betragszahl BCD 8 digits),
    // except for alphanumeric. Comment, clock and unknown data types take none.
    const Case cases[] = {
        {"Integer BCD 5 digits", VFT_EIN_AUSGABE, VDT_INTEGER, 5, false, 2},
        {"Integer BCD 3 digits", VFT_AUSGABE, VDT_INTEGER, 3, false, 1},
        {"Integer BCD 8 digits", VFT_EINGABE, VDT_INTEGER, 8, false, 3},
        {"Festpunkt BCD 7 digits", VFT_EINGABE, VDT_FESTPUNKT, 7, false, 2},
        {"Betragszahl BCD 12 digits", VFT_EINGABE, VDT_BETRAG, 12, false, 3},
        {"Betragszahl BCD 5 digits", VFT_EINGABE, VDT_BETRAG, 5, false, 2},
        {"Integer dual 4 digits", VFT_EINGABE, VDT_INTEGER, 4, true, 1},
        {"Betragszahl dual 5 digits", VFT_EINGABE, VDT_BETRAG, 5, true, 2},
        {"alphanumeric 11 characters", VFT_AUSGABE, VDT_ALPHA, 11, false, 6},
        {"alphanumeric, dual makes no difference", VFT_AUSGABE, VDT_ALPHA, 11, true, 6},
        {"scaled Betragszahl BCD 8 digits", VFT_EA_NORMIERT, VDT_BETRAG, 8, false, 8},
        {"scaled Integer dual 3 digits", VFT_A_NORMIERT, VDT_INTEGER, 3, true, 4},
        {"scaled Integer BCD 9 digits, at most 8", VFT_A_NORMIERT, VDT_INTEGER, 9, false, 8},
        {"scaled alphanumeric is not scaled", VFT_A_NORMIERT, VDT_ALPHA, 3, false, 2},
        {"comment field", VFT_KOMMENTAR, VDT_INTEGER, 5, false, 0},
        {"clock field", VFT_SEKUNDEN, VDT_INTEGER, 5, false, 0},
        {"unknown data type", VFT_EINGABE, 7, 5, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VFeldDataWords(c.type, c.dataType, c.digits, c.dual), c.words) << c.what;
        CVFeld f(nullptr);
        f.m_fieldType = static_cast<uint8_t>(c.type);
        f.m_dataType = static_cast<uint8_t>(c.dataType);
        f.m_digits = static_cast<uint8_t>(c.digits);
        f.m_dual = c.dual;
        f.m_firstDw = 20;
        // With zero words LastDw stays at the first DW, 20, and does not drop to 19.
        EXPECT_EQ(f.LastDw(), c.words ? 20 + c.words - 1 : 20) << c.what;
    }
}

TEST(VFeldRules, DigitsRanges)
{
    struct Case {
        int type, dataType;
        bool dual;
        int maxDigits, maxDecimals;
    };
    // Only Festpunkt has decimals, as many as its maximum digits. Alphanumeric under a scaled type
    // and a comment field allow no digits at all.
    const Case cases[] = {
        {VFT_EINGABE, VDT_ALPHA, false, 80, 0},       {VFT_EA_NORMIERT, VDT_ALPHA, false, 0, 0},
        {VFT_EINGABE, VDT_BETRAG, false, 12, 0},      {VFT_EA_NORMIERT, VDT_BETRAG, false, 8, 0},
        {VFT_AUSGABE, VDT_BETRAG, true, 9, 0},        {VFT_AUSGABE, VDT_INTEGER, false, 11, 0},
        {VFT_A_NORMIERT, VDT_INTEGER, false, 7, 0},   {VFT_A_NORMIERT, VDT_INTEGER, true, 9, 0},
        {VFT_EINGABE, VDT_FESTPUNKT, false, 11, 11},  {VFT_A_NORMIERT, VDT_FESTPUNKT, false, 7, 7},
        {VFT_EINGABE, VDT_FESTPUNKT, true, 9, 9},     {VFT_KOMMENTAR, VDT_INTEGER, false, 0, 0},
    };
    for (const Case& c : cases) {
        VFeldDigitsRange r = GetVFeldDigitsRange(c.type, c.dataType, c.dual);
        EXPECT_EQ(r.maxDigits, c.maxDigits) << c.type << "/" << c.dataType << "/" << c.dual;
        EXPECT_EQ(r.maxDecimals, c.maxDecimals) << c.type << "/" << c.dataType << "/" << c.dual;
        // The minimum is 1 whenever any digits are allowed, and 0 otherwise.
        EXPECT_EQ(r.minDigits, c.maxDigits ? 1 : 0);
    }
}

TEST_F(PictureFixture, VFeldAppendNumbersPerTypeAndKeepsTheSortOrder)
{
    auto root = OpenRoot();
    CVFeldListe& l = *NewPicture(*root, "NUM")->VFelder();
    // AddVFeld without a number goes through AddChild, and the list numbers per type. The two
    // Eingabe fields become 1 and 2 and the Ausgabe field becomes 1, grouped by type.
    AddVFeld(l, VFT_EINGABE);
    AddVFeld(l, VFT_AUSGABE);
    AddVFeld(l, VFT_EINGABE);
    EXPECT_EQ(Rows(l), (Rowset{"2/1", "2/2", "4/1"}));
    // A comment field (rank 1) goes to the end at first, the list's sort puts it in front.
    AddVFeld(l, VFT_KOMMENTAR);
    l.ChildChanged(nullptr);
    EXPECT_EQ(Rows(l), (Rowset{"5/1", "2/1", "2/2", "4/1"}));
    // The clock field (12) sorts after the comment field (5) but before Eingabe (2), so the order
    // follows the list's rank and not the type value.
    AddVFeld(l, VFT_SEKUNDEN);
    l.ChildChanged(nullptr);
    EXPECT_EQ(Rows(l), (Rowset{"5/1", "12/1", "2/1", "2/2", "4/1"}));
    // Row 2 selects Eingabe 1, so the new field would be number 2. Row 4 is an Ausgabe row and
    // gives the highest Eingabe + 1 = 3, as does no selection. A type with no fields starts at 1.
    EXPECT_EQ(l.NumberForNew(VFT_EINGABE, 2), 2);   // row Eingabefeld 1 selected
    EXPECT_EQ(l.NumberForNew(VFT_EINGABE, 4), 3);   // row of another type: highest + 1
    EXPECT_EQ(l.NumberForNew(VFT_EINGABE, -1), 3);
    EXPECT_EQ(l.NumberForNew(VFT_TAG, -1), 1);
}

TEST_F(PictureFixture, VFeldInsertBehindAFieldOfItsTypeMovesTheLaterOnesUp)
{
    auto root = OpenRoot();
    CVFeldListe& l = *NewPicture(*root, "NUM")->VFelder();
    for (int i = 0; i < 4; ++i) AddVFeld(l, VFT_EINGABE);
    AddVFeld(l, VFT_AUSGABE);
    auto* f = new CVFeld(&l);
    f->m_fieldType = VFT_EINGABE;
    f->m_firstDw = 77;
    // Inserted behind Eingabe 2, the field becomes Eingabe 3 after ChildChanged, and the former 3
    // and 4 move up to 4 and 5.
    l.InsertChildAfter(f, 1);  // behind Eingabefeld 2
    l.ChildChanged(f);
    EXPECT_EQ(Rows(l), (Rowset{"2/1", "2/2", "2/3", "2/4", "2/5", "4/1"}));
    EXPECT_EQ(l.At(2), f);
    // Behind a row of another type it is appended to its type.
    auto* g = new CVFeld(&l);
    g->m_fieldType = VFT_EINGABE;
    // Index 5 is the Ausgabe row, so g is placed after the last Eingabe, becoming Eingabe 6 at
    // index 5 and pushing Ausgabe 1 to index 6.
    l.InsertChildAfter(g, 5);
    l.ChildChanged(g);
    EXPECT_EQ(Rows(l), (Rowset{"2/1", "2/2", "2/3", "2/4", "2/5", "2/6", "4/1"}));
    EXPECT_EQ(l.At(5), g);
}

TEST_F(PictureFixture, VFeldTypeChangeAndDeleteRenumberWithoutGaps)
{
    auto root = OpenRoot();
    CVFeldListe& l = *NewPicture(*root, "NUM")->VFelder();
    AddVFeld(l, VFT_EINGABE);
    AddVFeld(l, VFT_EINGABE);
    for (int i = 0; i < 4; ++i) AddVFeld(l, VFT_AUSGABE);
    // Two Eingabe fields come first, so index 4 is Ausgabe 3.
    CVFeld* third = l.At(4);
    ASSERT_EQ(third->m_number, 3);
    third->m_fieldType = VFT_EINGABE;
    // ParametersChanged receives the old type. The field leaves the Ausgabe numbering, whose 4
    // becomes 3, and joins Eingabe as 3 at index 2.
    third->ParametersChanged(VFT_AUSGABE);
    EXPECT_EQ(Rows(l), (Rowset{"2/1", "2/2", "2/3", "4/1", "4/2", "4/3"}));
    EXPECT_EQ(l.At(2), third);
    // Deleting Eingabe 2 closes the gap: the changed field becomes Eingabe 2 at index 1.
    l.DeleteChild(l.At(1));
    EXPECT_EQ(Rows(l), (Rowset{"2/1", "2/2", "4/1", "4/2", "4/3"}));
    EXPECT_EQ(l.At(1), third);
}

TEST_F(PictureFixture, VFeldClipboardRecordAndPaste)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "CLP");
    CVFeldListe& l = *b->VFelder();
    CVFeld* c = AddVFeld(l, VFT_KOMMENTAR);
    c->m_comment = "Zulauf@005";
    c->m_posX = 0x0102;
    c->m_posY = 0x0304;
    c->m_background = 6;
    c->m_foreground = 7;
    c->m_sizeX = 16;
    c->m_sizeY = 2;
    c->m_italic = true;
    std::vector<uint8_t> rec;
    // The written record must equal the table with the comment text and four zero bytes appended.
    // GetRecordSize must report that same length, so the size calculation and the writer stay in
    // step.
    ASSERT_TRUE(c->WriteRecord(rec));
    Bytes expected = {46, 0, 1, 0, 5, 1, 2, 1, 4, 3, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 16, 2, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0};
    AppendText(expected, "Zulauf@005");
    Append(expected, {0, 0, 0, 0});
    EXPECT_EQ(rec, expected);
    EXPECT_EQ(c->GetRecordSize(), expected.size());

    CVFeld* in1 = AddVFeld(l, VFT_EINGABE);
    in1->m_digits = 4;
    AddVFeld(l, VFT_EINGABE);
    l.ChildChanged(nullptr);
    ASSERT_EQ(Rows(l), (Rowset{"5/1", "2/1", "2/2"}));
    CErrorInfo err;
    // Row 1 is Eingabe 1 with 4 digits. The digit count is checked on the pasted copy.
    ASSERT_TRUE(l.CopyToClipboard(App().Clipboard(), {1}, err));
    CRecordingOnline online;
    b->SetOnline(&online);
    // Pasted behind Eingabefeld 1: it becomes number 2, the former 2 moves up.
    CNode* pasted = l.PasteFromClipboard(App().Clipboard(), 1);
    b->SetOnline(nullptr);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(Rows(l), (Rowset{"5/1", "2/1", "2/2", "2/3"}));
    EXPECT_EQ(l.At(2), pasted);
    auto* pf = static_cast<CVFeld*>(pasted);
    EXPECT_TRUE(pf->m_skipDelete);
    EXPECT_EQ(pf->m_digits, 4);
    // The paste sends exactly one NEW announcement, for a V-field.
    EXPECT_EQ(online.sent, (std::vector<std::pair<int, int>>{{NT_VFELD, POM_NEW}}));
    // With the copy the list holds four fields, and its element size is recomputed to 14 + 9 + 51
    // = 74.
    EXPECT_EQ(l.m_elementSize, 14u + 9 + 3 * 17);
    EXPECT_TRUE(b->m_modified);
}

TEST_F(PictureFixture, VFeldRecordsFromOtherProgramsAreCheckedBeforeUse)
{
    CVFeld f(nullptr);
    std::vector<uint8_t> good;
    f.m_fieldType = VFT_EINGABE;
    ASSERT_TRUE(f.WriteRecord(good));
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    // Each case corrupts one byte of a valid record at the given offset. The offset-32 case also
    // cuts the record to 33 bytes, so no terminator follows the changed byte.
    const Case cases[] = {
        {"field type 0", 4, 0}, {"field type 13", 4, 13}, {"data type 5", 5, 5}, {"Größe X 0", 20, 0},
        {"Größe Y 17", 21, 17}, {"no comment terminator", 32, 'x'},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        bad[c.offset] = c.value;
        if (c.offset == 32) bad.resize(33);
        CVFeld g(nullptr);
        EXPECT_FALSE(g.ReadRecord(bad)) << c.what;
    }
    CVFeld g(nullptr);
    // The unaltered record reads, but its first 20 bytes alone are refused.
    EXPECT_TRUE(g.ReadRecord(good));
    EXPECT_FALSE(g.ReadRecord(std::span<const uint8_t>(good.data(), 20)));
}

TEST_F(PictureFixture, DeletingAnElementErasesItOnTheModuleFirst)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "DEL");
    AddVFeld(*b->VFelder(), VFT_EINGABE);
    auto* g = new CGSymbol(b->GSymbole());
    b->GSymbole()->AddChild(g);
    for (int i = 0; i < 2; ++i) g->Singles()->AddChild(new CEinzelSymbol(g->Singles()));
    CRecordingOnline online;
    b->SetOnline(&online);
    b->VFelder()->DeleteChild(b->VFelder()->GetChild(0));
    // Deleting the G-symbol announces an erase for each of its two singles and none for itself,
    // after the V-field's erase, and the list ends empty.
    b->GSymbole()->DeleteChild(g);
    b->SetOnline(nullptr);
    EXPECT_EQ(online.sent, (std::vector<std::pair<int, int>>{
                               {NT_VFELD, POM_ERASE}, {NT_EINZELSYMBOL, POM_ERASE}, {NT_EINZELSYMBOL, POM_ERASE}}));
    EXPECT_EQ(b->GSymbole()->GetChildCount(), 0);
}
