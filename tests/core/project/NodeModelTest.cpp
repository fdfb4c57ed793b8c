/*
 * Tests the node model on a picture category whose lists are CTestList nodes with CTestEntry
 * children sorted by m_key. The NodeModel fixture writes B001 with keys 1 to 5 and an empty B002,
 * opens the project and loads both lists as a and b. The tests cover re-sorting after a change,
 * sort stability, insert positions, column texts, the clipboard block format and its size limit,
 * pasting damaged blocks, and failed loads and saves.
 */
#include <gtest/gtest.h>

#include "TestLists.h"
#include "model/Clipboard.h"
#include "model/DocumentLink.h"
#include "util/ErrorInfo.h"

namespace {
// Counts the view refreshes a list asks for, and keeps the last title it was given.
struct CountingDocument : IDocumentLink {
    int refreshes = 0;
    std::string title;
    void RefreshViews(int) override { ++refreshes; }
    void SetTitle(const std::string& t) override { title = t; }
};

// Reads m_key from each child. Every child must be a CTestEntry.
std::vector<int> Keys(const CListNode& list)
{
    std::vector<int> out;
    for (CNode* c : list.m_children) out.push_back(static_cast<CTestEntry*>(c)->m_key);
    return out;
}

class NodeModel : public ProjectTreeFixture {
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        dir.Write("B001.920", TestListBytes("001", "Eins", {1, 2, 3, 4, 5}));
        dir.Write("B002.920", TestListBytes("002", "Zwei", {}));
        root = OpenRoot();
        pics = root->GetCategory(NT_CAT_BILDER);
        a = static_cast<CTestList*>(pics->GetChild(0));
        b = static_cast<CTestList*>(pics->GetChild(1));
        ASSERT_TRUE(a->Load());
        ASSERT_TRUE(b->Load());
    }
    std::unique_ptr<CProjekt> root;
    CCategory* pics = nullptr;
    CTestList* a = nullptr;
    CTestList* b = nullptr;
};
}  // namespace

TEST_F(NodeModel, ChildChangedSortsOnlyWhenOutOfPlace)
{
    CountingDocument doc;
    a->m_document = &doc;
    // Child 2 has key 3 and is already in place, so the call returns 0 without moving anything and
    // refreshes the views once.
    EXPECT_EQ(a->ChildChanged(a->GetChild(2)), 0);
    EXPECT_EQ(doc.refreshes, 1);
    CTestEntry stranger(nullptr, 9);
    // A node that is not a child gives -1 and no refresh.
    EXPECT_EQ(a->ChildChanged(&stranger), -1);
    EXPECT_EQ(doc.refreshes, 1);
    // Key 10 puts the first child out of place, so it moves to the end.
    static_cast<CTestEntry*>(a->GetChild(0))->m_key = 10;
    a->ChildChanged(a->GetChild(0));
    EXPECT_EQ(Keys(*a), (std::vector<int> {2, 3, 4, 5, 10}));
    // The document is a local, so the list must not keep a pointer to it after the test.
    a->m_document = nullptr;
}

TEST_F(NodeModel, SortIsStableForEqualKeys)
{
    a->DestroyChildren();
    for (int k : {3, 1, 3, 2, 1}) a->AddChild(new CTestEntry(a, k));
    // This is the first of the two entries with key 3. After sorting it stands at index 3, ahead
    // of the other 3, however often Sort runs.
    CNode* firstThree = a->GetChild(0);
    for (int i = 0; i < 3; ++i) a->Sort();
    EXPECT_EQ(Keys(*a), (std::vector<int> {1, 1, 2, 3, 3}));
    EXPECT_EQ(a->GetChild(3), firstThree);
}

TEST_F(NodeModel, SortGivesTheOrderOfTheInsertionSortItReplaced)
{
    // The sort the lists had before: only "less than" moves an element.
    auto insertionSort = [](std::vector<CNode*> v) {
        for (size_t k = 1; k < v.size(); ++k)
            for (size_t j = k; j > 0 && v[j]->Compare(*v[j - 1]) < 0; --j) std::swap(v[j], v[j - 1]);
        return v;
    };
    std::vector<int> many;
    // (i * 7919) % 13 gives keys from 0 to 12 in scattered order, about 23 of each.
    for (int i = 0; i < 300; ++i) many.push_back((i * 7919) % 13);  // many equal keys, scattered
    std::vector<int> descending;
    // 299 - i / 3 gives descending runs of three equal keys: 299, 299, 299, 298, and so on.
    for (int i = 0; i < 300; ++i) descending.push_back(299 - i / 3);  // reversed runs of equal keys
    const std::vector<std::vector<int>> cases = {
        {},
        {4},
        {2, 2, 2, 2},
        {1, 2, 3, 3, 4},
        {5, 4, 3, 2, 1},
        {3, 1, 3, 2, 1, 3, 1},
        {2, 1, 2, 1, 2, 1, 2, 1},
        many,
        descending,
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        a->DestroyChildren();
        for (int k : cases[c]) a->AddChild(new CTestEntry(a, k));
        // The expected order is computed on a copy of the children, taken before Sort runs.
        std::vector<CNode*> expected = insertionSort(a->m_children);
        a->Sort();
        // The same nodes in the same places, equal keys included.
        EXPECT_EQ(a->m_children, expected);
    }
}

TEST_F(NodeModel, InsertChildAfterAppendsOutsideTheRange)
{
    // -1 and 99 are outside the range, and -2 becomes the last index. Each of the three appends.
    for (int index : {-1, -2, 99}) {
        auto* e = new CTestEntry(a, 50 + index);
        // -2 stands for the last index at the time of the call.
        a->InsertChildAfter(e, index == -2 ? a->GetChildCount() - 1 : index);
        EXPECT_EQ(a->m_children.back(), e) << index;
    }
    auto* mid = new CTestEntry(a, 77);
    // Index 0 inserts at position 1.
    a->InsertChildAfter(mid, 0);
    EXPECT_EQ(a->GetChild(1), mid);
}

TEST_F(NodeModel, KennungColumnShowsBaseNameWhenIdentifierIsEmpty)
{
    // Column 1 shows the base name B001, and column 2 the extension. Status field 0 is the project
    // name.
    EXPECT_EQ(a->GetColumnText(1), "B001");
    EXPECT_EQ(a->GetColumnText(2), "920");
    EXPECT_EQ(a->GetStatusText(1), "B001");
    EXPECT_EQ(a->GetStatusText(2), "Eins");
    EXPECT_EQ(a->GetStatusText(0), "Demo");
}

TEST_F(NodeModel, ClipboardBlockLayoutAndPastePositions)
{
    CMemoryClipboard clip;
    CErrorInfo err;
    // Copies rows 0, 2 and 4, which hold keys 1, 3 and 5.
    ASSERT_TRUE(a->CopyToClipboard(clip, {0, 2, 4}, err));
    std::vector<uint8_t> block;
    ASSERT_TRUE(clip.GetData("PX920_TEST", block));
    std::vector<uint8_t> expected;
    // The block is a 16-bit count, then for each record a 16-bit size of 6, followed by the key,
    // two padding bytes and a nested size of 0: 2 + 3 * 8 = 26 bytes.
    AppendU16(expected, 3);
    for (int key : {1, 3, 5}) {
        AppendU16(expected, 6);
        AppendU16(expected, static_cast<unsigned>(key));
        Append(expected, {0xAA, 0xAA, 0, 0});  // record padding, then nested size 0
    }
    EXPECT_EQ(block, expected);

    b->DestroyChildren();
    for (int k : {10, 20, 30, 40, 50, 60}) b->AddChild(new CTestEntry(b, k));
    // Pasting with row 4 selected inserts after row 4, the next after the
    // first pasted one; an unsorted list shows the insertion order.
    struct CUnsorted : CTestList {
        using CTestList::CTestList;
        // Disables sorting so that the order of insertion stays visible.
        void Sort() override {}
    };
    CUnsorted plain(pics, "B002.920");
    for (int k : {10, 20, 30, 40, 50, 60}) plain.AddChild(new CTestEntry(&plain, k));
    // Pasting with row 4 (key 50) selected puts 1, 3, 5 after it, in clipboard order.
    EXPECT_NE(plain.PasteFromClipboard(clip, 4), nullptr);
    EXPECT_EQ(Keys(plain), (std::vector<int> {10, 20, 30, 40, 50, 1, 3, 5, 60}));
    // -1 appends at the end.
    plain.PasteFromClipboard(clip, -1);
    EXPECT_EQ(Keys(plain), (std::vector<int> {10, 20, 30, 40, 50, 1, 3, 5, 60, 1, 3, 5}));
    // The sorting list puts the pasted entries in order.
    b->PasteFromClipboard(clip, 4);
    EXPECT_EQ(Keys(*b), (std::vector<int> {1, 3, 5, 10, 20, 30, 40, 50, 60}));
    EXPECT_TRUE(b->ClipboardHasFormat(clip));
}

TEST_F(NodeModel, ClipboardRefusesBlocksOf65536Bytes)
{
    CMemoryClipboard clip;
    CErrorInfo err;
    a->DestroyChildren();
    // 2 + n * (size + 2): two records of 32765 bytes give exactly 65536.
    a->AddChild(new CTestEntry(a, 1, 32765));
    a->AddChild(new CTestEntry(a, 2, 32765));
    EXPECT_FALSE(a->CopyToClipboard(clip, {0, 1}, err));
    EXPECT_EQ(err.Id(), 62006);
    EXPECT_EQ(err.Format(), "Fehler 6: In die Zwischenablage k\xF6nnen nicht mehr als 65535 Byte kopiert werden.");
    // 2 + (32765 + 2) + (32764 + 2) = 65535, the largest block accepted.
    static_cast<CTestEntry*>(a->GetChild(1))->m_recordSize = 32764;
    err.Clear();
    EXPECT_TRUE(a->CopyToClipboard(clip, {0, 1}, err));
    std::vector<uint8_t> block;
    clip.GetData("PX920_TEST", block);
    EXPECT_EQ(block.size(), 65535u);
}

TEST_F(NodeModel, PasteOfDamagedBlockStopsWithoutReadingBeyondIt)
{
    CMemoryClipboard clip;
    CErrorInfo err;
    ASSERT_TRUE(a->CopyToClipboard(clip, {0, 1}, err));
    std::vector<uint8_t> block;
    clip.GetData("PX920_TEST", block);
    // Every truncated length from 0 to one byte short is pasted. No paste may add more than the
    // two records the full block holds.
    for (size_t cut = 0; cut < block.size(); ++cut) {
        CMemoryClipboard damaged;
        damaged.SetData("PX920_TEST", std::vector<uint8_t>(block.begin(), block.begin() + cut));
        int before = b->GetChildCount();
        b->PasteFromClipboard(damaged, -1);
        EXPECT_LE(b->GetChildCount(), before + 2) << cut;
    }
    // A count far larger than the data, and a record size word of 0.
    CMemoryClipboard lying;
    // The count of 0xFFFF promises far more records than follow, and the first record's size is 0.
    // This paste must simply end without harm.
    lying.SetData("PX920_TEST", {0xFF, 0xFF, 0, 0, 1, 0});
    b->PasteFromClipboard(lying, -1);
}

TEST_F(NodeModel, LoadOfAChangedFileFailsAndLeavesNothingLoaded)
{
    a->Unload();
    // The file now starts with the protocol type code, which a picture list does not accept.
    dir.Write("B001.920", TestListBytes("001", "Eins", {1}, LTC_PROTOCOL));
    EXPECT_FALSE(a->Load());
    EXPECT_EQ(a->GetChildCount(), 0);
    EXPECT_FALSE(a->m_loaded);
    // The node stays in the category, even though its file no longer loads.
    EXPECT_EQ(pics->GetChild(0), a);  // still shown: the probe accepted it earlier
}

TEST_F(NodeModel, SaveWithOverlongProjectNameFailsAndKeepsOldFile)
{
    std::vector<uint8_t> before = dir.Read("B001.920");
    // A project name of 81 characters cannot be written to the list header.
    root->m_name = std::string(81, 'x');
    a->m_modified = 1;
    EXPECT_FALSE(a->Save());
    // The save failed, so the list still counts as modified.
    EXPECT_TRUE(a->m_modified);
    EXPECT_EQ(dir.Read("B001.920"), before);
    // And no temporary file is left behind.
    EXPECT_EQ(fsx::FindFiles(dir.path(), ".px920-*").size(), 0u);
}
