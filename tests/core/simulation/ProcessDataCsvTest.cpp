// Process data as CSV: round trip, the optional header, and refusals that
// name the line and leave the data as it was.
#include <gtest/gtest.h>

#include "simulation/ProcessDataCsv.h"

using namespace simulation;

// The writer lists words under a header line, ordered by DB and then DW rather than in the order
// they were set; DB 255 and DW 1000 are the highest addresses this data accepts.
TEST(ProcessDataCsv, WrittenWordsReadBackTheSame)
{
    CProcessData data(1000);
    data.SetWord(12, 5, 4660);
    data.SetWord(1, 0, 1);
    data.SetWord(255, 1000, 65535);
    std::string csv = WriteProcessDataCsv(data);
    EXPECT_EQ(csv, "DB;DW;Wert\n1;0;1\n12;5;4660\n255;1000;65535\n");
    CProcessData back(1000);
    std::string error;
    ASSERT_TRUE(ReadProcessDataCsv(csv, back, error)) << error;
    EXPECT_EQ(back, data);
}

TEST(ProcessDataCsv, ReadsWithoutHeaderWithHexAndBlankLines)
{
    CProcessData data(255);
    data.SetWord(2, 2, 7);  // words the file does not name keep their value
    std::string error;
    // Hex with 0x, CRLF line ends, an empty line and spaces around a field are all accepted, and
    // no header is needed.
    ASSERT_TRUE(ReadProcessDataCsv("1;2;0x1234\r\n\r\n3; 4 ;0\n", data, error)) << error;
    EXPECT_EQ(data.Word(1, 2), 0x1234);
    EXPECT_EQ(data.Word(2, 2), 7);
    EXPECT_EQ(data.Word(3, 4), 0);
}

// Line numbers in the message count from 1 and include the header. The first case has a valid line
// before the bad one, yet word 1/1 keeps 99, so a refused file writes no word at all.
TEST(ProcessDataCsv, RefusesBadLinesNamingThemAndChangesNothing)
{
    struct Case {
        const char* csv;
        const char* where;
    } cases[] = {
        {"DB;DW;Wert\n1;1;1\n0;1;1\n", "Zeile 3"},
        {"1;1;1\n256;1;1\n", "Zeile 2"},
        {"1;256;1\n", "Zeile 1"},
        {"1;-1;1\n", "Zeile 1"},
        {"1;1;65536\n", "Zeile 1"},
        {"1;1;-1\n", "Zeile 1"},
        {"1;1;abc\n", "Zeile 1"},
        {"1;1;0x\n", "Zeile 1"},
        {"1;1\n", "Zeile 1"},
        {"1;1;1;1\n", "Zeile 1"},
        {"1;1;\"1\n", "Zeile 1"},
    };
    for (const Case& c : cases) {
        CProcessData data(255);
        data.SetWord(1, 1, 99);
        std::string error;
        EXPECT_FALSE(ReadProcessDataCsv(c.csv, data, error)) << c.csv;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.csv << " -> " << error;
        EXPECT_EQ(data.Word(1, 1), 99) << c.csv;
    }
}
