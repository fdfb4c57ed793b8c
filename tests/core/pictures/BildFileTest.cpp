// The picture file: every record kind from its byte layout, record order,
// round trips and damaged files.
#include "PictureFixture.h"

#include <algorithm>

namespace {
// One record of every kind, in the order the writer emits them with the
// default list sequence VSWCB, then links, then work functions.
struct Records {
    // V-fields: an "Ein/Ausgabefeld" (Integer, BCD, 5 digits, DB 7, DW 10),
    // a comment field with an escape and sizes 16/16 (stored as 0), a
    // Festpunkt output field with 6 digits and 2 decimals, a clock field.
    Bytes vIO = {134, 17, 0, 1, 0, 0x33, 10, 0, 20, 0, 0x51, 0x12, 0x05, 5, 7, 10, 0};
    Bytes vComment = {134, 22, 0, 1, 0, 0x50, 30, 0, 40, 0, 0x08, 0x00, 0x00, 'P', 'u', 'm', 'p', 'e', 27, 5, 0, 0};
    Bytes vFixed = {134, 17, 0, 1, 0, 0x44, 50, 0, 60, 0, 0x00, 0x11, 0x80, 0x42, 9, 200, 0};
    Bytes vClock = {134, 13, 0, 1, 0, 0xA0, 70, 0, 80, 0, 0x3F, 0x11, 0x00};
    // Symbols: a static one with colours, a dynamic one (exchange, shift, colour mode 2).
    Bytes sStatic = {131, 13, 0, 0x14, 1, 0, 5, 100, 0, 110, 0, 0x0A, 0x23};
    Bytes sDynamic = {131, 14, 0, 0x27, 2, 0, 120, 0, 130, 0, 0x11, 3, 40, 0};
    // Windows: 20 x 5 characters with Größe Y 2 at Pos Y 100 (stored Y 200),
    // display type 0 with text colours; one of display type 2 (no text colours).
    Bytes wStatic = {133, 18, 0, 1, 0, 120, 0, 40, 0, 5, 0, 200, 0, 0x0A, 0x12, 0, 5, 0x2C};
    Bytes wSteps = {133, 17, 0, 2, 0, 60, 0, 16, 0, 7, 0, 30, 0, 0x01, 0x11, 2, 0};
    // G-symbol: single symbols at (100, 50) 'A', (108, 50) pattern 130 and (100, 60) 'B' with the
    // character attribute; the later ones stored relative to the first.
    Bytes gStatic = {130, 28, 0, 0x10, 1, 0,
                     'A', 100, 0, 50, 0, 0x0A, 0x11,
                     0x83, 130, 8, 0, 0, 0, 0x13, 0x22,
                     'B', 0, 0, 10, 0, 0x4A, 0x11};
    // G-symbol with shift and colour exchange (DB 6, DW 40) and one single symbol.
    Bytes gDynamic = {130, 17, 0, 0x22, 2, 0, 6, 40, 0, 0x83, 7, 200, 0, 100, 0, 0x01, 0x11};
    // Bars: "nach oben" with zones 30, 60, 100 (static); "vertikal", dynamic,
    // 100 % value 1000, two positive zones and one negative.
    Bytes bUp = {137, 20, 0, 1, 0, 0x00, 10, 0, 200, 0, 0x01, 12, 100, 0, 4, 3, 2, 30, 3, 60};
    Bytes bVertical = {137, 25, 0, 2, 0, 0x82, 40, 0, 220, 0, 0x00, 8, 5, 30, 0, 200, 0, 0xE8, 0x03, 1, 2, 2, 50, 6, 1};
    // Links of window 1 with a text list in one of them (6-byte entries), of window 2 without (3-byte).
    Bytes lLong = {23, 18, 0, 1, 0, 2, 'T', '0', '1', 'L', '0', '1', 'T', '0', '2', 0, 0, 0};
    Bytes lShort = {23, 9, 0, 2, 0, 1, 'T', '0', '3'};
    // Work functions of symbol 1 (9-byte entries) and G-symbol 1 (8-byte entries).
    Bytes fSymbol = {24, 16, 0, 131, 1, 0, 1, 'T', '0', '1', 'L', '0', '2', 7, 200, 0x1A};
    Bytes fGSymbol = {24, 15, 0, 130, 1, 0, 1, 'T', '0', '1', 0, 0, 0, 2, 0x08};

    std::vector<Bytes> InOrder(const std::string& sequence) const
    {
        std::vector<Bytes> out;
        for (char c : sequence) {
            switch (c) {
            case 'V': out.insert(out.end(), {vIO, vComment, vFixed, vClock}); break;
            case 'S': out.insert(out.end(), {sStatic, sDynamic}); break;
            case 'W': out.insert(out.end(), {wStatic, wSteps}); break;
            case 'C': out.insert(out.end(), {gStatic, gDynamic}); break;
            case 'B': out.insert(out.end(), {bUp, bVertical}); break;
            }
        }
        out.insert(out.end(), {lLong, lShort, fSymbol, fGSymbol});
        return out;
    }
};

// Offsets where a record begins in an image.
std::vector<size_t> RecordStarts(const std::vector<Bytes>& records)
{
    std::vector<size_t> starts;
    size_t at = kPictureHeaderLength;
    for (const Bytes& r : records) {
        starts.push_back(at);
        at += r.size();
    }
    starts.push_back(at);
    return starts;
}
}  // namespace

TEST_F(PictureFixture, EveryRecordKindReadsIntoItsElementsAndWritesByteForByte)
{
    Records r;
    Bytes image = PictureFile("ANL", r.InOrder("VSWCB"), 3, "Anlage");
    dir.Write("BANL.920", image);
    auto root = OpenRoot();
    CBild* b = Picture(*root, "BANL");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetDesignation(), "Anlage");
    EXPECT_EQ(b->m_background, 3);
    EXPECT_EQ(b->m_fileLength, static_cast<int>(image.size()));
    ASSERT_TRUE(b->Load());

    CVFeldListe* v = b->VFelder();
    ASSERT_EQ(v->GetChildCount(), 4);
    CVFeld* io = v->At(0);
    EXPECT_EQ(io->m_fieldType, VFT_EIN_AUSGABE);
    EXPECT_EQ(io->m_dataType, VDT_INTEGER);
    EXPECT_EQ(io->m_background, 1);
    EXPECT_EQ(io->m_foreground, 2);
    EXPECT_TRUE(io->m_italic);
    EXPECT_EQ(io->m_sizeX, 1);
    EXPECT_EQ(io->m_sizeY, 2);
    EXPECT_TRUE(io->m_keySwitch);
    EXPECT_FALSE(io->m_autoCursor);
    EXPECT_TRUE(io->m_mandatory);
    EXPECT_FALSE(io->m_dual);
    EXPECT_EQ(io->DataWords(), 2);
    EXPECT_EQ(io->LastDw(), 11);
    EXPECT_EQ(io->m_recordLength, 17);
    CVFeld* comment = v->At(1);
    EXPECT_EQ(comment->m_comment, "Pumpe@005");
    EXPECT_EQ(comment->m_sizeX, 16);
    EXPECT_EQ(comment->m_sizeY, 16);
    EXPECT_EQ(comment->GetColumnText(5), "Pumpe@005");
    EXPECT_EQ(comment->GetColumnText(6), "");
    CVFeld* fixed = v->At(2);
    EXPECT_EQ(fixed->m_digits, 6);
    EXPECT_EQ(fixed->m_decimals, 2);
    EXPECT_TRUE(fixed->m_dual);
    EXPECT_EQ(v->At(3)->GetColumnText(1), "Uhrzeitfeld Stunden");
    EXPECT_EQ(v->At(3)->GetColumnText(5), "");
    EXPECT_EQ(v->m_elementSize, 17u + 22 + 17 + 13);

    CSymbolListe* s = b->Symbole();
    ASSERT_EQ(s->GetChildCount(), 2);
    CSymbol* s1 = s->At(0);
    EXPECT_EQ(s1->m_symbolNumber, 5);
    EXPECT_EQ(s1->m_background, 3);
    EXPECT_EQ(s1->m_foreground, 4);
    EXPECT_EQ(s1->m_sizeX, 16);
    EXPECT_EQ(s1->m_sizeY, 10);
    ASSERT_EQ(s1->GetChildCount(), 1);
    auto* wf = s1->Bearbeitungsfunktion(0);
    EXPECT_EQ(wf->m_textGroup, "T01");
    EXPECT_EQ(wf->m_textList, "L02");
    EXPECT_EQ(wf->m_priority, 7);
    EXPECT_EQ(wf->m_symbolNumber, 200);
    EXPECT_EQ(wf->m_background, 2);
    EXPECT_EQ(wf->m_foreground, 3);
    EXPECT_EQ(s1->GetColumnText(1), "Indirekt");
    CSymbol* s2 = s->At(1);
    EXPECT_TRUE(s2->m_exchange && s2->m_shift);
    EXPECT_EQ(s2->m_colourMode, 2);
    EXPECT_EQ(s2->m_db, 3);
    EXPECT_EQ(s2->m_firstDw, 40);
    EXPECT_EQ(s2->LastDw(SymbolKind::plain), 42);
    EXPECT_EQ(s2->GetColumnText(3), "");
    EXPECT_EQ(s->m_subSize, 16u);

    CFensterListe* w = b->Fenster();
    ASSERT_EQ(w->GetChildCount(), 2);
    CFenster* w1 = w->At(0);
    EXPECT_EQ(w1->m_width, 120);
    EXPECT_EQ(w1->m_height, 40);
    EXPECT_EQ(w1->m_posY, 100);
    EXPECT_EQ(w1->m_textBackground, 4);
    EXPECT_EQ(w1->m_textForeground, 5);
    ASSERT_EQ(w1->GetChildCount(), 2);
    EXPECT_EQ(w1->Link(0)->m_textList, "L01");
    EXPECT_EQ(w1->Link(1)->m_textList, "");
    EXPECT_EQ(w1->Link(1)->m_index, 2);
    EXPECT_EQ(w->At(1)->m_posY, 10);  // 30 - 10 x Größe Y 1 x 2 lines
    EXPECT_EQ(w->At(1)->Link(0)->m_textGroup, "T03");
    EXPECT_EQ(w->At(1)->GetColumnText(1), "Typ 2 Schrittk.-Diagnose");

    CGSymbolListe* g = b->GSymbole();
    ASSERT_EQ(g->GetChildCount(), 2);
    CGSymbol* g1 = g->At(0);
    CEinzelSymbolListe* singles = g1->Singles();
    ASSERT_EQ(singles->GetChildCount(), 3);
    EXPECT_EQ(singles->At(1)->m_posX, 108);
    EXPECT_EQ(singles->At(1)->m_posY, 50);
    EXPECT_EQ(singles->At(1)->m_symbolNumber, 130);
    EXPECT_EQ(singles->At(2)->m_posY, 60);
    EXPECT_TRUE(singles->At(2)->m_attribute);
    EXPECT_EQ(singles->At(2)->m_index, 3);
    EXPECT_EQ(g1->GetColumnText(3), "100");
    ASSERT_EQ(g1->GetChildCount(), 1);
    EXPECT_FALSE(g1->Bearbeitungsfunktion(0)->m_symbolContext);
    EXPECT_EQ(g1->Bearbeitungsfunktion(0)->m_textList, "");
    CGSymbol* g2 = g->At(1);
    EXPECT_TRUE(g2->m_shift && g2->m_exchange);
    EXPECT_EQ(g2->LastDw(), 42);

    CBalkenListe* bars = b->Balken();
    ASSERT_EQ(bars->GetChildCount(), 2);
    CBalken* up = bars->At(0);
    EXPECT_FALSE(up->m_dynamic);
    EXPECT_EQ(up->m_positive.count, 3);
    EXPECT_EQ(up->m_positive.percents[0], 30);
    EXPECT_EQ(up->m_positive.percents[1], 60);
    EXPECT_EQ(up->m_positive.EndPercent(2), 100);
    EXPECT_EQ(up->BaseColour(), 4);
    CBalken* vertical = bars->At(1);
    EXPECT_EQ(vertical->m_fullValue, 1000);
    EXPECT_EQ(vertical->DataWords(), 1);
    EXPECT_EQ(vertical->m_negative.count, 1);
    EXPECT_EQ(vertical->m_negative.colours[0], 6);

    EXPECT_EQ(b->ComputeTotalLength(), image.size());
    EXPECT_EQ(b->Serialize(), image);
    b->m_modified = 1;
    ASSERT_TRUE(b->Save());
    EXPECT_EQ(dir.Read("BANL.920"), image);
}

TEST_F(PictureFixture, ListSequenceDecidesTheWriteOrderAndAnyOrderIsRead)
{
    Records r;
    Bytes canonical = PictureFile("ANL", r.InOrder("VSWCB"));
    Bytes barsFirst = PictureFile("ANL", r.InOrder("BCWSV"));
    dir.Write("BANL.920", barsFirst);
    auto root = OpenRoot();
    CBild* b = Picture(*root, "BANL");
    ASSERT_TRUE(b->Load());
    EXPECT_EQ(b->Serialize("BCWSV"), barsFirst);
    EXPECT_EQ(b->Serialize("VSWCB"), canonical);
    App().Settings().listSequence = "BCWSV";
    EXPECT_EQ(b->Serialize(), barsFirst);
    // A sequence that misses a list would drop its elements: the default order is written instead.
    EXPECT_EQ(b->Serialize("VSWC"), canonical);
    EXPECT_EQ(b->Serialize("VVWCB"), canonical);
}

TEST_F(PictureFixture, RecordsLongerThanTheirBodyAreSkippedToTheirEnd)
{
    Records r;
    Bytes paddedV = r.vIO;
    paddedV[1] = 20;
    paddedV.insert(paddedV.end(), {0xEE, 0xEE, 0xEE});
    dir.Write("BANL.920", PictureFile("ANL", {paddedV, r.wStatic, r.lLong, r.bUp}));
    auto root = OpenRoot();
    CBild* b = Picture(*root, "BANL");
    ASSERT_TRUE(b->Load());
    ASSERT_EQ(b->VFelder()->GetChildCount(), 1);
    EXPECT_EQ(b->VFelder()->At(0)->m_firstDw, 10);
    ASSERT_EQ(b->Fenster()->At(0)->GetChildCount(), 2);
    EXPECT_EQ(b->Fenster()->At(0)->Link(0)->m_textList, "L01");
    ASSERT_EQ(b->Balken()->GetChildCount(), 1);
    // Written back at the lengths the contents need.
    EXPECT_EQ(b->Serialize(), PictureFile("ANL", {r.vIO, r.wStatic, r.bUp, r.lLong}));
}

TEST_F(PictureFixture, LinksAndWorkFunctionsAheadOfTheirOwnersAreKept)
{
    Records r;
    dir.Write("BANL.920", PictureFile("ANL", {r.fSymbol, r.lShort, r.wStatic, r.sStatic, r.wSteps}));
    auto root = OpenRoot();
    CBild* b = Picture(*root, "BANL");
    ASSERT_TRUE(b->Load());
    ASSERT_EQ(b->Symbole()->At(0)->GetChildCount(), 1);
    ASSERT_EQ(b->Fenster()->At(1)->GetChildCount(), 1);
    EXPECT_EQ(b->Serialize(), PictureFile("ANL", {r.sStatic, r.wStatic, r.wSteps, r.lShort, r.fSymbol}));
}

TEST_F(PictureFixture, LinksAndWorkFunctionsOfMissingOwnersAreSkipped)
{
    Records r;
    Bytes linkOfWindow9 = {23, 9, 0, 9, 0, 1, 'T', '0', '3'};
    Bytes workOfSymbol9 = {24, 16, 0, 131, 9, 0, 1, 'T', '0', '1', 'L', '0', '2', 7, 200, 0x1A};
    dir.Write("BANL.920", PictureFile("ANL", {r.sStatic, linkOfWindow9, workOfSymbol9}));
    auto root = OpenRoot();
    CBild* b = Picture(*root, "BANL");
    ASSERT_TRUE(b->Load());
    EXPECT_EQ(b->Symbole()->At(0)->GetChildCount(), 0);
    EXPECT_EQ(b->Serialize(), PictureFile("ANL", {r.sStatic}));
}

TEST_F(PictureFixture, LowerCaseHeaderIdentifierIsShownAndWrittenUpperCase)
{
    Records r;
    dir.Write("BR09.920", PictureFile("r09", {r.vIO}));
    auto root = OpenRoot();
    CBild* b = Picture(*root, "BR09");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetColumnText(1), "BR09");
    ASSERT_TRUE(b->Load());
    EXPECT_EQ(b->Serialize(), PictureFile("R09", {r.vIO}));
}

TEST_F(PictureFixture, EmptyPictureIsHeaderOnly)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "LEE", "Leer");
    EXPECT_EQ(b->ComputeTotalLength(), 9u + 4 + 32);
    ASSERT_TRUE(b->Save());
    EXPECT_EQ(dir.Read("BLEE.920"), PictureFile("LEE", {}, 0, "Leer"));
}

// A damaged file never loads, leaves the picture unloaded with empty lists,
// and a save afterwards does not touch the file.
TEST_F(PictureFixture, DamagedFilesAreRefusedAndKept)
{
    Records r;
    std::vector<Bytes> records = r.InOrder("VSWCB");
    Bytes good = PictureFile("ANL", records);
    std::vector<std::pair<std::string, Bytes>> damaged;
    damaged.push_back({"record code 99", PictureFile("ANL", {r.vIO, {99, 4, 0, 0}})});
    Bytes overrun = r.vIO;
    overrun[1] = 12;  // the body needs 17
    damaged.push_back({"overrunning V-field", PictureFile("ANL", {overrun, r.bUp})});
    Bytes longZone = r.bUp;
    longZone[1] = 18;  // three zones need 20
    damaged.push_back({"overrunning bar zones", PictureFile("ANL", {longZone, {137, 2, 0}})});
    damaged.push_back({"link entry size 4", PictureFile("ANL", {r.wStatic, {23, 14, 0, 1, 0, 2, 'T', '0', '1', 'X', 'T', '0', '2', 'Y'}})});
    // The entry size is the record's payload divided by the count: a byte over is no link.
    damaged.push_back({"two 6-byte links and one byte over", PictureFile("ANL", {r.wStatic, {23, 19, 0, 1, 0, 2, 'T', '0', '1', 'L', '0', '1', 'T', '0', '2', 0, 0, 0, 0xEE}})});
    damaged.push_back({"two 3-byte links and one byte over", PictureFile("ANL", {r.wStatic, {23, 13, 0, 1, 0, 2, 'T', '0', '1', 'T', '0', '2', 0xEE}})});
    damaged.push_back({"link count 0", PictureFile("ANL", {r.wStatic, {23, 6, 0, 1, 0, 0}})});
    damaged.push_back({"record length 0", PictureFile("ANL", {{134, 0, 0}})});
    damaged.push_back({"record past the end", PictureFile("ANL", {{134, 40, 0, 1, 0}})});
    damaged.push_back({"work functions of kind 133", PictureFile("ANL", {r.wStatic, {24, 15, 0, 133, 1, 0, 1, 'T', '0', '1', 0, 0, 0, 2, 8}})});
    damaged.push_back({"work-function entries past the record", PictureFile("ANL", {r.sStatic, {24, 15, 0, 131, 1, 0, 1, 'T', '0', '1', 'L', '0', '2', 7, 200}})});
    damaged.push_back({"zone count 9", PictureFile("ANL", {{137, 14 + 18, 0, 1, 0, 0, 10, 0, 20, 0, 0, 5, 100, 0, 4, 9, 1, 10, 1, 20, 1, 30, 1, 40, 1, 50, 1, 60, 1, 70, 1, 80}})});
    Bytes wrongType = good;
    wrongType[0] = 9;
    damaged.push_back({"type code 9", wrongType});
    Bytes wrongId = good;
    wrongId[8] = 'X';
    damaged.push_back({"identifier of another picture", wrongId});
    // Cut at every byte that is not a record boundary, the header length
    // stating the cut size, so the reader itself must find the cut record.
    std::vector<size_t> starts = RecordStarts(records);
    for (size_t cut = 1; cut < good.size(); ++cut) {
        if (std::find(starts.begin(), starts.end(), cut) != starts.end()) continue;
        Bytes part(good.begin(), good.begin() + static_cast<long>(cut));
        if (part.size() >= 3) {
            part[1] = static_cast<uint8_t>(cut & 0xFF);
            part[2] = static_cast<uint8_t>(cut >> 8);
        }
        damaged.push_back({"cut at " + std::to_string(cut), part});
    }
    // And cut without adjusting the header: the size differs from the stated length.
    damaged.push_back({"cut, header unchanged", Bytes(good.begin(), good.end() - 1)});

    auto root = OpenRoot();
    for (auto& [what, bytes] : damaged) {
        dir.Write("BANL.920", bytes);
        CBild b(Pictures(*root), "BANL.920");
        EXPECT_FALSE(b.Load()) << what;
        EXPECT_FALSE(b.m_loaded) << what;
        for (int i = 0; i < CBild::kListCount; ++i) EXPECT_EQ(b.List(i)->GetChildCount(), 0) << what;
        b.m_modified = 1;
        EXPECT_FALSE(b.Save()) << what;
        EXPECT_EQ(dir.Read("BANL.920"), bytes) << what;
    }
}

TEST_F(PictureFixture, CutsAtRecordBoundariesAreShorterValidPictures)
{
    Records r;
    std::vector<Bytes> records = {r.vIO, r.sStatic, r.bUp};
    Bytes good = PictureFile("ANL", records);
    std::vector<size_t> starts = RecordStarts(records);
    for (size_t i = 0; i < starts.size(); ++i) {
        Bytes part(good.begin(), good.begin() + static_cast<long>(starts[i]));
        part[1] = static_cast<uint8_t>(part.size() & 0xFF);
        part[2] = static_cast<uint8_t>(part.size() >> 8);
        dir.Write("BANL.920", part);
        auto root = OpenRoot();
        CBild* b = Picture(*root, "BANL");
        ASSERT_NE(b, nullptr) << i;
        ASSERT_TRUE(b->Load()) << i;
        EXPECT_EQ(b->Serialize(), part) << i;
    }
}

TEST_F(PictureFixture, TooLargePictureIsNotWrittenAndKeepsItsElements)
{
    auto root = OpenRoot();
    CBild* b = NewPicture(*root, "GRO");
    ASSERT_TRUE(b->Save());
    Bytes before = dir.Read("BGRO.920");
    // Comment fields of 80 characters: 94 bytes each.
    int n = 0;
    while (b->ComputeTotalLength() < 65536) {
        CVFeld* f = AddVFeld(*b->VFelder(), VFT_KOMMENTAR);
        f->m_comment = std::string(80, 'x');
        f->UpdateRecordLength();
        ++n;
    }
    b->VFelder()->ChildChanged(nullptr);
    CErrorInfo err;
    EXPECT_FALSE(b->Validate(err, 1));
    EXPECT_EQ(err.Id(), 62098);
    EXPECT_FALSE(b->Save());
    EXPECT_EQ(dir.Read("BGRO.920"), before);
    EXPECT_EQ(b->VFelder()->GetChildCount(), n);
    // Removing one field makes it fit again.
    b->VFelder()->DeleteChild(b->VFelder()->GetChild(0));
    EXPECT_TRUE(b->Validate(err, 1));
    EXPECT_TRUE(b->Save());
    EXPECT_EQ(dir.Read("BGRO.920").size(), b->ComputeTotalLength());
}
