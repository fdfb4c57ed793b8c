// Work functions of symbols and G-symbols: where the owners refuse them,
// and the look-ups that a symbol's rows and a link's names make in other
// lists of the project without leaving them changed.
#include <gtest/gtest.h>

#include <filesystem>

#include "PictureFixture.h"
#include "pictures/GSymbol.h"
#include "pictures/Symbol.h"
#include "pictures/rules/BearbeitungsfunktionElementValues.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "texts/Textliste.h"

namespace {
const std::string kMsg82 = "Fehler 82: Dynamische Symbole haben keine Bearbeitungsfunktionen.";
const std::string kMsg86 = "Fehler 86: Maximal 10 Eintr\xE4ge in dieser Liste erlaubt.";

CBearbeitungsfunktion* Function(CBearbeitungsfunktionOwner& owner, const char* group = "ZUL")
{
    auto* f = new CBearbeitungsfunktion(&owner, owner.GetType() == NT_SYMBOL);
    f->m_textGroup = group;
    f->m_textList = "PMP";
    return f;
}
}  // namespace

// Each way of being dynamic refuses a work function with 82 and offers no
// "Neu"; ten refuse the eleventh with 86, by insert, append and paste alike.
TEST_F(PictureFixture, WorkFunctionsOnlyForStaticOwnersAndAtMostTen)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "WFL");
    struct Case {
        const char* what;
        bool gsymbol;
        void (*make)(CSymbol&, CGSymbol&);
        bool dynamic;
    } cases[] = {
        {"static symbol", false, [](CSymbol&, CGSymbol&) {}, false},
        {"symbol with exchange", false, [](CSymbol& s, CGSymbol&) { s.m_exchange = true; }, true},
        {"symbol with shift", false, [](CSymbol& s, CGSymbol&) { s.m_shift = true; }, true},
        {"symbol coloured by the controller", false, [](CSymbol& s, CGSymbol&) { s.m_colourMode = 2; }, true},
        {"static G-symbol", true, [](CSymbol&, CGSymbol&) {}, false},
        {"G-symbol with shift", true, [](CSymbol&, CGSymbol& g) { g.m_shift = true; }, true},
        {"G-symbol with colour exchange", true, [](CSymbol&, CGSymbol& g) { g.m_exchange = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* s = new CSymbol(b->Symbole());
        b->Symbole()->AddChild(s);
        auto* g = new CGSymbol(b->GSymbole());
        b->GSymbole()->AddChild(g);
        c.make(*s, *g);
        CBearbeitungsfunktionOwner& owner = c.gsymbol ? static_cast<CBearbeitungsfunktionOwner&>(*g) : *s;
        ui.texts.clear();
        EXPECT_EQ(owner.IsCommandEnabled(CMD_NEW, 0, -1), !c.dynamic);
        if (c.dynamic) {
            owner.InsertChildAfter(Function(owner), -1);
            owner.AddChild(Function(owner));
            EXPECT_EQ(owner.GetChildCount(), 0);
            EXPECT_EQ(ui.texts, (std::vector<std::string>{kMsg82, kMsg82}));
            continue;
        }
        for (int i = 0; i < 10; ++i) owner.InsertChildAfter(Function(owner), i - 1);
        EXPECT_TRUE(ui.texts.empty());
        EXPECT_FALSE(owner.IsCommandEnabled(CMD_NEW, 0, -1));
        owner.InsertChildAfter(Function(owner, "XYZ"), 3);
        owner.AddChild(Function(owner, "XYZ"));
        CErrorInfo err;
        ASSERT_TRUE(owner.CopyToClipboard(App().Clipboard(), {0}, err));
        EXPECT_EQ(owner.PasteFromClipboard(App().Clipboard(), 2), nullptr);
        EXPECT_EQ(owner.GetChildCount(), 10);
        EXPECT_EQ(ui.texts, (std::vector<std::string>{kMsg86, kMsg86, kMsg86}));
        for (int i = 0; i < 10; ++i) {
            auto* f = static_cast<CBearbeitungsfunktion*>(owner.GetChild(i));
            EXPECT_EQ(f->m_number, i + 1);
            EXPECT_EQ(f->m_textGroup, "ZUL");
        }
        // A deleted one makes room again and the rest close up.
        owner.DeleteChild(owner.GetChild(0));
        EXPECT_TRUE(owner.IsCommandEnabled(CMD_NEW, 0, -1));
        EXPECT_EQ(static_cast<CBearbeitungsfunktion*>(owner.GetChild(8))->m_number, 9);
    }
}

// A new work function starts with the owner's symbol-table number (a
// symbol's) and the number it gets where it goes.
TEST_F(PictureFixture, NewWorkFunctionTakesTheOwnersSymbolNumberAndPlace)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "WFN");
    auto* s = new CSymbol(b->Symbole());
    s->m_symbolNumber = 130;
    b->Symbole()->AddChild(s);
    auto* g = new CGSymbol(b->GSymbole());
    b->GSymbole()->AddChild(g);
    BearbeitungsfunktionValues v = NewBearbeitungsfunktionValues(*s, -1);
    EXPECT_TRUE(v.symbolContext);
    EXPECT_EQ(v.symbolNumber, 130);
    EXPECT_EQ(v.number, 1);
    EXPECT_EQ(v.priority, 0);
    for (int i = 0; i < 3; ++i) s->AddChild(Function(*s));
    EXPECT_EQ(NewBearbeitungsfunktionValues(*s, -1).number, 4);
    EXPECT_EQ(NewBearbeitungsfunktionValues(*s, 0).number, 2);
    EXPECT_EQ(NewBearbeitungsfunktionValues(*s, 7).number, 4);
    BearbeitungsfunktionValues gv = NewBearbeitungsfunktionValues(*g, -1);
    EXPECT_FALSE(gv.symbolContext);
    EXPECT_EQ(gv.symbolNumber, 0);

    // Stored back: priority 8 as 7; a G-symbol's entry keeps no symbol number.
    auto* f = new CBearbeitungsfunktion(g, false);
    gv.priority = 7;
    gv.symbolNumber = 99;
    gv.foreground = 5;
    gv.background = 2;
    gv.textGroup = "ZUL";
    gv.textList = "PMP";
    ApplyBearbeitungsfunktionValues(*f, gv);
    g->AddChild(f);
    g->ChildChanged(f);
    EXPECT_EQ(f->m_symbolNumber, 0);
    EXPECT_EQ(f->GetColumnText(4), "-");
    EXPECT_EQ(f->GetColumnText(5), "8");
    EXPECT_EQ(g->m_subRecordLength, 7 + 8);
    CByteWriter w;
    f->WriteEntry(w);
    EXPECT_EQ(w.Data(), (Bytes{'Z', 'U', 'L', 'P', 'M', 'P', 7, 0x2A}));
    EXPECT_EQ(BearbeitungsfunktionValuesOf(*f).priority, 7);
    // The symbol's row says "Indirekt" once it has work functions.
    EXPECT_EQ(s->GetColumnText(1), "Indirekt");
}

// The support-point test of a symbol's row reads the user symbol table; a
// table it had to load for that is unloaded again, one already loaded stays.
TEST_F(PictureFixture, SupportPointTestLeavesTheUserTableAsFound)
{
    dir.Write("ASYM.920", Bytes{0x81, 9, 0, 0x05, 'D', 'e', 'm', 'o', 0});
    auto root = OpenRoot();
    auto* table = static_cast<CAnwenderSymboltabelle*>(root->FindFixedList(NT_USER_SYMBOLS));
    ASSERT_NE(table, nullptr);
    ASSERT_FALSE(table->m_loaded);
    CBild* b = NewPicture(*root, "ASY");
    auto* s = new CSymbol(b->Symbole());
    s->m_symbolNumber = 245;
    s->m_shift = true;
    s->m_background = 4;
    b->Symbole()->AddChild(s);

    EXPECT_EQ(s->GetColumnText(1), "Normierungst\xFCtzpunkt");
    EXPECT_EQ(s->GetColumnText(8), "4");
    EXPECT_FALSE(s->GetPrintLine(0).empty());
    EXPECT_EQ(s->Kind(), SymbolKind::scalingSupport);
    EXPECT_FALSE(table->m_loaded);

    ASSERT_TRUE(table->Load());
    EXPECT_EQ(s->Kind(), SymbolKind::scalingSupport);
    EXPECT_TRUE(table->m_loaded);
    EXPECT_EQ(table->GetChildCount(), 128);
}

// A link whose text group is listed but cannot be read: internal error
// naming the window's source, and no names; the identifiers stay.
TEST_F(PictureFixture, LinkReportsATextGroupThatCannotBeRead)
{
    {
        auto root = OpenRoot();
        CTextgruppe* g = NewGroup(*root, "ZUL", PadRight("Zulauf", 32));
        AddList(*g, "PMP", 10, PadRight("Pumpwerk", 32));
        ASSERT_TRUE(g->Save());
    }
    auto root = OpenRoot();
    ASSERT_NE(Group(*root, "TZUL"), nullptr);
    CBild* b = NewPicture(*root, "LNK");
    auto* w = new CFenster(b->Fenster());
    b->Fenster()->AddChild(w);
    auto* link = new CTextgruppenLink(w);
    w->AddChild(link);
    link->Set("ZUL", "PMP");
    EXPECT_EQ(link->m_groupName, "Zulauf");
    EXPECT_EQ(link->m_listName, "Pumpwerk");
    EXPECT_TRUE(ui.texts.empty());

    Group(*root, "TZUL")->Unload();
    dir.Write("TZUL.920", Bytes{0x02, 0x05});  // cut short
    link->Set("ZUL", "PMP");
    ASSERT_EQ(ui.texts.size(), 1u);
    EXPECT_EQ(ui.texts[0].rfind("Fehler 1: Interner Fehler, Datei Fenster, Zeile ", 0), 0u) << ui.texts[0];
    EXPECT_EQ(link->m_groupName, "");
    EXPECT_EQ(link->m_listName, "");
    EXPECT_EQ(link->m_textGroup, "ZUL");
    EXPECT_EQ(link->m_textList, "PMP");
}
