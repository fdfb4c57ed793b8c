// px920 render --data and px920 simulate: the demo's overview drawn with
// process data, one PNG per scenario step, and the refusals that name the
// bad file and value.
#include <gtest/gtest.h>

#include <fstream>

#include "DemoProjectCli.h"
#include "RunProcess.h"
#include "TempDir.h"
#include "util/FileSystem.h"

namespace {
class SimulateCli : public DemoProjectCli {
protected:
    // The temporary ofstream is closed at the end of the statement, so the file is complete before
    // the path is returned.
    std::string Write(const std::string& name, const std::string& text)
    {
        std::string path = tmp.path() + name;
        std::ofstream(path) << text;
        return path;
    }
    std::vector<uint8_t> ReadBytes(const std::string& path)
    {
        std::vector<uint8_t> data;
        fsx::ReadWholeFile(path, data);
        return data;
    }
    // Level of the pump sump at 80 % of its 100 % value 500, a pump fault bit.
    static constexpr const char* kLevelAndFault =
        R"({"format": "px920-process-data", "version": 1, "words": [{"db": 10, "dw": 1, "value": 400}, {"db": 10, "dw": 0, "value": 1}]})";
};
}  // namespace

TEST_F(SimulateCli, RenderWithDataDiffersFromPlaceholdersAndZeroDataFromBoth)
{
    std::string data = Write("level.json", kLevelAndFault);
    // This CSV has a header line and no data. It must still draw differently from the plain
    // render, so giving data at all changes the picture.
    std::string zero = Write("zero.csv", "DB;DW;Wert\n");
    std::string plain = tmp.path() + "plain.png", withData = tmp.path() + "data.png", zeroPng = tmp.path() + "zero.png";
    ASSERT_EQ(Px({"render", project, "BANL", "-o", plain}).exitCode, 0);
    auto r = Px({"render", project, "BANL", "-o", withData, "--data", data});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = Px({"render", project, "BANL", "-o", zeroPng, "--data", zero});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The three pictures must differ pairwise: placeholders, real values, and data that sets no
    // word.
    EXPECT_NE(ReadBytes(withData), ReadBytes(plain));
    EXPECT_NE(ReadBytes(withData), ReadBytes(zeroPng));
    EXPECT_NE(ReadBytes(zeroPng), ReadBytes(plain));
}

TEST_F(SimulateCli, ThreeStepScenarioGivesThreePicturesOfTheStates)
{
    // The steps are at times 0, 1.5 and 3. The second step sets the level word, and the third sets
    // the fault bit.
    std::string scenario = Write("s.json", R"({"format": "px920-scenario", "version": 1, "steps": [
        {"at": 0, "words": []},
        {"at": 1.5, "words": [{"db": 10, "dw": 1, "value": 400}]},
        {"at": 3, "words": [{"db": 10, "dw": 0, "value": 1}]}]})");
    std::string out = tmp.path() + "out";
    auto r = Px({"simulate", project, "BANL", scenario, "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // One file is written per step, numbered from 0001 with four digits.
    auto p1 = ReadBytes(out + "/0001.png"), p2 = ReadBytes(out + "/0002.png"), p3 = ReadBytes(out + "/0003.png");
    ASSERT_FALSE(p1.empty());
    EXPECT_NE(p1, p2);
    EXPECT_NE(p2, p3);
    // Three steps give exactly three files.
    EXPECT_FALSE(fsx::IsRegularFile(out + "/0004.png"));
    // Step 2 draws what render draws with the same data.
    std::string data = Write("step2.csv", "10;1;400\n");
    std::string single = tmp.path() + "single.png";
    ASSERT_EQ(Px({"render", project, "BANL", "-o", single, "--data", data}).exitCode, 0);
    EXPECT_EQ(ReadBytes(single), p2);
}

TEST_F(SimulateCli, RefusesBadFilesNamingThemAndWritesNothing)
{
    std::string good = Write("good.json", R"({"format": "px920-scenario", "version": 1, "steps": [{"at": 0, "words": []}]})");
    // Data word 256 is refused. The error must name the file and the JSON path of the bad field.
    std::string beyond = Write("beyond.json",
        R"({"format": "px920-scenario", "version": 1, "steps": [{"at": 0, "words": [{"db": 1, "dw": 256, "value": 1}]}]})");
    std::string badData = Write("bad.csv", "DB;DW;Wert\n1;1;70000\n");
    std::string out = tmp.path() + "out";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        // This is a piece of text that the error output must contain. Usage errors carry "Aufruf".
        std::string inError;
    } cases[] = {
        {{"simulate", project, "BANL", beyond, "-o", out}, 1, beyond + ": steps[0].words[0].dw"},
        {{"simulate", project, "BXYZ", good, "-o", out}, 1, "Kein Bild: BXYZ"},
        {{"simulate", project, "BANL", tmp.path() + "none.json", "-o", out}, 1, tmp.path() + "none.json"},
        {{"simulate", project, "BANL", good, "-o", out, "--data", badData}, 1, badData + ": Zeile 2"},
        {{"render", project, "BANL", "-o", out + ".png", "--data", badData}, 1, badData + ": Zeile 2"},
        {{"simulate", project, "BANL", good}, 2, "Aufruf"},
        {{"simulate", project, "BANL", "-o", out}, 2, "Aufruf"},
        {{"simulate", project, "BANL", good, "-o", good}, 1, good},
    };
    for (const Case& c : cases) {
        auto r = Px(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back() << ": " << r.err;
        EXPECT_NE(r.err.find(c.inError), std::string::npos) << r.err;
    }
    // No failing case may create the output directory or the single PNG.
    EXPECT_FALSE(fsx::IsDirectory(out));
    EXPECT_FALSE(fsx::IsRegularFile(out + ".png"));
}
