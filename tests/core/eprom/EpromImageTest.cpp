/*
 * Checks the card image built from a composite. The image is a 16-byte head whose bytes 10–11 hold
 * the option lists' total, then the option lists, then the picture lists, with zeros filling the
 * rest up to the card's capacity. BuildEpromImage fills a buffer from the parts of a composite.
 * WriteEpromImage writes the image to a file and, when it refuses, leaves the target as it was.
 * Composites come from the fixture's Composite helper, which opens the project only when root is
 * empty.
 */
#include "EpromFixture.h"
#include "eprom/EpromImage.h"
#include "eprom/KartenTyp.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"

namespace {
// Reads a little-endian 16-bit value, low byte first: the bytes 70, 0 give 70.
uint16_t U16At(const std::vector<uint8_t>& v, size_t at) { return static_cast<uint16_t>(v[at] | (v[at + 1] << 8)); }
}  // namespace

TEST_F(EpromFixture, OptionListsComeFirstWithTheirTotalAtOffset10)
{
    // The option lengths 40 and 30 give the total of 70 expected at offset 10.
    std::vector<uint8_t> erst = OptionBytes(3, 40), cpro = OptionBytes(5, 30), b001 = TestListBytes("001", "Eins", {1, 2});
    dir.Write("ERST.920", erst);
    dir.Write("CPRO.920", cpro);
    dir.Write("B001.920", b001);
    CVerbundListe* card = Composite(3, {"ERST", "B001", "CPRO"});
    ASSERT_TRUE(card);

    std::vector<uint8_t> image;
    CErrorInfo err;
    ASSERT_TRUE(BuildEpromImage(EpromPartsOf(*card), 0, image, err)) << err.Format();
    // Card type 0 yields the full 32768 bytes even though the content is far smaller.
    ASSERT_EQ(image.size(), 32768u);
    // Nine signature bytes, then the size code at offset 9, then the option total 70 = 40 + 30 low
    // byte first at 10–11, then four zero bytes.
    EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 16),
              (std::vector<uint8_t> {5, 6, 7, 8, 9, 10, 11, 12, 13, /*size code*/ 1, /*options*/ 70, 0, 0, 0, 0, 0}));
    // The options in the composite's (alphabetical) order, then the picture right after them.
    std::vector<uint8_t> expected = cpro;
    expected.insert(expected.end(), erst.begin(), erst.end());
    expected.insert(expected.end(), b001.begin(), b001.end());
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 16, image.begin() + 16 + static_cast<long>(expected.size())), expected);
    // Everything after the last list, up to the card's capacity, is zero.
    EXPECT_TRUE(std::all_of(image.begin() + 16 + static_cast<long>(expected.size()), image.end(), [](uint8_t b) { return b == 0; }));

    // Options only: the total still counts them and nothing follows.
    CVerbundListe* onlyOptions = Composite(4, {"CPRO", "ERST"});
    // The same buffer is passed again with card type 5; the size check shows it is resized to that
    // card, with size code 3.
    ASSERT_TRUE(BuildEpromImage(EpromPartsOf(*onlyOptions), 5, image, err));
    EXPECT_EQ(image.size(), 131072u);
    EXPECT_EQ(image[9], 3);
    EXPECT_EQ(U16At(image, 10), 70);
    // Offset 86 = 16 + 70 is the first byte after the options, and it is zero because no picture
    // follows.
    EXPECT_EQ(image[16 + 70], 0);
}

TEST_F(EpromFixture, CapacityIsTheLimitToTheByte)
{
    struct Case {
        const char* what;
        uint16_t optionLength;
        int cardType;
        int error;  // 0: fits
    };
    // 32752 fills card 0 to its last byte: the 16-byte head plus 32752 is exactly 32768; the error
    // ids are compared as given.
    const Case cases[] = {
        {"16 + list = 32768 fits a 32 KiB card", 32752, 0, 0},
        {"one byte more does not", 32753, 0, 62149},
        {"the same on the B card", 32753, 3, 62149},
        {"a 64 KiB card takes it", 32753, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("ERST.920", OptionBytes(3, c.optionLength));
        // Emptying root makes Composite open the project again, so the rewritten length of ERST is
        // read.
        root.reset();
        CVerbundListe* card = Composite(3, {"ERST"});
        ASSERT_TRUE(card);
        std::string path = dir.path() + "ROMGEN1.BIN";
        // Removing the image of an earlier case keeps the file check below about this case alone.
        fsx::RemoveFile(path);
        CErrorInfo err;
        EXPECT_EQ(WriteEpromImage(*card, c.cardType, path, err), c.error == 0);
        EXPECT_EQ(err.Id(), c.error);
        // An image that does not fit is not written at all.
        EXPECT_EQ(fsx::IsRegularFile(path), c.error == 0);
        if (c.error == 0) {
            // A written image is padded to the full capacity that FindKartenTyp gives for its card
            // type.
            EXPECT_EQ(dir.Read("ROMGEN1.BIN").size(), size_t {FindKartenTyp(c.cardType)->capacity});
        }
    }
}

TEST_F(EpromFixture, RefusalsLeaveNoImage)
{
    dir.Write("B001.920", TestListBytes("001", "Eins", {1, 2, 3}));
    // Two options of 40000 bytes add up to 80000, more than the 65535 that the 16-bit total at
    // offset 10 can hold.
    dir.Write("CSKA.920", OptionBytes(4, 40000));
    dir.Write("ERST.920", OptionBytes(3, 40000));
    CVerbundListe* pictures = Composite(3, {"B001"});
    CVerbundListe* options = Composite(4, {"CSKA", "ERST"});
    const std::vector<uint8_t> previous = {1, 2, 3};
    // A known earlier image whose bytes must survive every refusal below.
    dir.Write("ROMGEN1.BIN", previous);

    CErrorInfo err;
    // The list file became shorter than the length the composite entry records.
    std::vector<uint8_t> b001 = dir.Read("B001.920");
    // One byte shorter than the length recorded when the composite was read.
    b001.pop_back();
    dir.Write("B001.920", b001);
    EXPECT_FALSE(WriteEpromImage(*pictures, 0, dir.path() + "ROMGEN1.BIN", err));
    EXPECT_EQ(err.Id(), IDS_FILE_ACCESS);
    // The error message names the file that failed.
    EXPECT_NE(err.Format().find("B001.920"), std::string::npos);
    EXPECT_EQ(dir.Read("ROMGEN1.BIN"), previous);
    // The list file is gone.
    fsx::RemoveFile(dir.path() + "B001.920");
    EXPECT_FALSE(WriteEpromImage(*pictures, 0, dir.path() + "ROMGEN1.BIN", err));
    EXPECT_EQ(err.Id(), IDS_FILE_ACCESS);
    // An option block the 16-bit total cannot hold, on a card it would fit.
    EXPECT_FALSE(WriteEpromImage(*options, 2, dir.path() + "ROMGEN2.BIN", err));
    // Too large a total gives 62148, not the 62149 that the capacity cases expect.
    EXPECT_EQ(err.Id(), 62148);
    EXPECT_FALSE(fsx::IsRegularFile(dir.path() + "ROMGEN2.BIN"));
    // A card type outside the table.
    for (int type : {-1, 6}) {
        EXPECT_FALSE(WriteEpromImage(*pictures, type, dir.path() + "ROMGEN1.BIN", err));
        EXPECT_EQ(err.Id(), IDS_INTERNAL_ERROR);
    }
    // After the truncated list, the missing list and both bad card types, ROMGEN1.BIN still holds
    // its earlier bytes.
    EXPECT_EQ(dir.Read("ROMGEN1.BIN"), previous);
}
