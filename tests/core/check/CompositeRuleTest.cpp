// composite: members missing or damaged, named twice, damaged files, images too large for the card.
#include "CheckFixture.h"

namespace {
// file is written raw into the project directory; cardType becomes CheckOptions::cardType.
struct Case {
    const char* what;
    const char* file;
    std::string contents;
    int cardType;
    std::vector<ExpectedFinding> expected;
};

// Contents are four-byte member names: "TABCTBIG" names TABC and TBIG, the groups the test
// creates, and "TABCTB" has 6 bytes, not a multiple of 4.
const Case kCases[] = {
    {"load composite naming existing lists", "LDAT1.920", "TABCTBIG", 0, {}},
    {"a member that is not there", "LDAT2.920", "TABCTXYZ", 0,
     {{CheckSeverity::Fehler, "LDAT2", "Eintrag TXYZ: Liste fehlt"}}},
    {"a member named twice", "LDAT1.920", "TABCTBIGTABC", 0,
     {{CheckSeverity::Fehler, "LDAT1/2", "TABC ist mehrfach eingetragen"}}},
    {"a file cut inside a name", "LDAT3.920", "TABCTB", 0,
     {{CheckSeverity::Fehler, "LDAT3", "Dateil\xE4nge 6 ist kein Vielfaches von 4"}}},
    {"EPROM image larger than the card type", "ROMGEN1.920", "TABCTBIG", 0,
     {{CheckSeverity::Fehler, "ROMGEN1", "fasst 32768 Bytes; kleinster passender Typ: 64 KB MC0064-A"}}},
    {"the same image on a card of 64 KB", "ROMGEN1.920", "TABCTBIG", 1, {}},
    {"a load composite has no card", "LDAT1.920", "TABCTBIG", 0, {}},
};

class CompositeRule : public CheckFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(CompositeRule, FindsFaultsOfCompositeLists)
{
    const Case& c = GetParam();
    CheckFixture::AddText(*CheckFixture::AddList(*NewGroup(*root, "ABC"), "LST"), 1, 0, "Text");
    // About 40000 bytes: beyond a card of 32 KB.
    CTextliste* l = CheckFixture::AddList(*NewGroup(*root, "BIG"), "LST");
    // 480 texts of 80 characters: 38400 bytes of text alone, more than the 32768 the finding
    // names.
    for (int i = 0; i < 480; ++i) CheckFixture::AddText(*l, i / 16, i % 16, std::string(80, 'x'));
    // The lists exist on disk before the composite naming them is written.
    SaveAll();
    dir.Write(c.file, std::vector<uint8_t>(c.contents.begin(), c.contents.end()));
    CheckOptions options;
    // Only the card type differs between the two ROMGEN1 cases: with 0 the image is reported, with
    // 1 it passes.
    options.cardType = c.cardType;
    ExpectFindings(Check({"composite"}, options), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompositeRule, ::testing::ValuesIn(kCases));

// Checking never writes: the members dropped from the view stay in the file.
TEST_F(CheckFixture, CompositeCheckLeavesTheFileAlone)
{
    NewGroup(*root, "ABC");
    SaveAll();
    // Only group ABC exists, so TXYZ is a missing member.
    dir.Write("LDAT1.920", {'T', 'A', 'B', 'C', 'T', 'X', 'Y', 'Z'});
    Check({"composite"});
    std::vector<uint8_t> expected = {'T', 'A', 'B', 'C', 'T', 'X', 'Y', 'Z'};
    // The check ran on a read-only project and the bytes are unchanged, TXYZ included.
    EXPECT_EQ(dir.Read("LDAT1.920"), expected);
}
}  // namespace
