// text-address: two text lists of one group with a text on the same DB, DW and bit.
#include "CheckFixture.h"

namespace {
// rule is passed to Check, so each case runs only that one rule.
struct Case {
    const char* what;
    const char* rule;
    void (*build)(CheckFixture& f);
    std::vector<ExpectedFinding> expected;
};

// A clash needs the same group and the same DB: DB 5, DW 3, bit 4 in lists AAA and BBB gives an
// error on the later list's text naming the earlier one, while another DB or another group gives
// nothing.
const Case kCases[] = {
    {"same address in two lists of one DB", "text-address",
     [](CheckFixture& f) {
         CTextgruppe* g = f.NewGroup(*f.root, "ABC");
         CheckFixture::AddText(*CheckFixture::AddList(*g, "AAA", 5), 3, 4, "Erster");
         CheckFixture::AddText(*CheckFixture::AddList(*g, "BBB", 5), 3, 4, "Zweiter");
     },
     {{CheckSeverity::Fehler, "Textgruppen/TABC/NBBB/1", "DB 5, DW 3, Bit 4 hat schon Textgruppen/TABC/NAAA/1"}}},
    {"same address in lists of other DBs", "text-address",
     [](CheckFixture& f) {
         CTextgruppe* g = f.NewGroup(*f.root, "ABC");
         CheckFixture::AddText(*CheckFixture::AddList(*g, "AAA", 5), 3, 4, "Erster");
         CheckFixture::AddText(*CheckFixture::AddList(*g, "BBB", 6), 3, 4, "Zweiter");
     },
     {}},
    {"same address in two groups", "text-address",
     [](CheckFixture& f) {
         CheckFixture::AddText(*CheckFixture::AddList(*f.NewGroup(*f.root, "ABC"), "AAA", 5), 3, 4, "Erster");
         CheckFixture::AddText(*CheckFixture::AddList(*f.NewGroup(*f.root, "DEF"), "AAA", 5), 3, 4, "Zweiter");
     },
     {}},
};

class TextAddressRule : public CheckFixture, public ::testing::WithParamInterface<Case> {};

// Builds the case's project and compares the rule's findings with the expected ones, using what to
// name the case on failure.
TEST_P(TextAddressRule, FindsOneAddressInTwoLists)
{
    const Case& c = GetParam();
    c.build(*this);
    ExpectFindings(Check({c.rule}), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAddressRule, ::testing::ValuesIn(kCases));
}  // namespace
