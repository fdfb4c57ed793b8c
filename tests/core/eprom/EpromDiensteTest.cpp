/*
 * Tests the EPROM services: building and splitting the tool's command line, turning the way a tool
 * run ends into a result and a CErrorInfo message, writing and reading a card through an
 * IEpromToolRunner, and finding the tool program. ScriptedRunner records each start and calls a
 * hook during the run, so the tests can look at the image file at the moment the tool would use
 * it. The card tests rely on the number given to CEpromDienste as the port: 2 gives -d21 and 1
 * gives -d11 in the recorded arguments.
 */
#include <sys/stat.h>

#include "EpromFixture.h"
#include "eprom/EpromDienste.h"
#include "eprom/KartenTyp.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"

namespace {
// Answers every run with a scripted outcome and keeps what it was asked to start.
class ScriptedRunner : public IEpromToolRunner {
public:
    // Records program and arguments of the latest start, counts the start, runs m_onRun while the
    // run is in progress and returns m_answer.
    EpromToolRun Run(const std::string& program, const std::vector<std::string>& arguments) override
    {
        m_program = program;
        m_arguments = arguments;
        ++m_runs;
        if (m_onRun) m_onRun();
        return m_answer;
    }
    // By default a run finishes with code 0, a success.
    EpromToolRun m_answer {EpromToolRun::Finished, 0};
    std::function<void()> m_onRun;
    std::string m_program;
    std::vector<std::string> m_arguments;
    int m_runs = 0;
};
}  // namespace

TEST(EpromCommandLine, AddressProgrammingNumberAndPath)
{
    struct Case {
        char mode;
        bool external;
        int lpt, cardType;
        const char* path;
        const char* expected;
    };
    // -d is 0 when the programmer is not external, else the port in hex followed by 1 (2 gives 21,
    // 10 gives a1); -p is the card type's programming number; a path with a space is put in
    // quotes.
    const Case cases[] = {
        {'W', true, 2, 4, "/p/ROMGEN1.BIN", "PX920EPR W -d21 -p460 -f/p/ROMGEN1.BIN -m3"},
        {'W', true, 1, 0, "/p/ROMGEN1.BIN", "PX920EPR W -d11 -p14 -f/p/ROMGEN1.BIN -m3"},
        {'R', false, 3, 2, "/p/EPROM.BIN", "PX920EPR R -d0 -p163 -f/p/EPROM.BIN -m3"},
        {'W', true, 10, 1, "/p/X.BIN", "PX920EPR W -da1 -p60 -f/p/X.BIN -m3"},
        {'R', false, 1, 5, "/mein projekt/EPROM.BIN", "PX920EPR R -d0 -p463 -f\"/mein projekt/EPROM.BIN\" -m3"},
    };
    for (const Case& c : cases) {
        std::string line = EpromCommandLine(c.mode, EpromProgrammerAddress(c.external, c.lpt),
                                            FindKartenTyp(c.cardType)->programmingNumber, c.path);
        EXPECT_EQ(line, c.expected);
        // The words the tool gets: the quoted path is one word, without its quotes.
        std::vector<std::string> words = SplitCommandLine(line);
        ASSERT_EQ(words.size(), 6u) << line;
        EXPECT_EQ(words[4], std::string("-f") + c.path);
    }
    // Runs of spaces split words, a quoted part joins the text right after it ("b c"d gives b cd),
    // and "" stays an empty word.
    EXPECT_EQ(SplitCommandLine("  a  \"b c\"d \"\" "), (std::vector<std::string> {"a", "b cd", ""}));
}

TEST(EpromExitCodes, TableUnknownCodesAndHowARunEnds)
{
    struct Case {
        EpromToolRun run;
        bool ok;
        int id;
        const char* text;  // part of the message
    };
    // 65535 and 255 give the same message because an exit status keeps only the low 8 bits; codes
    // without an entry, such as 41, 247 or 300, are shown in hex.
    const Case cases[] = {
        {{EpromToolRun::Finished, 0}, true, 0, ""},
        {{EpromToolRun::Finished, 27}, false, 62129, "Meldung 129: EPROM Dienste : Status 1B: Modul ist leer"},
        {{EpromToolRun::Finished, 41}, false, 62111, "unbekanntem Code 0x29"},
        {{EpromToolRun::Finished, 16}, false, 62120, "Status 10: VPP-ERROR"},
        {{EpromToolRun::Finished, 51}, false, 62147, "Status 33"},
        {{EpromToolRun::Finished, 65535}, false, 62112, "Ungültige Parameter"},
        // The same code as a POSIX exit status delivers it.
        {{EpromToolRun::Finished, 255}, false, 62112, "Ungültige Parameter"},
        {{EpromToolRun::Finished, 248}, false, 62119, "Lesen aus der Binärdatei"},
        {{EpromToolRun::Finished, 247}, false, 62111, "0xf7"},
        {{EpromToolRun::Finished, 300}, false, 62111, "0x12c"},
        {{EpromToolRun::NotStarted, 0}, false, 62151, "Fehler beim Start der EPROM-Dienste"},
        {{EpromToolRun::Crashed, 9}, false, 62111, "durch ein Signal beendet"},
        // Waiting was given up: no success, and nothing to report.
        {{EpromToolRun::Cancelled, 0}, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run.exitCode);
        CErrorInfo err;
        // Each case starts with error 62042 set, so an id of 0 afterwards shows that success and
        // cancel clear the error.
        err.Set(62042);
        EXPECT_EQ(InterpretEpromToolRun(c.run, err), c.ok);
        EXPECT_EQ(err.Id(), c.id);
        if (c.id) {
            // The expected texts are UTF-8 in the source while the message is CP1252, so they are
            // converted before searching.
            EXPECT_NE(err.Format().find(Utf8ToCp1252(c.text)), std::string::npos) << err.Format();
        }
    }
}

TEST_F(EpromFixture, WriteCardBuildsTheImageThenStartsTheTool)
{
    dir.Write("B001.920", TestListBytes("001", "Eins", {1, 2}));
    dir.Write("ERST.920", OptionBytes(3, 40000));
    CVerbundListe* card = Composite(4, {"B001"});
    ScriptedRunner runner;
    CEpromDienste services(runner, "/opt/px920/bin/px920epr", 2);
    std::vector<uint8_t> imageSeenByTool;
    // The hook reads the image while the tool runs, showing what the tool would get rather than
    // what is left afterwards.
    runner.m_onRun = [&] { imageSeenByTool = dir.Read("ROMGEN2.BIN"); };
    CErrorInfo err;
    // External with card type 4 and port 2 gives -d21 and -p460, and a 65536-byte image.
    ASSERT_TRUE(services.WriteCard(*card, true, 4, err)) << err.Format();
    EXPECT_EQ(runner.m_program, "/opt/px920/bin/px920epr");
    EXPECT_EQ(runner.m_arguments,
              (std::vector<std::string> {"W", "-d21", "-p460", "-f" + dir.path() + "ROMGEN2.BIN", "-m3"}));
    EXPECT_EQ(imageSeenByTool.size(), 65536u);

    // A failing tool leaves the image in place and reports its code.
    runner.m_answer = {EpromToolRun::Finished, 28};
    // Not external with card type 0 gives -d0 and a 32768-byte image, which stays in place after
    // code 28 fails the run.
    EXPECT_FALSE(services.WriteCard(*card, false, 0, err));
    EXPECT_EQ(err.Id(), 62130);
    EXPECT_EQ(runner.m_arguments[1], "-d0");
    EXPECT_EQ(dir.Read("ROMGEN2.BIN").size(), 32768u);

    // An image that does not fit: the tool is not started.
    CVerbundListe* big = Composite(5, {"ERST"});
    int runs = runner.m_runs;
    // Composite 5 does not fit card type 0: error 62149, and the unchanged run count shows the
    // tool was never started.
    EXPECT_FALSE(services.WriteCard(*big, false, 0, err));
    EXPECT_EQ(err.Id(), 62149);
    EXPECT_EQ(runner.m_runs, runs);
    // No tool found: the start fails with its message.
    CEpromDienste noTool(runner, "", 1);
    // An empty tool path fails with 62151, the id of a run that did not start, also without
    // calling the runner.
    EXPECT_FALSE(noTool.WriteCard(*card, false, 0, err));
    EXPECT_EQ(err.Id(), 62151);
    EXPECT_EQ(runner.m_runs, runs);
}

TEST_F(EpromFixture, ReadCardStartsFromAnEmptyFile)
{
    // seen starts as {0xFF}, so only a hook that ran and found an empty file passes, showing the
    // old content is cleared before the tool starts.
    dir.Write("EPROM.BIN", {5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 0, 0});  // an older card's content
    ScriptedRunner runner;
    CEpromDienste services(runner, "px", 1);
    std::vector<uint8_t> seen = {0xFF};
    runner.m_onRun = [&] { seen = dir.Read("EPROM.BIN"); };
    CErrorInfo err;
    ASSERT_TRUE(services.ReadCard(dir.path(), true, 1, err));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(services.LastCommandLine(), "PX920EPR R -d11 -p60 -f" + dir.path() + "EPROM.BIN -m3");
    // A directory the file cannot be created in.
    EXPECT_FALSE(services.ReadCard(dir.path() + "fehlt/", true, 1, err));
    EXPECT_EQ(err.Id(), IDS_FILE_ACCESS);
    // A path the tool's quoting cannot carry.
    EXPECT_FALSE(services.ReadCard(dir.path() + "a\"b/", true, 1, err));
    EXPECT_EQ(err.Id(), 62150);
    // Card type 7 is refused with an internal error.
    EXPECT_FALSE(services.ReadCard(dir.path(), true, 7, err));
    EXPECT_EQ(err.Id(), IDS_INTERNAL_ERROR);
}

// With an empty setting, px920epr beside the program comes first, else the first PATH entry that
// has it, skipping /nirgends; a name is looked up on PATH, a path is used as given; a file that is
// not executable, or nothing to search, gives an empty result.
TEST(EpromTool, FoundBySettingBesideTheProgramThenOnPath)
{
    TempDir a, b;
    auto makeTool = [](const std::string& path) {
        // The tool files get content and mode 0755 so they count as executable; the file written
        // without chmod is the one that is not.
        TempDir::WriteTo(path, {'#', '!'});
        chmod(path.c_str(), 0755);
    };
    makeTool(a / "px920epr");
    makeTool(b / "px920epr");
    makeTool(b / "eigenes");
    TempDir::WriteTo(b / "nicht-ausfuehrbar", {'x'});
    std::string path = "/nirgends:" + b.path();
    EXPECT_EQ(FindEpromTool("", a.path(), path), a / "px920epr");
    EXPECT_EQ(FindEpromTool("", "/nirgends", path), b / "px920epr");
    EXPECT_EQ(FindEpromTool("eigenes", a.path(), path), b / "eigenes");
    EXPECT_EQ(FindEpromTool(b / "eigenes", "", ""), b / "eigenes");
    EXPECT_EQ(FindEpromTool("nicht-ausfuehrbar", "", path), "");
    EXPECT_EQ(FindEpromTool("", "", ""), "");
}
