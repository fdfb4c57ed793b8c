// text-reference: window links and work functions naming text groups and lists that are not there.
#include "CheckFixture.h"

namespace {
struct Case {
    const char* what;
    void (*build)(CheckFixture& f);
    std::vector<ExpectedFinding> expected;
};

// Group TABC with one list NLST on DB 3 and one text: the target the links and work functions of
// each case name or miss.
void GroupAbcWithList(CheckFixture& f)
{
    CheckFixture::AddText(*CheckFixture::AddList(*f.NewGroup(*f.root, "ABC"), "LST", 3), 1, 0, "Text");
}

const Case kCases[] = {
    {"links to a group and to one of its lists",
     [](CheckFixture& f) {
         GroupAbcWithList(f);
         CFenster* w = CheckFixture::AddWindow(*f.NewPicture(*f.root, "TST"), 20);
         CheckFixture::AddLink(*w, "ABC", "");
         // No finding is expected for "abc" and "lst", so names are matched without regard to
         // case; an empty list name links the whole group.
         CheckFixture::AddLink(*w, "abc", "lst");
     },
     {}},
    {"window link to a missing group",
     [](CheckFixture& f) {
         GroupAbcWithList(f);
         CheckFixture::AddLink(*CheckFixture::AddWindow(*f.NewPicture(*f.root, "TST"), 20), "XYZ", "");
     },
     {{CheckSeverity::Fehler, "Bilder/BTST/4/1/1", "Textgruppe TXYZ fehlt"}}},
    {"window link to a missing list",
     [](CheckFixture& f) {
         GroupAbcWithList(f);
         // The group is there but list NON is not, so the message names both the missing list and
         // the group it was looked for in.
         CheckFixture::AddLink(*CheckFixture::AddWindow(*f.NewPicture(*f.root, "TST"), 20), "ABC", "NON");
     },
     {{CheckSeverity::Fehler, "Bilder/BTST/4/1/1", "Textliste NNON fehlt in der Textgruppe TABC"}}},
    {"work function naming a missing group",
     [](CheckFixture& f) {
         GroupAbcWithList(f);
         CSymbol* s = CheckFixture::AddSymbol(*f.NewPicture(*f.root, "TST"), 1);
         CheckFixture::AddWorkFunction(*s, "ABC", "LST");
         // The first work function names an existing group and gives nothing; the second names
         // QQQ, and the path ends in 2, its place under symbol 1.
         CheckFixture::AddWorkFunction(*s, "QQQ", "LST");
     },
     {{CheckSeverity::Fehler, "Bilder/BTST/2/1/2", "Textgruppe TQQQ fehlt"}}},
};

class TextReferenceRule : public CheckFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(TextReferenceRule, FindsMissingTextGroupsAndLists)
{
    const Case& c = GetParam();
    c.build(*this);
    ExpectFindings(Check({"text-reference"}), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextReferenceRule, ::testing::ValuesIn(kCases));
}  // namespace
