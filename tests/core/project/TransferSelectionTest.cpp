#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/TransferSelection.h"
#include "../texts/TextsFixture.h"

namespace {
std::vector<std::string> BaseNames(const std::vector<CFileList*>& lists)
{
    std::vector<std::string> out;
    for (const CFileList* l : lists) out.push_back(l->GetBaseName());
    return out;
}
}  // namespace

class TransferSelectionTest : public TextsFixture {
protected:
    // Three groups on disk; the category is not loaded when the project opens again.
    void WriteGroups()
    {
        auto root = OpenRoot();
        for (const char* id : {"AAA", "BBB", "CCC"}) {
            CTextgruppe* g = NewGroup(*root, id);
            AddList(*g, "L01");
            ASSERT_TRUE(g->Save());
        }
    }
    int RowOf(CListNode& parent, const CNode* child) { return parent.IndexOf(child); }
};

TEST_F(TransferSelectionTest, SelectedListsInSelectionOrderEachOnce)
{
    WriteGroups();
    auto root = OpenRoot();
    CCategory* groups = Groups(*root);
    ASSERT_TRUE(groups->m_loaded || groups->Load());
    ASSERT_EQ(groups->GetChildCount(), 3);
    struct Case {
        const char* what;
        std::vector<int> rows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"in selection order", {2, 0}, {"TCCC", "TAAA"}},
        {"a row twice", {1, 1, 0, 1}, {"TBBB", "TAAA"}},
        {"rows beyond the list", {-1, 7, 1}, {"TBBB"}},
        {"nothing selected", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BaseNames(ProjectListsForTransfer(*root, groups, c.rows)), c.expected);
    }
    EXPECT_TRUE(ProjectListsForTransfer(*root, nullptr, {0}).empty());
    // A text list inside a group is no list file of the project.
    CTextgruppe* a = Group(*root, "TAAA");
    ASSERT_TRUE(a->m_loaded || a->Load());
    EXPECT_TRUE(ProjectListsForTransfer(*root, a, {0}).empty());
}

// A selected category stands for every list in it: it is loaded for that,
// and its lists are the project's own nodes.
TEST_F(TransferSelectionTest, ACategoryStandsForItsListsAndIsLoaded)
{
    WriteGroups();
    auto root = OpenRoot();
    CCategory* groups = Groups(*root);
    groups->Unload();
    ASSERT_FALSE(groups->m_loaded);
    EXPECT_EQ(FindProjectList(*root, "TAAA"), nullptr);  // nothing of it in memory yet
    std::vector<CFileList*> lists = ProjectListsForTransfer(*root, root.get(), {RowOf(*root, groups)});
    EXPECT_TRUE(groups->m_loaded);
    EXPECT_EQ(BaseNames(lists), (std::vector<std::string> {"TAAA", "TBBB", "TCCC"}));
    EXPECT_EQ(lists[1], Group(*root, "TBBB"));
    // Base names are found whatever their case.
    EXPECT_EQ(FindProjectList(*root, "tbbb"), Group(*root, "TBBB"));
    EXPECT_EQ(FindProjectList(*root, "TXXX"), nullptr);
}
