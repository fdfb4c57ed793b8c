/*
 * Drives the px920 command line against the demo project from the DemoProjectCli fixture: listing
 * categories and fixed lists, following paths, creating projects with templates and checked names,
 * validating damaged files, refusing files that are not regular, and failing on a write limit.
 * Most tests call Px and check exit code, stdout and stderr; one forks px920 itself to set a file
 * size limit before exec. Split cuts a tab-separated row into cells, and RunWithoutWaiting guards
 * runs that could block on opening a FIFO. Tests that damage files also check that inspecting
 * commands leave bytes and the directory listing untouched.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>

#include "DemoProjectCli.h"
#include "RunProcess.h"
#include "TempDir.h"

namespace {
// Cuts a row at every tab and keeps empty cells, so "a\t\tb" gives three cells and "" gives one
// empty cell.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        // Once no tab is left, npos takes the rest of the line as the last cell.
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return cells;
}

class PxCli : public DemoProjectCli {};
}  // namespace

TEST_F(PxCli, LsShowsRootCategoriesAndFixedLists)
{
    auto r = Px({"ls", project});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Bezeichnung\tKennung\tExt\tDatum\tL\xC3\xA4nge");  // UTF-8 on the terminal
    std::vector<std::string> names;
    // Collects the first cell of each row after the header.
    for (size_t i = 1; i < lines.size(); ++i) names.push_back(Split(lines[i])[0]);
    // The first five rows come in this fixed order; Systemdaten-Liste only has to appear
    // somewhere.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string> {"Bilder", "Textgruppen", "Schrittketten-Gruppen", "Protokolle", "Optionen"}));
    EXPECT_NE(std::find(names.begin(), names.end(), "Systemdaten-Liste"), names.end());
    // Every row has exactly five cells, like the header, even where cells are empty.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(Split(lines[i]).size(), 5u) << lines[i];
}

TEST_F(PxCli, LsFollowsPathsByRowNameAndIdentifier)
{
    // The step "optionen" differs in case from the row name, and "5" is its row number; both must
    // give the same output.
    auto byName = Px({"ls", project, "optionen"});
    auto byRow = Px({"ls", project, "5"});
    ASSERT_EQ(byName.exitCode, 0);
    EXPECT_EQ(byName.out, byRow.out);
    auto lines = Lines(byName.out);
    ASSERT_EQ(lines.size(), 4u);
    // Row 3 of the options list has the identifier ERST in its second cell.
    EXPECT_EQ(Split(lines[3])[1], "ERST");
    // An identifier at the root reaches a list directly, and that list shows its own header.
    auto composite = Px({"ls", project, "LDAT1"});
    ASSERT_EQ(composite.exitCode, 0);
    EXPECT_EQ(Lines(composite.out)[0], "Kennung\tExt\tBezeichnung\tV\tDatum\tL\xC3\xA4nge");
    auto bad = Px({"ls", project, "Optionen/XYZ"});
    // An unknown path step is a usage error, exit 2, and the message names the step.
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("XYZ"), std::string::npos);
}

TEST_F(PxCli, UnreadableListReportsFileError)
{
    // A text group whose header the scan accepts but whose body is cut off.
    std::vector<uint8_t> bytes = {9, 13, 0, 2, 'X', 'B', 'A', 'D', 5, 'K', 'a', 'p', 'u'};
    TempDir::WriteTo(project + "/TBAD.920", bytes);
    auto listing = Px({"ls", project, "Textgruppen"});
    ASSERT_EQ(listing.exitCode, 0);
    // The category listing must include TBAD, so the later failure comes from reading the body,
    // not from the scan.
    ASSERT_NE(listing.out.find("TBAD"), std::string::npos) << "the probe should accept the header";
    auto r = Px({"ls", project, "Textgruppen/TBAD"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Fehler 42: Fehler bei Dateizugriff\n");
    auto v = Px({"validate", project});
    EXPECT_EQ(v.exitCode, 1);
    EXPECT_NE(v.err.find("TBAD: Fehler 42: Fehler bei Dateizugriff"), std::string::npos) << v.err;
}

TEST_F(PxCli, InfoNewAndValidate)
{
    auto info = Px({"info", project});
    ASSERT_EQ(info.exitCode, 0);
    auto cells = Split(Lines(info.out)[0]);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], "Kl\xC3\xA4ranlage Nord");
    EXPECT_EQ(cells[1], "920");
    // The temp directory itself holds no project, so info fails with 1.
    EXPECT_EQ(Px({"info", tmp.path()}).exitCode, 1);

    EXPECT_EQ(Px({"validate", project}).exitCode, 0);

    // new refuses to overwrite an existing project, and the message names that project.
    auto again = Px({"new", project, "X"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("Kl\xC3\xA4ranlage Nord"), std::string::npos);
    // A name of blanks only counts as no name at all.
    auto blank = Px({"new", tmp.path() + "n", "   "});
    EXPECT_EQ(blank.err, "Fehler 11: Bitte geben Sie einen Projektnamen ein.\n");
    // Trailing slashes on the target are accepted; info on "n" shows the project landed there with
    // extension SYS.
    auto sys = Px({"new", tmp.path() + "n//", "Wasserwerk", "--ext", "SYS"});
    ASSERT_EQ(sys.exitCode, 0) << sys.err;
    EXPECT_EQ(Split(Lines(Px({"info", tmp.path() + "n"}).out)[0])[1], "SYS");
    // An extension that is not accepted is a usage error, exit 2.
    EXPECT_EQ(Px({"new", tmp.path() + "m", "A", "--ext", "TXT"}).exitCode, 2);
    EXPECT_EQ(Px({"frobnicate"}).exitCode, 2);
    // 33 characters exceed the 32-character limit, so this fails with 1.
    auto longName = Px({"new", tmp.path() + "l", std::string(33, 'x')});
    EXPECT_EQ(longName.exitCode, 1);
    EXPECT_EQ(longName.err, "Der Projektname darf h\xC3\xB6""chstens 32 Zeichen lang sein.\n");
}

TEST_F(PxCli, NewCopiesTheTemplatesItIsAskedFor)
{
    // Returns the file's contents, or an empty string when it cannot be opened, so emptiness
    // stands for absence in the checks below.
    auto fileOf = [&](const std::string& dir, const char* base) {
        std::ifstream in(dir + "/" + base + ".920", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    struct Case {
        const char* templates;
        int exitCode;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    // Each case gives a --templates value, the exit code, and files that must and must not exist
    // afterwards.
    const Case cases[] = {
        {"asym, FSYM", 0, {"SDAT", "ASYM", "FSYM"}, {"XTEX"}},
        // The installation carries every template, the option lists included.
        {"all", 0, {"SDAT", "ASYM", "FSYM", "XTEX", "ERST", "CSKA", "CPRO", "CSER", "CTR8", "CRKO"}, {}},
        {"FSYM,CSEX", 2, {}, {"SDAT", "FSYM"}},  // an unknown name: nothing is made
        {"FSYM,BILD", 2, {}, {"SDAT", "FSYM"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templates);
        // Each case gets its own directory, t0, t1 and so on, so cases never see each other's
        // files.
        const std::string dir = tmp.path() + "t" + std::to_string(n++);
        auto r = Px({"new", dir, "Pumpwerk", "--templates", c.templates});
        ASSERT_EQ(r.exitCode, c.exitCode) << r.err;
        for (const char* base : c.present) EXPECT_FALSE(fileOf(dir, base).empty()) << base;
        for (const char* base : c.absent) EXPECT_TRUE(fileOf(dir, base).empty()) << base;
        // Failed cases end after the absence checks, since the project checks below need a made
        // project.
        if (c.exitCode != 0) continue;
        // The user table carries the new project's name in its header; the fixed table is a plain copy.
        EXPECT_NE(fileOf(dir, "ASYM").find("Pumpwerk"), std::string::npos);
        EXPECT_EQ(fileOf(dir, "FSYM").size(), 771u);
        EXPECT_EQ(Px({"validate", dir}).exitCode, 0);
        auto ls = Px({"ls", dir, "FSYM"});
        EXPECT_EQ(ls.exitCode, 0) << ls.err;
        // A header row plus 128 rows.
        EXPECT_EQ(Lines(ls.out).size(), 129u);
    }
}

TEST_F(PxCli, NewRefusesCharactersTheModuleCannotShow)
{
    // Ω would be stored as "?"; the refusal names it and nothing is created.
    auto omega = Px({"new", tmp.path() + "o", "Druck \xCE\xA9"});
    EXPECT_EQ(omega.exitCode, 1);
    EXPECT_EQ(omega.err, "Das Zeichen \xE2\x80\x9E\xCE\xA9\xE2\x80\x9C kann auf dem PX920 nicht dargestellt werden.\n");
    struct stat st {};
    // stat failing shows no directory was created for the refused name.
    EXPECT_NE(::stat((tmp.path() + "o").c_str(), &st), 0);
    // Cyrillic letters need the Cyrillic set, and come through it unchanged.
    EXPECT_EQ(Px({"new", tmp.path() + "c", "\xD0\x91\xD0\xB0\xD0\xBA"}).exitCode, 1);
    // --cyrillic goes before the command name.
    auto cyr = Px({"--cyrillic", "new", tmp.path() + "c", "\xD0\x91\xD0\xB0\xD0\xBA"});
    ASSERT_EQ(cyr.exitCode, 0) << cyr.err;
    // Stored in the display code page of that set (Windows-1251), as the desktop stores it.
    std::ifstream sdat(tmp.path() + "c/SDAT.920", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(sdat)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("\xC1\xE0\xEA"), std::string::npos);
}

TEST_F(PxCli, InspectingCommandsNeverWriteAndValidateNamesWhatIsDamaged)
{
    // LDAT1 names a list that is missing; TZUL states a byte less than it has.
    std::vector<uint8_t> ldat;
    ASSERT_TRUE(fsx::ReadWholeFile(project + "/LDAT1.920", ldat));
    // Four bytes appended to LDAT1 form an entry B999 that the project does not have.
    ldat.insert(ldat.end(), {'B', '9', '9', '9'});
    TempDir::WriteTo(project + "/LDAT1.920", ldat);
    std::vector<uint8_t> group;
    ASSERT_TRUE(fsx::ReadWholeFile(project + "/TZUL.920", group));
    std::vector<uint8_t> longer = group;
    // One extra zero byte makes TZUL one byte longer than its header states.
    longer.push_back(0);
    TempDir::WriteTo(project + "/TZUL.920", longer);
    std::vector<std::string> files;
    // Snapshot of the directory's names, to catch any file created or removed by a command.
    for (const fsx::DirEntry& e : fsx::FindFiles(project, "*")) files.push_back(e.name);

    // Every inspecting command runs on the damaged project; after each, both damaged files and the
    // file list must be exactly as before.
    for (std::vector<std::string> args : {std::vector<std::string> {"ls", project},
                                          {"ls", project, "LDAT1"},
                                          {"info", project},
                                          {"texts", "export", project, "TBEL"},
                                          {"export", project, "TBEL"},
                                          {"diff", project, project},
                                          {"validate", project}}) {
        auto r = Px(args);
        SCOPED_TRACE(args[0] + " " + r.err);
        std::vector<uint8_t> now;
        ASSERT_TRUE(fsx::ReadWholeFile(project + "/LDAT1.920", now));
        EXPECT_EQ(now, ldat);
        ASSERT_TRUE(fsx::ReadWholeFile(project + "/TZUL.920", now));
        EXPECT_EQ(now, longer);
        std::vector<std::string> after;
        for (const fsx::DirEntry& e : fsx::FindFiles(project, "*")) after.push_back(e.name);
        EXPECT_EQ(after, files);
    }
    auto listing = Px({"ls", project, "Textgruppen"});
    // TZUL drops out of the listing instead of failing it.
    EXPECT_EQ(listing.out.find("TZUL"), std::string::npos) << "a list of the wrong length is not part of the project";
    auto v = Px({"validate", project});
    EXPECT_EQ(v.exitCode, 1);
    // validate reports both lengths: group.size() is the original, longer.size() one more.
    std::string lengths = "(L\xC3\xA4nge im Kopf " + std::to_string(group.size()) + ", Dateigr\xC3\xB6\xC3\x9F" "e " +
                          std::to_string(longer.size()) + ")";
    EXPECT_NE(v.err.find("TZUL: Fehler 12: Ung\xC3\xBCltige Daten in Datei  \"TZUL.920\". " + lengths), std::string::npos)
        << v.err;
    EXPECT_NE(v.err.find("LDAT1: Eintrag B999: Liste fehlt oder ist besch\xC3\xA4" "digt"), std::string::npos) << v.err;
}

namespace {
// Runs px920; a run still blocked after a few seconds (waiting for the
// writer of a FIFO) is released by opening the FIFO for writing and gets
// exit code -2.
ProcessResult RunWithoutWaiting(const std::vector<std::string>& args, const std::string& fifo,
                                const std::vector<std::string>& env)
{
    // The lambda captures args and env by reference; both outlive the task, since each return path
    // calls run.get() first.
    auto run = std::async(std::launch::async, [&] { return RunProgram("px920", args, env); });
    // Runs that finish within ten seconds are returned as they are.
    if (run.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return run.get();
    // Otherwise, every 50 ms the FIFO is opened for writing without blocking and closed again,
    // which lets a reader waiting to open it go on; while no reader is waiting the open fails and
    // is retried.
    while (run.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    ProcessResult r = run.get();
    // -2 marks that the run only ended after being released.
    r.exitCode = -2;
    return r;
}
}  // namespace

// Files named like lists that the project leaves out are never silent:
// "ls" of their category counts them, "validate" names each with the
// reason and fails. A FIFO among them makes no command wait.
TEST_F(PxCli, RefusedFilesAreCountedByLsAndNamedByValidate)
{
    // A FIFO named like a text group lies among the lists.
    const std::string fifo = project + "/TQQQ.920";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<uint8_t> group;
    ASSERT_TRUE(fsx::ReadWholeFile(project + "/TBEL.920", group));
    std::vector<uint8_t> other = group;
    other[0] = 77;  // a list type no list has
    TempDir::WriteTo(project + "/TXXX.920", other);
    const std::vector<std::string> env = {"PX920WIN_INI=" + tmp.path() + "x.ini"};

    auto ls = RunWithoutWaiting({"ls", project, "Textgruppen"}, fifo, env);
    EXPECT_EQ(ls.exitCode, 0) << ls.err;
    // ls succeeds but reports the two refused files, the FIFO and TXXX, on stderr.
    EXPECT_EQ(ls.err, "2 Datei(en) nicht aufgenommen, weil besch\xC3\xA4" "digt oder keine Liste (px920 validate nennt sie)\n");
    EXPECT_EQ(ls.out.find("TQQQ"), std::string::npos);
    auto v = RunWithoutWaiting({"validate", project}, fifo, env);
    EXPECT_EQ(v.exitCode, 1);
    EXPECT_NE(v.err.find("TQQQ: Fehler 12: Ung\xC3\xBCltige Daten in Datei  \"TQQQ.920\". (keine gew\xC3\xB6hnliche Datei)"),
              std::string::npos) << v.err;
    EXPECT_NE(v.err.find("TXXX: Fehler 12: Ung\xC3\xBCltige Daten in Datei  \"TXXX.920\". (unbekannter Listentyp 77)"),
              std::string::npos) << v.err;
    for (std::vector<std::string> args : {std::vector<std::string> {"ls", project},
                                          {"export", project, "TBEL"},
                                          {"diff", project, project}}) {
        auto r = RunWithoutWaiting(args, fifo, env);
        // None of these commands may have needed releasing.
        EXPECT_NE(r.exitCode, -2) << args[0];
    }
    // The system data file as a FIFO: no project, said at once.
    ASSERT_TRUE(fsx::RemoveFile(project + "/SDAT.920"));
    ASSERT_EQ(::mkfifo((project + "/SDAT.920").c_str(), 0600), 0);
    for (const char* command : {"info", "ls", "validate"}) {
        // Here SDAT.920 itself is the FIFO to release.
        auto r = RunWithoutWaiting({command, project}, project + "/SDAT.920", env);
        EXPECT_EQ(r.exitCode, 1) << command;
        EXPECT_NE(r.err.find("Kein Projekt"), std::string::npos) << command << r.err;
    }
}

// A disk that fills up while the demo is written: every file beyond the
// limit fails to be written, as on a full disk.
TEST(PxCliDemo, AFullDiskIsReportedAndFailsTheCommand)
{
    // No fixture: px920 demo writes a fresh project into an empty temp directory.
    TempDir tmp;
    std::string dir = tmp.path() + "demo";
    int errPipe[2];
    ASSERT_EQ(pipe(errPipe), 0);
    pid_t pid = fork();
    // In the child, stderr goes into the pipe, and each file is limited to 2048 bytes.
    if (pid == 0) {
        dup2(errPipe[1], 2);
        close(errPipe[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 2048 bytes and are kept across execl.
        rlimit limit {2048, 2048};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string path = BinDir() + "px920";
        execl(path.c_str(), path.c_str(), "demo", dir.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; 127 then fails the exit code check.
        _exit(127);
    }
    // The parent closes its copy of the write end, so read sees end of file once the child has
    // exited.
    close(errPipe[1]);
    std::string err;
    char buf[512];
    ssize_t n;
    while ((n = read(errPipe[0], buf, sizeof buf)) > 0) err.append(buf, static_cast<size_t>(n));
    close(errPipe[0]);
    int status = 0;
    // The child is reaped only after the pipe is drained, so a child with much to say on stderr
    // cannot block on a full pipe.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The message must name ERST.920 together with the system's reason.
    EXPECT_NE(err.find("Fehler 42: Fehler bei Dateizugriff\nERST.920: File too large"), std::string::npos) << err;
}

TEST_F(PxCli, LsShowsSymbolTablesAndPatternsByNumber)
{
    auto table = Px({"ls", project, "ASYM"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    auto lines = Lines(table.out);
    ASSERT_EQ(lines.size(), 129u);
    EXPECT_EQ(lines[0], "Nummer\tDefiniert\tLeer");
    // The table lists the numbers 128 to 255, one row each: row 1 is 128, row 128 is 255.
    EXPECT_EQ(lines[1], "128\tja\tnein");
    EXPECT_EQ(lines[128], "255\tnein\tja");

    // A number names the symbol, not the row: FSYM/5 is symbol 5 (a thin pipe corner).
    struct Case {
        const char* path;
        std::vector<std::string> expected;
    } cases[] = {
        {"ASYM/129", {"129", ".###..", "#####.", "######", "######", "######", "#####.", ".###..", "......"}},
        {"FSYM/5", {"5", "..#...", "..#...", "..#...", "###...", "......", "......", "......", "......"}},
        {"FSYM/0", {"0", "......", "......", "......", "######", "......", "......", "......", "......"}},
    };
    // Each symbol prints its number, then eight rows of six cells, '#' for set and '.' for clear.
    for (const Case& c : cases) {
        auto r = Px({"ls", project, c.path});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(Lines(r.out), c.expected) << c.path;
    }
    // 128 is no symbol number of FSYM, so the path is a usage error.
    EXPECT_EQ(Px({"ls", project, "FSYM/128"}).exitCode, 2);
}
