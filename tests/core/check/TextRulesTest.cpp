// text-address, text-empty and text-width: the message texts of a group and the windows that show them.
#include "CheckFixture.h"

namespace {
// Cases for three rules share one table; rule picks the rule each case runs alone.
struct Case {
    const char* what;
    const char* rule;
    void (*build)(CheckFixture& f);
    std::vector<ExpectedFinding> expected;
};

// The lists clash only with the same DB in one group: two lists on DB 5 give an error on the
// second one's text, lists on DB 5 and 6 or in two groups give none.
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
    {"empty and blank texts", "text-empty",
     [](CheckFixture& f) {
         // "" and a text of blanks are both reported as empty, with positions 1 and 2 in the list;
         // the step text is reported under its step-group path.
         CTextliste* l = CheckFixture::AddList(*f.NewGroup(*f.root, "ABC"), "AAA");
         CheckFixture::AddText(*l, 1, 0, "");
         CheckFixture::AddText(*l, 1, 1, "   ");
         CheckFixture::AddText(*l, 1, 2, "Text");
         CheckFixture::AddStepText(*f.NewStepGroup("SEQ"), "INP", 1, "");
     },
     {{CheckSeverity::Warnung, "Textgruppen/TABC/NAAA/1", "leer"},
      {CheckSeverity::Warnung, "Textgruppen/TABC/NAAA/2", "leer"},
      {CheckSeverity::Warnung, "Schrittketten-Gruppen/GSEQ/EINP/1", "leer"}}},
    {"texts wider than the narrowest window showing them", "text-width",
     [](CheckFixture& f) {
         CTextgruppe* g = f.NewGroup(*f.root, "ABC");
         CTextliste* a = CheckFixture::AddList(*g, "AAA");
         CheckFixture::AddText(*a, 1, 0, "12345678901");          // 11 characters
         // The two @ markers are values and do not count, so this text is 10 characters and fits
         // the 10-wide window.
         CheckFixture::AddText(*a, 1, 1, "1234567890@001@002");   // 10 and two values
         CTextliste* b = CheckFixture::AddList(*g, "BBB");
         CheckFixture::AddText(*b, 1, 0, "123456789012345");      // 15: only the wide window shows it
         CBild* p = f.NewPicture(*f.root, "TST");
         // The 20-wide window shows the whole group and the 10-wide one only list AAA, so AAA's
         // texts are measured against 10 and BBB's only against 20.
         CheckFixture::AddLink(*CheckFixture::AddWindow(*p, 20, 10, 10), "ABC", "");
         CheckFixture::AddLink(*CheckFixture::AddWindow(*p, 10, 10, 100), "ABC", "AAA");
     },
     {{CheckSeverity::Warnung, "Textgruppen/TABC/NAAA/1", "Text mit 11 Zeichen, Fenster Bilder/BTST/4/2 zeigt 10"}}},
    {"texts no window shows", "text-width",
     [](CheckFixture& f) {
         // The 80-character text is shown by no window, since the link names list ZZZ, which the
         // group does not have; such a text gives no width finding.
         CheckFixture::AddText(*CheckFixture::AddList(*f.NewGroup(*f.root, "ABC"), "AAA"), 1, 0, std::string(80, 'x'));
         CheckFixture::AddLink(*CheckFixture::AddWindow(*f.NewPicture(*f.root, "TST"), 10), "ABC", "ZZZ");
     },
     {}},
};

class TextRules : public CheckFixture, public ::testing::WithParamInterface<Case> {};

// Builds the case and runs just its rule against the expected findings.
TEST_P(TextRules, FindTextsThatCannotShowWell)
{
    const Case& c = GetParam();
    c.build(*this);
    ExpectFindings(Check({c.rule}), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRules, ::testing::ValuesIn(kCases));
}  // namespace
