// list-damaged: lists that do not load or fail the check their save runs.
#include "CheckFixture.h"

namespace {
struct Case {
    const char* what;
    const char* rule;
    // Gets the bytes of a good text group TABC (list NLST, DB 1, one text) and returns what to write as file.
    std::vector<uint8_t> (*spoil)(std::vector<uint8_t> good, std::string& file);
    std::vector<ExpectedFinding> expected;
};

const Case kCases[] = {
    {"good group", "list-damaged", [](std::vector<uint8_t> good, std::string&) { return good; }, {}},
    {"a body cut short, its header's length cut to match", "list-damaged",
     [](std::vector<uint8_t> good, std::string&) {
         good.resize(good.size() - 3);
         good[1] = static_cast<uint8_t>(good.size() & 0xFF);
         good[2] = static_cast<uint8_t>(good.size() >> 8);
         return good;
     },
     {{CheckSeverity::Fehler, "Textgruppen/TABC", "Fehler 42"}}},
};

class ListDamagedRule : public CheckFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(ListDamagedRule, NamesWhatDoesNotLoad)
{
    const Case& c = GetParam();
    CTextgruppe* g = NewGroup(*root, "ABC");
    CheckFixture::AddText(*CheckFixture::AddList(*g, "LST"), 1, 0, "Text");
    ASSERT_TRUE(g->Save());
    root.reset();
    std::string file = "TABC.920";
    std::vector<uint8_t> bytes = c.spoil(dir.Read("TABC.920"), file);
    dir.Write(file, bytes);
    ExpectFindings(Check({c.rule}), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListDamagedRule, ::testing::ValuesIn(kCases));

// A list that loads but fails the check its save runs: two texts on one address of one list.
TEST_F(CheckFixture, ListDamagedNamesAFailingListCheck)
{
    CTextgruppe* g = NewGroup(*root, "ABC");
    CTextliste* l = AddList(*g, "LST");
    AddText(*l, 1, 0, "Eins");
    AddText(*l, 1, 0, "Zwei");
    std::vector<uint8_t> image = g->Serialize();
    dir.Write("TABC.920", image);
    root.reset();
    CProjekt inspected(dir.path(), std::string(), ProjectAccess::ReadOnly);
    inspected.Load();
    std::vector<CheckFinding> found = CProjectChecker(CheckOptions()).Run(inspected);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].rule, "list-damaged");
    EXPECT_EQ(found[0].path, "Textgruppen/TABC");
    EXPECT_EQ(dir.Read("TABC.920"), image);
}
}  // namespace
