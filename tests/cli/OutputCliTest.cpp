// The files and the standard output px920 writes: a write that fails fails
// the command, leaves no partial file under the name given, and nothing that
// is not a regular file is ever replaced by one.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DemoProjectCli.h"

namespace {
// px920 with its standard output on a file (or device) and, when limit is
// set, with files limited to that size: writes beyond it fail as on a full disk.
ProcessResult RunPx(const std::vector<std::string>& args, const std::string& ini, const std::string& stdoutPath = {},
                    rlim_t limit = 0)
{
    ProcessResult r;
    int errPipe[2];
    if (pipe(errPipe) != 0) return r;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(errPipe[1], 2);
        close(errPipe[0]);
        int out = ::open(stdoutPath.empty() ? "/dev/null" : stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        if (limit) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit l {limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &l);
        }
        std::string env = "PX920WIN_INI=" + ini;
        putenv(env.data());
        std::string path = BinDir() + "px920";
        std::vector<char*> argv {path.data()};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(errPipe[1]);
    char buf[512];
    ssize_t n;
    while ((n = read(errPipe[0], buf, sizeof buf)) > 0) r.err.append(buf, static_cast<size_t>(n));
    close(errPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

mode_t TypeOf(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

std::string ReadText(const std::string& path)
{
    std::vector<uint8_t> data;
    fsx::ReadWholeFile(path, data);
    return std::string(data.begin(), data.end());
}

// Names in dir that a write left behind besides the expected ones.
std::vector<std::string> TempFilesIn(const std::string& dir)
{
    std::vector<std::string> found;
    for (const fsx::DirEntry& e : fsx::FindFiles(dir, ".px920-*")) found.push_back(e.name);
    return found;
}

class OutputCli : public DemoProjectCli {
protected:
    std::string Ini() const { return tmp.path() + "x.ini"; }
    // A device node of our own (the system's "full" or "null" device) in the
    // temporary directory, so that a program that replaced it could not harm
    // the machine's. Empty when nodes cannot be made here.
    std::string Device(const std::string& name, unsigned minor) const
    {
        std::string path = tmp.path() + name;
        if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) return {};
        return path;
    }
    // Every command that writes a file named by -o, with that name.
    std::vector<std::vector<std::string>> Writers(const std::string& out) const
    {
        return {
            {"print", project, "Textgruppen", "-o", out},
            {"print", project, "Textgruppen", "--text", "-o", out},
            {"export", project, "TZUL", "-o", out},
            {"eprom", "build", project, "ROMGEN1", "-o", out},
            {"render", project, "BANL", "-o", out},
        };
    }
};
}  // namespace

TEST_F(OutputCli, AFailedWriteFailsTheCommandAndKeepsWhatWasThere)
{
    std::string out = tmp.path() + "out.file";
    std::string full = Device("full", 7);
    for (const auto& args : Writers(out)) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        // A device that takes nothing: the command fails, the device stays.
        if (!full.empty()) {
            std::vector<std::string> toFull(args.begin(), args.end() - 1);
            toFull.push_back(full);
            auto r = RunPx(toFull, Ini(), tmp.path() + "stdout");
            EXPECT_EQ(r.exitCode, 1) << r.err;
            EXPECT_NE(r.err.find("Die Datei " + full + " kann nicht geschrieben werden: No space left on device"),
                      std::string::npos) << r.err;
            EXPECT_EQ(ReadText(tmp.path() + "stdout").find("Seite(n)"), std::string::npos);
            EXPECT_EQ(TypeOf(full), static_cast<mode_t>(S_IFCHR));
        }

        // A disk that fills up: the old file stays as it was, no temporary file is left.
        const std::string old = "what was there before";
        TempDir::WriteTo(out, std::vector<uint8_t>(old.begin(), old.end()));
        auto r = RunPx(args, Ini(), tmp.path() + "stdout", 1024);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("Die Datei " + out + " kann nicht geschrieben werden: File too large"), std::string::npos)
            << r.err;
        EXPECT_EQ(ReadText(out), old);
        EXPECT_TRUE(TempFilesIn(tmp.path()).empty());

        // On a new name nothing is left at all.
        fsx::RemoveFile(out);
        r = RunPx(args, Ini(), tmp.path() + "stdout", 1024);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(TypeOf(out), 0u);
    }
}

TEST_F(OutputCli, WriteErrorsOnStandardOutputFailTheCommand)
{
    const std::vector<std::vector<std::string>> commands = {
        {"export", project, "TZUL"},
        {"ls", project, "Textgruppen/TZUL"},
        {"print", project, "Textgruppen", "--text"},
        {"texts", "export", project, "ZUL"},
        {"eprom", "ls", project + "/nothing.bin"},  // fails anyway: the exit code stays 1
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        auto r = RunPx(args, Ini(), tmp.path() + "ok.txt");
        bool failsAnyway = args[0] == "eprom";
        EXPECT_EQ(r.exitCode, failsAnyway ? 1 : 0) << r.err;
        r = RunPx(args, Ini(), "/dev/full");
        EXPECT_EQ(r.exitCode, 1) << r.err;
        if (!failsAnyway)
            EXPECT_NE(r.err.find("Die Standardausgabe kann nicht geschrieben werden"), std::string::npos) << r.err;
    }
}

TEST_F(OutputCli, LinksAreWrittenThroughAndDevicesInPlace)
{
    std::string target = tmp.path() + "target.out";
    std::string link = tmp.path() + "link.out";
    std::string dangling = tmp.path() + "dangling.out";
    std::string fifo = tmp.path() + "fifo.out";
    ASSERT_EQ(::symlink("target.out", link.c_str()), 0);
    ASSERT_EQ(::symlink("later.out", dangling.c_str()), 0);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string null = Device("null", 3);
    for (const auto& args : Writers(link)) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        fsx::RemoveFile(target);
        auto r = RunPx(args, Ini());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(TypeOf(link), static_cast<mode_t>(S_IFLNK));
        EXPECT_EQ(TypeOf(target), static_cast<mode_t>(S_IFREG));
        std::string written = ReadText(target);
        EXPECT_FALSE(written.empty());

        // A link to nothing yet: its target is made.
        std::vector<std::string> toDangling(args.begin(), args.end() - 1);
        toDangling.push_back(dangling);
        fsx::RemoveFile(tmp.path() + "later.out");
        r = RunPx(toDangling, Ini());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(TypeOf(dangling), static_cast<mode_t>(S_IFLNK));
        EXPECT_EQ(TypeOf(tmp.path() + "later.out"), static_cast<mode_t>(S_IFREG));

        // A FIFO gets the bytes and stays a FIFO. Its reader is open before
        // the command starts (the outputs fit the pipe's buffer), so nothing waits.
        int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(readEnd, 0);
        std::vector<std::string> toFifo(args.begin(), args.end() - 1);
        toFifo.push_back(fifo);
        r = RunPx(toFifo, Ini());
        std::string fromFifo;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(readEnd, buf, sizeof buf)) > 0) fromFifo.append(buf, static_cast<size_t>(n));
        ::close(readEnd);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(TypeOf(fifo), static_cast<mode_t>(S_IFIFO));
        // (a PDF carries the time it was made: its length may differ by a few bytes)
        EXPECT_FALSE(fromFifo.empty());
        EXPECT_EQ(fromFifo.substr(0, 4), written.substr(0, 4));

        // A character device is written, not replaced.
        if (!null.empty()) {
            std::vector<std::string> toNull(args.begin(), args.end() - 1);
            toNull.push_back(null);
            r = RunPx(toNull, Ini());
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(TypeOf(null), static_cast<mode_t>(S_IFCHR));
        }

        // A directory is refused and stays.
        std::vector<std::string> toDir(args.begin(), args.end() - 1);
        toDir.push_back(tmp.path() + "demo");
        r = RunPx(toDir, Ini());
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_TRUE(fsx::IsDirectory(tmp.path() + "demo"));
    }
}

// demo and new on a full disk: the command fails and leaves no files or folders.
TEST_F(OutputCli, ProjectsThatCannotBeWrittenWholeLeaveNothingBehind)
{
    std::string existing = tmp.path() + "empty";
    ASSERT_TRUE(fsx::MakeDirectories(existing));
    struct Case {
        std::vector<std::string> args;
        std::string created;  // what must not be there afterwards
    } cases[] = {
        {{"demo", tmp.path() + "d1"}, tmp.path() + "d1"},
        {{"demo", tmp.path() + "d2/sub/deeper"}, tmp.path() + "d2"},
        {{"demo", existing}, existing + "/SDAT.920"},
        {{"new", tmp.path() + "n1", "Neu"}, tmp.path() + "n1"},
        {{"new", existing, "Neu"}, existing + "/SDAT.920"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        auto r = RunPx(c.args, Ini(), {}, c.args[0] == "demo" ? 2048 : 64);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(TypeOf(c.created), 0u);
    }
    EXPECT_TRUE(fsx::IsDirectory(existing));
    EXPECT_TRUE(fsx::FindFiles(existing, "*").empty());
}
