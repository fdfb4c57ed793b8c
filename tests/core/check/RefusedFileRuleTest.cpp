// refused-file: files named like a list that the project left out, with the reason.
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
    {"good group", "refused-file", [](std::vector<uint8_t> good, std::string&) { return good; }, {}},
    {"a group file of another size than its header states", "refused-file",
     [](std::vector<uint8_t> good, std::string&) {
         good.push_back(0);
         return good;
     },
     {{CheckSeverity::Fehler, "Textgruppen", "Datei TABC.920 nicht in das Projekt aufgenommen: L\xE4nge im Kopf"}}},
    {"a stray file named like a picture", "refused-file",
     [](std::vector<uint8_t> good, std::string& file) {
         file = "BXYZ.920";
         return std::vector<uint8_t>(good.begin(), good.begin() + 10);
     },
     {{CheckSeverity::Fehler, "Bilder", "Datei BXYZ.920 nicht in das Projekt aufgenommen"}}},
};

class RefusedFileRule : public CheckFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(RefusedFileRule, NamesFilesLeftOut)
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

INSTANTIATE_TEST_SUITE_P(Cases, RefusedFileRule, ::testing::ValuesIn(kCases));
}  // namespace
