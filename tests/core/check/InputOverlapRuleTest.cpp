// input-overlap: two fields writing the same words of a data block.
#include "CheckFixture.h"

namespace {
// build fills the project through f.root, which Check then saves.
struct Case {
    const char* what;
    void (*build)(CheckFixture& f);
    std::vector<ExpectedFinding> expected;
};

const Case kCases[] = {
    {"two input fields on the same word of one picture",
     [](CheckFixture& f) {
         CBild* b = f.NewPicture(*f.root, "TST");
         CheckFixture::DataField(*b, VFT_EINGABE, 5, 10);
         // Same DB 5 and DW 10 at x = 100; the finding sits on the later field and names the
         // earlier one.
         CheckFixture::DataField(*b, VFT_EIN_AUSGABE, 5, 10, 1, 100);
     },
     {{CheckSeverity::Fehler, "Bilder/BTST/1/2", "Bilder/BTST/1/1"}}},
    {"a field of two words overlapping the next one",
     [](CheckFixture& f) {
         CBild* b = f.NewPicture(*f.root, "TST");
         CVFeld* wide = CheckFixture::DataField(*b, VFT_EINGABE, 5, 10, 1);
         wide->m_dataType = VDT_ALPHA;
         wide->m_digits = 4;  // four characters: two words
         wide->UpdateRecordLength();
         // DW 11 is the second word of the wide field, which covers DW 10 to 11.
         CheckFixture::DataField(*b, VFT_EINGABE, 5, 11, 1, 100);
     },
     {{CheckSeverity::Fehler, "Bilder/BTST/1/2", "DW 10 bis 11"}}},
    {"adjacent words do not overlap",
     [](CheckFixture& f) {
         CBild* b = f.NewPicture(*f.root, "TST");
         CheckFixture::DataField(*b, VFT_EINGABE, 5, 10);
         // One word each, 10 and 11: touching but not shared.
         CheckFixture::DataField(*b, VFT_EINGABE, 5, 11, 1, 100);
     },
     {}},
    {"same word in another data block",
     [](CheckFixture& f) {
         CBild* b = f.NewPicture(*f.root, "TST");
         CheckFixture::DataField(*b, VFT_EINGABE, 5, 10);
         CheckFixture::DataField(*b, VFT_EINGABE, 6, 10, 1, 100);
     },
     {}},
    {"an output field only reads",
     [](CheckFixture& f) {
         CBild* b = f.NewPicture(*f.root, "TST");
         CheckFixture::DataField(*b, VFT_EINGABE, 5, 10);
         // An output field does not write, so only one field writes the word.
         CheckFixture::DataField(*b, VFT_AUSGABE, 5, 10, 1, 100);
     },
     {}},
    {"the same word in two pictures is a warning",
     [](CheckFixture& f) {
         CheckFixture::DataField(*f.NewPicture(*f.root, "AAA"), VFT_EINGABE, 5, 10);
         // VFT_EA_NORMIERT counts as writing; across pictures the overlap is a warning rather than
         // an error, reported on the field of BBB.
         CheckFixture::DataField(*f.NewPicture(*f.root, "BBB"), VFT_EA_NORMIERT, 5, 10);
     },
     {{CheckSeverity::Warnung, "Bilder/BBBB/1/1", "Bilder/BAAA/1/1"}}},
};

class InputOverlapRule : public CheckFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(InputOverlapRule, FindsFieldsWritingTheSameWords)
{
    const Case& c = GetParam();
    c.build(*this);
    // Only the input-overlap rule runs, so other rules add no findings.
    ExpectFindings(Check({"input-overlap"}), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputOverlapRule, ::testing::ValuesIn(kCases));
}  // namespace
