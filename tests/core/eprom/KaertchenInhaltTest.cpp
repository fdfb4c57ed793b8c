/*
 * Checks CKaertchenInhalt, which reads a card image and lists what it holds as child nodes with
 * three columns: identifier, description and length. After construction m_valid says whether the
 * file carries the signature; Load fills the children from the file, and Parse walks a byte buffer
 * it is given. An odd but existing file still loads, with fewer entries or none. Real images come
 * from BuildEpromImage and are fed to the walk whole, cut short or with damaged bytes.
 */
#include "EpromFixture.h"
#include "eprom/EpromImage.h"
#include "eprom/KaertchenInhalt.h"
#include "util/ErrorInfo.h"

namespace {
// Takes the text of columns 0 to 2 of each child, in child order.
std::vector<std::vector<std::string>> Rows(const CKaertchenInhalt& card)
{
    std::vector<std::vector<std::string>> rows;
    for (CNode* c : card.m_children) rows.push_back({c->GetColumnText(0), c->GetColumnText(1), c->GetColumnText(2)});
    return rows;
}

std::vector<uint8_t> CardHead()
{
    // The signature, size code 1 and an option total of zero in a 16-byte head, so any entry
    // starts at offset 16.
    std::vector<uint8_t> v = {5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 0, 0, 0, 0, 0, 0};
    return v;
}
}  // namespace

TEST_F(EpromFixture, CardContentListsWhatTheImageHolds)
{
    dir.Write("B001.920", TestListBytes("001", "Eins", {1, 2}));
    dir.Write("P@01.920", TestListBytes("@01", "Prot", {}, LTC_PROTOCOL));
    dir.Write("CPRO.920", OptionBytes(5, 30, "DEMO", 0x31));
    dir.Write("ERST.920", OptionBytes(3, 20, "DEMO", 0x40));
    // SDAT is not written here; its row takes its length from the SDAT.920 in the directory.
    CVerbundListe* card = Composite(3, {"B001", "P@01", "CPRO", "ERST", "SDAT"});
    std::vector<uint8_t> image;
    CErrorInfo err;
    ASSERT_TRUE(BuildEpromImage(EpromPartsOf(*card), 0, image, err));
    dir.Write("EPROM.BIN", image);

    CKaertchenInhalt content(dir.path() + "EPROM.BIN");
    ASSERT_TRUE(content.m_valid);
    ASSERT_TRUE(content.Load());
    auto len = [&](const char* f) { return std::to_string(dir.Read(f).size()); };
    // The options come first, then the lists in composite order; the lengths of the options are 30
    // and 20, the lengths given to OptionBytes.
    EXPECT_EQ(Rows(content), (std::vector<std::vector<std::string>> {
                                 {"CPRO", "Protokollierung V 3.1", "30"},
                                 {"ERST", "Erstellbetrieb V DEMO", "20"},
                                 {"B001", "Eins", len("B001.920")},
                                 {"P@01", "Prot", len("P@01.920")},
                                 {"SDAT", "Systemdaten-Liste", len("SDAT.920")},
                             }));
    // The three headers are separated by newlines, and the last one holds a Latin-1 byte.
    EXPECT_EQ(content.GetColumnHeaders(), "Kennung\nBezeichnung\nL\xE4nge");
}

TEST_F(EpromFixture, CardContentOfOddFiles)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool valid;
        size_t entries;
    };
    std::vector<uint8_t> zeroFirst = CardHead();
    // 48 zero bytes follow the head, so the first entry type read is 0 and the walk lists nothing.
    zeroFirst.resize(64, 0);
    std::vector<uint8_t> noSignature = zeroFirst;
    // Changing the last signature byte makes the file invalid, yet Load still returns true.
    noSignature[8] = 0x0E;
    std::vector<uint8_t> fsymZeroLength = CardHead();
    Append(fsymZeroLength, {132, 0, 0});  // a length that would not move on
    std::vector<uint8_t> fsymThenCut = CardHead();
    Append(fsymThenCut, {132, 3, 0, 2, 40});  // FSYM of 3 bytes, then a picture header cut short
    std::vector<uint8_t> longerThanFile = CardHead();
    // A length of 65535 reaches far past this 19-byte file; the walk lists that one entry and
    // stops.
    Append(longerThanFile, {132, 0xFF, 0xFF});
    const Case cases[] = {
        {"no signature", noSignature, false, 0},
        {"type byte 0 first", zeroFirst, true, 0},
        {"only the signature", {5, 6, 7, 8, 9, 10, 11, 12, 13}, true, 0},
        {"shorter than the signature", {5, 6, 7}, false, 0},
        {"empty", {}, false, 0},
        {"zero length", fsymZeroLength, true, 0},
        {"header cut off", fsymThenCut, true, 1},
        {"a length beyond the end", longerThanFile, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("EPROM.BIN", c.bytes);
        CKaertchenInhalt content(dir.path() + "EPROM.BIN");
        EXPECT_EQ(content.m_valid != 0, c.valid);
        // Load returns true for every existing file in the table, including those with m_valid
        // false.
        EXPECT_TRUE(content.Load());
        EXPECT_EQ(content.m_children.size(), c.entries);
    }
    // A file that does not exist is neither valid nor loadable.
    CKaertchenInhalt missing(dir.path() + "FEHLT.BIN");
    EXPECT_FALSE(missing.m_valid);
    EXPECT_FALSE(missing.Load());
}

TEST_F(EpromFixture, CardContentOfEveryCutOfARealImageStaysInside)
{
    dir.Write("B001.920", TestListBytes("001", "Eins", {1, 2}));
    dir.Write("CSKA.920", OptionBytes(4, 24));
    CVerbundListe* card = Composite(3, {"B001", "CSKA", "SDAT"});
    std::vector<uint8_t> image;
    CErrorInfo err;
    ASSERT_TRUE(BuildEpromImage(EpromPartsOf(*card), 0, image, err));
    // The used part is the head, the 24-byte option and both list files, SDAT included.
    size_t used = 16 + 24 + dir.Read("B001.920").size() + dir.Read("SDAT.920").size();
    // No EPROM.BIN is written in this test; the buffers below go to Parse directly.
    CKaertchenInhalt content(dir.path() + "EPROM.BIN");
    // Every cut and every damaged byte of the used part: the walk never
    // reads past the end (the sanitizer watches) and lists at most three.
    for (size_t n = 0; n <= used + 1; ++n) {
        // The cuts run from 0 through used + 1, the last taking in one zero byte of padding.
        std::vector<uint8_t> cut(image.begin(), image.begin() + static_cast<long>(n));
        content.Parse(cut);
        EXPECT_LE(content.m_children.size(), 3u);
        // Once a cut holds every used byte, all three entries appear.
        if (n >= used) {
            EXPECT_EQ(content.m_children.size(), 3u);
        }
    }
    // Starting at 16 keeps the head intact so the walk runs; each of four values is tried in each
    // byte, and only the reads staying inside the buffer are checked.
    for (size_t i = 16; i < used; ++i) {
        std::vector<uint8_t> bent(image.begin(), image.begin() + static_cast<long>(used));
        for (uint8_t b : {0x00, 0x01, 0x84, 0xFF}) {
            bent[i] = b;
            content.Parse(bent);
        }
    }
}
