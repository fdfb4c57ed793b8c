// px920 ls and validate on the demo's step-sequence group.
#include <gtest/gtest.h>

#include "DemoProjectCli.h"
#include "RunProcess.h"
#include "TempDir.h"

namespace {
class StepSeqCli : public DemoProjectCli {};
}  // namespace

TEST_F(StepSeqCli, LsShowsGroupListsAndAddressTexts)
{
    // The group is listed as a header line plus three entries.
    auto r = Px({"ls", project, "Schrittketten-Gruppen/GPMP"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Bezeichnung\tKennung\tExt\tGr\xC3\xB6\xC3\x9F" "e\tDatum");
    // Only the start of the line is compared. The tab between the two names is at index 20, so the
    // search from 21 finds the tab after "EESW" at 25, and the size and date columns that follow
    // are ignored.
    EXPECT_EQ(lines[1].substr(0, lines[1].find('\t', 21)), "Endschalter Schieber\tEESW");

    r = Px({"ls", project, "Schrittketten-Gruppen/GPMP/EESW"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    lines = Lines(r.out);
    ASSERT_GE(lines.size(), 6u);
    // Each line holds the index, the address, two numbers and the text.
    EXPECT_EQ(lines[5], "5\tE005.00\t31\t0\tR\xC3\xBC" "ckschlagklappe Pumpe 1 offen");
    r = Px({"ls", project, "Schrittketten-Gruppen/GPMP/TZTN/2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out), (std::vector<std::string> {"2\tT011\t0\t0\tAnlaufzeit Pumpe (15 s)"}));
}

TEST_F(StepSeqCli, ValidateNamesTheListWithATakenAddress)
{
    ASSERT_EQ(Px({"validate", project, "Schrittketten-Gruppen/GPMP"}).exitCode, 0);
    // Give the second timer text the first one's address (T010) in the file.
    auto bytes = tmp.Read("demo/GPMP.920");
    std::string image(bytes.begin(), bytes.end());
    size_t second = image.find("Anlaufzeit Pumpe");
    ASSERT_NE(second, std::string::npos);
    ASSERT_EQ(bytes[second - 2], 11);
    bytes[second - 2] = 10;
    tmp.Write("demo/GPMP.920", bytes);

    auto r = Px({"validate", project, "Schrittketten-Gruppen/GPMP"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Fehler 96: Die Liste TZTN ist fehlerhaft."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("T010"), std::string::npos) << r.err;
    // Validating the whole project must fail too and name the group.
    r = Px({"validate", project});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("GPMP"), std::string::npos) << r.err;
}
