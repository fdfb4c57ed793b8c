// The symbol tables as documents: patterns as "#"/"." rows, byte-for-byte
// round trips, and the refusals of the import.
#include "ExchangeFixture.h"
#include "ProjectDiff.h"
#include "SymbolTableExchange.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/FesteSymboltabelle.h"
#include "symbols/SymbolEintrag.h"
#include "symbols/SymbolsRegistration.h"

namespace {
class SymbolExchange : public ExchangeFixture {
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        // Symbol list kinds are registered again for every test, after the fixture's own setup.
        RegisterSymbolListKinds();
    }

    // A project with a user table of `count` symbols and a fixed table.
    static void BuildTables(const TempDir& dir, int count)
    {
        NewProject(dir);
        CProjekt root(dir.path(), "920");
        root.Load();
        auto* user = new CAnwenderSymboltabelle(&root, root.MakeFileName("ASYM"));
        user->MakeEmpty();
        user->SetSymbolCount(count);
        // Symbol i gets the columns i, 7i (wrapping past 255), ff, 00, 255 - i and 18, so the
        // symbols of a table differ from each other; for i = 1 this is the pattern checked as
        // symbol 129 below.
        for (int i = 0; i < count; ++i)
            user->Symbol(i)->m_pattern = {uint8_t(i), uint8_t(i * 7), 0xff, 0x00, uint8_t(255 - i), 0x18};
        user->m_valid = 1;
        root.AddChild(user);
        ASSERT_TRUE(user->Save());
        // The fixed table is written as raw file bytes rather than through a table class: a
        // three-byte header and 768 pattern bytes, that is 128 symbols of six columns each, with i
        // * 13 wrapping in uint8_t.
        std::vector<uint8_t> fixed = {0x84, 0x03, 0x03};
        for (int i = 0; i < 768; ++i) fixed.push_back(static_cast<uint8_t>(i * 13));
        dir.Write("FSYM.920", fixed);
    }

    static Json ExportOf(const TempDir& dir, const std::string& base)
    {
        CProjekt root(dir.path(), "920");
        root.Load();
        CFileList* list = CListExchange::FindList(root, base);
        // A missing list is recorded as a failure naming its base name, and an empty Json is
        // returned, so the caller's checks fail instead of going through a null pointer.
        EXPECT_NE(list, nullptr) << base;
        return list ? CListExchange::Export(*list, false) : Json();
    }

    // Imports one document into a fresh copy of the project of `dir`; the message when refused.
    static std::string ImportRefusal(const Json& doc)
    {
        TempDir fresh;
        NewProject(fresh);
        CProjekt root(fresh.path(), "920");
        root.Load();
        ImportContext ctx;
        ctx.root = &root;
        std::string failed;
        try {
            // Only the prepare step runs and nothing is committed to the fresh project; a refusal
            // leaves as CExchangeError, and its path leads the returned text so callers can test
            // the prefix.
            CListExchange::PrepareAll({{"doc.json", doc}}, ctx, failed);
        } catch (const CExchangeError& e) {
            return e.Path() + ": " + e.what();
        }
        // An empty string means the document was accepted.
        return {};
    }
};
}  // namespace

TEST_F(SymbolExchange, TablesRoundTripByteForByte)
{
    // Counts 0 and 128 are an empty and a full user table; each count builds, exports and imports
    // into a fresh directory and compares both table files byte for byte.
    for (int count : {0, 1, 12, 128}) {
        SCOPED_TRACE(count);
        TempDir src;
        BuildTables(src, count);
        std::string name;
        auto sources = ExportAll(src.path(), false, &name);
        TempDir fresh;
        Import(fresh.path(), name, sources, false);
        for (const char* file : {"ASYM.920", "FSYM.920"}) EXPECT_EQ(fresh.Read(file), src.Read(file)) << file;
    }
}

TEST_F(SymbolExchange, SymbolsAreNumberedRowsOfHashesAndDots)
{
    TempDir src;
    BuildTables(src, 2);
    Json user = ExportOf(src, "ASYM");
    EXPECT_EQ(user["kind"], "user-symbols");
    ASSERT_EQ(user["symbols"].size(), 2u);
    // Symbol 129: columns 01 07 ff 00 fe 18.
    EXPECT_EQ(user["symbols"][1]["number"], 129);
    // Row r holds bit 7 - r of each column, '#' for a set bit: column 01 sets only row 7, 07 rows
    // 5 to 7, ff every row, 00 none, fe rows 0 to 6, 18 rows 3 and 4.
    EXPECT_EQ(user["symbols"][1]["pattern"], Json({"..#.#.", "..#.#.", "..#.#.", "..#.##", "..#.##", ".##.#.", ".##.#.", "###..."}));
    Json fixed = ExportOf(src, "FSYM");
    EXPECT_EQ(fixed["kind"], "fixed-symbols");
    // 768 bytes at six per symbol give 128 symbols.
    EXPECT_EQ(fixed["symbols"].size(), 128u);

    // A changed pixel is one changed row in the diff.
    Json edited = user;
    // Clearing the middle pixel of row 7 turns column 07 into 06.
    edited["symbols"][1]["pattern"][7] = "#.#...";
    auto changes = CProjectDiff::DiffDocuments(user, edited);
    ASSERT_EQ(changes.size(), 1u);
    // The diff names the symbol by its number 129, not by its index 1.
    EXPECT_EQ(changes[0], "symbols[129].pattern[7]: \"###...\" -> \"#.#...\"");
}

TEST_F(SymbolExchange, ImportRefusesBadPatternsAndNumbers)
{
    TempDir src;
    BuildTables(src, 2);
    Json user = ExportOf(src, "ASYM");
    Json fixed = ExportOf(src, "FSYM");
    struct Case {
        const char* what;
        Json doc;
        const char* path;
    } cases[] = {
        {"seven rows", user, "symbols[0].pattern"},
        {"wrong character", user, "symbols[1].pattern"},
        {"gap in numbers", user, "symbols[1].number"},
        {"fixed table short", fixed, "symbols"},
        {"unknown field", user, "symbols[0].colour"},
    };
    // Each case edits its own copy: one pattern loses row 7 and keeps seven, an 'x' enters a row,
    // number 131 breaks the run 128, 129, the fixed table keeps 127 symbols, and an unknown key is
    // added.
    cases[0].doc["symbols"][0]["pattern"].erase(7);
    cases[1].doc["symbols"][1]["pattern"][3] = "#.#x..";
    cases[2].doc["symbols"][1]["number"] = 131;
    cases[3].doc["symbols"].erase(127);
    cases[4].doc["symbols"][0]["colour"] = 1;
    for (const Case& c : cases) {
        std::string refusal = ImportRefusal(c.doc);
        // rfind at position 0 only matches at the start, so the refusal must begin with the
        // expected path.
        EXPECT_EQ(refusal.rfind(c.path, 0), 0u) << c.what << ": " << refusal;
    }
    Json tooMany = user;
    // Adds 127 symbols numbered 130 to 256, giving 129 in all, one more than the 128 that
    // round-trip above.
    for (int i = 2; i < 129; ++i) tooMany["symbols"].push_back({{"number", 128 + i}, {"pattern", user["symbols"][0]["pattern"]}});
    EXPECT_EQ(ImportRefusal(tooMany).rfind("symbols", 0), 0u);
    // The unedited export is accepted, so each refusal above comes from its single edit.
    EXPECT_EQ(ImportRefusal(user), "");
}
