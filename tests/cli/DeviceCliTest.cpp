/*
 * Exercises px920's device commands against px920sim, which each test starts on a link path inside
 * its own temporary directory. SimProcess forks the simulator, waits until it prints its device
 * line and terminates it on destruction, so a simulator runs as long as the object that holds it.
 * DeviceCli writes a fresh demo project in SetUp; tests that need the module call StartSim before
 * Px, which points px920 at that link. Results are judged by exit code, stdout lines, stderr
 * messages, the project's files, the simulator's store directory and its log.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "TempDir.h"

namespace {

// px920sim running in the background on a link in the test's directory.
class SimProcess {
public:
    // Returns true only when the simulator's first stdout line starts with "/dev/"; if the exec
    // fails the child exits with 127, the read sees end of file and the empty line makes this
    // false. The child keeps the test's stdin and stderr.
    bool Start(const std::string& link, std::vector<std::string> options)
    {
        int out[2];
        if (pipe(out)) return false;
        m_pid = fork();
        if (m_pid == 0) {
            // Only stdout is redirected into the pipe.
            dup2(out[1], 1);
            close(out[0]);
            // --link and the link path come first; the caller's options are appended unchanged
            // after them.
            std::string path = BinDir() + "px920sim";
            std::vector<std::string> args {path, "--link", link};
            args.insert(args.end(), options.begin(), options.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(path.c_str(), argv.data());
            _exit(127);
        }
        // Closing the parent's write end lets read return 0 once the child ends without printing a
        // line, instead of blocking.
        close(out[1]);
        // The simulator prints its device once the line is ready.
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        return line.rfind("/dev/", 0) == 0;
    }
    ~SimProcess()
    {
        // m_pid stays -1 when Start was never called, so nothing is signalled; otherwise SIGTERM
        // is followed by waitpid, so the process is reaped before the object is gone.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status;
            waitpid(m_pid, &status, 0);
        }
    }

private:
    pid_t m_pid = -1;
};

class DeviceCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The link sits next to the project, so every simulator a test starts uses the same path.
        project = tmp.path() + "demo";
        link = tmp.path() + "px920";
        auto r = RunProgram("px920", {"demo", project});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    // Store and log always go to the temporary directory, after any options the test passes. The
    // ASSERT only leaves this helper: the test is marked failed but goes on.
    void StartSim(std::vector<std::string> options = {})
    {
        options.insert(options.end(), {"--store", tmp.path() + "store", "--log", tmp.path() + "sim.log"});
        ASSERT_TRUE(sim.Start(link, options));
    }
    // input is fed to px920's stdin, where it answers confirmation prompts.
    ProcessResult Px(std::vector<std::string> args, const std::string& input = {})
    {
        args.insert(args.begin(), {"--port", link});
        return RunProgram("px920", args, {"PX920WIN_INI=" + tmp.path() + "x.ini"}, input);
    }
    // Only StartSim adds --log, so simulators started directly with Start write nothing here.
    std::string Log() const
    {
        auto b = tmp.Read("sim.log");
        return std::string(b.begin(), b.end());
    }
    // The search resumes one character after each hit, so overlapping matches count: Count("aaa",
    // "aa") is 2.
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
        return n;
    }
    TempDir tmp;
    std::string project, link;
    SimProcess sim;
};

}  // namespace

// One simulator serves the whole sequence; each step relies on the module state the previous step
// left.
TEST_F(DeviceCli, LoadDirReadAndDeleteAgainstTheSimulator)
{
    StartSim();
    auto r = Px({"dir", project});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // An empty module lists only the total line.
    EXPECT_EQ(Lines(r.out), (std::vector<std::string> {"Gesamtl\xC3\xA4nge: 0 Byte"}));

    // "Textgruppen" expands to its three lists and "Optionen/ERST" names a single list by path,
    // giving five "ok" lines.
    r = Px({"load", project, "Textgruppen", "SDAT", "Optionen/ERST"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out), (std::vector<std::string> {"TBEL: ok", "TSLA: ok", "TZUL: ok", "SDAT: ok", "ERST: ok"}));

    r = Px({"dir", project});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = Lines(r.out);
    // Five list lines plus the total line.
    ASSERT_EQ(lines.size(), 6u);
    // Sections in order (T before C), then the fixed lists; five columns each.
    EXPECT_EQ(lines[0].substr(lines[0].find('\t')), "\tTBEL\t920\t\t" + std::to_string(tmp.Read("demo/TBEL.920").size()));
    EXPECT_EQ(lines[3], "Erstellbetrieb\tERST\t920\t\t" + std::to_string(tmp.Read("demo/ERST.920").size()));
    EXPECT_EQ(lines[4], "Systemdaten-Liste\tSDAT\t920\t\t" + std::to_string(tmp.Read("demo/SDAT.920").size()));
    size_t total = 0;
    // The total is the sum of the five loaded files' sizes.
    for (const char* f : {"TBEL", "TSLA", "TZUL", "ERST", "SDAT"}) total += tmp.Read(std::string("demo/") + f + ".920").size();
    EXPECT_EQ(lines[5], "Gesamtl\xC3\xA4nge: " + std::to_string(total) + " Byte");

    // Read back over a damaged copy: the module's image replaces it, but
    // only when the user says so.
    auto original = tmp.Read("demo/TSLA.920");
    auto damaged = original;
    // Flipping every bit of byte 10 makes the project copy differ from the module's.
    damaged[10] ^= 0xFF;
    tmp.Write("demo/TSLA.920", damaged);
    r = Px({"read", project, "Textgruppen/TSLA"});
    // Without --yes and with nothing on stdin the prompt counts as refused: exit 1, and the
    // damaged file stays.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Sollen die gew\xC3\xA4hlten Listen im Projekt durch die Listen aus der PX920 ersetzt werden?"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(tmp.Read("demo/TSLA.920"), damaged);
    // "ja" on stdin confirms, and the module's image replaces the damaged copy.
    r = Px({"read", project, "Textgruppen/TSLA"}, "ja\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(tmp.Read("demo/TSLA.920"), original);
    // The damage is put back so that --yes alone can be shown to confirm without a prompt.
    tmp.Write("demo/TSLA.920", damaged);
    r = Px({"read", project, "Textgruppen/TSLA", "--yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out), (std::vector<std::string> {"TSLA: ok"}));
    EXPECT_EQ(tmp.Read("demo/TSLA.920"), original);

    // Asked on the terminal: "no" deletes nothing.
    r = Px({"delete", project, "Textgruppen/TBEL"}, "n\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Soll(en) das (die) selektierte(n) Objekt(e) wirklich gel\xC3\xB6scht werden?"), std::string::npos);
    r = Px({"delete", project, "Textgruppen", "--yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out), (std::vector<std::string> {"TBEL: ok", "TSLA: ok", "TZUL: ok"}));
    // Deleting again: every failure is reported and the command goes on.
    r = Px({"delete", project, "Textgruppen/TBEL", "SDAT", "Textgruppen/TZUL", "--yes"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Lines(r.out), (std::vector<std::string> {"SDAT: ok"}));
    EXPECT_EQ(Count(r.err, "nicht in PX920 vorhanden"), 2u) << r.err;

    // The simulator's log records each request and the closing telegram.
    std::string log = Log();
    EXPECT_NE(log.find("directory request T*"), std::string::npos);
    EXPECT_NE(log.find("load request type 10 BEL"), std::string::npos);
    EXPECT_NE(log.find("closing telegram"), std::string::npos);
}

TEST_F(DeviceCli, LoadStopsAtTheFirstRefusal)
{
    // The simulator reports TSLA as already in EPROM; TBEL gets through, the load stops at TSLA.
    StartSim({"--eprom", "TSLA"});
    auto r = Px({"load", project, "Textgruppen"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Lines(r.out), (std::vector<std::string> {"TBEL: ok"}));
    EXPECT_NE(r.err.find("Fehler 53: Liste TSLA.920 bereits im EPROM vorhanden."), std::string::npos) << r.err;
    // TZUL was never asked for.
    EXPECT_EQ(Log().find("ZUL"), std::string::npos);
}

// Each case has its own simulator or none; own is destroyed at the end of the iteration, so the
// next case starts fresh on the same link.
TEST_F(DeviceCli, LinkFailures)
{
    struct Case {
        std::vector<std::string> simOptions;
        bool startSim;
        std::string message;
    };
    const Case cases[] = {
        // The device given is named, with the system's reason.
        {{}, false, "Fehler 60: Auf " + link + " kann nicht zugegriffen werden.\n" + link + ": No such file or directory"},
        {{"--fault", "no-enq-answer"}, true, "Fehler 62: PX920 antwortet nicht."},
        {{"--fault", "nak-stx"}, true, "Fehler 63: 3964R Treiber-Fehler, Fehler Code = 20."},
        {{"--fault", "bad-answer"}, true, "Fehler 67: PX920 meldet unbekannten Fehler, Fehler Code 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SimProcess own;
        // The first case starts nothing, so the link path does not exist and the system's reason
        // is "No such file or directory".
        if (c.startSim) {
            auto options = c.simOptions;
            ASSERT_TRUE(own.Start(link, options));
        }
        auto r = Px({"load", project, "SDAT"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // No link failure prints anything to stdout.
        EXPECT_TRUE(r.out.empty());
    }
}

// Nothing was loaded, so the simulator lacks TZUL: the read fails with Fehler 50 and the project
// file keeps its bytes.
TEST_F(DeviceCli, ReadOfAListTheModuleDoesNotHave)
{
    StartSim();
    auto before = tmp.Read("demo/TZUL.920");
    auto r = Px({"read", project, "Textgruppen/TZUL", "--yes"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Fehler 50: Liste TZUL.920 nicht in PX920 vorhanden"), std::string::npos) << r.err;
    EXPECT_EQ(tmp.Read("demo/TZUL.920"), before);
}

TEST_F(DeviceCli, AWrongAnswerToAReadLeavesTheProjectsListAlone)
{
    {
        // The inner block ends this simulator before the faulty one starts on the same link; both
        // use the same store, so the faulty one still holds TSLA.
        SimProcess first;
        ASSERT_TRUE(first.Start(link, {"--store", tmp.path() + "store"}));
        auto r = Px({"load", project, "Textgruppen/TSLA"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    // The module's answer to the read data request (frame 2) comes with a wrong code.
    SimProcess faulty;
    ASSERT_TRUE(faulty.Start(link, {"--store", tmp.path() + "store", "--fault", "bad-answer@2"}));
    auto before = tmp.Read("demo/TSLA.920");
    auto r = Px({"read", project, "Textgruppen/TSLA", "--yes"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("Fehler 12: Ung\xC3\xBCltige Daten in Datei  \"TSLA.920\".\nListentyp 126"), std::string::npos)
        << r.err;
    // The rejected answer leaves TSLA.920 in the project byte for byte as it was.
    EXPECT_EQ(tmp.Read("demo/TSLA.920"), before);
}

// The group imported as "neu" becomes TNEU.920 in the project, while the module's directory and
// the logged read request show it as "Tneu".
TEST_F(DeviceCli, AGroupCreatedInLowerCaseCanBeReadAndDeletedAfterLoading)
{
    StartSim();
    auto csv = Px({"texts", "export", project, "TZUL"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    // The exported CSV becomes the source of the import.
    tmp.Write("zul.csv", std::vector<uint8_t>(csv.out.begin(), csv.out.end()));
    auto r = Px({"texts", "import", project, "neu", tmp.path() + "zul.csv", "--name", "Neu"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto image = tmp.Read("demo/TNEU.920");
    ASSERT_FALSE(image.empty());

    r = Px({"load", project, "Textgruppen/TNEU"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = Px({"dir", project});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\tTneu\t920\t"), std::string::npos) << r.out;
    r = Px({"read", project, "Textgruppen/TNEU", "--yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Reading back yields exactly the image that was loaded.
    EXPECT_EQ(tmp.Read("demo/TNEU.920"), image);
    r = Px({"delete", project, "Textgruppen/TNEU", "--yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = Px({"dir", project});
    // After the delete the directory mentions neu nowhere.
    EXPECT_EQ(r.out.find("neu"), std::string::npos) << r.out;
    EXPECT_NE(Log().find("read request Tneu"), std::string::npos);
}

// No simulator is started: import only touches the project. Without --replace the import is
// refused and TBEL.920 stays; with --replace the lowercase "bel" names the same group and the file
// changes.
TEST_F(DeviceCli, ImportIntoAnExistingGroupNeedsReplace)
{
    auto csv = Px({"texts", "export", project, "TZUL"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    tmp.Write("zul.csv", std::vector<uint8_t>(csv.out.begin(), csv.out.end()));
    auto before = tmp.Read("demo/TBEL.920");
    auto r = Px({"texts", "import", project, "TBEL", tmp.path() + "zul.csv"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Die Textgruppe TBEL ist bereits vorhanden; --replace ersetzt ihre Listen."), std::string::npos)
        << r.err;
    EXPECT_EQ(tmp.Read("demo/TBEL.920"), before);
    r = Px({"texts", "import", project, "bel", tmp.path() + "zul.csv", "--replace"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(tmp.Read("demo/TBEL.920"), before);
}

// Over 4 KB the PC pauses while its transmit queue drains; against the
// unpaced simulator that pause is a gap in the frame. "ok" must mean that
// the module has the list.
TEST_F(DeviceCli, ALoadLongerThanTheTransmitQueueIsStoredOrFails)
{
    // 12 header bytes and 5000 payload bytes, 5012 in all, beyond the 4 KB mentioned above.
    std::vector<uint8_t> trace(12 + 5000);
    trace[0] = 7;  // CTR8
    // The total length is stored low byte first: 5012 is 0x1394, so bytes 1 and 2 are 0x94 and
    // 0x13.
    trace[1] = static_cast<uint8_t>(trace.size() & 0xFF);
    trace[2] = static_cast<uint8_t>(trace.size() >> 8);
    trace[3] = 0x40;
    // Payload bytes are i*37+7 truncated to a byte, so neighbouring bytes differ and a lost or
    // repeated byte shows in the stored image.
    for (size_t i = 12; i < trace.size(); ++i) trace[i] = static_cast<uint8_t>(i * 37 + 7);
    tmp.Write("demo/CTR8.920", trace);
    StartSim();
    auto r = Px({"load", project, "Optionen/CTR8"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out), (std::vector<std::string> {"CTR8: ok"}));
    // The simulator's store must hold exactly the bytes sent, not merely report "ok".
    EXPECT_EQ(tmp.Read("store/CTR8.LST"), trace);
}

// A step-sequence group goes through load and read back unchanged.
TEST_F(DeviceCli, StepSequenceGroupLoadsAndReadsBackIdentical)
{
    StartSim();
    auto original = tmp.Read("demo/GPMP.920");
    auto r = Px({"load", project, "Schrittketten-Gruppen/GPMP"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out), (std::vector<std::string> {"GPMP: ok"}));
    auto damaged = original;
    damaged[damaged.size() - 2] ^= 0x20;  // one character of the last text
    tmp.Write("demo/GPMP.920", damaged);
    // --yes lets the module's image replace the changed copy; it must equal the loaded original.
    r = Px({"read", project, "Schrittketten-Gruppen/GPMP", "--yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out), (std::vector<std::string> {"GPMP: ok"}));
    EXPECT_EQ(tmp.Read("demo/GPMP.920"), original);
}

namespace {
// Every file of a directory with its bytes.
std::vector<std::pair<std::string, std::vector<uint8_t>>> Files(const std::string& dir)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::vector<uint8_t> bytes;
        fsx::ReadWholeFile(e.path().string(), bytes);
        files.push_back({e.path().filename().string(), bytes});
    }
    // directory_iterator gives no fixed order; sorting, by name first, makes two snapshots of the
    // same directory compare equal. Subdirectories are not descended into.
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

// verify compares without writing: both the project and the simulator's store are snapshotted and
// must be unchanged.
TEST_F(DeviceCli, VerifyNamesEqualChangedMissingAndExtraListsAndChangesNothing)
{
    StartSim();
    auto r = Px({"load", project, "Textgruppen", "SDAT"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With project and module equal, verify exits 0 and names each list as "Gleich" in the order
    // asked.
    r = Px({"verify", project, "Textgruppen", "SDAT"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out), (std::vector<std::string> {"Gleich: TBEL", "Gleich: TSLA", "Gleich: TZUL", "Gleich: SDAT"}));

    // One text changed in the project: the difference is named as diff names it.
    auto csv = Px({"texts", "export", project, "TSLA"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    std::string text = csv.out;
    size_t at = text.find("Faulturm Temperatur");
    ASSERT_NE(at, std::string::npos) << text;
    // "Faulturm Temperatur" is 19 characters, so the whole phrase becomes "Faulturm Temp".
    text.replace(at, 19, "Faulturm Temp");
    tmp.Write("sla.csv", std::vector<uint8_t>(text.begin(), text.end()));
    r = Px({"texts", "import", project, "TSLA", tmp.path() + "sla.csv", "--replace"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // TZUL only in the module, the pictures only in the project.
    std::filesystem::rename(project + "/TZUL.920", tmp.path() + "TZUL.920");
    auto before = Files(project);
    auto storeBefore = Files(tmp.path() + "store");
    r = Px({"verify", project});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    auto lines = Lines(r.out);
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("Gleich: TBEL")) << r.out;
    EXPECT_TRUE(has("Unterschiedlich: TSLA")) << r.out;
    // The expected diff line has the project's shortened text on the left and the module's loaded
    // text on the right.
    EXPECT_TRUE(has("  lists[FAU].texts[DW 0 Bit 0].text: \"Faulturm Temp @006\" -> \"Faulturm Temperatur @006\""))
        << r.out;
    EXPECT_TRUE(has("Nur in PX920: TZUL")) << r.out;
    EXPECT_TRUE(has("Nur im Projekt: BANL")) << r.out;
    EXPECT_TRUE(has("Gleich: SDAT")) << r.out;
    EXPECT_EQ(Files(project), before);
    EXPECT_EQ(Files(tmp.path() + "store"), storeBefore);
    // Only directory and read requests went to the module after the load.
    std::string log = Log();
    // Textgruppen's three lists plus SDAT made four load requests; verify must add none and delete
    // nothing.
    EXPECT_EQ(Count(log, "load request"), 4u) << log;
    EXPECT_EQ(Count(log, "delete"), 0u);
}

TEST_F(DeviceCli, VerifyReportsAListTheModuleSpoilsAndGoesOn)
{
    {
        SimProcess first;
        // This simulator writes the log that the frame number is counted from; the block ends it
        // before the faulty runs start.
        ASSERT_TRUE(first.Start(link, {"--store", tmp.path() + "store", "--log", tmp.path() + "sim.log"}));
        auto r = Px({"load", project, "Textgruppen"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        r = Px({"verify", project, "Textgruppen"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    // The number of the frame that asks for TSLA's data, from the clean run
    // (a new conversation starts with its first directory request).
    int frame = 0;
    for (const std::string& line : Lines(Log())) {
        if (line.find("PC   >") == std::string::npos) continue;
        // Each line the PC sent counts one frame, and "directory request B*" resets the count to
        // 1. Example: B* request, two more PC frames, then TSLA's read data request gives frame 4.
        frame = line.find("directory request B*") != std::string::npos ? 1 : frame + 1;
        if (line.find("read data request TSLA") != std::string::npos) break;
    }
    ASSERT_GT(frame, 0);
    auto before = Files(project);

    struct Case {
        std::string fault;
        int exitCode;
        std::vector<std::string> out;
        std::string err;
    };
    // With only TSLA's answer spoilt, verify reports it as unreadable with the reasons indented
    // below and still compares TZUL, exit 1; with every answer spoilt the directory fails, exit 2,
    // nothing on stdout.
    const Case cases[] = {
        {"bad-answer@" + std::to_string(frame), 1,
         {"Gleich: TBEL", "Nicht lesbar: TSLA", "  Fehler 12: Ung\xC3\xBCltige Daten in Datei  \"TSLA.920\".",
          "  Listentyp 126 passt nicht zur Liste TSLA.", "Gleich: TZUL"},
         ""},
        // Every answer spoilt: not even the directory can be read.
        {"bad-answer", 2, {}, "Fehler 68: Unerwartetes Telegramm von PX920, Fkt.-Nr. = 7Eh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SimProcess faulty;
        // No --log here, so the clean run's log stays as counted.
        ASSERT_TRUE(faulty.Start(link, {"--store", tmp.path() + "store", "--fault", c.fault}));
        auto r = Px({"verify", project, "Textgruppen"});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(Lines(r.out), c.out);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    EXPECT_EQ(Files(project), before);
}

// Usage, project and link problems all end with exit 2 rather than 1. No simulator is started, so
// the last case finds no module; an empty expected message checks only exit code and stdout, since
// find("") always matches.
TEST_F(DeviceCli, VerifyExitCodesForUsageProjectAndLink)
{
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"verify"}, "Aufruf: px920 --port GER\xC3\x84T verify PROJEKT [PFAD...]"},
        {{"verify", tmp.path() + "nichts"}, "Kein Projekt"},
        {{"verify", project, "Textgruppen/TXXX"}, ""},
        // No module on the line: the device is named.
        {{"verify", project}, "Fehler 60: Auf " + link + " kann nicht zugegriffen werden."},
    };
    for (const Case& c : cases) {
        // The last argument names the case in the trace.
        SCOPED_TRACE(c.args.back());
        auto r = Px(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

TEST_F(DeviceCli, DirAsJsonNamesEachListWithItsSection)
{
    // Without a module: a document that says it is not complete, and exit 1.
    auto r = Px({"dir", project, "--json"});
    // Without a simulator the JSON is still printed, with complete false and no lists, and the
    // exit code is 1.
    EXPECT_EQ(r.exitCode, 1);
    // With exceptions off, invalid text parses to a discarded value, which the next assertion
    // catches.
    auto doc = nlohmann::ordered_json::parse(r.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << r.out;
    EXPECT_EQ(doc["complete"], false);
    EXPECT_TRUE(doc["lists"].empty());

    StartSim();
    r = Px({"load", project, "Textgruppen/TBEL", "SDAT"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = Px({"dir", project, "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    doc = nlohmann::ordered_json::parse(r.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << r.out;
    size_t tbel = tmp.Read("demo/TBEL.920").size(), sdat = tmp.Read("demo/SDAT.920").size();
    // SDAT belongs to no section, so its section is null; lengths are the project files' sizes and
    // total is their sum.
    auto expected = nlohmann::ordered_json::parse(R"({"complete": true, "lists": [
        {"section": "T*", "identifier": "TBEL", "extension": "920", "designation": "Biologie", "length": )" +
                                                  std::to_string(tbel) + R"(},
        {"section": null, "identifier": "SDAT", "extension": "920", "designation": "Systemdaten-Liste", "length": )" +
                                                  std::to_string(sdat) + R"(}],
        "total": )" + std::to_string(tbel + sdat) + "}");
    EXPECT_EQ(doc, expected) << doc.dump(2);
}
