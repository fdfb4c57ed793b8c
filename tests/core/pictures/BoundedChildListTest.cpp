// The lists of a picture with a fixed room: a window's text-group links, a
// G-symbol's single symbols and a symbol's work functions. Each keeps its
// entries numbered 1..n by position through inserts and deletes, and offers
// "Neu" and "Einfügen" exactly while one more entry fits.
#include <gtest/gtest.h>

#include <functional>

#include "PictureFixture.h"
#include "pictures/Fenster.h"
#include "pictures/GSymbol.h"
#include "pictures/Symbol.h"

namespace {
struct BoundedCase {
    const char* what;
    int limit;
    std::function<CBoundedChildList*(CBild&)> makeList;
    std::function<CNode*(CBoundedChildList&)> makeChild;
    // The number the entry carries in its own record.
    std::function<int(const CNode&)> numberOf;
};

std::vector<int> Numbers(const CBoundedChildList& list, const BoundedCase& c)
{
    std::vector<int> v;
    for (CNode* child : list.m_children) v.push_back(c.numberOf(*child));
    return v;
}

// The three kinds of bounded list, each made in a picture.
std::vector<BoundedCase> Cases()
{
    return {
        {"text-group links of a window", 10,
         [](CBild& p) {
             auto* w = new CFenster(p.Fenster());
             p.Fenster()->AddChild(w);
             return w;
         },
         [](CBoundedChildList& l) { return new CTextgruppenLink(&l); },
         [](const CNode& n) { return int(static_cast<const CTextgruppenLink&>(n).m_index); }},
        {"single symbols of a G-symbol", 32,
         [](CBild& p) {
             auto* g = new CGSymbol(p.GSymbole());
             p.GSymbole()->AddChild(g);
             return static_cast<CBoundedChildList*>(g->Singles());
         },
         [](CBoundedChildList& l) { return new CEinzelSymbol(&l); },
         [](const CNode& n) { return int(static_cast<const CEinzelSymbol&>(n).m_index); }},
        {"work functions of a symbol", 10,
         [](CBild& p) {
             auto* s = new CSymbol(p.Symbole());
             p.Symbole()->AddChild(s);
             return s;
         },
         [](CBoundedChildList& l) { return new CBearbeitungsfunktion(&l, true); },
         [](const CNode& n) { return int(static_cast<const CBearbeitungsfunktion&>(n).m_number); }},
    };
}
}  // namespace

TEST_F(PictureFixture, BoundedListsRenumberAndOfferRoomUpToTheirLimit)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "BND");
    for (const BoundedCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        ui.texts.clear();
        CBoundedChildList* list = c.makeList(*b);
        for (int i = 0; i < 3; ++i) list->AddChild(c.makeChild(*list));
        CNode* inserted = c.makeChild(*list);
        list->InsertChildAfter(inserted, 0);
        EXPECT_EQ(list->IndexOf(inserted), 1);
        EXPECT_EQ(inserted->m_parent, list);
        EXPECT_EQ(Numbers(*list, c), (std::vector<int>{1, 2, 3, 4}));

        CNode* last = list->GetChild(3);
        EXPECT_EQ(list->DeleteChild(inserted), 1);
        EXPECT_EQ(list->DeleteChild(inserted), 0) << "a node that is gone is not deleted twice";
        EXPECT_EQ(Numbers(*list, c), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(c.numberOf(*last), 3);

        while (list->GetChildCount() < c.limit) list->AddChild(c.makeChild(*list));
        EXPECT_TRUE(ui.texts.empty());
        EXPECT_FALSE(list->IsCommandEnabled(CMD_NEW, 0, -1));
        EXPECT_FALSE(list->IsCommandEnabled(CMD_PASTE, 0, -1));
        // The refused entry is destroyed, whether it was to go in the middle or at the end.
        list->InsertChildAfter(c.makeChild(*list), 0);
        list->AddChild(c.makeChild(*list));
        EXPECT_EQ(list->GetChildCount(), c.limit);
        ASSERT_EQ(ui.texts.size(), 2u);
        EXPECT_EQ(ui.texts[0], "Fehler 86: Maximal " + std::to_string(c.limit) + " Eintr\xE4ge in dieser Liste erlaubt.");
        EXPECT_EQ(c.numberOf(*list->GetChild(c.limit - 1)), c.limit);

        list->DeleteChild(list->GetChild(0));
        EXPECT_TRUE(list->IsCommandEnabled(CMD_NEW, 0, -1));
        EXPECT_EQ(c.numberOf(*list->GetChild(0)), 1);
    }
}

// A paste that does not fit as a whole is refused with the list's message
// before any entry goes in; one that fits goes in whole.
TEST_F(PictureFixture, BoundedListsRefuseAPasteThatDoesNotFitWhole)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "BNP");
    for (const BoundedCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        CBoundedChildList* list = c.makeList(*b);
        while (list->GetChildCount() < c.limit - 1) list->AddChild(c.makeChild(*list));
        ui.texts.clear();
        CErrorInfo err;
        ASSERT_TRUE(list->CopyToClipboard(App().Clipboard(), {0, 1}, err));
        EXPECT_EQ(list->PasteFromClipboard(App().Clipboard(), 0), nullptr);
        EXPECT_TRUE(list->PasteRefused());
        EXPECT_EQ(list->GetChildCount(), c.limit - 1);
        EXPECT_EQ(ui.texts, (std::vector<std::string>{"Fehler 86: Maximal " + std::to_string(c.limit) +
                                                      " Eintr\xE4ge in dieser Liste erlaubt."}));

        ui.texts.clear();
        ASSERT_TRUE(list->CopyToClipboard(App().Clipboard(), {0}, err));
        CNode* pasted = list->PasteFromClipboard(App().Clipboard(), 0);
        ASSERT_NE(pasted, nullptr);
        EXPECT_FALSE(list->PasteRefused());
        EXPECT_EQ(list->IndexOf(pasted), 1);
        EXPECT_EQ(list->GetChildCount(), c.limit);
        EXPECT_TRUE(ui.texts.empty());
    }
}
