// The desktop with large projects: opening a project against the open of
// the command line (the tree alone), and what one save of a list or one
// change made from outside costs until the window is in step again, at
// 1,000 and 20,000 lists. Prints the ratios and the growth at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "RatioReporter.h"
#include "app/Application.h"
#include "app/DesktopApp.h"
#include "app/MainFrame.h"
#include "project/Category.h"
#include "project/NewProject.h"
#include "project/Projekt.h"
#include "texts/Textgruppe.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"
#include "views/ProjectRefresh.h"

namespace {

using bench::Identifier;
using bench::WritePlain;
// main treats the first size as small and the last as large, so sizes added in between leave its
// ratios unchanged.
constexpr int kProjectSizes[] = {1000, 20000};

// The temporary root made by Setup; each project sits below it in p<lists>/.
std::string g_dir;
// The one window every benchmark uses; main creates it after Setup and resets it before the files
// are removed.
std::unique_ptr<CMainFrame> g_frame;

std::string ProjectDir(int lists) { return g_dir + "p" + std::to_string(lists) + "/"; }



// A text group with one list of `texts` texts, not added to the category.
std::unique_ptr<CTextgruppe> NewGroup(CProjekt& root, const std::string& id, int texts)
{
    CCategory* groups = root.GetCategory(NT_CAT_TEXTGRUPPEN);
    std::unique_ptr<CTextgruppe> g(CTextgruppe::CreateNew(groups, root.GetExtension()));
    g->m_identifier = id;
    // The project is made with extension "920", so this name matches the "T<id>.920" that
    // WriteProject and BM_OutsideChange write.
    g->m_fileName = "T" + id + "." + root.GetExtension();
    g->m_name = PadRight("Meldungen " + id, 32);
    auto* list = new CTextliste(g.get());
    list->m_identifier = "L01";
    list->m_db = 10;
    list->m_name = PadRight("Liste", 32);
    g->AddChild(list);
    // BM_OutsideChange asks for 1 to 15 texts, so m_bit runs at most from 0 to 14.
    for (int t = 0; t < texts; ++t) {
        auto* m = new CMeldetext(list);
        m->m_dw = 1;
        m->m_bit = static_cast<uint8_t>(t);
        m->m_text = "Pumpe " + std::to_string(t) + " St\xF6rung";
        list->AddChild(m);
    }
    return g;
}

void WriteProject(int lists)
{
    std::string dir = ProjectDir(lists);
    fsx::MakeDirectories(dir);
    CErrorInfo err;
    CreateNewSystemDataList(dir, "920", PadRight("Benchmark", 32), err);
    CProjekt root(dir, "920");
    root.Load();
    // Each group lives only inside this statement: the unique_ptr from NewGroup frees it once its
    // bytes are written.
    for (int i = 0; i < lists; ++i) WritePlain(dir + "T" + Identifier(i) + ".920", NewGroup(root, Identifier(i), 4)->Serialize());
}

void Setup()
{
    char tmpl[] = "/tmp/px920bench-XXXXXX";
    // WithSlash lets ProjectDir append "p<lists>/" directly to the mkdtemp directory.
    g_dir = fsx::WithSlash(::mkdtemp(tmpl));
    for (int lists : kProjectSizes) WriteProject(lists);
}

// Delivers the change notices that are waiting and runs their refresh.
void Settle()
{
    // Events are processed first, so change notices reach the refresh object; FlushPending then
    // runs what they queued, so a timed call covers everything until the window is in step.
    QCoreApplication::processEvents();
    g_frame->ProjectRefresh()->FlushPending();
}

// ---------------------------------------------------------------- open

void BM_DesktopOpen(benchmark::State& state)
{
    std::string dir = ProjectDir(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Settle is timed, so the open counts until its pending refreshes are done; closing is
        // paused out, so every iteration starts with no project open.
        if (!g_frame->OpenProject(dir)) state.SkipWithError("open failed");
        Settle();
        state.PauseTiming();
        g_frame->CloseProject();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The open of the command line: the tree, read as the inspecting commands read it.
void BM_CliOpen(benchmark::State& state)
{
    std::string dir = ProjectDir(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh read-only root each iteration; DoNotOptimize on the child count keeps the load
        // from being discarded.
        CProjekt root(dir, {}, ProjectAccess::ReadOnly);
        root.Load();
        benchmark::DoNotOptimize(root.GetCategory(NT_CAT_TEXTGRUPPEN)->GetChildCount());
    }
}

// ------------------------------------------------------- save, outside change

CFileList* MiddleGroup(int lists)
{
    // The base name of the middle list: 1000 lists gives T0DW (500), and 20000 lists gives T7PS
    // (10000).
    return App().Project()->GetCategory(NT_CAT_TEXTGRUPPEN)->FindByBaseName("T" + Identifier(lists / 2));
}

// One save of a list, then its change notice: the window must not read it again.
void BM_SaveOne(benchmark::State& state)
{
    const int lists = static_cast<int>(state.range(0));
    if (!g_frame->OpenProject(ProjectDir(lists))) {
        state.SkipWithError("open failed");
        return;
    }
    CFileList* g = MiddleGroup(lists);
    if (!g || !g->Load()) {
        state.SkipWithError("no list");
        return;
    }
    // Taken before the loop, so afterwards it shows whether any refresh ran for the saves.
    int before = g_frame->ProjectRefresh()->RefreshCount();
    for (auto _ : state) {
        g->m_modified = 1;
        if (!g->Save()) state.SkipWithError("save failed");
        Settle();
    }
    // After the loop, the refresh count must have moved, and the list must still be loaded and be
    // the same object found by name; otherwise the window read it again.
    if (g_frame->ProjectRefresh()->RefreshCount() == before) state.SkipWithError("the save was not noticed");
    if (!g->m_loaded || MiddleGroup(lists) != g) state.SkipWithError("the list was read again");
    g_frame->CloseProject();
    QCoreApplication::processEvents();
}

// Another program writes one list (through a temporary file and a rename):
// the tree takes its new length and date.
void BM_OutsideChange(benchmark::State& state)
{
    const int lists = static_cast<int>(state.range(0));
    std::string dir = ProjectDir(lists);
    if (!g_frame->OpenProject(dir)) {
        state.SkipWithError("open failed");
        return;
    }
    CProjekt& root = *App().Project();
    // The middle list is rewritten each iteration.
    const std::string id = Identifier(lists / 2);
    int texts = 1;
    for (auto _ : state) {
        // Building and writing the file is paused out; only Settle, the pickup of the change, is
        // timed.
        state.PauseTiming();
        // From 1 this yields 2, 3 … 15, then 1, so consecutive files differ in length and
        // m_fileLength can tell the new file from the old.
        texts = texts % 15 + 1;
        auto bytes = NewGroup(root, id, texts)->Serialize();
        fsx::WriteFileAtomic(dir + "T" + id + ".920", bytes.data(), bytes.size());
        state.ResumeTiming();
        Settle();
        CFileList* g = MiddleGroup(lists);
        if (!g || g->m_fileLength != static_cast<int>(bytes.size())) state.SkipWithError("the change was not taken");
    }
    g_frame->CloseProject();
    QCoreApplication::processEvents();
}

BENCHMARK(BM_CliOpen)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesktopOpen)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOne)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutsideChange)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used unless one is set, so the window can be shown without a
    // display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    App().SetExecutableDir(QCoreApplication::applicationDirPath().toStdString());
    InitDesktopServices(app);
    // Nothing asks: a benchmark has nobody to answer.
    static CSilentUserInteraction silent;
    App().SetUi(&silent);
    // Both projects are written before the window exists; g_frame must exist before RunBenchmarks,
    // since every benchmark uses it.
    Setup();
    g_frame = std::make_unique<CMainFrame>();
    g_frame->show();

    RatioReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    // std::end(kProjectSizes)[-1] is the last size; with {1000, 20000}, listsRatio is 20.
    const std::string small = std::to_string(kProjectSizes[0]), large = std::to_string(std::end(kProjectSizes)[-1]);
    const double listsRatio = static_cast<double>(std::end(kProjectSizes)[-1]) / kProjectSizes[0];
    for (const std::string& n : {small, large}) {
        PrintRatio(("ratio desktop open / command-line open, " + n + " lists (real)").c_str(),
                   reporter.Real("BM_DesktopOpen/" + n), reporter.Real("BM_CliOpen/" + n));
        PrintRatio(("ratio desktop open / command-line open, " + n + " lists (cpu)").c_str(),
                   reporter.Cpu("BM_DesktopOpen/" + n), reporter.Cpu("BM_CliOpen/" + n));
    }
    for (const char* bench : {"BM_SaveOne", "BM_OutsideChange"}) {
        // Real returns -1 for a benchmark that did not run; ms is then -1000, and the line is
        // skipped.
        double ms = reporter.Real(std::string(bench) + "/" + large) * 1000;
        if (ms >= 0) std::cout << bench << " at " << large << " lists: " << ms << " ms (goal under 20 ms)\n";
        PrintRatio((std::string("ratio growth ") + bench + " " + large + " / " + small + " lists (real)").c_str(),
                   reporter.Real(std::string(bench) + "/" + large), reporter.Real(std::string(bench) + "/" + small));
    }
    // Dividing the large CPU time by listsRatio gives the cost per list relative to the small
    // project, so 1.0 means linear growth. For example, 400 ms at 20000 and 20 ms at 1000 give 400
    // / 20 / 20 = 1. A missing result stays negative and prints nothing.
    for (const char* bench : {"BM_DesktopOpen", "BM_CliOpen"}) {
        std::string what = std::string("ratio time per list ") + large + " / " + small + " lists, " + bench + " (cpu)";
        PrintRatio(what.c_str(), reporter.Cpu(std::string(bench) + "/" + large) / listsRatio,
                   reporter.Cpu(std::string(bench) + "/" + small));
    }
    std::cout.flush();
    // The window goes first, then the project and the interaction pointer are cleared; silent is
    // static, so it outlives SetUi(nullptr).
    g_frame.reset();
    App().SetProject(nullptr);
    App().SetUi(nullptr);
    // Removes the whole temporary root, both projects included.
    std::string cmd = "rm -rf '" + g_dir + "'";
    (void)std::system(cmd.c_str());
    return 0;
}
