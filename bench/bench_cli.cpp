// px920 as a script runs it, one process per command: "validate" of 1,000 to
// 20,000 lists against a plain readdir and whole read of every file, and the
// start of a command that prints nothing ("info") against a trivial process.
// Times are the children's CPU (user + system, from wait4) and wall time,
// medians of several runs; the ratios and their growth are printed at the end.
#include <fcntl.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "BenchProject.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/NewProject.h"
#include "project/Projekt.h"
#include "texts/Textgruppe.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/Strings.h"

namespace {

using bench::BinDir;
using bench::Identifier;
using bench::WritePlain;
constexpr int kSizes[] = {1000, 10000, 20000};
constexpr int kValidateRuns = 5;
constexpr int kStartRuns = 200;

struct Times {
    double cpu = 0, wall = 0;
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// One child process; its CPU from wait4, standard output and errors to /dev/null.
Times RunOnce(const std::vector<std::string>& args)
{
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage ru {};
    ::wait4(pid, &status, 0, &ru);
    Times t;
    t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    t.cpu = Seconds(ru.ru_utime) + Seconds(ru.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "%s failed\n", args[1].c_str());
    return t;
}

Times Median(const std::vector<std::string>& args, int runs)
{
    std::vector<double> cpu, wall;
    for (int i = 0; i < runs; ++i) {
        Times t = RunOnce(args);
        cpu.push_back(t.cpu);
        wall.push_back(t.wall);
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    return {cpu[cpu.size() / 2], wall[wall.size() / 2]};
}

// The bare work of a validate: read the directory, open and read every file whole.
int BareRead(const char* dir)
{
    std::string base = fsx::WithSlash(dir);
    size_t total = 0;
    DIR* dp = ::opendir(dir);
    if (!dp) return 1;
    std::vector<char> buf(0x10000);
    while (dirent* e = ::readdir(dp)) {
        if (e->d_name[0] == '.') continue;
        int fd = ::open((base + e->d_name).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        ssize_t r;
        while ((r = ::read(fd, buf.data(), buf.size())) > 0) total += static_cast<size_t>(r);
        ::close(fd);
    }
    ::closedir(dp);
    return total > 0 ? 0 : 1;
}

std::string g_dir;
std::string ProjectDir(int lists) { return g_dir + "p" + std::to_string(lists) + "/"; }

// A project of `lists` small text groups (one list of four texts each).
void WriteProject(int lists)
{
    std::string dir = ProjectDir(lists);
    bench::WriteTextGroupProject(dir, lists);
}

void Print(const std::string& what, double a, double b)
{
    if (b > 0) std::cout << what << ": " << a / b << "\n";
}

}  // namespace

int main(int argc, char** argv)
{
    // The baselines run as processes of this program, as px920 does.
    if (argc == 3 && std::strcmp(argv[1], "--bare-read") == 0) return BareRead(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--trivial") == 0) return 0;
    // The measured project kept for profiling by hand: --write-project DIR LISTS.
    if (argc == 4 && std::strcmp(argv[1], "--write-project") == 0) {
        RegisterBuiltInListKinds();
        bench::WriteTextGroupProject(fsx::WithSlash(argv[2]), std::atoi(argv[3]));
        return 0;
    }

    const std::string self = BinDir() + "bench_cli", px920 = BinDir() + "px920";
    char tmpl[] = "/tmp/px920bench-XXXXXX";
    g_dir = fsx::WithSlash(::mkdtemp(tmpl));
    RegisterBuiltInListKinds();
    std::vector<double> validateRatios;
    for (int n : kSizes) {
        WriteProject(n);
        Times v = Median({px920, "validate", ProjectDir(n)}, kValidateRuns);
        Times b = Median({self, "--bare-read", ProjectDir(n)}, kValidateRuns);
        std::printf("validate %5d lists: %8.1f ms cpu %8.1f ms wall; bare readdir+read: %8.1f ms cpu %8.1f ms wall\n", n,
                    v.cpu * 1e3, v.wall * 1e3, b.cpu * 1e3, b.wall * 1e3);
        Print("ratio validate " + std::to_string(n) + " lists / bare readdir+read (cpu)", v.cpu, b.cpu);
        Print("ratio validate " + std::to_string(n) + " lists / bare readdir+read (wall)", v.wall, b.wall);
        validateRatios.push_back(b.cpu > 0 ? v.cpu / b.cpu : 0);
    }
    Print("growth of the validate ratio " + std::to_string(kSizes[2]) + " / " + std::to_string(kSizes[0]) + " lists (cpu)",
          validateRatios.back(), validateRatios.front());

    Times info = Median({px920, "info", ProjectDir(kSizes[0])}, kStartRuns);
    Times trivial = Median({self, "--trivial"}, kStartRuns);
    std::printf("px920 info: %.2f ms cpu %.2f ms wall; trivial C++ process: %.2f ms cpu %.2f ms wall\n", info.cpu * 1e3,
                info.wall * 1e3, trivial.cpu * 1e3, trivial.wall * 1e3);
    Print("ratio px920 info / trivial process (cpu)", info.cpu, trivial.cpu);
    Print("ratio px920 info / trivial process (wall)", info.wall, trivial.wall);
    std::string cmd = "rm -rf '" + g_dir + "'";
    (void)std::system(cmd.c_str());
    return 0;
}
