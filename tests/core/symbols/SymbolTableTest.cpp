/*
 * Tests the user and fixed symbol tables against raw files in a temporary project directory. Two
 * helpers build the bytes. A user table has type 0x81, a length stored low byte first, the bytes
 * 0x03 'A' 'B', a count, and then 6-byte patterns. A fixed table has type 0x84 and numbers its
 * patterns by their first byte. The fixture writes these bytes to ASYM.920 or FSYM.920 and builds
 * the table on that file, and m_valid is already decided when construction ends. Load then fills
 * 128 children. The tests cover byte-exact round trips, rejection of damaged files, count changes
 * with refresh hints, clipboard paste and copy, the pixel layout and which commands are enabled.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/Clipboard.h"
#include "model/DocumentLink.h"
#include "model/ProjectContext.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/FesteSymboltabelle.h"
#include "symbols/SymbolEintrag.h"
#include "util/ErrorInfo.h"
#include "../util/TempDir.h"

namespace {
// Serves as the table's document link and keeps every refresh hint in call order, so a test can
// compare the exact hints one change sent.
struct HintRecorder : IDocumentLink {
    std::vector<int> hints;
    void RefreshViews(int hint) override { hints.push_back(hint); }
    void SetTitle(const std::string&) override {}
};

// User table of project "AB": header (type 129, length, name), count, patterns.
std::vector<uint8_t> UserTable(const std::vector<SymbolPattern>& patterns)
{
    // Counts the whole file: 7 header bytes plus 6 per pattern. With no patterns this is 7, and
    // with 128 patterns it is 775.
    size_t length = 2 + 6 * patterns.size() + 5;
    // The length goes in low byte first, so 775 (0x0307) is written as 0x07, 0x03. The name bytes
    // match root->m_name "AB" set in SetUp.
    std::vector<uint8_t> v = {0x81, static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8), 0x03, 'A', 'B',
                              static_cast<uint8_t>(patterns.size())};
    for (const auto& p : patterns) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Fixed table of `size` bytes: type 132, length = size, patterns numbered by their first byte.
std::vector<uint8_t> FixedTable(size_t size)
{
    // Zero-filled, so every byte except the type, the length and the numbered first bytes is 0.
    std::vector<uint8_t> v(size, 0);
    v[0] = 0x84;
    v[1] = static_cast<uint8_t>(size & 0xFF);
    v[2] = static_cast<uint8_t>(size >> 8);
    // Pattern i starts at 3 + 6i. The loop stops at 128 patterns or at the end of the buffer. For
    // size 771 the last start, 3 + 6*127 = 765, lies inside, so all 128 patterns get their number.
    for (size_t i = 0; i < 128 && 3 + 6 * i < size; ++i) v[3 + 6 * i] = static_cast<uint8_t>(i);
    return v;
}

class SymbolTables : public ::testing::Test {
protected:
    // Built-in list kinds are registered before any table is created. The project name "AB" is the
    // one UserTable writes into its header.
    void SetUp() override
    {
        RegisterBuiltInListKinds();
        root = std::make_unique<CProjekt>(dir.Path(), "920");
        root->m_name = "AB";
    }
    // The bytes are written before construction because the tests read m_valid right after it,
    // before any Load.
    std::unique_ptr<CAnwenderSymboltabelle> User(const std::vector<uint8_t>& bytes)
    {
        dir.Write("ASYM.920", bytes);
        return std::make_unique<CAnwenderSymboltabelle>(root.get(), "ASYM.920");
    }
    // Its first `defined` symbols all carry the pattern 1..6. A failed Load is reported but does
    // not stop the test, and the table is returned anyway.
    std::unique_ptr<CAnwenderSymboltabelle> LoadedUser(int defined)
    {
        auto t = User(UserTable(std::vector<SymbolPattern>(defined, SymbolPattern {1, 2, 3, 4, 5, 6})));
        EXPECT_TRUE(t->Load());
        return t;
    }
    std::unique_ptr<CFesteSymboltabelle> Fixed(const std::vector<uint8_t>& bytes)
    {
        dir.Write("FSYM.920", bytes);
        return std::make_unique<CFesteSymboltabelle>(root.get(), "FSYM.920");
    }
    TempDir dir;
    std::unique_ptr<CProjekt> root;
};

TEST_F(SymbolTables, EmptyUserTableLoadsAs128UndefinedEntriesAndSavesTheSameBytes)
{
    auto bytes = UserTable({});
    EXPECT_EQ(bytes, (std::vector<uint8_t> {0x81, 0x07, 0x00, 0x03, 'A', 'B', 0x00}));
    auto t = User(bytes);
    ASSERT_TRUE(t->m_valid);
    EXPECT_EQ(t->m_name, "Anwender-Symboltabelle");
    ASSERT_TRUE(t->Load());
    // Loading always gives 128 children, even when the file defines none. Index 0 is named 128 and
    // index 127 is named 255.
    ASSERT_EQ(t->GetChildCount(), 128);
    EXPECT_EQ(t->Symbol(0)->m_name, "128");
    EXPECT_EQ(t->Symbol(127)->m_name, "255");
    for (CNode* c : t->m_children) EXPECT_FALSE(c->m_valid);
    t->m_modified = 1;
    ASSERT_TRUE(t->Save());
    // Undefined entries are not written, so saving the empty table gives back exactly the 7-byte
    // file.
    EXPECT_EQ(dir.Read("ASYM.920"), bytes);
}

TEST_F(SymbolTables, FullUserTableRoundTripsByteForByte)
{
    std::vector<SymbolPattern> patterns(128);
    // Both ~i and i*3 are truncated to a byte, so the patterns differ from each other in several
    // bytes.
    for (int i = 0; i < 128; ++i) patterns[i] = {uint8_t(i), uint8_t(~i), 0xFF, 0x00, uint8_t(i * 3), 0x81};
    auto bytes = UserTable(patterns);
    // 7 + 6*128 = 775, and the stored length reads back the same value.
    ASSERT_EQ(bytes.size(), 775u);
    EXPECT_EQ(bytes[1] | (bytes[2] << 8), 775);
    auto t = User(bytes);
    ASSERT_TRUE(t->Load());
    EXPECT_EQ(t->SymbolCount(), 128);
    EXPECT_EQ(t->Symbol(127)->m_pattern, patterns[127]);
    EXPECT_TRUE(t->Symbol(127)->m_valid);
    t->m_modified = 1;
    ASSERT_TRUE(t->Save());
    EXPECT_EQ(dir.Read("ASYM.920"), bytes);
}

TEST_F(SymbolTables, DamagedUserTablesAreNotPartOfTheProject)
{
    auto wrongType = UserTable({});
    wrongType[0] = 0x80;
    auto cut = UserTable({{1, 2, 3, 4, 5, 6}});
    cut.pop_back();  // size no longer the stated length
    auto tooMany = UserTable({});
    // A count of 129 is more than the 128 slots a table has.
    tooMany[6] = 129;
    // Count 2 but only 1.5 patterns present, the header stating the real size:
    // the missing symbols would load as defined and be saved as zeros.
    auto halfPattern = UserTable({{1, 2, 3, 4, 5, 6}});
    // Raises the count to 2 and appends 3 bytes, giving 7 + 6 + 3 = 16 bytes. Byte 1 is then set
    // to 16, so the stated length fits and only the count is wrong.
    halfPattern[6] = 2;
    halfPattern.insert(halfPattern.end(), {7, 8, 9});
    halfPattern[1] = static_cast<uint8_t>(halfPattern.size());
    // Count 3, two patterns.
    auto countAbovePatterns = UserTable({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    // The stated length still matches the 19 bytes of two patterns, so only the count overstates.
    countAbovePatterns[6] = 3;
    // For each damaged file the table is invalid and loads no children. Save fails even with
    // m_modified set, and the file on disk stays byte for byte as written.
    for (const auto& bytes : {wrongType, cut, tooMany, halfPattern, countAbovePatterns}) {
        auto t = User(bytes);
        EXPECT_FALSE(t->m_valid);
        EXPECT_FALSE(t->Load());
        EXPECT_EQ(t->GetChildCount(), 0);
        t->m_modified = 1;
        EXPECT_FALSE(t->Save());
        EXPECT_EQ(dir.Read("ASYM.920"), bytes);
    }
}

TEST_F(SymbolTables, FixedTableNeedsMoreThan770BytesAndAMatchingLength)
{
    // 771 bytes is the smallest size accepted. FixedTable(770) below fails even though its stated
    // length matches its size.
    auto f771 = Fixed(FixedTable(771));
    EXPECT_TRUE(f771->m_valid);
    EXPECT_EQ(f771->m_name, "Feste Symboltabelle");
    ASSERT_TRUE(f771->Load());
    ASSERT_EQ(f771->GetChildCount(), 128);
    EXPECT_EQ(f771->Symbol(0)->m_name, "0");
    EXPECT_EQ(f771->Symbol(127)->m_pattern[0], 127);
    EXPECT_TRUE(f771->Symbol(127)->m_valid);
    // The fixed table refuses Save even right after a successful Load.
    EXPECT_FALSE(f771->Save());

    EXPECT_FALSE(Fixed(FixedTable(770))->m_valid);
    auto wrongType = FixedTable(771);
    wrongType[0] = 0x81;
    EXPECT_FALSE(Fixed(wrongType)->m_valid);
    // The file is now 772 bytes while the header still states 771.
    auto longerThanStated = FixedTable(771);
    longerThanStated.push_back(0);
    EXPECT_FALSE(Fixed(longerThanStated)->m_valid);
    // A table that failed the check at construction also fails Load and keeps no children.
    auto damaged = Fixed(longerThanStated);
    EXPECT_FALSE(damaged->Load());
    EXPECT_EQ(damaged->GetChildCount(), 0);
}

TEST_F(SymbolTables, RootShowsBothTablesOnlyWhenTheirProbesAccept)
{
    // A project loaded from the directory lists each table only when its file passes the same
    // check. The second project, given a 770-byte fixed table, leaves that list out.
    dir.Write("ASYM.920", UserTable({}));
    dir.Write("FSYM.920", FixedTable(771));
    auto project = std::make_unique<CProjekt>(dir.Path(), "920");
    ASSERT_TRUE(project->Load());
    ASSERT_NE(project->FindFixedList(NT_USER_SYMBOLS), nullptr);
    ASSERT_NE(project->FindFixedList(NT_FIXED_SYMBOLS), nullptr);

    dir.Write("FSYM.920", FixedTable(770));
    auto second = std::make_unique<CProjekt>(dir.Path(), "920");
    ASSERT_TRUE(second->Load());
    EXPECT_EQ(second->FindFixedList(NT_FIXED_SYMBOLS), nullptr);
}

TEST_F(SymbolTables, SymbolCountGrowsAndShrinksWithRangeHints)
{
    struct Case {
        int from, to;
        bool changes;
        int hint;
    } cases[] = {
        {2, 5, true, 3 | (6 << 16)},    // grow: low old + 1, high new + 1
        {5, 2, true, 3 | (6 << 16)},    // shrink: low new + 1, high old + 1
        {0, 128, true, 1 | (129 << 16)},
        {128, 0, true, 1 | (129 << 16)},
        {4, 4, false, 0},
        {4, 129, false, 0},
    };
    // Each case starts from a newly loaded table with `from` defined symbols and the recorder
    // attached as its document. For example, 2 -> 5 expects the single hint 3 | (6 << 16) =
    // 393219.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        auto t = LoadedUser(c.from);
        HintRecorder doc;
        t->m_document = &doc;
        t->SetSymbolCount(c.to);
        // Equal counts change nothing, and a count above 128 (4 -> 129) is refused. In both cases
        // the count, the modified flag and the hint list stay as they were.
        int expected = c.changes ? c.to : c.from;
        EXPECT_EQ(t->SymbolCount(), expected);
        EXPECT_EQ(t->m_modified, c.changes ? 1 : 0);
        EXPECT_EQ(doc.hints, c.changes ? std::vector<int> {c.hint} : std::vector<int> {});
        for (int i = 0; i < 128; ++i) {
            EXPECT_EQ(t->Symbol(i)->m_valid, i < expected ? 1 : 0) << i;
            // Entries that changed side are cleared; the ones kept keep their pattern.
            bool kept = i < std::min(c.from, expected);
            EXPECT_EQ(t->Symbol(i)->IsEmpty(), !kept) << i;
        }
        // doc is declared after t, so it is destroyed first at the end of the iteration. The
        // pointer to it is cleared before then.
        t->m_document = nullptr;
    }
}

TEST_F(SymbolTables, PastePlacesRecordsAndRefusesBeyond128)
{
    CMemoryClipboard clip;
    const std::vector<uint8_t> oneSymbol = {0x01, 0x00, 0x08, 0x00, 0xff, 0xa5, 0x99, 0x99, 0xa5, 0xff, 0x00, 0x00};
    ASSERT_TRUE(clip.SetData("PX920_SYMBOL", oneSymbol));

    auto almostFull = LoadedUser(127);
    // With -1, meaning no selected row, the symbol goes to the first undefined slot. Here that is
    // index 127, named 255, and the count grows to 128.
    CNode* placed = almostFull->PasteFromClipboard(clip, -1);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->m_name, "255");
    EXPECT_EQ(almostFull->SymbolCount(), 128);
    EXPECT_EQ(almostFull->Symbol(127)->m_pattern, (SymbolPattern {0xff, 0xa5, 0x99, 0x99, 0xa5, 0xff}));

    auto full = LoadedUser(128);
    // With all 128 slots defined there is no room, so paste returns nullptr and symbol 127 keeps
    // its pattern.
    EXPECT_EQ(full->PasteFromClipboard(clip, -1), nullptr);
    EXPECT_EQ(full->Symbol(127)->m_pattern, (SymbolPattern {1, 2, 3, 4, 5, 6}));

    // Onto a selected row beyond the count: the count grows up to it.
    auto few = LoadedUser(2);
    // Row 10, named 138 = 128 + 10, lies past the count of 2, so the count becomes 11. Rows 2 to 9
    // become defined but keep empty patterns.
    placed = few->PasteFromClipboard(clip, 10);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->m_name, "138");
    EXPECT_EQ(few->SymbolCount(), 11);
    EXPECT_TRUE(few->Symbol(5)->m_valid);
    EXPECT_TRUE(few->Symbol(5)->IsEmpty());
    EXPECT_EQ(few->CreateChildFromRecord(128, oneSymbol), nullptr);

    // Copy writes size 8 then the pattern, per selected row.
    CErrorInfo err;
    // Copying row 10 gives back exactly the record that was pasted into it.
    ASSERT_TRUE(few->CopyToClipboard(clip, {10}, err));
    std::vector<uint8_t> block;
    ASSERT_TRUE(clip.GetData("PX920_SYMBOL", block));
    EXPECT_EQ(block, oneSymbol);
}

TEST_F(SymbolTables, IsSymbolEmptyLooksAtCountAndPixels)
{
    auto t = LoadedUser(2);
    // The argument is a symbol number, not an index. 129 is index 1 and holds pattern 1..6, so it
    // is not empty. 130 is index 2, which is past the count of 2.
    EXPECT_FALSE(t->IsSymbolEmpty(129));
    EXPECT_TRUE(t->IsSymbolEmpty(130));
    t->SetSymbolCount(3);
    // Index 2 is now inside the count, but a defined symbol with no pixels still counts as empty.
    EXPECT_TRUE(t->IsSymbolEmpty(130));
    t->Symbol(2)->SetPixel(0, 0, true);
    EXPECT_FALSE(t->IsSymbolEmpty(130));
    // Numbers outside 128..255 count as empty.
    EXPECT_TRUE(t->IsSymbolEmpty(127));
    EXPECT_TRUE(t->IsSymbolEmpty(256));
}

TEST(SymbolPixels, ColumnBytesWithTheTopRowInBit128)
{
    CSymbolEintrag s(nullptr, 130);
    // Each byte is one column of 8 pixels, with row 0 in bit 0x80 down to row 7 in bit 0x01.
    // Column 1 is 0xa5 (10100101), so rows 0, 2, 5 and 7 are set.
    s.m_pattern = {0xff, 0xa5, 0x99, 0x99, 0xa5, 0xff};
    // A frame with a diagonal cross.
    const char* cross[8] = {"######", "#....#", "##..##", "#.##.#", "#.##.#", "##..##", "#....#", "######"};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(s.Pixel(c, r), cross[r][c] == '#') << c << "," << r;
    EXPECT_FALSE(s.Pixel(6, 0));
    EXPECT_FALSE(s.Pixel(0, 8));
    EXPECT_FALSE(s.Pixel(-1, 0));
    // Writes outside the 6x8 grid are ignored, so the pattern below is unchanged.
    s.SetPixel(6, 0, true);
    s.SetPixel(0, -1, false);
    EXPECT_EQ(s.m_pattern, (SymbolPattern {0xff, 0xa5, 0x99, 0x99, 0xa5, 0xff}));
    // Clearing row 0 of column 1 takes 0x80 off 0xa5, leaving 0x25. Setting row 3 of column 2 adds
    // 0x80 >> 3 = 0x10 to 0x99.
    s.SetPixel(1, 0, false);
    s.SetPixel(2, 3, true);
    EXPECT_EQ(s.m_pattern[1], 0x25);
    EXPECT_EQ(s.m_pattern[2], 0x99 | 0x10);
}

TEST_F(SymbolTables, CommandRules)
{
    // The user table defines indices 0 and 1 only. That is why copying or cutting first row 1 is
    // enabled and first row 2 is not.
    auto user = LoadedUser(2);
    auto fixed = Fixed(FixedTable(771));
    ASSERT_TRUE(fixed->Load());
    struct Case {
        int command, selected, first;
        bool user, fixed;
    } cases[] = {
        {CMD_OPEN, 1, 0, true, false},
        {CMD_OPEN, 2, 0, false, false},
        {CMD_NEW, 0, -1, false, false},
        {CMD_PROPERTIES, 1, 0, false, false},
        {CMD_SAVE, 0, -1, true, false},
        {CMD_CLOSE, 0, -1, true, false},
        {CMD_CLOSE_PROJECT, 0, -1, true, true},
        {CMD_DELETE, 1, 5, true, false},
        {CMD_DELETE, 0, -1, false, false},
        {CMD_COPY, 1, 1, true, true},
        {CMD_COPY, 1, 2, false, true},  // symbol 130 undefined in the user table
        {CMD_CUT, 1, 1, true, false},
        {CMD_CUT, 1, 2, false, false},
        {CMD_COPY, 0, -1, false, false},
        {CMD_PRINT, 1, 0, false, false},
        {CMD_EPROM, 0, -1, false, false},
        {CMD_PAKDAT, 0, -1, false, false},
        {CMD_PRINTER_SETUP, 0, -1, true, true},
    };
    // Each case gives a command, the number of selected rows and the index of the first selected
    // row (-1 for none), with the expected state for the user table and for the fixed table.
    for (const Case& c : cases) {
        EXPECT_EQ(user->IsCommandEnabled(c.command, c.selected, c.first), c.user) << c.command << "/" << c.first;
        EXPECT_EQ(fixed->IsCommandEnabled(c.command, c.selected, c.first), c.fixed) << c.command << "/" << c.first;
    }
}
}  // namespace
