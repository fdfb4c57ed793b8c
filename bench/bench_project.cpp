// Opening large projects and loading/saving the biggest text groups, each
// against the bare file operations that it cannot avoid. The ratios are
// printed at the end, one per line, from the median when the benchmarks
// run with repetitions.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "app/Application.h"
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

using bench::Identifier;
using bench::WritePlain;
// Project sizes of the open benchmarks (text groups in the project).
constexpr int kProjectSizes[] = {1000, 10000, 20000};
// What the bare loop reads of every file: the probes need no more than the header.
constexpr size_t kBareHeadBytes = 64;
// The largest legal text group file.
constexpr size_t kMaxGroupBytes = 0xFFFF;
// Texts per DW: bits 0 to 15.
constexpr int kBitsPerDw = 16;

std::string g_dir;

std::string ProjectDir(int lists) { return g_dir + "p" + std::to_string(lists) + "/"; }
std::string BigDir() { return g_dir + "big/"; }



// A group in memory under the root's text group category (not added to it).
std::unique_ptr<CTextgruppe> NewGroup(CProjekt& root, const std::string& id)
{
    CCategory* groups = root.GetCategory(NT_CAT_TEXTGRUPPEN);
    std::unique_ptr<CTextgruppe> g(CTextgruppe::CreateNew(groups, root.GetExtension()));
    g->m_identifier = id;
    g->m_fileName = "T" + id + "." + root.GetExtension();
    g->m_name = PadRight("Meldungen " + id, 32);
    return g;
}

CTextliste* AddList(CTextgruppe& g, int index)
{
    auto* list = new CTextliste(&g);
    list->m_identifier = Identifier(index);
    list->m_db = static_cast<uint8_t>(10 + index);
    list->m_name = PadRight("Liste " + std::to_string(index), 32);
    g.AddChild(list);
    return list;
}

void AddText(CTextliste& list, int dw, int bit, const std::string& text)
{
    auto* m = new CMeldetext(&list);
    m->m_dw = static_cast<uint16_t>(dw);
    m->m_bit = static_cast<uint8_t>(bit);
    m->m_text = text;
    list.AddChild(m);
}

std::unique_ptr<CProjekt> NewProject(const std::string& dir)
{
    fsx::MakeDirectories(dir);
    CErrorInfo err;
    CreateNewSystemDataList(dir, "920", PadRight("Benchmark", 32), err);
    auto root = std::make_unique<CProjekt>(dir, "920");
    root->Load();
    return root;
}

// A project of `lists` small text groups.
void WriteProject(int lists)
{
    auto root = NewProject(ProjectDir(lists));
    for (int i = 0; i < lists; ++i) {
        auto g = NewGroup(*root, Identifier(i));
        CTextliste* list = AddList(*g, 0);
        for (int t = 0; t < 4; ++t) AddText(*list, 1, t, "Pumpe " + std::to_string(t) + " St\xF6rung");
        WritePlain(ProjectDir(lists) + g->m_fileName, g->Serialize());
    }
}

// Bytes a text adds to its group file: bit, protocol byte, stored text and
// its end, plus the DW and count of a new run.
size_t TextBytes(const CMeldetext& t, bool newRun) { return t.FileRecordLength() + (newRun ? 3 : 0); }

// The largest group of realistic texts: 20 lists filled in turn until one
// more text would pass the legal file size.
void WriteLargestGroup(CProjekt& root)
{
    auto g = NewGroup(root, "BIG");
    const int lists = 20;
    for (int l = 0; l < lists; ++l) AddList(*g, l);
    size_t length = g->ComputeTotalLength();
    for (int t = 0;; ++t) {
        auto* list = static_cast<CTextliste*>(g->GetChild(t % lists));
        int n = t / lists;
        AddText(*list, n / kBitsPerDw + 1, n % kBitsPerDw, "Pumpe " + std::to_string(n) + " St\xF6rung Motorschutz @005");
        length += TextBytes(*static_cast<CMeldetext*>(list->m_children.back()), n % kBitsPerDw == 0);
        if (length > kMaxGroupBytes) {
            delete list->DetachChild(list->m_children.back());
            break;
        }
    }
    WritePlain(BigDir() + g->m_fileName, g->Serialize());
}

// One list with as many one-letter texts as a legal file holds, stored in
// DW and bit order (TSRT) or in the reverse order (TREV).
void WriteOneListGroups(CProjekt& root)
{
    for (bool reverse : {false, true}) {
        auto g = NewGroup(root, reverse ? "REV" : "SRT");
        CTextliste* list = AddList(*g, 0);
        size_t length = g->ComputeTotalLength();
        int texts = 0;
        for (;; ++texts) {
            AddText(*list, texts / kBitsPerDw + 1, texts % kBitsPerDw, "A");
            length += TextBytes(*static_cast<CMeldetext*>(list->m_children.back()), texts % kBitsPerDw == 0);
            if (length > kMaxGroupBytes) {
                delete list->DetachChild(list->m_children.back());
                break;
            }
        }
        // Serialize writes the lists as they stand: the reversed one stays reversed.
        if (reverse) std::reverse(list->m_children.begin(), list->m_children.end());
        WritePlain(BigDir() + g->m_fileName, g->Serialize());
    }
}

void Setup()
{
    char tmpl[] = "/tmp/px920bench-XXXXXX";
    g_dir = fsx::WithSlash(::mkdtemp(tmpl));
    RegisterBuiltInListKinds();
    for (int lists : kProjectSizes) WriteProject(lists);
    auto big = NewProject(BigDir());
    WriteLargestGroup(*big);
    WriteOneListGroups(*big);
}

// ---------------------------------------------------------------- open

void BM_OpenProject(benchmark::State& state)
{
    std::string dir = ProjectDir(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CProjekt root(dir);
        root.Load();
        int n = root.GetCategory(NT_CAT_TEXTGRUPPEN)->GetChildCount();
        if (n != state.range(0)) state.SkipWithError("lists missing");
        benchmark::DoNotOptimize(n);
    }
}

// What no open can avoid: read the directory, open every file, read its head.
void BM_ReadDirBare(benchmark::State& state)
{
    std::string dir = ProjectDir(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        size_t total = 0;
        DIR* dp = ::opendir(dir.c_str());
        while (dirent* e = ::readdir(dp)) {
            if (e->d_name[0] == '.') continue;
            std::string path = dir + e->d_name;
            int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            char head[kBareHeadBytes];
            ssize_t r = ::read(fd, head, sizeof head);
            if (r > 0) total += static_cast<size_t>(r);
            ::close(fd);
        }
        ::closedir(dp);
        benchmark::DoNotOptimize(total);
    }
}

// ------------------------------------------------------- load and save

CTextgruppe* GroupOf(CProjekt& root, const std::string& baseName)
{
    return static_cast<CTextgruppe*>(root.GetCategory(NT_CAT_TEXTGRUPPEN)->FindByBaseName(baseName));
}

void BM_LoadValidateSaveLargest(benchmark::State& state)
{
    CProjekt root(BigDir());
    root.Load();
    CTextgruppe* g = GroupOf(root, "TBIG");
    for (auto _ : state) {
        if (!g->Load()) state.SkipWithError("load failed");
        CErrorInfo err;
        if (!g->Validate(err, 1)) state.SkipWithError("validate failed");
        g->m_modified = 1;
        if (!g->Save()) state.SkipWithError("save failed");
        // Only load, check and save count: unloading is the next iteration's set-up.
        state.PauseTiming();
        g->Unload();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(g->m_fileLength);
}

void BM_ReadWriteBare(benchmark::State& state)
{
    std::string path = BigDir() + "TBIG.920";
    for (auto _ : state) {
        std::vector<uint8_t> data;
        fsx::ReadWholeFile(path, data);
        fsx::WriteFileAtomic(path, data.data(), data.size());
    }
}

void LoadOnly(benchmark::State& state, const std::string& baseName)
{
    CProjekt root(BigDir());
    root.Load();
    CTextgruppe* g = GroupOf(root, baseName);
    size_t texts = 0;
    for (auto _ : state) {
        if (!g->Load()) state.SkipWithError("load failed");
        texts = static_cast<CListNode*>(g->GetChild(0))->m_children.size();
        state.PauseTiming();
        g->Unload();
        state.ResumeTiming();
    }
    state.counters["texts"] = static_cast<double>(texts);
}

void BM_LoadSortedList(benchmark::State& state) { LoadOnly(state, "TSRT"); }
void BM_LoadReversedList(benchmark::State& state) { LoadOnly(state, "TREV"); }

BENCHMARK(BM_OpenProject)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDirBare)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWriteBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadValidateSaveLargest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSortedList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadReversedList)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    Setup();
    RatioReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    // The open is measured both ways: real time is what the user waits, CPU
    // time is what stays comparable on a busy machine.
    for (int n : kProjectSizes) {
        std::string arg = "/" + std::to_string(n);
        std::string what = "ratio open project " + std::to_string(n) + " lists / bare readdir+read";
        PrintRatio((what + " (real)").c_str(), reporter.Real("BM_OpenProject" + arg), reporter.Real("BM_ReadDirBare" + arg));
        PrintRatio((what + " (cpu)").c_str(), reporter.Cpu("BM_OpenProject" + arg), reporter.Cpu("BM_ReadDirBare" + arg));
    }
    // Linear: the time per list grows no faster than that of the bare loop.
    const std::string smallest = std::to_string(kProjectSizes[0]), largest = std::to_string(std::end(kProjectSizes)[-1]);
    const double listsRatio = static_cast<double>(std::end(kProjectSizes)[-1]) / kProjectSizes[0];
    for (const char* bench : {"BM_OpenProject", "BM_ReadDirBare"}) {
        std::string what = std::string("ratio time per list ") + largest + " / " + smallest + " lists, " + bench + " (cpu)";
        PrintRatio(what.c_str(), reporter.Cpu(std::string(bench) + "/" + largest) / listsRatio,
                   reporter.Cpu(std::string(bench) + "/" + smallest));
    }
    PrintRatio("ratio load+validate+save largest text group / raw read+write (cpu)",
               reporter.Cpu("BM_LoadValidateSaveLargest"), reporter.Cpu("BM_ReadWriteBare"));
    PrintRatio("ratio load reverse-ordered list / sorted list (cpu)", reporter.Cpu("BM_LoadReversedList"),
               reporter.Cpu("BM_LoadSortedList"));
    std::cout.flush();
    std::string cmd = "rm -rf '" + g_dir + "'";
    (void)std::system(cmd.c_str());
    return 0;
}
