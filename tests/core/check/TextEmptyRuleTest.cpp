// text-empty: message and step texts without a visible character.
#include "CheckFixture.h"

namespace {
// Each case lists every warning in order; a text that is not empty gives none.
struct Case {
    const char* what;
    const char* rule;
    void (*build)(CheckFixture& f);
    std::vector<ExpectedFinding> expected;
};

// Both "" and "   " count as empty, each reported on its own path, numbered 1 and 2 in list order,
// while "Text" is not; an empty step text is reported under its step group.
const Case kCases[] = {
    {"empty and blank texts", "text-empty",
     [](CheckFixture& f) {
         CTextliste* l = CheckFixture::AddList(*f.NewGroup(*f.root, "ABC"), "AAA");
         CheckFixture::AddText(*l, 1, 0, "");
         CheckFixture::AddText(*l, 1, 1, "   ");
         CheckFixture::AddText(*l, 1, 2, "Text");
         CheckFixture::AddStepText(*f.NewStepGroup("SEQ"), "INP", 1, "");
     },
     {{CheckSeverity::Warnung, "Textgruppen/TABC/NAAA/1", "leer"},
      {CheckSeverity::Warnung, "Textgruppen/TABC/NAAA/2", "leer"},
      {CheckSeverity::Warnung, "Schrittketten-Gruppen/GSEQ/EINP/1", "leer"}}},
};

class TextEmptyRule : public CheckFixture, public ::testing::WithParamInterface<Case> {};

// Runs only the case's rule, so findings of other rules cannot mix in.
TEST_P(TextEmptyRule, FindsTextsWithoutCharacters)
{
    const Case& c = GetParam();
    c.build(*this);
    ExpectFindings(Check({c.rule}), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextEmptyRule, ::testing::ValuesIn(kCases));
}  // namespace
