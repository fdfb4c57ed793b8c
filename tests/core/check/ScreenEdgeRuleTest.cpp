// screen-edge: elements outside the picture format, and drawings that run past its edge.
#include "CheckFixture.h"

namespace {
// pictureFormat is written into the system data before the project opens; in these cases 1 is the
// flat 256 * 512 screen and 2 a taller one.
struct Case {
    const char* what;
    int pictureFormat;
    void (*build)(CheckFixture& f);
    std::vector<ExpectedFinding> expected;
};

// Adds a comment field with the text at x, y, cast to 16 bits; UpdateRecordLength runs last, after
// the text and position are set.
CVFeld* Comment(CBild& b, const std::string& text, int x, int y)
{
    CVFeld* c = CheckFixture::AddVFeld(*b.VFelder(), VFT_KOMMENTAR);
    c->m_comment = text;
    c->m_posX = static_cast<uint16_t>(x);
    c->m_posY = static_cast<uint16_t>(y);
    c->UpdateRecordLength();
    return c;
}

// Characters count six pixels wide: "Text" at X 489 (512 - 24 + 1) ends on column 512 and passes,
// while at X 500 it reaches 500 + 24 - 1 = 523 and gives a warning; Y 300 is outside the 256 rows
// of format 1, an error, but inside format 2.
const Case kCases[] = {
    {"field inside the screen", 1, [](CheckFixture& f) { Comment(*f.NewPicture(*f.root, "TST"), "Text", 1, 1); }, {}},
    {"field ending on the last column", 1,
     [](CheckFixture& f) { Comment(*f.NewPicture(*f.root, "TST"), "Text", 512 - 4 * 6 + 1, 249); }, {}},
    {"field text running past the right edge", 1,
     [](CheckFixture& f) { Comment(*f.NewPicture(*f.root, "TST"), "Text", 500, 10); },
     {{CheckSeverity::Warnung, "Bilder/BTST/1/1", "reicht bis X 523"}}},
    {"field below a flat screen", 1, [](CheckFixture& f) { Comment(*f.NewPicture(*f.root, "TST"), "Text", 10, 300); },
     {{CheckSeverity::Fehler, "Bilder/BTST/1/1", "au\xDF" "erhalb des Bildformats 256 * 512"}}},
    {"the same field on a tall screen", 2,
     [](CheckFixture& f) { Comment(*f.NewPicture(*f.root, "TST"), "Text", 10, 300); }, {}},
    {"window running past the bottom", 1,
     [](CheckFixture& f) { CheckFixture::AddWindow(*f.NewPicture(*f.root, "TST"), 10, 10, 250); },
     {{CheckSeverity::Warnung, "Bilder/BTST/4/1", "Y 265"}}},
};

class ScreenEdgeRule : public CheckFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(ScreenEdgeRule, FindsElementsBeyondTheScreen)
{
    const Case& c = GetParam();
    // The project is dropped before the system data is written and opened again after, so the
    // check reads the case's picture format.
    root.reset();
    WriteSystemData(c.pictureFormat);
    root = OpenRoot();
    c.build(*this);
    ExpectFindings(Check({"screen-edge"}), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenEdgeRule, ::testing::ValuesIn(kCases));
}  // namespace
