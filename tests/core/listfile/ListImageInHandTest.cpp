#include <gtest/gtest.h>

#include "listfile/ListFileBuffer.h"
#include "listfile/ListImageInHand.h"
#include "../util/TempDir.h"

namespace {
std::vector<uint8_t> Image(size_t size, uint8_t fill)
{
    std::vector<uint8_t> bytes(size, fill);
    bytes[0] = 9;
    return bytes;
}
}  // namespace

// With a hand, the probe's one read serves the load: the load gets the bytes
// the probe saw even when the file changed in between (no second read), and
// only once; without a hand, or for another file, the disk is read.
TEST(ListImageInHand, TheProbesReadServesTheNextLoadOfThatFile)
{
    TempDir dir;
    const std::vector<uint8_t> first = Image(300, 1), second = Image(200, 2);
    dir.Write("TAAA.920", first);
    dir.Write("TBBB.920", second);
    std::vector<uint8_t> head;
    fsx::FileStatus st;
    {
        CListImageInHand hand;
        ASSERT_TRUE(ReadListHead(dir / "TAAA.920", 10, head, st));
        EXPECT_EQ(head, std::vector<uint8_t>(first.begin(), first.begin() + 10));
        EXPECT_EQ(st.size, 300);
        ASSERT_NE(hand.Find(dir / "TAAA.920"), nullptr);
        dir.Write("TAAA.920", second);
        EXPECT_EQ(hand.Find(dir / "TBBB.920"), nullptr);
        CListFileBuffer load(dir / "TAAA.920", CListFileBuffer::modeRead);
        EXPECT_EQ(load.Bytes(), first);
        // Taken: the next load reads the file.
        CListFileBuffer again(dir / "TAAA.920", CListFileBuffer::modeRead);
        EXPECT_EQ(again.Bytes(), second);
    }
    dir.Write("TAAA.920", first);
    ASSERT_TRUE(ReadListHead(dir / "TAAA.920", 10, head, st));
    dir.Write("TAAA.920", second);
    CListFileBuffer load(dir / "TAAA.920", CListFileBuffer::modeRead);
    EXPECT_EQ(load.Bytes(), second);
}

// A file larger than any list is not kept (its probe needs the head only):
// a stray file of any size costs no more memory than one list.
TEST(ListImageInHand, KeepsNothingLargerThanAList)
{
    TempDir dir;
    dir.Write("CSKA.920", Image(kLargestListFile + 2, 3));
    CListImageInHand hand;
    std::vector<uint8_t> head;
    fsx::FileStatus st;
    ASSERT_TRUE(ReadListHead(dir / "CSKA.920", 12, head, st));
    EXPECT_EQ(head.size(), 12u);
    EXPECT_EQ(st.size, static_cast<int64_t>(kLargestListFile + 2));
    EXPECT_EQ(hand.Find(dir / "CSKA.920"), nullptr);
}
