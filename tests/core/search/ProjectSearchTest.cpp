#include <gtest/gtest.h>

#include <algorithm>

#include "pictures/Bild.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldListe.h"
#include "search/ProjectSearch.h"
#include "../texts/TextsFixture.h"

namespace {
// Case-insensitive for ASCII letters, as a plain matcher for the tests.
std::function<bool(const std::string&)> Contains(std::string needle)
{
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; });
        return s;
    };
    return [needle = lower(needle), lower](const std::string& text) { return lower(text).find(needle) != std::string::npos; };
}

struct ExpectedHit {
    std::string baseName;
    std::vector<int> rows;
    int column;
    std::string text;
};
}  // namespace

class ProjectSearchTest : public TextsFixture {
protected:
    // Two groups on disk; none of them is loaded afterwards.
    void WriteProject()
    {
        auto root = OpenRoot();
        CTextgruppe* pumps = NewGroup(*root, "PMP", "Pumpen");
        CTextliste* l1 = AddList(*pumps, "L01", 1, "Pumpe 1");
        AddText(*l1, 1, 0, "Pumpe l\xE4uft");  // Windows-1252 "ä"
        AddText(*l1, 1, 1, "Ventil offen");
        CTextliste* l2 = AddList(*pumps, "L02", 2, "Ventile");
        AddText(*l2, 4, 2, "Druck hoch");
        ASSERT_TRUE(pumps->Save());
        CTextgruppe* tanks = NewGroup(*root, "TNK", "Tanks");
        CTextliste* l3 = AddList(*tanks, "L01", 3, "Sumpf");
        AddText(*l3, 2, 0, "Niveau hoch");
        AddText(*l3, 2, 5, "PUMPENSUMPF voll");
        ASSERT_TRUE(tanks->Save());
    }
};

TEST_F(ProjectSearchTest, FindsNamesAndTextsOnEveryLevelAndUnloadsWhatItLoaded)
{
    WriteProject();
    auto root = OpenRoot();
    SearchResult r = SearchProject(*root, Contains("pumpe"));
    const ExpectedHit expected[] = {
        {"TPMP", {}, 0, "Pumpen"},             // the group's row in its category
        {"TPMP", {0}, 0, "Pumpe 1"},           // a text list's row in the group
        {"TPMP", {0, 0}, 5, "Pumpe l\xE4uft"}, // a message text
        {"TTNK", {0, 1}, 5, "PUMPENSUMPF voll"},
    };
    ASSERT_EQ(r.hits.size(), std::size(expected));
    for (size_t i = 0; i < r.hits.size(); ++i) {
        SCOPED_TRACE(i);
        const SearchHit& h = r.hits[i];
        EXPECT_EQ(h.where.topType, NT_CAT_TEXTGRUPPEN);
        EXPECT_EQ(h.where.baseName, expected[i].baseName);
        EXPECT_EQ(h.where.rows, expected[i].rows);
        EXPECT_EQ(h.column, expected[i].column);
        EXPECT_EQ(h.text, expected[i].text);
    }
    EXPECT_EQ(r.hits[2].columnHeader, "Text");
    EXPECT_EQ(r.hits[2].listName, "Pumpen");
    EXPECT_EQ(r.hits[2].trail, (std::vector<std::string> {"Pumpe 1", "1"}));
    EXPECT_TRUE(r.unreadable.empty());
    // Nothing stays in memory that was not there before.
    for (CNode* c : Groups(*root)->m_children) EXPECT_FALSE(static_cast<CListNode*>(c)->m_loaded);
    // The location leads back to the list.
    EXPECT_EQ(FindSearchList(*root, r.hits[3].where), Group(*root, "TTNK"));
    EXPECT_EQ(FindSearchList(*root, {NT_CAT_TEXTGRUPPEN, "TXYZ", {}}), nullptr);
}

TEST_F(ProjectSearchTest, SearchesOpenListsAsTheyAreInMemory)
{
    WriteProject();
    auto root = OpenRoot();
    CTextgruppe* tanks = Group(*root, "TTNK");
    ASSERT_TRUE(tanks->Load());
    // An unsaved change is found, the saved text it replaced is not.
    auto* text = static_cast<CMeldetext*>(static_cast<CListNode*>(tanks->GetChild(0))->GetChild(1));
    text->m_text = "Sumpf leer";
    tanks->m_modified = 1;
    SearchResult r = SearchProject(*root, Contains("sumpf"));
    std::vector<std::vector<int>> rows;
    for (const SearchHit& h : r.hits) rows.push_back(h.where.rows);
    EXPECT_EQ(rows, (std::vector<std::vector<int>> {{0}, {0, 1}}));
    // The open list stays loaded with its change.
    EXPECT_TRUE(tanks->m_loaded);
    EXPECT_TRUE(tanks->m_modified);
}

TEST_F(ProjectSearchTest, ReportsListsThatCannotBeReadAndGoesOn)
{
    WriteProject();
    auto root = OpenRoot();
    // Damaged after the project was opened: the search names it and still finds the rest.
    dir.Write("TPMP.920", {9, 3, 0});
    SearchResult r = SearchProject(*root, Contains("pumpe"));
    EXPECT_EQ(r.unreadable, (std::vector<std::string> {"TPMP"}));
    ASSERT_EQ(r.hits.size(), 2u);
    EXPECT_EQ(r.hits[0].where.baseName, "TPMP");  // its name is still in the tree
    EXPECT_TRUE(r.hits[0].where.rows.empty());
    EXPECT_EQ(r.hits[1].where.baseName, "TTNK");
    EXPECT_FALSE(Group(*root, "TPMP")->m_loaded);
}

TEST_F(ProjectSearchTest, AHitInAListOfLikeRowsSaysWhichRow)
{
    // Every V-field's first column reads the same; the trail names the field
    // by its type and number, the way its list window tells them apart.
    RegisterPictureListKinds();
    {
        auto root = OpenRoot();
        CCategory* cat = root->GetCategory(NT_CAT_BILDER);
        ASSERT_TRUE(cat->m_loaded || cat->Load());
        CBild* b = CBild::CreateNew(cat, root->GetExtension());
        cat->AddChild(b);
        const std::pair<int, const char*> fields[] = {{1, "Kessel"}, {2, "Pumpe Nord"}, {3, "Pumpe Sued"}};
        for (const auto& [number, comment] : fields) {
            auto* f = new CVFeld(b->VFelder());
            f->m_fieldType = VFT_KOMMENTAR;
            f->m_number = static_cast<uint16_t>(number);
            f->m_comment = comment;
            f->m_posX = 10;
            f->m_posY = static_cast<uint16_t>(10 * number);
            f->UpdateRecordLength();
            b->VFelder()->AddChild(f);
        }
        b->VFelder()->ChildChanged(nullptr);
        ASSERT_TRUE(b->SetBildProperties("ANL", "Anlage", 0));
    }
    auto root = OpenRoot();
    SearchResult r = SearchProject(*root, Contains("pumpe"));
    ASSERT_EQ(r.hits.size(), 2u);
    const std::string kind = VFeldTypeName(VFT_KOMMENTAR);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const SearchHit& h = r.hits[i];
        EXPECT_EQ(h.where.baseName, "BANL");
        ASSERT_FALSE(h.trail.empty());
        EXPECT_EQ(h.trail.back(), "VFeld " + kind + " " + std::to_string(i + 2));
        EXPECT_EQ(h.where.rows.back(), i + 1);
    }
    EXPECT_EQ(r.hits[0].text, "Pumpe Nord");
}
