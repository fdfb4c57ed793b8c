// px920 eprom: card images of the demo project, their listing, and writing
// and reading cards through px920epr on card files.
#include "DemoProjectCli.h"
#include "util/FileSystem.h"

namespace {
// The first tab-separated column of each output line; a line without a tab is kept whole.
std::vector<std::string> Column0(const std::string& out)
{
    std::vector<std::string> names;
    for (const std::string& l : Lines(out)) names.push_back(l.substr(0, l.find('\t')));
    return names;
}
}  // namespace

class EpromCli : public DemoProjectCli {
protected:
    // Prepends "eprom" and adds the settings file and XDG data home in the temporary directory to
    // the caller's variables; written cards then appear under xdg/px920/cards.
    ProcessResult Eprom(std::vector<std::string> args, std::vector<std::string> env = {})
    {
        args.insert(args.begin(), "eprom");
        env.push_back("PX920WIN_INI=" + tmp.path() + "x.ini");
        env.push_back("XDG_DATA_HOME=" + tmp.path() + "xdg");
        return RunProgram("px920", args, env);
    }
    // ReadWholeFile's result is ignored; callers only compare contents or sizes.
    std::vector<uint8_t> Read(const std::string& path)
    {
        std::vector<uint8_t> v;
        fsx::ReadWholeFile(path, v);
        return v;
    }
};

// Lines for Erstellbetrieb and Schrittk.-Diagnose must carry "V DEMO", and neither LDAT1 nor
// ROMGEN1 may have ERST, CSKA or CPRO among its members.
TEST_F(EpromCli, DemoOptionListsAreMarkedAndInNoComposite)
{
    auto options = Px({"ls", project, "Optionen"});
    ASSERT_EQ(options.exitCode, 0) << options.err;
    for (const std::string& line : Lines(options.out))
        if (line.find("Erstellbetrieb") == 0 || line.find("Schrittk.-Diagnose") == 0) {
            EXPECT_NE(line.find("V DEMO"), std::string::npos) << line;
        }
    for (const char* composite : {"LDAT1", "ROMGEN1"}) {
        auto members = Px({"ls", project, composite});
        ASSERT_EQ(members.exitCode, 0) << members.err;
        for (const std::string& name : Column0(members.out))
            EXPECT_TRUE(name != "ERST" && name != "CSKA" && name != "CPRO") << composite << ": " << name;
    }
}

TEST_F(EpromCli, BuildWriteAndReadACard)
{
    std::string image = tmp.path() + "karte.bin";
    // The composite is named in lowercase here; the built image is 65536 bytes.
    auto built = Eprom({"build", project, "romgen1", "--card", "1", "-o", image});
    ASSERT_EQ(built.exitCode, 0) << built.err;
    EXPECT_EQ(Read(image).size(), 65536u);
    auto listed = Eprom({"ls", image});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    auto members = Px({"ls", project, "ROMGEN1"});
    std::vector<std::string> expected = Column0(members.out);
    // The image's listing matches ls of ROMGEN1 in its first column except the header line, which
    // reads "Kennung".
    expected[0] = "Kennung";
    EXPECT_EQ(Column0(listed.out), expected);

    // External programmer on LPT2, 64 KiB B card: card file of address 21.
    auto written = Eprom({"write", project, "ROMGEN1", "--card", "4", "--lpt", "2"});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    // The printed programmer call takes its image from the ROMGEN1.BIN that write leaves in the
    // project.
    EXPECT_EQ(written.out, "PX920EPR W -d21 -p460 -f" + project + "/ROMGEN1.BIN -m3\n");
    std::vector<uint8_t> card = Read(tmp.path() + "xdg/px920/cards/card-21.bin");
    EXPECT_EQ(card, Read(project + "/ROMGEN1.BIN"));
    EXPECT_EQ(card, Read(image));  // the same image as "build" gives

    // Reading through the same card type and port lists what was written and saves the image as
    // EPROM.BIN.
    auto read = Eprom({"read", project, "--card", "4", "--lpt", "2"});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, listed.out);
    EXPECT_EQ(Read(project + "/EPROM.BIN"), card);
    // The built-in programmer has a card of its own, still empty.
    auto empty = Eprom({"read", project, "--card", "4"});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.err.find("Meldung 129: EPROM Dienste : Status 1B: Modul ist leer"), std::string::npos) << empty.err;
}

// Lists that are damaged are named by the commands that would leave them out;
// the rest is still written, and the command fails.
TEST_F(EpromCli, DamagedListsLeftOutAreNamedAndFailTheCommand)
{
    // TSLA.920 becomes a six-byte file and BBB1.920 keeps only its first 10 bytes, so both lists
    // are damaged.
    TempDir::WriteTo(project + "/TSLA.920", {'k', 'a', 'p', 'u', 't', 't'});
    std::vector<uint8_t> picture = Read(project + "/BBB1.920");
    picture.resize(10);
    TempDir::WriteTo(project + "/BBB1.920", picture);
    const std::string exported = tmp.path() + "export", image = tmp.path() + "karte.bin";
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> named;
        std::string written;
    } cases[] = {
        {{"export", project, "--all", "-o", exported},
         {"BBB1.920: Liste besch\xC3\xA4" "digt oder nicht lesbar, nicht exportiert.\n",
          "TSLA.920: Liste besch\xC3\xA4" "digt oder nicht lesbar, nicht exportiert.\n"},
         exported + "/TZUL.json"},
        {{"eprom", "build", project, "ROMGEN1", "-o", image},
         {"ROMGEN1: Eintrag BBB1: Liste fehlt oder ist besch\xC3\xA4" "digt, nicht auf dem K\xC3\xA4rtchen.\n",
          "ROMGEN1: Eintrag TSLA: Liste fehlt oder ist besch\xC3\xA4" "digt, nicht auf dem K\xC3\xA4rtchen.\n"},
         image},
        {{"eprom", "write", project, "ROMGEN1"}, {"ROMGEN1: Eintrag TSLA:"}, tmp.path() + "xdg/px920/cards/card-0.bin"},
    };
    // Each case must name every damaged list it leaves out, exit 1 and still write its output; a
    // write without --card or --lpt lands in card-0.bin.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        // RunProgram is called directly because export is not an eprom subcommand.
        auto r = RunProgram("px920", c.args,
                            {"PX920WIN_INI=" + tmp.path() + "x.ini", "XDG_DATA_HOME=" + tmp.path() + "xdg"});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        for (const std::string& named : c.named) EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
        EXPECT_TRUE(fsx::IsRegularFile(c.written));
    }
    // TSLA was left out of the export.
    EXPECT_FALSE(fsx::IsRegularFile(exported + "/TSLA.json"));
}

TEST_F(EpromCli, EveryWayOfFailingHasItsMessage)
{
    // Card 0 is written first, so later reads find a written card unless a failure is forced.
    ASSERT_EQ(Eprom({"write", project, "ROMGEN1", "--card", "0"}).exitCode, 0);
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> env;
        int exitCode;
        const char* message;
    };
    // PX920EPR_FAIL makes px920epr report the given code; 41 is 0x29, the hex code in the expected
    // message. Card type 6 is a usage error with exit 2; every other case exits 1.
    const Case cases[] = {
        {"tool says the module is empty", {"read", project}, {"PX920EPR_FAIL=27"}, 1, "Meldung 129"},
        {"a code the table lacks", {"write", project, "ROMGEN1"}, {"PX920EPR_FAIL=41"}, 1, "unbekanntem Code 0x29"},
        {"a 16-bit code", {"write", project, "ROMGEN1"}, {"PX920EPR_FAIL=65534"}, 1, "Fehler 113"},
        {"a code no exit status carries", {"read", project}, {"PX920EPR_FAIL=70000"}, 1, "Fehler 112"},
        {"card type outside 0 to 5", {"read", project, "--card", "6"}, {}, 2, "Aufruf"},
        {"no such composite", {"build", project, "ROMGEN3"}, {}, 1, "ROMGEN3"},
        {"not a card", {"ls", project + "/SDAT.920"}, {}, 1, "Meldung 152"},
        {"no file", {"ls", project + "/FEHLT.BIN"}, {}, 1, "Meldung 152"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = Eprom(c.args, c.env);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // The tool named in the settings cannot be started.
    TempDir::WriteTo(tmp.path() + "x.ini", {'[', 'P', 'r', 'o', 'm', 'm', 'e', 'r', ']', '\n', 'T', 'o', 'o', 'l', '=',
                                            '/', 'f', 'e', 'h', 'l', 't', '\n'});
    auto r = Eprom({"read", project});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Fehler 151: Fehler beim Start der EPROM-Dienste"), std::string::npos) << r.err;
}

// px920epr on its own: its refusals carry the programmer's exit codes.
TEST(Px920Epr, ExitCodesOfTheTool)
{
    TempDir tmp;
    std::string cards = tmp.path() + "cards";
    // The blank in the small image's name covers paths with spaces; the big image is 32769 bytes,
    // one more than the 32768 read back below.
    std::string small = tmp.path() + "mit blank.bin", big = tmp.path() + "big.bin";
    TempDir::WriteTo(small, std::vector<uint8_t>(100, 0x5A));
    TempDir::WriteTo(big, std::vector<uint8_t>(32769, 1));
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string fail;  // PX920EPR_FAIL, empty: not set
        int exitCode;
    };
    // Cases run in order and share one card directory: "read back" reads the card "path in quotes"
    // wrote at -d0, and the checks after the loop use its out.bin. 65528 is 0xFFF8 and expects its
    // low byte 248, while -1, 256 and "abc" all give 255.
    const std::vector<Case> cases = {
        {"no parameters", {}, "", 255},
        {"unknown programming number", {"W", "-d11", "-p99", "-f" + small, "-m3"}, "", 32},
        {"no programmer at that address", {"W", "-d12", "-p14", "-f" + small, "-m3"}, "", 20},
        {"other mode", {"W", "-d0", "-p14", "-f" + small, "-m2"}, "", 21},
        {"image larger than the card", {"W", "-d0", "-p14", "-f" + big, "-m3"}, "", 22},
        {"image missing", {"W", "-d0", "-p14", "-f" + tmp.path() + "fehlt", "-m3"}, "", 250},
        {"card never written", {"R", "-d11", "-p14", "-f" + tmp.path() + "out.bin", "-m3"}, "", 27},
        {"path in quotes", {"W", "-d0", "-p414", "-f\"" + small + "\"", "-m3"}, "", 0},
        {"read back", {"r", "-d0", "-p414", "-f" + tmp.path() + "out.bin", "-m3"}, "", 0},
        {"forced table code", {"R"}, "27", 27},
        {"forced 16-bit code", {}, "65528", 248},
        {"forced negative code", {}, "-1", 255},
        {"forced code no exit status carries", {}, "256", 255},
        {"forced nonsense", {}, "abc", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        // Card files stay in the test's own directory.
        args.push_back("--card-dir");
        args.push_back(cards);
        std::vector<std::string> env;
        // An empty fail string leaves the variable unset.
        if (!c.fail.empty()) env.push_back("PX920EPR_FAIL=" + c.fail);
        auto r = RunProgram("px920epr", args, env);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    }
    // A card file that cannot be made says why.
    TempDir::WriteTo(tmp.path() + "file", {1});
    // "file" is a regular file, so neither it nor a path below it can hold card-0.bin; both give
    // exit 249 and the system's reason on stderr.
    for (const std::string& dir : {tmp.path() + "file", tmp.path() + "file/cards"}) {
        SCOPED_TRACE(dir);
        auto r = RunProgram("px920epr", {"W", "-d0", "-p14", "-f" + small, "-m3", "--card-dir", dir});
        EXPECT_EQ(r.exitCode, 249);
        EXPECT_EQ(r.err, "px920epr: " + dir + "/card-0.bin: Not a directory\n");
    }
    // What was written is read back, as large as the card.
    std::vector<uint8_t> out;
    ASSERT_TRUE(fsx::ReadWholeFile(tmp.path() + "out.bin", out));
    // The 100-byte image comes back at full card size; byte 100, just past the image, reads 0.
    ASSERT_EQ(out.size(), 32768u);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 100), std::vector<uint8_t>(100, 0x5A));
    EXPECT_EQ(out[100], 0);
}
