// text-width: message texts wider than the narrowest window that shows them.
#include "CheckFixture.h"

namespace {
// Each case builds texts and windows and lists the text-width warnings it must give.
struct Case {
    const char* what;
    const char* rule;
    void (*build)(CheckFixture& f);
    std::vector<ExpectedFinding> expected;
};

// The narrowest window showing a text decides: list AAA is linked by the whole-group window 20
// wide and its own window 10 wide, so "12345678901" (11) is warned against the second window,
// BBB/4/2, while BBB's 15 characters fit 20.
const Case kCases[] = {
    {"texts wider than the narrowest window showing them", "text-width",
     [](CheckFixture& f) {
         CTextgruppe* g = f.NewGroup(*f.root, "ABC");
         CTextliste* a = CheckFixture::AddList(*g, "AAA");
         CheckFixture::AddText(*a, 1, 0, "12345678901");          // 11 characters
         // Only the 10 plain characters count; the two @ values do not, so this text fits.
         CheckFixture::AddText(*a, 1, 1, "1234567890@001@002");   // 10 and two values
         CTextliste* b = CheckFixture::AddList(*g, "BBB");
         CheckFixture::AddText(*b, 1, 0, "123456789012345");      // 15: only the wide window shows it
         CBild* p = f.NewPicture(*f.root, "TST");
         CheckFixture::AddLink(*CheckFixture::AddWindow(*p, 20, 10, 10), "ABC", "");
         CheckFixture::AddLink(*CheckFixture::AddWindow(*p, 10, 10, 100), "ABC", "AAA");
     },
     {{CheckSeverity::Warnung, "Textgruppen/TABC/NAAA/1", "Text mit 11 Zeichen, Fenster Bilder/BTST/4/2 zeigt 10"}}},
    {"texts no window shows", "text-width",
     [](CheckFixture& f) {
         // The link names ZZZ, a list the group lacks, so no window shows the 80-character text
         // and nothing is reported.
         CheckFixture::AddText(*CheckFixture::AddList(*f.NewGroup(*f.root, "ABC"), "AAA"), 1, 0, std::string(80, 'x'));
         CheckFixture::AddLink(*CheckFixture::AddWindow(*f.NewPicture(*f.root, "TST"), 10), "ABC", "ZZZ");
     },
     {}},
};

class TextWidthRule : public CheckFixture, public ::testing::WithParamInterface<Case> {};

// Only text-width runs, so each case is judged by that rule alone.
TEST_P(TextWidthRule, FindsTextsWiderThanTheirWindow)
{
    const Case& c = GetParam();
    c.build(*this);
    ExpectFindings(Check({c.rule}), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextWidthRule, ::testing::ValuesIn(kCases));
}  // namespace
