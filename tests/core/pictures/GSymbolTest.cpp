// G-symbols and their single symbols: lengths and list rows, print lines,
// and what paste and the 32 limit do to the list and to the module.
#include "PictureFixture.h"

namespace {
// Builds a single symbol whose parent is g's single-symbol list, narrows character, number and
// position into the fields' widths, and appends it with AddChild. It returns the pointer so a test
// can set further fields or keep a handle.
CEinzelSymbol* AddSingle(CGSymbol& g, int character, int number, int x, int y)
{
    auto* e = new CEinzelSymbol(g.Singles());
    e->m_character = static_cast<uint8_t>(character);
    e->m_symbolNumber = static_cast<uint8_t>(number);
    e->m_posX = static_cast<uint16_t>(x);
    e->m_posY = static_cast<uint16_t>(y);
    g.Singles()->AddChild(e);
    return e;
}
}  // namespace

// Record length and the list row depend on the shift and exchange flags, on a work function, and
// on the singles. The static base is 6 and either flag makes it 9. Each character single adds 7
// and each 0x83 pattern adds 8, so the third case is 9 + 7 + 8 = 24.
TEST(GSymbol, LengthsAndRowFollowFlagsAndSingles)
{
    struct Case {
        bool shift, exchange, work;
        std::vector<int> characters;  // 0x83: a pattern entry
        size_t length;
        std::vector<std::string> row;  // "Typ", "X", "Y", "DB-Nr", "DWMin", "DWMax"
    } cases[] = {
        {false, false, false, {}, 6, {"statisch", "0", "0", "", "", ""}},
        {true, false, false, {}, 9, {"dynamisch", "0", "0", "5", "40", "41"}},
        {true, true, false, {'A', 0x83}, 9 + 7 + 8, {"dynamisch", "10", "20", "5", "40", "42"}},
        {false, true, false, {0x83}, 9 + 8, {"dynamisch", "10", "20", "5", "40", "40"}},
        {false, false, true, {'A', 'B'}, 6 + 7 + 7, {"Indirekt", "10", "20", "", "", ""}},
    };
    // Every case starts from a fresh G-symbol with no parent. All cases share DB 5 and first DW
    // 40, so only the flags, the work function and the singles differ between rows.
    for (const Case& c : cases) {
        CGSymbol g(nullptr);
        g.m_shift = c.shift;
        g.m_exchange = c.exchange;
        g.m_db = 5;
        g.m_firstDw = 40;
        // With one work function child, the expected type is "Indirekt" and the three data cells
        // print empty, although DB and first DW are set.
        if (c.work) g.m_children.push_back(new CBearbeitungsfunktion(&g, false));
        int x = 10;
        // Singles go at x 10, 18, 26… and y 20. The expected X and Y columns, 10 and 20, are those
        // of the first single, and they read 0 and 0 when there is none.
        for (int ch : c.characters) {
            AddSingle(g, ch, 130, x, 20);
            x += 8;
        }
        // The fields were set directly, so the length is recomputed by an explicit call before it
        // is read.
        g.UpdateRecordLength();
        EXPECT_EQ(g.m_recordLength, c.length) << c.length;
        std::vector<std::string> row;
        // Columns 1 and 3 to 7 give the six headings named in the Case comment; column 2 is not
        // checked.
        for (int col : {1, 3, 4, 5, 6, 7}) row.push_back(g.GetColumnText(col));
        EXPECT_EQ(row, c.row) << c.length;
    }
}

TEST(GSymbol, PrintLinesOfGSymbolAndSingleSymbols)
{
    CGSymbol g(nullptr);
    g.SetNumber(2);
    g.m_exchange = true;
    g.m_db = 6;
    g.m_firstDw = 40;
    // The G-symbol's Position X 100 and Y 50 in its print lines are taken from this first single.
    CEinzelSymbol* a = AddSingle(g, 'A', 0, 100, 50);
    // The stored foreground 2 prints as "Farbe 3" in the single's third line.
    a->m_foreground = 2;
    a->m_sizeY = 3;
    CEinzelSymbol* p = AddSingle(g, 0x83, 130, 108, 50);
    ASSERT_EQ(g.GetPrintLineCount(), 3);
    EXPECT_EQ(g.GetPrintLine(0), " Nummer         2                 Frb.Tausch Ja      DB-Nummer   6     ");
    EXPECT_EQ(g.GetPrintLine(1), " Position X     100               Verschieb. Nein    Erstes DW   40    ");
    EXPECT_EQ(g.GetPrintLine(2), " Position Y     50                Ind. Anst. Nein    Letztes DW  40    ");
    g.m_exchange = false;  // static: the data cells stay empty
    // The text from character 52 onward is the data-cell pair (label and value), 19 characters
    // wide. With exchange off it is all blanks.
    EXPECT_EQ(g.GetPrintLine(2).substr(52), std::string(19, ' '));

    // The "Nummer" printed for a single is its 1-based place in the list, 1 here and 2 for the
    // pattern.
    ASSERT_EQ(a->GetPrintLineCount(), 4);
    EXPECT_EQ(a->GetPrintLine(0), " Nummer         1                 Position X  100    Symbol     A      ");
    EXPECT_EQ(a->GetPrintLine(1), " Typ            ASCII             Position Y  50                       ");
    EXPECT_EQ(a->GetPrintLine(2), " Vordergrund    Farbe 3           Gr\xF6\xDF" "e X     1                        ");
    EXPECT_EQ(a->GetPrintLine(3), " Hintergrund    Farbe 1           Gr\xF6\xDF" "e Y     3                        ");
    // A pattern prints its symbol number, 130, where a character single prints "Symbol A".
    EXPECT_EQ(p->GetPrintLine(0), " Nummer         2                 Position X  108    Nummer      130   ");
    EXPECT_EQ(p->GetPrintLine(1).substr(0, 33), " Typ            Symbol           ");
}

TEST_F(PictureFixture, PrintingGSymbolsPrintsTheirSingleSymbols)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "PRT");
    // Only the second G-symbol gets a single, so only its single-symbol list may follow the
    // G-symbol list.
    for (int i = 0; i < 2; ++i) {
        auto* g = new CGSymbol(b->GSymbole());
        b->GSymbole()->AddChild(g);
        if (i == 1) AddSingle(*g, 'X', 0, 1, 1);
    }
    std::vector<CListNode*> lists;
    b->GSymbole()->CollectPrintLists(lists);
    // The first G-symbol has no single symbols: nothing of it but its row.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], b->GSymbole());
    EXPECT_EQ(lists[1], b->GSymbole()->At(1)->Singles());
}

TEST_F(PictureFixture, PastedGSymbolAnnouncesOnlyItsSingleSymbolsInOrder)
{
    auto root = OpenRoot();
    CBild* src = NewPicture(*root, "SRC");
    CBild* dst = NewPicture(*root, "DST");
    auto* g = new CGSymbol(src->GSymbole());
    src->GSymbole()->AddChild(g);
    g->m_db = 4;  // static: it may have work functions
    // The attribute flag is set on the first single so the paste can be checked to carry it over.
    AddSingle(*g, 'A', 0, 10, 20)->m_attribute = true;
    AddSingle(*g, 0x83, 200, 18, 20);
    AddSingle(*g, 'C', 0, 10, 30);
    auto* wf = new CBearbeitungsfunktion(g, false);
    wf->m_textGroup = "ZUL";
    g->AddChild(wf);
    // The count is 1 although three singles exist: only the work function counts as a child of the
    // G-symbol.
    ASSERT_EQ(g->GetChildCount(), 1);
    g->Singles()->ChildChanged(nullptr);

    CErrorInfo err;
    ASSERT_TRUE(src->GSymbole()->CopyToClipboard(App().Clipboard(), {0}, err));
    // The recorder is attached only around the paste, so only the paste's announcements are
    // captured.
    CRecordingOnline online;
    dst->SetOnline(&online);
    ASSERT_NE(dst->GSymbole()->PasteFromClipboard(App().Clipboard(), -1), nullptr);
    dst->SetOnline(nullptr);
    // Exactly three NEW announcements, all for single symbols in list order. Neither the G-symbol
    // nor its work function is announced.
    EXPECT_EQ(online.sent, (std::vector<std::pair<int, int>>{
                               {NT_EINZELSYMBOL, POM_NEW}, {NT_EINZELSYMBOL, POM_NEW}, {NT_EINZELSYMBOL, POM_NEW}}));
    CGSymbol* pasted = dst->GSymbole()->At(0);
    ASSERT_NE(pasted, nullptr);
    // The pasted G-symbol keeps m_skipDelete false, while each of its pasted singles has it set.
    EXPECT_FALSE(pasted->m_skipDelete);
    ASSERT_EQ(pasted->Singles()->GetChildCount(), 3);
    std::string order;
    for (int i = 0; i < 3; ++i) {
        const CEinzelSymbol* s = pasted->Singles()->At(i);
        EXPECT_TRUE(s->m_skipDelete);
        EXPECT_EQ(s->m_index, i + 1);
        order += s->IsPattern() ? '*' : static_cast<char>(s->m_character);
    }
    EXPECT_EQ(order, "A*C");
    EXPECT_TRUE(pasted->Singles()->At(0)->m_attribute);
    EXPECT_EQ(pasted->Singles()->At(1)->m_symbolNumber, 200);
    EXPECT_EQ(pasted->m_db, 4);
    // A static base of 6, two characters at 7 each and one pattern at 8 give 28.
    EXPECT_EQ(pasted->m_recordLength, 6 + 7 + 8 + 7);
    // The work functions follow as the nested block.
    ASSERT_EQ(pasted->GetChildCount(), 1);
    EXPECT_EQ(pasted->Bearbeitungsfunktion(0)->m_textGroup, "ZUL");
    // The list's sub-record size matches what the pasted G-symbol computes for its nested block.
    EXPECT_EQ(dst->GSymbole()->m_subSize, pasted->ComputeSubRecordLength());
}

TEST_F(PictureFixture, ThirtyThirdSingleSymbolIsRefusedWith86)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "FUL");
    auto* g = new CGSymbol(b->GSymbole());
    b->GSymbole()->AddChild(g);
    CEinzelSymbolListe* singles = g->Singles();
    // 32 singles cycle through 'A'..'Z' with posX running from 1 to 32, so the entry at index 5
    // has posX 6.
    for (int i = 0; i < 32; ++i) AddSingle(*g, 'A' + (i % 26), 0, 1 + i, 1);
    // At 32 entries "Neu" is disabled, and just asking for it shows no message.
    EXPECT_FALSE(singles->IsCommandEnabled(CMD_NEW, 0, -1));
    EXPECT_TRUE(ui.texts.empty());

    // Paste of one more: refused, nothing sent, nothing changed.
    CErrorInfo err;
    ASSERT_TRUE(singles->CopyToClipboard(App().Clipboard(), {0}, err));
    CRecordingOnline online;
    b->SetOnline(&online);
    // The paste returns nullptr, sends nothing and leaves the 32 entries as they were. Only the
    // error 86 text is shown.
    EXPECT_EQ(singles->PasteFromClipboard(App().Clipboard(), 5), nullptr);
    b->SetOnline(nullptr);
    EXPECT_TRUE(online.sent.empty());
    EXPECT_EQ(singles->GetChildCount(), 32);
    EXPECT_EQ(singles->At(5)->m_posX, 6);
    ASSERT_FALSE(ui.texts.empty());
    EXPECT_EQ(ui.texts.back(), "Fehler 86: Maximal 32 Eintr\xE4ge in dieser Liste erlaubt.");

    // One less and "Neu" is offered again.
    singles->DeleteChild(singles->GetChild(0));
    EXPECT_TRUE(singles->IsCommandEnabled(CMD_NEW, 0, -1));
    EXPECT_EQ(singles->At(0)->m_index, 1);
    EXPECT_EQ(g->m_recordLength, 6 + 31 * 7);
}

TEST_F(PictureFixture, ChangedSingleSymbolUpdatesTheLengthsUpToThePicture)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "CHG");
    auto* g = new CGSymbol(b->GSymbole());
    b->GSymbole()->AddChild(g);
    CEinzelSymbol* s = AddSingle(*g, 'A', 0, 10, 20);
    g->Singles()->ChildChanged(nullptr);
    // The picture's total length before the change is kept so the test can check the later +1.
    size_t total = b->ComputeTotalLength();
    EXPECT_EQ(b->GSymbole()->m_elementSize, 6u + 7u);
    // The modified flag is cleared so the test can show that the change sets it again.
    b->m_modified = 0;
    // A character becomes a pattern: one byte more in the G-symbol's record.
    s->m_character = 0x83;
    s->m_symbolNumber = 130;
    // ParametersChanged passes the change upward. The G-symbol record goes from 13 to 14, the
    // list's element size follows, and the picture grows by one byte.
    s->ParametersChanged();
    EXPECT_EQ(g->m_recordLength, 6 + 8);
    EXPECT_EQ(b->GSymbole()->m_elementSize, 6u + 8u);
    EXPECT_EQ(b->ComputeTotalLength(), total + 1);
    EXPECT_TRUE(b->m_modified);
}
