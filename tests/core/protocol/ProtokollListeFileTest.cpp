// The protocol list file: byte layout, rows, page groups and damaged input.
#include "ProtocolFixture.h"

#include "listfile/ByteStream.h"
#include "sysdata/SystemdatenListe.h"
#include "util/ErrorInfo.h"

// The fixture file is read, loaded, checked row by row and saved again. The final byte comparison
// shows that the writer reproduces everything the reader took in, including the comment escape and
// the packed digits byte.
TEST_F(ProtocolFixture, FileReadsAndWritesByteForByte)
{
    dir.Write("P@01.920", LogListBytes());
    auto root = OpenRoot();
    CProtokollListe* p = Protocol(*root, "P@01");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_name, "Log");
    EXPECT_EQ(p->GetColumnText(1), "P@01");
    EXPECT_EQ(p->GetNumber(), 1);
    ASSERT_TRUE(p->Load());
    // Rows follow the list's child order rather than the file's part order: the V-field lines come
    // between the separator and the message heading. The field at column 10 gets 9 leading spaces
    // before "-VVVVV.VV", a sign with 5 whole digits and 2 decimals.
    EXPECT_EQ(Rows(*p), (std::vector<std::string> {
                            "PH|||Kopf",
                            "TZ|||----------",
                            "VZ|1|6|A@005",
                            "VZ|1|7|         -VVVVV.VV",
                            "VZ|2|4|-VVV",
                            "MH||2|MH",
                            "OZ|||Protokoll-Nr. <Nr>" + std::string(26, ' ') + "<Datum>" + std::string(27, ' ') + "Seite <Nr>",
                        }));
    // Child 3 is the line-7 V-field line. Its field row gives column 10, DB 20, first DW 10 and
    // last DW 11: a Dual fixed-point field of 7 digits takes two data words.
    auto* fixed = static_cast<CVFeldZeile*>(p->GetChild(3));
    EXPECT_EQ(Rows(*fixed), (std::vector<std::string> {"V_Feld|Ausgabefeld|10|20|10|11|-VVVVV.VV"}));
    // A comment field leaves the DB and DW columns empty and shows its text as stored.
    auto* comment = static_cast<CVFeldZeile*>(p->GetChild(2));
    EXPECT_EQ(Rows(*comment), (std::vector<std::string> {"V_Feld|Kommentarfeld|1||||A@005"}));
    EXPECT_EQ(fixed->GetStatusText(3), "Seite: 1");
    EXPECT_EQ(fixed->GetStatusText(4), "Zeile: 7");
    // The lengths sum to 88 bytes, the total the file header states.
    EXPECT_EQ(p->ComputeTotalLength(), LogListBytes().size());

    CErrorInfo err;
    EXPECT_TRUE(p->Validate(err, 1)) << err.Format();
    p->m_modified = 1;
    ASSERT_TRUE(p->Save());
    EXPECT_EQ(dir.Read("P@01.920"), LogListBytes());
}

// The lines are added out of order as (2,4), (1,5), (1,4). The image must group them by page and
// order them by line. Line records without fields are 3 bytes each: line number and a two-byte
// length of 3. Page 1 is 3 + 3 + 3 = 9, page 2 is 3 + 3 = 6, and the block length is 2 + 9 + 6 =
// 17.
TEST_F(ProtocolFixture, PagesOneOneTwoWriteTwoPageGroups)
{
    auto root = OpenRoot();
    CProtokollListe* p = NewProtocol(*root, 3);
    for (auto [page, line] : {std::pair{2, 4}, std::pair{1, 5}, std::pair{1, 4}}) AddVLine(*p, page, line);
    std::vector<uint8_t> image = p->Serialize();
    // Header: 3 + "Demo" 5 + 3 + "Log" 4, then flags, 2 layout bytes; no other parts.
    const size_t block = 15 + 3;
    // The 15 header bytes come from 3 + 5 + 3 + 4, and the flags with the two layout bytes add 3
    // more. After them follow the 2-byte block length, two 3-byte page group heads and three
    // 3-byte line records.
    ASSERT_EQ(image.size(), block + 2 + 3 + 3 + 3 + 3 + 3);
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + block, image.end()),
              (std::vector<uint8_t> {17, 0, 1, 9, 0, 4, 3, 0, 5, 3, 0, 2, 6, 0, 4, 3, 0}));
}

// A step heading in a list with no V-field lines must survive a save, reload and second save
// unchanged.
TEST_F(ProtocolFixture, StepHeadingWithoutVFieldLinesIsReadBack)
{
    auto root = OpenRoot();
    CProtokollListe* p = NewProtocol(*root, 2);
    auto* h = Add<CUeberschrift>(*p, NT_PROT_SCHRITT_HEADING);
    h->m_lineOffset = 3;
    h->m_text = "Schritt";
    // A header as well: the step heading must be found behind other parts too.
    Add<CProtokollKopfFuss>(*p, NT_PROT_FOOTER)->m_text = "Fuss";
    ASSERT_TRUE(p->Save());
    // The first save becomes the reference; matching it after the reload shows that reader and
    // writer agree on where the step heading sits.
    std::vector<uint8_t> saved = dir.Read("P@02.920");

    auto again = OpenRoot();
    CProtokollListe* q = Protocol(*again, "P@02");
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->Load());
    EXPECT_EQ(Rows(*q), (std::vector<std::string> {"SH||3|Schritt", "PF|||Fuss"}));
    q->m_modified = 1;
    ASSERT_TRUE(q->Save());
    EXPECT_EQ(dir.Read("P@02.920"), saved);
}

// Every case uses first DW 10, so the last DW is 10 + count - 1. For example, 3 words end at DW
// 12. The pairs show that the data-word count depends on type, digit count and coding. Integer BCD
// needs 2 words at 4 digits, while Integer Dual at 4 digits needs 1.
TEST_F(ProtocolFixture, DisplayTextAndDataWordsOfOutputFields)
{
    struct Case {
        uint8_t type;
        int digits, decimals;
        bool dual;
        const char* display;
        int dwCount;
    };
    const Case cases[] = {
        {PVT_ALPHA, 5, 0, false, "VVVVV", 3},
        {PVT_BETRAG, 5, 0, false, "VVVVV", 2},
        {PVT_BETRAG, 4, 0, false, "VVVV", 1},
        {PVT_BETRAG, 5, 0, true, "VVVVV", 2},
        {PVT_INTEGER, 3, 0, false, "-VVV", 1},
        {PVT_INTEGER, 4, 0, false, "-VVVV", 2},
        {PVT_INTEGER, 8, 0, false, "-VVVVVVVV", 3},
        {PVT_INTEGER, 4, 0, true, "-VVVV", 1},
        {PVT_FESTPUNKT, 7, 2, false, "-VVVVV.VV", 2},
        {PVT_FESTPUNKT, 7, 2, true, "-VVVVV.VV", 2},
        {PVT_FESTPUNKT, 3, 0, false, "-VVV", 1},
    };
    for (const Case& c : cases) {
        CProtokollVFeld f(nullptr);
        f.m_kind = PVK_OUTPUT;
        f.m_dataType = c.type;
        f.m_digits = c.digits;
        f.m_decimals = c.decimals;
        f.m_attributes.dual = c.dual;
        f.m_firstDw = 10;
        EXPECT_EQ(f.DisplayText(), c.display) << int(c.type) << "/" << c.digits;
        EXPECT_EQ(f.DwCount(), c.dwCount) << int(c.type) << "/" << c.digits << (c.dual ? " Dual" : " BCD");
        EXPECT_EQ(f.LastDw(), 10 + c.dwCount - 1);
    }
    // The fixed-point digits byte: whole digits in the high half, decimals in the low one.
    CByteWriter w;
    CProtokollVFeld f(nullptr);
    f.m_kind = PVK_OUTPUT;
    f.m_dataType = PVT_FESTPUNKT;
    f.m_digits = 7;
    f.m_decimals = 2;
    f.WriteBody(w);
    // With 7 digits and 2 decimals, the whole digits are 7 - 2 = 5, so byte 6 of the body is 0x52.
    // This is the same byte as the Dual field in LogListBytes.
    EXPECT_EQ(w.Data()[6], 0x52);
}

// With a page length of 72 and no parts, the range is 4 to 69. On page 1 the header and the
// separator each raise the low end by one, while page 2 starts at 4 again. A footer lowers the
// high end by 2, and an organisation line lowers it by 2 more with a footer or by 1 without one. A
// page length of 5 collapses the range to 6..6, and V2.x allows 1 to 255.
TEST_F(ProtocolFixture, LineNumberRanges)
{
    struct Case {
        const char* what;
        int pageLength;
        std::vector<int> kinds;
        bool v2;
        int page, lo, hi;
    };
    const std::vector<int> hs = {NT_PROT_HEADER, NT_PROT_SEPARATOR};
    const std::vector<int> hsf = {NT_PROT_HEADER, NT_PROT_SEPARATOR, NT_PROT_FOOTER};
    const std::vector<int> all = {NT_PROT_HEADER, NT_PROT_SEPARATOR, NT_PROT_FOOTER, NT_PROT_ORGANISATION};
    const Case cases[] = {
        {"nothing", 72, {}, false, 1, 4, 69},
        {"header only", 72, {NT_PROT_HEADER}, false, 1, 5, 69},
        {"header and separator, page 1", 72, hs, false, 1, 6, 69},
        {"header and separator, page 2", 72, hs, false, 2, 4, 69},
        {"with footer", 72, hsf, false, 1, 6, 67},
        {"with footer and organisation line", 72, all, false, 1, 6, 65},
        {"organisation line without footer", 72, {NT_PROT_ORGANISATION}, false, 1, 4, 68},
        {"collapses to L", 5, all, false, 1, 6, 6},
        {"V2.x", 72, all, true, 3, 1, 255},
    };
    auto root = OpenRoot();
    int number = 1;
    for (const Case& c : cases) {
        CProtokollListe* p = NewProtocol(*root, number++, c.pageLength);
        // Compatibility 1 selects the V2.x rules for the cases that ask for them.
        p->m_compatibility = c.v2 ? 1 : 0;
        for (int k : c.kinds) {
            if (k == NT_PROT_HEADER || k == NT_PROT_FOOTER) Add<CProtokollKopfFuss>(*p, k);
            else if (k == NT_PROT_SEPARATOR) Add<CTrennzeile>(*p);
            else Add<COrganisationszeile>(*p);
        }
        int lo = 0, hi = 0;
        // LineRange reports through its two reference arguments, so both start at 0 here.
        p->LineRange(c.page, lo, hi);
        EXPECT_EQ(lo, c.lo) << c.what;
        EXPECT_EQ(hi, c.hi) << c.what;
    }
}

TEST_F(ProtocolFixture, ValidateReportsTheFirstFailingLine)
{
    struct Case {
        const char* what;
        bool v2;
        std::vector<std::pair<int, int>> lines;  // page, line in list order
        int headingOffset;                       // 0: no heading
        int message;
        std::string text;
    };
    const Case cases[] = {
        {"lines in range", false, {{1, 4}, {2, 69}}, 0, 0, ""},
        {"line below the page's range", false, {{1, 3}}, 0, 62165, "Fehler 165: Die Zeilen-Nummer 3"},
        {"line above the page's range", false, {{1, 4}, {1, 70}}, 0, 62165, "Fehler 165: Die Zeilen-Nummer 70"},
        {"same page and line twice", false, {{1, 6}, {1, 6}}, 0, 62164, "1 / 6"},
        {"range before duplicate", false, {{1, 80}, {1, 80}}, 0, 62165, "80"},
        {"heading offset within 1 to H-L+1", false, {{1, 4}}, 66, 0, ""},
        {"heading offset beyond", false, {{1, 4}}, 67, 62165, "Zeilen-Nummer 67"},
        {"no lines at all", false, {}, 0, 0, ""},
        {"V2.x line 200 and offset 255", true, {{3, 200}}, 255, 0, ""},
    };
    auto root = OpenRoot();
    int number = 1;
    for (const Case& c : cases) {
        CProtokollListe* p = NewProtocol(*root, number++);
        p->m_compatibility = c.v2 ? 1 : 0;
        for (auto [page, line] : c.lines) {
            // The lines go in through AddChild without Sort, so Validate meets them in the table's
            // order and "first failing" refers to that order.
            auto* v = new CVFeldZeile(p);
            v->m_page = static_cast<uint8_t>(page);
            v->m_line = static_cast<uint8_t>(line);
            p->AddChild(v);
        }
        if (c.headingOffset) Add<CUeberschrift>(*p, NT_PROT_MELDE_HEADING)->m_lineOffset = static_cast<uint8_t>(c.headingOffset);
        CErrorInfo err;
        bool ok = p->Validate(err, 1);
        // A case passes only when Validate fails exactly when a message is expected, with the
        // expected id and a formatted text containing the expected fragment.
        EXPECT_EQ(ok, c.message == 0) << c.what;
        if (c.message) {
            EXPECT_EQ(err.Id(), c.message) << c.what;
            EXPECT_NE(err.Format().find(c.text), std::string::npos) << c.what << ": " << err.Format();
        }
    }
}

// Offset zero lies below the lower bound of 1, so it fails with the same id as an offset above the
// range.
TEST_F(ProtocolFixture, HeadingOffsetZeroIsRefused)
{
    auto root = OpenRoot();
    CProtokollListe* p = NewProtocol(*root, 1);
    Add<CUeberschrift>(*p, NT_PROT_MELDE_HEADING)->m_lineOffset = 0;
    CErrorInfo err;
    EXPECT_FALSE(p->Validate(err, 1));
    EXPECT_EQ(err.Id(), 62165);
}

TEST_F(ProtocolFixture, DamagedFilesAreRefused)
{
    auto root = OpenRoot();
    // Each damaged copy starts from the intact bytes and changes only the listed positions.
    auto with = [](std::initializer_list<std::pair<size_t, uint8_t>> changes) {
        std::vector<uint8_t> v = LogListBytes();
        for (auto [at, value] : changes) v[at] = value;
        return v;
    };
    // The file is cut to 80 bytes and its stated total is set to 80, so the header agrees with the
    // size and only the V-field block is cut short.
    std::vector<uint8_t> truncated = LogListBytes();
    truncated.resize(80);
    truncated[1] = 80;
    // Offsets in LogListBytes: block length 39, group 1 length 42, line 6 length 45, its field's tag 47.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged = {
        {"cut inside the V-field block", truncated},
        {"V-field block length too short", with({{39, 48}})},
        {"page group length too long", with({{42, 32}})},
        {"line record length too short", with({{45, 14}})},
        {"field record length wrong", with({{48, 11}})},
        {"field tag", with({{47, 135}})},
        {"unknown field kind", with({{50, 0x61}})},
        {"header block size", with({{22, 10}})},
        {"step heading flagged but absent", with({{15, 0xBD}})},
        {"identifier of another list", with({{10, '2'}})},
    };
    // Each entry changes one field from its intact value: the length bytes from 49, 31, 15 and 12,
    // tag 134, kind 0x51, header block size 9 and flags 0xB5. The last entry changes the
    // identifier so that it no longer matches the file name P@01.
    ExpectDamagedGroupsKept<CProtokollListe>(*Protocols(*root), "P@01.920", damaged);
}

// P@01 carries identifier @02 and P@03 carries @01, so neither file's name matches its contents
// and the category stays empty.
TEST_F(ProtocolFixture, ProbeShowsOnlyListsWhoseIdentifierMatches)
{
    std::vector<uint8_t> other = LogListBytes();
    other[10] = '2';
    dir.Write("P@01.920", other);
    dir.Write("P@03.920", LogListBytes());
    auto root = OpenRoot();
    EXPECT_EQ(Protocols(*root)->GetChildCount(), 0);
}

// The V2.x flags leave out the organisation line, yet the loaded list has one.
TEST_F(ProtocolFixture, V2ListsGainTheOrganisationLineOnReading)
{
    std::vector<uint8_t> v2 = LogListBytes();
    v2[15] = 0x25;  // V2.x, separator, message heading, header; no organisation flag
    dir.Write("P@01.920", v2);
    auto root = OpenRoot();
    CProtokollListe* p = Protocol(*root, "P@01");
    ASSERT_TRUE(p && p->Load());
    EXPECT_TRUE(p->IsV2());
    EXPECT_TRUE(p->HasLine(NT_PROT_ORGANISATION));
}

TEST_F(ProtocolFixture, ClipboardCarriesVFieldLinesOnly)
{
    dir.Write("P@01.920", LogListBytes());
    auto root = OpenRoot();
    CProtokollListe* p = Protocol(*root, "P@01");
    ASSERT_TRUE(p->Load());
    // Selections are child indices. Index 0 is the header and indices 2 and 3 are the two V-field
    // lines of page 1. A selection that includes the header copies nothing and leaves no protocol
    // format on the clipboard.
    CErrorInfo err;
    // Header and a V-field line: nothing is copied.
    EXPECT_FALSE(p->CopyToClipboard(clipboard, {0, 3}, err));
    EXPECT_FALSE(clipboard.HasFormat("PX920_PROTOKOLL"));
    // Both lines of page 1 with their fields travel into another list.
    ASSERT_TRUE(p->CopyToClipboard(clipboard, {2, 3}, err));
    CProtokollListe* q = NewProtocol(*root, 5);
    // A paste at -1 into the new list brings both lines with their fields, keeps Dual coding, DB
    // 20 and 2 decimals, and marks the target modified.
    q->PasteFromClipboard(clipboard, -1);
    ASSERT_EQ(q->GetChildCount(), 2);
    EXPECT_EQ(Rows(*q), (std::vector<std::string> {"VZ|1|6|A@005", "VZ|1|7|         -VVVVV.VV"}));
    auto* fixed = static_cast<CVFeldZeile*>(q->GetChild(1));
    auto* f = static_cast<CProtokollVFeld*>(fixed->GetChild(0));
    EXPECT_TRUE(f->m_attributes.dual);
    EXPECT_EQ(f->m_db, 20);
    EXPECT_EQ(f->m_decimals, 2);
    EXPECT_TRUE(q->m_modified);
}

TEST_F(ProtocolFixture, LayoutFromTheSystemDataList)
{
    // A system data list with 132 characters and 60 lines per page.
    CSystemdatenListe sdat(nullptr, "SDAT.920");
    sdat.SetDefaults();
    sdat.m_projectName = "Demo";
    sdat.m_charsPerLine = 132;
    sdat.m_linesPerPage = 60;
    CByteWriter w;
    sdat.WriteTo(w);
    dir.Write("SDAT.920", w.Data());
    // A V3.x file holding 0 and 0 takes them; a V2.x file keeps its zeros.
    std::vector<uint8_t> v3 = LogListBytes(), v2 = LogListBytes();
    // Bytes 16 and 17 are the layout values, 80 and 72 in LogListBytes. A V3.x file with zeros
    // there takes 132 and 60 from the system data list.
    v3[16] = v3[17] = 0;
    v2[15] = 0x35;
    v2[16] = v2[17] = 0;
    dir.Write("P@01.920", v3);
    dir.Write("P@02.920", [&] {
        // The V2.x copy gets identifier @02 so that it matches its file name P@02 and is accepted.
        v2[10] = '2';
        return v2;
    }());
    auto root = OpenRoot();
    CProtokollListe* p = Protocol(*root, "P@01");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_charsPerLine, 132);
    EXPECT_EQ(p->m_pageLength, 60);
    CProtokollListe* q = Protocol(*root, "P@02");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->m_pageLength, 0);
    // A new list starts V3.x with the system data list's layout.
    std::unique_ptr<CProtokollListe> fresh(CProtokollListe::CreateNew(Protocols(*root), root->GetExtension()));
    EXPECT_FALSE(fresh->IsV2());
    EXPECT_EQ(fresh->m_charsPerLine, 132);
    EXPECT_EQ(fresh->m_pageLength, 60);
}
