/*
 * Tests CImageDiff. ByteLines reports a length change and then the differing bytes up to a limit,
 * with a count of the rest. Lines shows a readable image as the changed entry and any other image
 * by its bytes, while the project itself stays untouched.
 */
#include "ExchangeFixture.h"
#include "ImageDiff.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ImageDiffTest : public ExchangeFixture {};

}  // namespace

TEST(ImageDiffBytes, NamesLengthAndTheFirstDifferingBytes)
{
    struct Case {
        const char* what;
        Bytes a, b;
        size_t maxLines;
        std::vector<std::string> lines;
    };
    // With maxLines 2, the four differing bytes give two lines plus a line counting the remaining
    // two.
    const Case cases[] = {
        {"equal", {1, 2, 3}, {1, 2, 3}, 10, {}},
        {"one byte", {0x41, 0x42, 0x43}, {0x41, 0x62, 0x43}, 10, {"Byte 1: 0x42 -> 0x62"}},
        {"longer", {1, 2}, {1, 2, 0}, 10, {"Länge: 2 -> 3 Byte"}},
        {"shorter and changed", {1, 2, 3}, {9}, 10, {"Länge: 3 -> 1 Byte", "Byte 0: 0x01 -> 0x09"}},
        {"only the first few", {0, 0, 0, 0}, {1, 1, 1, 1}, 2,
         {"Byte 0: 0x00 -> 0x01", "Byte 1: 0x00 -> 0x01", "… (2 weitere)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CImageDiff::ByteLines(c.a, c.b, c.maxLines), c.lines);
    }
}

// The module's image is shown against the project's list as "px920 diff"
// shows two projects; an image without a readable form by its bytes. The
// project itself is only read.
TEST_F(ImageDiffTest, ShowsTheChangedEntryOrElseTheBytes)
{
    TempDir dir;
    BuildDemo(dir);
    auto before = Files(dir);
    // The project is opened read-only, and the file snapshot at the end shows that the comparison
    // wrote nothing.
    CProjekt root(dir.path(), "920", ProjectAccess::ReadOnly);
    root.Load();
    CFileList* tzul = CListExchange::FindList(root, "TZUL");
    ASSERT_NE(tzul, nullptr);
    Bytes own = before.at("TZUL.920");

    Bytes changedText = own;
    const std::string pump = "Zulaufpumpe 1";
    // Changing one letter of this text makes exactly one entry differ, so one line is expected.
    auto at = std::search(changedText.begin(), changedText.end(), pump.begin(), pump.end());
    ASSERT_NE(at, changedText.end());
    *at = 'X';
    Bytes wrongType = own;
    // With the first byte changed, the image no longer reads as this list, so the diff falls back
    // to bytes, where 0x0A is TZUL's own first byte.
    wrongType[0] = 0x7E;

    std::vector<std::string> lines = CImageDiff::Lines(*tzul, changedText, false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"Zulaufpumpe 1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("-> \"Xulaufpumpe 1"), std::string::npos) << lines[0];

    EXPECT_EQ(CImageDiff::Lines(*tzul, wrongType, false), (std::vector<std::string> {"Byte 0: 0x0A -> 0x7E"}));
    EXPECT_EQ(Files(dir), before);
}
