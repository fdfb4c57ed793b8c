// dw-range: data words outside what the dialogs accept, for every kind that addresses the controller.
#include "CheckFixture.h"

#include "pictures/Balken.h"
#include "pictures/GSymbol.h"

namespace {
// build fills the project through f.root; maxDw becomes CheckOptions::maxDwNumber.
struct Case {
    const char* what;
    void (*build)(CheckFixture& f);
    unsigned maxDw;
    std::vector<ExpectedFinding> expected;
};

// A dynamic bar reading from firstDw; the cases below show that a full value of 0 makes it read
// the next word as well.
CBalken* AddBar(CBild& b, int db, int firstDw, int fullValue)
{
    auto* bar = new CBalken(b.Balken());
    bar->m_dynamic = true;
    bar->m_db = static_cast<uint8_t>(db);
    bar->m_firstDw = static_cast<uint16_t>(firstDw);
    bar->m_fullValue = static_cast<int16_t>(fullValue);
    bar->m_posX = bar->m_posY = 20;
    b.Balken()->AddChild(bar);
    bar->UpdateRecordLength();
    return bar;
}

// With a maximum of 255, DW 255 passes and DW 256 is reported; raising the maximum to 1000 accepts
// 256.
const Case kCases[] = {
    {"input field on the highest word",
     [](CheckFixture& f) { CheckFixture::DataField(*f.NewPicture(*f.root, "TST"), VFT_EINGABE, 5, 255); }, 255, {}},
    {"output field past the highest word",
     [](CheckFixture& f) { CheckFixture::DataField(*f.NewPicture(*f.root, "TST"), VFT_AUSGABE, 5, 256); }, 255,
     {{CheckSeverity::Fehler, "Bilder/BTST/1/1", "DB 5, DW 256: DW 256 \xFC" "ber der h\xF6" "chsten DW-Nummer 255"}}},
    {"the same word with a higher MAX DW Number",
     [](CheckFixture& f) { CheckFixture::DataField(*f.NewPicture(*f.root, "TST"), VFT_AUSGABE, 5, 256); }, 1000, {}},
    {"field on DW 0",
     [](CheckFixture& f) { CheckFixture::DataField(*f.NewPicture(*f.root, "TST"), VFT_EIN_AUSGABE, 5, 0); }, 255,
     {{CheckSeverity::Fehler, "Bilder/BTST/1/1", "erstes DW unter 1"}}},
    {"comment field carries no data word",
     [](CheckFixture& f) {
         CVFeld* c = CheckFixture::AddVFeld(*f.NewPicture(*f.root, "TST")->VFelder(), VFT_KOMMENTAR);
         c->m_comment = "Text";
         // DW 0 on a comment field passes, while an input/output field on DW 0 is reported.
         c->m_firstDw = 0;
         c->UpdateRecordLength();
     },
     255, {}},
    {"bar whose 100 % word runs past the highest word",
     [](CheckFixture& f) { AddBar(*f.NewPicture(*f.root, "TST"), 7, 255, 0); }, 255,
     {{CheckSeverity::Fehler, "Bilder/BTST/5/1", "DW 255 bis 256"}}},
    {"bar with a fixed 100 % value on the highest word",
     [](CheckFixture& f) { AddBar(*f.NewPicture(*f.root, "TST"), 7, 255, 100); }, 255, {}},
    {"static symbol: no data word",
     [](CheckFixture& f) {
         CSymbol* s = CheckFixture::AddSymbol(*f.NewPicture(*f.root, "TST"), 1);
         // A symbol without shift is not checked, so even DW 999 passes.
         s->m_firstDw = 999;
     },
     255, {}},
    {"symbol with shift past the highest word",
     [](CheckFixture& f) {
         CSymbol* s = CheckFixture::AddSymbol(*f.NewPicture(*f.root, "TST"), 1);
         // With shift the symbol reads two words, 255 and 256, so the second exceeds 255.
         s->m_shift = true;
         s->m_firstDw = 255;
         s->UpdateRecordLength();
     },
     255, {{CheckSeverity::Fehler, "Bilder/BTST/2/1", "DW 255 bis 256"}}},
    {"message texts on DW 0 and past the highest word",
     [](CheckFixture& f) {
         // The list's data block is 9, as the expected finding shows.
         CTextliste* l = CheckFixture::AddList(*f.NewGroup(*f.root, "ABC"), "LST", 9);
         CheckFixture::AddText(*l, 0, 0, "Null");
         // Only this text, the list's second, is reported; DW 0 passes for message texts.
         CheckFixture::AddText(*l, 300, 1, "Zu hoch");
     },
     255, {{CheckSeverity::Fehler, "Textgruppen/TABC/NLST/2", "DB 9, DW 300"}}},
};

class DwRangeRule : public CheckFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(DwRangeRule, FindsWordsOutsideTheRange)
{
    const Case& c = GetParam();
    // build runs before Check, while root is still open.
    c.build(*this);
    CheckOptions options;
    options.maxDwNumber = c.maxDw;
    ExpectFindings(Check({"dw-range"}, options), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, DwRangeRule, ::testing::ValuesIn(kCases));

// A protocol line's output field is checked like a message text: DW 0 passes, the maximum is the setting.
TEST_F(CheckFixture, DwRangeOfProtocolFields)
{
    CProtokollListe* p = NewProtocol(1);
    auto* line = new CVFeldZeile(p);
    p->AddChild(line);
    for (int dw : {0, 400}) {
        auto* field = new CProtokollVFeld(line);
        field->m_kind = PVK_OUTPUT;
        field->m_dataType = PVT_INTEGER;
        // The two fields are given separate columns, 1 and 20.
        field->m_column = dw == 0 ? 1 : 20;
        field->m_db = 3;
        field->m_firstDw = static_cast<uint16_t>(dw);
        line->AddChild(field);
    }
    // Default options: DW 0 passes and DW 400 lies above the default maximum.
    ExpectFindings(Check({"dw-range"}), {{CheckSeverity::Fehler, "Protokolle/P@01/1/2", "DB 3, DW 400"}}, "protocol");
}
}  // namespace
