// protocol-reference: texts logged to protocol numbers without a protocol list.
#include "CheckFixture.h"

namespace {
// Each case names itself in what, builds its project through build and lists the findings the
// protocol-reference rule must give; an empty list means the rule must find nothing.
struct Case {
    const char* what;
    void (*build)(CheckFixture& f);
    std::vector<ExpectedFinding> expected;
};

const Case kCases[] = {
    {"message text logged to an existing list",
     [](CheckFixture& f) {
         // Protocol 2 is created first, so the text below that logs to 2 with mode 1 has its list
         // and gives no finding.
         f.NewProtocol(2);
         CheckFixture::AddText(*CheckFixture::AddList(*f.NewGroup(*f.root, "ABC"), "LST"), 1, 0, "Text", 2, 1);
     },
     {}},
    {"message text logged to a missing list",
     [](CheckFixture& f) {
         f.NewProtocol(2);
         // Only protocol 2 exists, so logging to 7 is reported on the text's own path, with the
         // number written as P@07, two digits.
         CheckFixture::AddText(*CheckFixture::AddList(*f.NewGroup(*f.root, "ABC"), "LST"), 1, 0, "Text", 7, 1);
     },
     {{CheckSeverity::Warnung, "Textgruppen/TABC/NLST/1", "P@07"}}},
    {"direct output (31 without a mode) and no logging name no list",
     [](CheckFixture& f) {
         CTextliste* l = CheckFixture::AddList(*f.NewGroup(*f.root, "ABC"), "LST");
         // Number 31 with mode 0 is direct output and 0 with mode 0 is no logging; neither needs a
         // protocol list, so no finding is expected although no list exists.
         CheckFixture::AddText(*l, 1, 0, "Direkt", 31, 0);
         CheckFixture::AddText(*l, 1, 1, "Ohne", 0, 0);
     },
     {}},
    {"step text logged to a missing list",
     [](CheckFixture& f) {
         f.NewProtocol(1);
         CSchrittkettenGruppe* g = f.NewStepGroup("SEQ");
         // The protocol number is the last argument and the mode is set afterwards; protocol 1
         // exists, so only the second text, logged to 12, is reported under its step-group path.
         CheckFixture::AddStepText(*g, "INP", 1, "Da", 1)->m_protocolMode = 1;
         CheckFixture::AddStepText(*g, "INP", 2, "Fehlt", 12)->m_protocolMode = 2;
     },
     {{CheckSeverity::Warnung, "Schrittketten-Gruppen/GSEQ/EINP/2", "P@12"}}},
};

class ProtocolReferenceRule : public CheckFixture, public ::testing::WithParamInterface<Case> {};

// Only the protocol-reference rule runs, so other faults the built project may hold do not show up
// in the findings.
TEST_P(ProtocolReferenceRule, FindsProtocolNumbersWithoutList)
{
    const Case& c = GetParam();
    c.build(*this);
    ExpectFindings(Check({"protocol-reference"}), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProtocolReferenceRule, ::testing::ValuesIn(kCases));
}  // namespace
