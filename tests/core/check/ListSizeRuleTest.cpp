// list-size: lists near or beyond the 65535 bytes of a list file.
#include "CheckFixture.h"

namespace {
// A text group of about the given size: texts of 80 characters.
void FillGroup(CheckFixture& f, size_t bytes)
{
    CTextgruppe* g = f.NewGroup(*f.root, "BIG");
    CTextliste* l = nullptr;
    int n = 0;
    while (g->ComputeTotalLength() < bytes) {
        if (n % 4000 == 0) l = CheckFixture::AddList(*g, "L" + std::to_string(10 + n / 4000), 1 + n / 4000);
        CheckFixture::AddText(*l, n % 4000 / 16, n % 16, std::string(80, 'x'));
        ++n;
    }
}

struct Case {
    const char* what;
    size_t bytes;
    std::vector<ExpectedFinding> expected;
};

const Case kCases[] = {
    {"small group", 1000, {}},
    {"just under 90 %", 58000, {}},
    {"above 90 %", 60000, {{CheckSeverity::Warnung, "Textgruppen/TBIG", "von 65535 Bytes (91 %)"}}},
};

class ListSizeRule : public CheckFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(ListSizeRule, WarnsNearTheLimit)
{
    const Case& c = GetParam();
    FillGroup(*this, c.bytes);
    ExpectFindings(Check({"list-size"}), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListSizeRule, ::testing::ValuesIn(kCases));

// A list that grew beyond the limit in memory cannot be saved: an error, with the counts.
TEST_F(CheckFixture, ListSizeBeyondTheLimitIsAnError)
{
    FillGroup(*this, 66000);
    CTextgruppe* g = Group(*root, "TBIG");
    std::vector<CheckFinding> found = CProjectChecker(CheckOptions()).Run(*root, {"list-size"});
    ExpectFindings(found, {{CheckSeverity::Fehler, "Textgruppen/TBIG", "zu gro\xDF"}}, "beyond");
    EXPECT_NE(found[0].text.find(std::to_string(g->ComputeTotalLength()) + " von 65535"), std::string::npos);
}
}  // namespace
