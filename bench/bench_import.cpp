// "px920 import --all" of whole exported projects, as the user runs it (one
// process per import), at 1,000 to 8,000 lists: replacing every list of an
// existing project and building a new project, against the copy that no
// import can beat: every list file written through a temporary file, fsync
// and rename. Prints the ratios and the growth per list at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "BenchProject.h"
#include "RatioReporter.h"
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
// Sizes of the projects, in lists. main takes the first entry as the small size and the last as
// the large one, so 8000 / 1000 gives a list ratio of 8. The BENCHMARK registrations repeat these
// values by hand, so a size changed in only one place leaves get() in main without a result for
// it.
constexpr int kSizes[] = {1000, 2000, 4000, 8000};

// Temporary root, with a trailing slash, that holds every project, export and target; main removes
// it at the end.
std::string g_dir;
// Full path of the px920 binary. execv does not search PATH, so this has to be a path.
std::string g_px920;

// For each size there are three directories: the project written by WriteProject, its export, and
// the target that both new imports and the bare copy use.
std::string ProjectDir(int lists) { return g_dir + "p" + std::to_string(lists) + "/"; }
std::string ExportDir(int lists) { return g_dir + "e" + std::to_string(lists) + "/"; }
std::string TargetDir(int lists) { return g_dir + "t" + std::to_string(lists) + "/"; }




// Seconds of wall time and of CPU (user and system) of one child process.
struct ProcessTimes {
    double wall = 0, cpu = 0;
    // Exit code of the child. It is -1 when the child did not exit normally, and 127 when execv
    // failed.
    int status = -1;
};

// CPU time of all children that have been waited for so far. Only the difference taken around one
// waitpid gives the share of one child.
double ChildrenCpu()
{
    rusage ru {};
    ::getrusage(RUSAGE_CHILDREN, &ru);
    // Seconds and microseconds are summed apart. For example, user 1 s 200000 µs and system 0 s
    // 300000 µs give 1 + 500000 / 1e6 = 1.5 s.
    return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
           static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// The same sum for this process, used by the copy, which runs in-process.
double SelfCpu()
{
    rusage ru {};
    ::getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
           static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

ProcessTimes Run(const std::vector<std::string>& args)
{
    ProcessTimes t;
    // Taken before fork, so the child's CPU time, counted once waitpid reaps it, falls in the
    // difference. The wall time includes fork and exec.
    double cpu0 = ChildrenCpu();
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        // The child's standard output goes to /dev/null so that px920's output does not mix with
        // the benchmark table; standard error stays visible.
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        std::vector<char*> argv;
        // The pointers point into args, which the child still holds until execv replaces the
        // process image.
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    t.cpu = ChildrenCpu() - cpu0;
    t.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return t;
}

void RemoveTree(const std::string& dir)
{
    // The shell sees the path in single quotes; every path passed here comes from mkdtemp plus
    // fixed names.
    std::string cmd = "rm -rf '" + dir + "'";
    (void)std::system(cmd.c_str());
}

// A project of `lists` small text groups, exported as the import reads it.
void WriteProject(int lists)
{
    std::string dir = ProjectDir(lists);
    bench::WriteTextGroupProject(dir, lists);
    // A failed export is only printed; the imports of that size then fail and are skipped.
    ProcessTimes t = Run({g_px920, "export", dir, "--all", "-o", ExportDir(lists)});
    if (t.status != 0) std::fprintf(stderr, "export of %d lists failed\n", lists);
}

void Setup()
{
    char tmpl[] = "/tmp/px920bench-XXXXXX";
    // mkdtemp fills in the six X; WithSlash adds the slash that ProjectDir and the other helpers
    // append to.
    g_dir = fsx::WithSlash(::mkdtemp(tmpl));
    g_px920 = BinDir() + "px920";
    RegisterBuiltInListKinds();
    // All projects and exports exist before any benchmark runs, so their cost stays outside every
    // timing.
    for (int lists : kSizes) WriteProject(lists);
}

std::map<std::string, ProcessTimes> g_times;  // by benchmark name and size

void Report(benchmark::State& state, const std::string& name, const ProcessTimes& t)
{
    // The key looks like "replace/4000", which is what get() in main builds.
    g_times[name + "/" + std::to_string(state.range(0))] = t;
    // With UseManualTime, this wall time of the whole child is the reported time; cpu_s adds its
    // CPU time.
    state.SetIterationTime(t.wall);
    state.counters["cpu_s"] = t.cpu;
}

// Every list of the project replaced by its exported document.
void BM_ImportReplace(benchmark::State& state)
{
    const int lists = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ProcessTimes t = Run({g_px920, "import", ProjectDir(lists), "--all", ExportDir(lists), "--replace"});
        // A failed run still records its times in g_times, but SkipWithError marks the size as
        // failed.
        if (t.status != 0) state.SkipWithError("import failed");
        Report(state, "replace", t);
    }
}

// A new project from the exported directory.
void BM_ImportNew(benchmark::State& state)
{
    const int lists = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Removed before Run, outside the timing, so each import builds its project in a missing
        // directory. This also deletes the "copy/" subdirectory that BM_CopyBare, registered
        // first, wrote.
        RemoveTree(TargetDir(lists));
        ProcessTimes t = Run({g_px920, "import", TargetDir(lists), "--all", ExportDir(lists)});
        if (t.status != 0) state.SkipWithError("import failed");
        Report(state, "new", t);
    }
}

// The copy: every list file read and written to a new directory through a
// temporary file, fsync and rename.
void BM_CopyBare(benchmark::State& state)
{
    const int lists = static_cast<int>(state.range(0));
    // The copy reads the project files themselves, not the export.
    std::string from = ProjectDir(lists), to = TargetDir(lists) + "copy/";
    for (auto _ : state) {
        // The target is rebuilt before the clock starts.
        RemoveTree(to);
        fsx::MakeDirectories(to);
        double cpu0 = SelfCpu();
        auto t0 = std::chrono::steady_clock::now();
        for (const fsx::DirEntry& e : fsx::FindFiles(from, "*.920")) {
            std::vector<uint8_t> data;
            fsx::ReadWholeFile(from + e.name, data);
            fsx::WriteFileAtomic(to + e.name, data.data(), data.size());
        }
        ProcessTimes t;
        t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        t.cpu = SelfCpu() - cpu0;
        t.status = 0;
        Report(state, "copy", t);
    }
}

// Iterations(1): each size is one whole process run, measured by hand.
BENCHMARK(BM_CopyBare)->ArgsProduct({{1000, 2000, 4000, 8000}})->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ImportReplace)->ArgsProduct({{1000, 2000, 4000, 8000}})->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ImportNew)->ArgsProduct({{1000, 2000, 4000, 8000}})->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    Setup();
    RatioReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    auto get = [](const std::string& key) {
        auto it = g_times.find(key);
        // A missing result yields -1 in all three fields.
        return it == g_times.end() ? ProcessTimes {-1, -1, -1} : it->second;
    };
    for (const char* kind : {"replace", "new"}) {
        for (int n : kSizes) {
            std::string size = std::to_string(n);
            ProcessTimes imp = get(std::string(kind) + "/" + size), copy = get("copy/" + size);
            std::string what = std::string("ratio import --all (") + kind + ") " + size + " lists / copy with fsync";
            PrintRatio((what + " (real)").c_str(), imp.wall, copy.wall);
            PrintRatio((what + " (cpu)").c_str(), imp.cpu, copy.cpu);
        }
        const std::string small = std::to_string(kSizes[0]), large = std::to_string(std::end(kSizes)[-1]);
        // With 8000 lists in 4 s and 1000 lists in 0.5 s, 4 / 8 = 0.5 against 0.5 gives a ratio of
        // 1, which means linear growth; a ratio above 1 means the time per list grows.
        const double listsRatio = static_cast<double>(std::end(kSizes)[-1]) / kSizes[0];
        ProcessTimes a = get(std::string(kind) + "/" + large), b = get(std::string(kind) + "/" + small);
        std::string what = std::string("ratio time per list ") + large + " / " + small + " lists, import (" + kind + ")";
        PrintRatio((what + " (real)").c_str(), a.wall / listsRatio, b.wall);
        PrintRatio((what + " (cpu)").c_str(), a.cpu / listsRatio, b.cpu);
    }
    {
        const std::string small = std::to_string(kSizes[0]), large = std::to_string(std::end(kSizes)[-1]);
        // The copy gets only a real-time growth ratio.
        ProcessTimes a = get("copy/" + large), b = get("copy/" + small);
        PrintRatio(("ratio time per list " + large + " / " + small + " lists, copy (real)").c_str(),
                   a.wall / (static_cast<double>(std::end(kSizes)[-1]) / kSizes[0]), b.wall);
    }
    std::cout.flush();
    // Removes the projects, exports and targets together.
    RemoveTree(g_dir);
    return 0;
}
