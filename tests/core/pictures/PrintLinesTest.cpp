// The printout lines of the elements: fixed-width cells, labels cut to their width.
#include <algorithm>

#include "PictureFixture.h"
#include "pictures/Symbol.h"
#include "print/PrintJob.h"

TEST(PicturePrintLines, VFeldDataFieldAndCommentField)
{
    CVFeld f(nullptr);
    f.m_number = 3;
    f.m_fieldType = VFT_EIN_AUSGABE;
    f.m_dataType = VDT_FESTPUNKT;
    f.m_digits = 6;
    f.m_decimals = 2;
    f.m_db = 7;
    f.m_firstDw = 10;
    f.m_posX = 40;
    f.m_foreground = 6;
    f.m_keySwitch = true;
    EXPECT_EQ(f.GetPrintLineCount(), 5);
    EXPECT_EQ(f.GetPrintLine(0), " Nummer         3                 Position X  40     Kursiv     Nein    Schl\xFCssels Ja     ");
    EXPECT_EQ(f.GetPrintLine(2), " Vordergrund    Farbe 7           Gr\xF6\xDF" "e X     1      Erstes DW   10     Stellenzahl 6     ");
    EXPECT_EQ(f.GetPrintLine(3).substr(71), " Nachkommast 2     ");
    EXPECT_EQ(f.GetPrintLine(4), " DataTyp        Festpunkt         Daten\xFC" "berg BCD     Mu\xDF-Feld   Nein                      ");
    f.m_fieldType = VFT_KOMMENTAR;
    f.m_comment = "Zulauf";
    EXPECT_EQ(f.GetPrintLine(4), " Kommentar      Zulauf" + std::string(74, ' '));
    // A field without data words prints empty cells where the data cells are.
    EXPECT_EQ(f.GetPrintLine(1).substr(52), std::string(38, ' '));
}

TEST(PicturePrintLines, BarZonesOfBothSides)
{
    CBalken b(nullptr);
    b.m_direction = BR_HORIZONTAL;
    b.m_positive.count = 2;
    b.m_positive.colours = {2, 4};
    b.m_positive.percents = {70, 100};
    b.m_negative.count = 1;
    b.m_negative.colours = {5};
    EXPECT_EQ(b.GetPrintLineCount(), 10);
    std::string line2 = b.GetPrintLine(2);
    EXPECT_EQ(line2.substr(52), " 70 %   Farbe 3     100%   Farbe 6    ");
    EXPECT_EQ(b.GetPrintLine(3).substr(52), " 100%   Farbe 5    " + std::string(19, ' '));
    EXPECT_EQ(b.GetPrintLine(0).substr(52), " PositivRichtung    NegativRichtung   ");
    b.m_direction = BR_OBEN;
    EXPECT_EQ(b.GetPrintLine(2).substr(71), std::string(19, ' '));
}

namespace {
// A column-table cell as printed: a blank, the text cut or padded to w, a blank.
std::string Cell(const std::string& text, size_t w) { return " " + PadRight(text.substr(0, std::min(text.size(), w)), w) + " "; }
bool HasRun(const std::vector<PrintPage>& pages, const std::string& text)
{
    for (const PrintPage& p : pages)
        for (const auto& run : p.texts)
            if (run.text == text) return true;
    return false;
}
}  // namespace

// Work functions and links print no lines of their own: a printed symbol or
// window brings its sub-list as a column table, and the symbol's own lines
// say whether it is driven indirectly.
TEST_F(PictureFixture, WorkFunctionsAndLinksPrintAsTheirElementsSubLists)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "PRN");
    auto* s = new CSymbol(b->Symbole());
    s->m_symbolNumber = 12;
    b->Symbole()->AddChild(s);
    EXPECT_EQ(s->GetPrintLine(3).substr(52, 19), " Ind. Anst. Nein   ");
    for (const char* list : {"S01", "S02"}) {
        auto* f = new CBearbeitungsfunktion(s, true);
        f->m_textGroup = "MEL";
        f->m_textList = list;
        f->m_symbolNumber = 40;
        f->m_priority = 7;
        f->m_foreground = 2;
        s->AddChild(f);
    }
    s->ChildChanged(nullptr);
    EXPECT_EQ(s->GetPrintLine(3).substr(52, 19), " Ind. Anst. Ja     ");
    EXPECT_EQ(s->Bearbeitungsfunktion(0)->GetPrintLineCount(), 0);

    auto* w = new CFenster(b->Fenster());
    b->Fenster()->AddChild(w);
    for (const char* list : {"", "S01"}) {
        auto* l = new CTextgruppenLink(w);
        l->m_textGroup = "MEL";
        l->m_textList = list;
        w->AddChild(l);
    }
    w->ChildChanged(nullptr);

    auto symbols = CollectPrintJob(b->Symbole(), {0});
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(symbols[1].list, s);
    auto windows = CollectPrintJob(b->Fenster(), {0});
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1].list, w);

    std::vector<PrintJobList> lists = symbols;
    lists.insert(lists.end(), windows.begin(), windows.end());
    CPrintJob job(lists, PrintRect {1000, 1000, 13000, 30000}, PrintMetrics {200, 100}, "Demo", "heute");
    auto pages = job.LayOutPages();
    EXPECT_TRUE(HasRun(pages, Cell("Bearbeitungsfunktion Nr.", 25) + Cell("2", 4) + Cell("1", 7) + Cell("3", 7) +
                                  Cell("40", 6) + Cell("8", 7) + Cell("MEL", 9) + Cell("S02", 8)));
    std::string allLists;
    for (const PrintPage& p : pages)
        for (const auto& run : p.texts)
            if (run.text.rfind(" 1 ", 0) == 0 && run.text.find("MEL") != std::string::npos) allLists = run.text;
    EXPECT_NE(allLists.find("Alle Listen"), std::string::npos) << allLists;
}

// A sub-list printed from its element's row is titled with the sub-list's
// title, not with the element's kind shown in the row's first column.
TEST_F(PictureFixture, SubListsPrintUnderTheirOwnTitles)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "TIT");
    auto* s = new CSymbol(b->Symbole());
    b->Symbole()->AddChild(s);
    auto* f = new CBearbeitungsfunktion(s, true);
    f->m_textGroup = "MEL";
    f->m_textList = "S01";
    s->AddChild(f);
    auto* w = new CFenster(b->Fenster());
    b->Fenster()->AddChild(w);
    auto* l = new CTextgruppenLink(w);
    l->m_textGroup = "MEL";
    w->AddChild(l);
    auto* g = new CGSymbol(b->GSymbole());
    b->GSymbole()->AddChild(g);
    auto* single = new CEinzelSymbol(g->Singles());
    g->Singles()->AddChild(single);

    struct Case {
        CListNode* elements;
        const char* title;  // display bytes
    } cases[] = {
        {b->Symbole(), " Indirekte Symbolansteuerung f\xFCr Symbol S1"},
        {b->Fenster(), " Textgruppen-Verkn\xFCpfungen f\xFCr Fenster F1"},
        {b->GSymbole(), " Einzel-Symbolliste f\xFCr Gro\xDF-Symbol GS1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CPrintJob job(CollectPrintJob(c.elements, {0}), PrintRect {1000, 1000, 13000, 30000}, PrintMetrics {200, 100},
                      "Demo", "heute");
        auto pages = job.LayOutPages();
        EXPECT_TRUE(HasRun(pages, c.title));
        for (const char* kind : {" Symbol", " Fenster", " G-Symbole"}) EXPECT_FALSE(HasRun(pages, kind)) << kind;
    }
}

// Each element list of a picture prints its elements as blocks of their own
// print lines (colours, sizes, flags, zones, the whole comment), one block
// per element, separated by rules inside one frame; G-symbols bring the
// blocks of their single symbols.
TEST_F(PictureFixture, ElementListsPrintTheElementsLineBlocks)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "PLB");
    for (int i = 0; i < 2; ++i) {
        auto* v = new CVFeld(b->VFelder());
        v->m_fieldType = VFT_KOMMENTAR;
        v->m_comment = i ? "Zweiter Kommentar, ganz gedruckt" : "Zulauf Vorkl\xE4rbecken Nord";
        v->m_foreground = 3;
        b->VFelder()->AddChild(v);
        auto* s = new CSymbol(b->Symbole());
        s->m_symbolNumber = static_cast<uint8_t>(245 + i);
        s->m_shift = true;
        s->m_background = 3;
        s->m_db = 12;
        s->m_firstDw = 20;
        b->Symbole()->AddChild(s);
    }
    auto* bar = new CBalken(b->Balken());
    bar->m_direction = BR_VERTIKAL;
    bar->m_positive.count = 2;
    bar->m_positive.colours = {2, 4};
    bar->m_positive.percents = {40, 100};
    bar->m_negative.count = 1;
    bar->m_negative.colours = {5};
    b->Balken()->AddChild(bar);
    auto* w = new CFenster(b->Fenster());
    w->m_width = 120;
    w->m_height = 40;
    b->Fenster()->AddChild(w);
    auto* g = new CGSymbol(b->GSymbole());
    b->GSymbole()->AddChild(g);
    auto* single = new CEinzelSymbol(g->Singles());
    single->m_symbolNumber = 17;
    g->Singles()->AddChild(single);

    struct Case {
        const char* what;
        CListNode* list;
        std::vector<CListNode*> printed;  // the lists whose every entry line must appear
    };
    const Case cases[] = {
        {"V-fields", b->VFelder(), {b->VFelder()}},
        {"symbols", b->Symbole(), {b->Symbole()}},
        {"bars", b->Balken(), {b->Balken()}},
        {"windows", b->Fenster(), {b->Fenster()}},
        {"G-symbols with their single symbols", b->GSymbole(), {b->GSymbole(), g->Singles()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> all(static_cast<size_t>(c.list->GetChildCount()));
        for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
        CPrintJob job(CollectPrintJob(c.list, all), PrintRect {1000, 1000, 16000, 30000}, PrintMetrics {200, 100},
                      "Demo", "heute");
        auto pages = job.LayOutPages();
        ASSERT_EQ(pages.size(), 1u);
        size_t blocks = 0;
        for (CListNode* list : c.printed)
            for (CNode* entry : list->m_children) {
                ++blocks;
                ASSERT_GT(entry->GetPrintLineCount(), 0);
                for (int k = 0; k < entry->GetPrintLineCount(); ++k)
                    EXPECT_TRUE(HasRun(pages, entry->GetPrintLine(k))) << "line " << k << ": " << entry->GetPrintLine(k);
            }
        // One frame per list; a rule between the blocks of a list, one under the page header.
        EXPECT_EQ(pages[0].frames.size(), c.printed.size());
        size_t rules = 0;
        for (const auto& l : pages[0].lines) rules += l.y1 == l.y2 && l.x1 == 1000 && l.x2 == 16000;
        EXPECT_EQ(rules, 2 + blocks - c.printed.size());  // header and footer rules, then the separators
    }
    // The comment prints whole, not cut to the column width of the list view.
    EXPECT_NE(b->VFelder()->At(0)->GetPrintLine(4).find("Zulauf Vorkl\xE4rbecken Nord"), std::string::npos);
}
