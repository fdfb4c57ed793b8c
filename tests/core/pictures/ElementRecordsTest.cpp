// Bars, symbols, G-symbols, windows and work functions: record lengths,
// the layouts that depend on their fields, limits of the sub-lists and the
// clipboard records.
#include "PictureFixture.h"

#include "listfile/ByteStream.h"

namespace {
// Serialises one bar as it is written into the picture file and returns those bytes.
Bytes Record(const CBalken& b)
{
    CByteWriter w;
    b.WriteFileRecord(w);
    return w.Data();
}
}  // namespace

TEST(BalkenRecord, ZonesLengthAndDataWords)
{
    // The bar has no parent list, so its record is built without a picture.
    CBalken b(nullptr);
    b.m_posX = 10;
    b.m_posY = 200;
    b.m_width = 12;
    b.m_length = 100;
    b.m_background = 1;
    b.m_positive.count = 3;
    b.m_positive.colours = {2, 3, 4};
    b.m_positive.percents = {30, 60, 100};
    // A static bar with three positive zones gives a 20-byte record and uses no data words.
    EXPECT_EQ(Record(b), (Bytes{137, 20, 0, 1, 0, 0x00, 10, 0, 200, 0, 0x01, 12, 100, 0, 4, 3, 2, 30, 3, 60}));
    EXPECT_EQ(b.ComputeRecordLength(), 20u);
    EXPECT_EQ(b.DataWords(), 0);

    // "vertikal" writes the negative zones too; "nach oben" keeps them in memory only.
    b.m_direction = BR_VERTIKAL;
    b.m_negative.count = 2;
    b.m_negative.colours = {5, 6};
    b.m_negative.percents = {40, 100};
    // With the vertical direction, the two negative zones add 4 bytes, and the written record
    // matches the computed length of 24.
    EXPECT_EQ(b.ComputeRecordLength(), 24u);
    EXPECT_EQ(Record(b).size(), 24u);
    // Switching away from vertical only changes what is written: the negative zone count stays in
    // memory.
    b.m_direction = BR_OBEN;
    EXPECT_EQ(Record(b).size(), 20u);
    EXPECT_EQ(b.m_negative.count, 2);

    // A single zone: base colour and count only.
    b.m_positive.count = 1;
    b.m_positive.colours[0] = 7;
    EXPECT_EQ(Record(b), (Bytes{137, 16, 0, 1, 0, 0x00, 10, 0, 200, 0, 0x01, 12, 100, 0, 7, 1}));

    // Dynamic: DB, first DW and the 100 % value; its value in the next DW when 0.
    b.m_dynamic = true;
    b.m_db = 9;
    b.m_firstDw = 30;
    // Going dynamic grows the one-zone record from 16 to 21 bytes, and the bar then reads two data
    // words starting at m_firstDw.
    EXPECT_EQ(b.ComputeRecordLength(), 21u);
    EXPECT_EQ(b.DataWords(), 2);
    // With m_fullValue 0, the 100 % value is read from the DW after the first, so the last DW is
    // 30 + 1 = 31. With a fixed value of 1000 it stays 30.
    EXPECT_EQ(b.LastDw(), 31);
    b.m_fullValue = 1000;
    EXPECT_EQ(b.LastDw(), 30);
    EXPECT_EQ(Record(b), (Bytes{137, 21, 0, 1, 0, 0x80, 10, 0, 200, 0, 0x01, 12, 9, 30, 0, 100, 0, 0xE8, 0x03, 7, 1}));
}

TEST(BalkenRecord, PercentsMustRise)
{
    struct Case {
        int count;
        std::array<uint8_t, 8> percents;
        bool ok;
    };
    // The last zone's percent is never compared, and every earlier one must be above 0 and above
    // the one before. So {50, 50} with two zones passes, {50, 50, 100} with three fails, {0, 100}
    // fails, and a lone zone of 0 passes.
    const Case cases[] = {
        {3, {10, 40, 100}, true},  {2, {50, 50}, true},  // the last zone's stored percent does not count
        {3, {50, 50, 100}, false}, {3, {60, 40, 100}, false}, {2, {0, 100}, false}, {1, {0}, true},
        {8, {1, 2, 3, 4, 5, 6, 99, 0}, true},
    };
    for (const Case& c : cases) {
        CFarbzonen z;
        z.count = static_cast<uint8_t>(c.count);
        z.percents = c.percents;
        EXPECT_EQ(z.PercentsAscending(), c.ok) << c.count << " " << int(c.percents[0]) << " " << int(c.percents[1]);
    }
}

TEST_F(PictureFixture, SubRecordLengthsOfWorkFunctionsAndLinks)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "SUB");
    auto* s = new CSymbol(b->Symbole());
    b->Symbole()->AddChild(s);
    auto* g = new CGSymbol(b->GSymbole());
    b->GSymbole()->AddChild(g);
    // Each round adds one work function to the symbol and one to the G-symbol; the second
    // constructor argument is true only for the symbol.
    for (int i = 0; i < 3; ++i) {
        for (CListNode* owner : {static_cast<CListNode*>(s), static_cast<CListNode*>(g)}) {
            auto* f = new CBearbeitungsfunktion(owner, owner == s);
            f->m_textGroup = "ZUL";
            owner->AddChild(f);
        }
    }
    // The sub-record lengths are read only after ChildChanged has recomputed them.
    s->ChildChanged(nullptr);
    g->ChildChanged(nullptr);
    // A symbol's sub-record is 7 bytes plus 9 per work function, and a G-symbol's is 7 plus 8.
    // With three each, that gives 34 and 31, and the symbol list's m_subSize holds the symbol's
    // 34.
    EXPECT_EQ(s->m_subRecordLength, 7 + 3 * 9);
    EXPECT_EQ(g->m_subRecordLength, 7 + 3 * 8);
    EXPECT_EQ(b->Symbole()->m_subSize, 34u);

    auto* w = new CFenster(b->Fenster());
    b->Fenster()->AddChild(w);
    auto link = [w](const char* group, const char* list) {
        auto* l = new CTextgruppenLink(w);
        l->m_textGroup = group;
        l->m_textList = list;
        w->AddChild(l);
    };
    link("ZUL", "");
    link("BEL", "");
    w->ChildChanged(nullptr);
    // While no link names a list, each link takes 3 bytes: 6 + 2 × 3 = 12.
    EXPECT_EQ(w->m_subRecordLength, 6 + 2 * 3);
    w->Link(1)->m_textList = "BB1";
    w->ChildChanged(nullptr);
    // Once one link names a list, every link takes 6 bytes and the others are padded with zeros: 6
    // + 2 × 6 = 18.
    EXPECT_EQ(w->m_subRecordLength, 6 + 2 * 6);
    CByteWriter out;
    w->WriteLinkRecord(out);
    EXPECT_EQ(out.Data(), (Bytes{23, 18, 0, 1, 0, 2, 'Z', 'U', 'L', 0, 0, 0, 'B', 'E', 'L', 'B', 'B', '1'}));
    // A text-group identifier that is not 3 characters long cannot be written: the save fails and keeps the file.
    ASSERT_TRUE(b->Save());
    // The first save writes the file that the refused save is compared against.
    Bytes saved = dir.Read("BSUB.920");
    w->Link(0)->m_textGroup = "ZU";
    // m_modified is set by hand so that the save is attempted. It must still be set after the
    // refusal.
    b->m_modified = 1;
    EXPECT_FALSE(b->Save());
    EXPECT_TRUE(b->m_modified);
    EXPECT_EQ(dir.Read("BSUB.920"), saved);
}

TEST_F(PictureFixture, SubListLimitsAreRefusedWithTheirMessages)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "LIM");
    auto* s = new CSymbol(b->Symbole());
    b->Symbole()->AddChild(s);
    // Ten work functions fill the symbol, so the eleventh AddChild is refused with error 86 and
    // nothing is added.
    for (int i = 0; i < 10; ++i) s->AddChild(new CBearbeitungsfunktion(s, true));
    s->AddChild(new CBearbeitungsfunktion(s, true));
    EXPECT_EQ(s->GetChildCount(), 10);
    ASSERT_EQ(ui.texts.size(), 1u);
    EXPECT_EQ(ui.texts[0], "Fehler 86: Maximal 10 Eintr\xE4ge in dieser Liste erlaubt.");

    auto* dyn = new CSymbol(b->Symbole());
    // A symbol with m_shift set is refused any work function, even the first one, with error 82.
    dyn->m_shift = true;
    b->Symbole()->AddChild(dyn);
    dyn->InsertChildAfter(new CBearbeitungsfunktion(dyn, true), -1);
    EXPECT_EQ(dyn->GetChildCount(), 0);
    ASSERT_EQ(ui.texts.size(), 2u);
    EXPECT_EQ(ui.texts[1], "Fehler 82: Dynamische Symbole haben keine Bearbeitungsfunktionen.");

    auto* g = new CGSymbol(b->GSymbole());
    b->GSymbole()->AddChild(g);
    // 33 singles are offered and 32 are kept; the refusal is the last message shown.
    for (int i = 0; i < 33; ++i) g->Singles()->AddChild(new CEinzelSymbol(g->Singles()));
    EXPECT_EQ(g->Singles()->GetChildCount(), 32);
    EXPECT_EQ(ui.texts.back(), "Fehler 86: Maximal 32 Eintr\xE4ge in dieser Liste erlaubt.");

    auto* w = new CFenster(b->Fenster());
    b->Fenster()->AddChild(w);
    // Eleven links are offered to a window and ten are kept.
    for (int i = 0; i < 11; ++i) w->AddChild(new CTextgruppenLink(w));
    EXPECT_EQ(w->GetChildCount(), 10);
}

TEST_F(PictureFixture, RenumberingRetitlesSymbolsGSymbolsAndWindows)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "TIT");
    for (int i = 0; i < 3; ++i) {
        b->Symbole()->AddChild(new CSymbol(b->Symbole()));
        b->GSymbole()->AddChild(new CGSymbol(b->GSymbole()));
        b->Fenster()->AddChild(new CFenster(b->Fenster()));
    }
    // Deleting the first entry of each list renumbers the rest, and the titles follow the new
    // numbers: the former third symbol becomes S2.
    b->Symbole()->DeleteChild(b->Symbole()->GetChild(0));
    b->GSymbole()->DeleteChild(b->GSymbole()->GetChild(0));
    b->Fenster()->DeleteChild(b->Fenster()->GetChild(0));
    CSymbol* s = b->Symbole()->At(1);
    EXPECT_EQ(s->m_number, 2);
    EXPECT_EQ(s->m_name, "Indirekte Symbolansteuerung f\xFCr Symbol S2");
    CGSymbol* g = b->GSymbole()->At(1);
    EXPECT_EQ(g->m_name, "Indirekte Symbolansteuerung f\xFCr Gro\xDF-Symbol GS2");
    // The G-symbol's single-symbol list is retitled together with the G-symbol.
    EXPECT_EQ(g->Singles()->m_name, "Einzel-Symbolliste f\xFCr Gro\xDF-Symbol GS2");
    EXPECT_EQ(b->Fenster()->At(1)->m_name, "Textgruppen-Verkn\xFCpfungen f\xFCr Fenster F2");
}

TEST_F(PictureFixture, GSymbolWritesSinglesRelativeToTheFirst)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "GSY");
    auto* g = new CGSymbol(b->GSymbole());
    b->GSymbole()->AddChild(g);
    // An empty G-symbol has a 6-byte record and position 0.
    EXPECT_EQ(g->ComputeRecordLength(), 6u);
    EXPECT_EQ(g->PosX(), 0);
    struct Single {
        int character, number, x, y;
    };
    // The second single shows pattern 130 and the others show characters. A pattern single takes 8
    // bytes and a character single 7, so the record is 6 + 7 + 8 + 7 = 28.
    for (Single s : {Single{'A', 0, 10, 20}, Single{0x83, 130, 18, 20}, Single{'B', 0, 4, 12}}) {
        auto* e = new CEinzelSymbol(g->Singles());
        e->m_character = static_cast<uint8_t>(s.character);
        e->m_symbolNumber = static_cast<uint8_t>(s.number);
        e->m_posX = static_cast<uint16_t>(s.x);
        e->m_posY = static_cast<uint16_t>(s.y);
        g->Singles()->AddChild(e);
    }
    // ChildChanged on the singles recomputes the owning G-symbol's record length.
    g->Singles()->ChildChanged(nullptr);
    EXPECT_EQ(g->m_recordLength, 6 + 7 + 8 + 7);
    CByteWriter w;
    g->WriteFileRecord(w);
    // Only the first single is written at its absolute position; the others are offsets from it.
    // The second is at 18 - 10 = 8 and 20 - 20 = 0, and the third at 4 - 10 = -6 and 12 - 20 = -8.
    EXPECT_EQ(w.Data(), (Bytes{130, 28, 0, 0x10, 1, 0, 'A', 10, 0, 20, 0, 0x00, 0x11, 0x83, 130, 8, 0, 0, 0, 0x00, 0x11,
                               'B', 0xFA, 0xFF, 0xF8, 0xFF, 0x00, 0x11}));
    // Deleting the first makes the former second the reference; absolute positions stay.
    g->Singles()->DeleteChild(g->Singles()->GetChild(0));
    CByteWriter w2;
    g->WriteFileRecord(w2);
    // The former second single at (18, 20) is now the reference, so the third is written as 4 - 18
    // = -14 and 12 - 20 = -8. The record loses one 7-byte character single and drops to 21.
    EXPECT_EQ(w2.Data(), (Bytes{130, 21, 0, 0x10, 1, 0, 0x83, 130, 18, 0, 20, 0, 0x00, 0x11, 'B', 0xF2, 0xFF, 0xF8, 0xFF,
                                0x00, 0x11}));
    // The G-symbol list's m_elementSize follows the new record length, and the remaining singles
    // are renumbered from 1.
    EXPECT_EQ(b->GSymbole()->m_elementSize, 21u);
    EXPECT_EQ(g->Singles()->At(0)->m_index, 1);
}

TEST_F(PictureFixture, ClipboardRecordsOfEveryElementComeBackEqual)
{
    auto root = OpenRoot();
    CBild* src = NewPicture(*root, "SRC");
    CBild* dst = NewPicture(*root, "DST");
    // The bar, symbol, G-symbol and window get non-default values, so equal images below show that
    // those values survive copy and paste.
    auto* bar = new CBalken(src->Balken());
    bar->m_direction = BR_HORIZONTAL;
    bar->m_dynamic = true;
    bar->m_fullValue = -5;
    bar->m_positive.count = 2;
    bar->m_positive.colours = {3, 4};
    bar->m_positive.percents = {40, 100};
    bar->m_negative.count = 1;
    bar->m_negative.colours = {6};
    src->Balken()->AddChild(bar);
    std::vector<uint8_t> rec;
    ASSERT_TRUE(bar->WriteRecord(rec));
    // The bar's clipboard record is 116 bytes with fixed offsets; each zone colour takes 4 bytes.
    EXPECT_EQ(rec.size(), 116u);
    EXPECT_EQ(rec[4], BR_HORIZONTAL);
    EXPECT_EQ(rec[28], 2);   // positive zone count
    EXPECT_EQ(rec[32], 3);   // first positive colour, 4 bytes
    EXPECT_EQ(rec[64], 40);  // first positive percent
    EXPECT_EQ(rec[72], 1);   // negative zone count

    auto* sym = new CSymbol(src->Symbole());
    sym->m_symbolNumber = 77;
    src->Symbole()->AddChild(sym);
    auto* wf = new CBearbeitungsfunktion(sym, true);
    wf->m_textGroup = "ZUL";
    wf->m_textList = "PMP";
    wf->m_symbolNumber = 77;
    wf->m_priority = 3;
    sym->AddChild(wf);
    auto* g = new CGSymbol(src->GSymbole());
    src->GSymbole()->AddChild(g);
    for (int i = 0; i < 2; ++i) {
        auto* e = new CEinzelSymbol(g->Singles());
        e->m_character = static_cast<uint8_t>('A' + i);
        e->m_posX = static_cast<uint16_t>(5 + 8 * i);
        g->Singles()->AddChild(e);
    }
    g->Singles()->ChildChanged(nullptr);
    auto* win = new CFenster(src->Fenster());
    win->m_width = 120;
    win->m_displayType = 1;
    src->Fenster()->AddChild(win);
    auto* l = new CTextgruppenLink(win);
    l->m_textGroup = "ZUL";
    win->AddChild(l);

    CErrorInfo err;
    // List 0 is skipped. For every other list, entry 0 is copied and pasted at the end of the same
    // list in the other picture.
    for (int i = 1; i < CBild::kListCount; ++i) {
        ASSERT_TRUE(src->List(i)->CopyToClipboard(App().Clipboard(), {0}, err)) << i;
        ASSERT_NE(dst->List(i)->PasteFromClipboard(App().Clipboard(), -1), nullptr) << i;
    }
    // Sizes are recomputed before serialising, and the picture header is left out of the
    // comparison.
    auto image = [](CBild& b) {
        for (int i = 0; i < CBild::kListCount; ++i) b.List(i)->RecomputeSizes();
        Bytes bytes = b.Serialize();
        return Bytes(bytes.begin() + kPictureHeaderLength, bytes.end());
    };
    EXPECT_EQ(image(*dst), image(*src));
    // Pasted bars, symbols and singles arrive with m_skipDelete set; the pasted G-symbol does not.
    EXPECT_TRUE(dst->Balken()->At(0)->m_skipDelete);
    EXPECT_TRUE(dst->Symbole()->At(0)->m_skipDelete);
    EXPECT_FALSE(dst->GSymbole()->At(0)->m_skipDelete);
    EXPECT_TRUE(dst->GSymbole()->At(0)->Singles()->At(0)->m_skipDelete);
    EXPECT_EQ(dst->Fenster()->At(0)->Link(0)->m_textGroup, "ZUL");

    // A symbol's work function pasted into a G-symbol loses its symbol-table number, and back again it is 0.
    ASSERT_TRUE(sym->CopyToClipboard(App().Clipboard(), {0}, err));
    CGSymbol* dg = dst->GSymbole()->At(0);
    ASSERT_NE(dg->PasteFromClipboard(App().Clipboard(), -1), nullptr);
    EXPECT_FALSE(dg->Bearbeitungsfunktion(0)->m_symbolContext);
    // Outside a symbol, a work function entry is 8 bytes, one fewer than the 9 it takes in a
    // symbol.
    EXPECT_EQ(dg->Bearbeitungsfunktion(0)->EntryLength(), 8u);
    ASSERT_TRUE(dg->CopyToClipboard(App().Clipboard(), {0}, err));
    CSymbol* ds = dst->Symbole()->At(0);
    ASSERT_NE(ds->PasteFromClipboard(App().Clipboard(), -1), nullptr);
    EXPECT_EQ(ds->Bearbeitungsfunktion(1)->m_symbolNumber, 0);
    // The existing work function keeps 77, and the one pasted back comes after it with 0.
    EXPECT_EQ(ds->Bearbeitungsfunktion(0)->m_symbolNumber, 77);
}

TEST_F(PictureFixture, WindowYIsStoredBelowItsText)
{
    // A window with no parent list is written directly.
    CFenster w(nullptr);
    w.m_width = 20 * 6;
    w.m_height = 5 * 8;
    w.m_sizeY = 2;
    w.m_posY = 100;
    w.m_displayType = 2;
    CByteWriter out;
    w.WriteFileRecord(out);
    EXPECT_EQ(out.Data(), (Bytes{133, 17, 0, 1, 0, 120, 0, 40, 0, 1, 0, 200, 0, 0x00, 0x12, 2, 0}));
}

TEST_F(PictureFixture, SupportPointsFollowTheUserSymbolTable)
{
    CSymbol s(nullptr);
    s.m_symbolNumber = 245;
    s.m_shift = true;
    s.m_background = 3;
    s.m_sizeY = 2;
    // The kind follows from the pattern number, m_shift and the background. Number 245 with
    // background 3 is curve support using 22 data words, background 4 gives scaling support with
    // 4, and number 239 is a plain symbol.
    EXPECT_EQ(s.Kind(nullptr), SymbolKind::curveSupport);
    EXPECT_EQ(s.DataWords(SymbolKind::curveSupport), 22);
    s.m_background = 4;
    EXPECT_EQ(s.Kind(nullptr), SymbolKind::scalingSupport);
    EXPECT_EQ(s.DataWords(SymbolKind::scalingSupport), 4);
    s.m_symbolNumber = 239;
    EXPECT_EQ(s.Kind(nullptr), SymbolKind::plain);
    // A plain symbol with m_exchange set uses 3 data words.
    s.m_exchange = true;
    EXPECT_EQ(s.DataWords(SymbolKind::plain), 3);
}

TEST_F(PictureFixture, WindowLinksLookUpTheirNamesWhenFirstShown)
{
    auto root = OpenRoot();
    // Group and list names are stored padded to 32 characters; the looked-up names come back
    // without the padding.
    CTextgruppe* g = NewGroup(*root, "ZUL", PadRight("Zulauf", 32));
    AddList(*g, "PMP", 10, PadRight("Pumpwerk", 32));
    ASSERT_TRUE(g->Save());
    Bytes window = {133, 17, 0, 1, 0, 60, 0, 16, 0, 7, 0, 30, 0, 0x01, 0x11, 2, 0};
    // There are three links: ZUL with list PMP, ZUL with the missing list L99, and the missing
    // group XYZ with no list.
    Bytes links = {23, 24, 0, 1, 0, 3, 'Z', 'U', 'L', 'P', 'M', 'P', 'Z', 'U', 'L', 'L', '9', '9', 'X', 'Y', 'Z', 0, 0, 0};
    dir.Write("BWIN.920", PictureFile("WIN", {window, links}));
    auto root2 = OpenRoot();
    CBild* b = Picture(*root2, "BWIN");
    ASSERT_TRUE(b->Load());
    CFenster* w = b->Fenster()->At(0);
    // Loading the picture reads the links but does not look up their names; the window's own Load
    // does that.
    EXPECT_FALSE(w->m_loaded);
    EXPECT_EQ(w->Link(0)->m_groupName, "");
    ui.texts.clear();
    ASSERT_TRUE(w->Load());
    EXPECT_TRUE(w->m_loaded);
    EXPECT_EQ(w->Link(0)->m_groupName, "Zulauf");
    EXPECT_EQ(w->Link(0)->m_listName, "Pumpwerk");
    EXPECT_EQ(w->Link(1)->m_listName, "");
    EXPECT_EQ(w->Link(2)->m_groupName, "");
    // A link without a list shows "Alle Listen" in column 3.
    EXPECT_EQ(w->Link(2)->GetColumnText(3), "Alle Listen");
    // The missing list and the missing group each produce one message, in link order.
    EXPECT_EQ(ui.texts, (std::vector<std::string>{"Fehler 89: Angegebene Textliste  L99, in Textgruppen ZUL. nicht gefunden.",
                                                  "Fehler 88: Angegebene Textgruppe TXYZ nicht gefunden."}));
    // The names are looked up once.
    ASSERT_TRUE(w->Load());
    // A second Load finds the window already loaded and reports nothing new.
    EXPECT_EQ(ui.texts.size(), 2u);
}
