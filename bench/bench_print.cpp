// Printing a large text group: the dry run that counts its pages, the layout
// of 100 pages, and layout plus drawing of those 100 pages into a PDF file.
// Prints the time of the whole PDF print at the end.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "print/PagePainter.h"
#include "print/PrintJob.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/NewProject.h"
#include "project/Projekt.h"
#include "texts/Textgruppe.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/Strings.h"

namespace {
constexpr size_t kMaxListFile = 0xFFFF;
constexpr int kPages = 100;
std::string g_dir;

// 60 lists filled in turn until one more text would not fit the file.
void WriteLargeGroup(CProjekt& root)
{
    CCategory* groups = root.GetCategory(NT_CAT_TEXTGRUPPEN);
    CTextgruppe* g = CTextgruppe::CreateNew(groups, root.GetExtension());
    g->m_identifier = "BIG";
    g->m_fileName = root.MakeFileName("TBIG");
    g->m_name = PadRight("Alle Meldungen", 32);
    for (int l = 0; l < 60; ++l) {
        auto* list = new CTextliste(g);
        list->m_identifier = "L" + std::string(1, static_cast<char>('A' + l / 26)) + std::string(1, static_cast<char>('A' + l % 26));
        list->m_db = static_cast<uint8_t>(1 + l);
        list->m_name = PadRight("Liste " + std::to_string(l), 32);
        g->m_children.push_back(list);
    }
    for (int t = 0;; ++t) {
        auto* list = static_cast<CTextliste*>(g->m_children[static_cast<size_t>(t % 60)]);
        auto* m = new CMeldetext(list);
        m->m_dw = static_cast<uint16_t>(t / 60 / 16);
        m->m_bit = static_cast<uint8_t>(t / 60 % 16);
        m->m_text = "M" + std::to_string(t);
        list->m_children.push_back(m);
        if (g->ComputeTotalLength() > kMaxListFile) {
            list->m_children.pop_back();
            delete m;
            break;
        }
    }
    for (CNode* c : g->m_children) static_cast<CTextliste*>(c)->UpdateRecordLength();
    if (!g->Save()) std::fprintf(stderr, "cannot write the group\n");
    delete g;
}

struct Fixture {
    std::unique_ptr<CProjekt> root;
    std::vector<PrintJobList> lists;
    CSettings settings;
    QFont font;
    PrintMetrics metrics;
    PrintRect rect;

    Fixture()
    {
        root = std::make_unique<CProjekt>(g_dir, "920");
        root->Load();
        CCategory* cat = root->GetCategory(NT_CAT_TEXTGRUPPEN);
        // The group selected in the category window: its row, then its lists.
        lists = CollectPrintJob(cat, {0});
        font = PrintFontInTwips(settings);
        metrics = MeasurePrintFont(font);
        rect = PageRectangle(settings, PrintEdges {});
        // The group alone may hold fewer pages: print it again until 100 are there.
        std::vector<PrintJobList> one = lists;
        while (Job().CountPages() < kPages) lists.insert(lists.end(), one.begin(), one.end());
    }
    CPrintJob Job() const { return CPrintJob(lists, rect, metrics, "Benchmark", "13.12.26 12:00"); }
};

Fixture& F()
{
    static Fixture f;
    return f;
}

void BM_CountPages(benchmark::State& state)
{
    CPrintJob job = F().Job();
    int pages = 0;
    for (auto _ : state) pages = job.CountPages();
    state.counters["pages"] = pages;
}

void BM_LayOut100Pages(benchmark::State& state)
{
    CPrintJob job = F().Job();
    size_t runs = 0;
    for (auto _ : state) {
        auto pages = job.LayOutPages(1, kPages);
        for (const auto& p : pages) runs += p.texts.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["texts/page"] = static_cast<double>(runs) / static_cast<double>(state.iterations()) / kPages;
}

// What the user waits for: lay out and draw 100 pages into a PDF file.
void BM_Print100PagesToPdf(benchmark::State& state)
{
    std::string pdf = g_dir + "print.pdf";
    for (auto _ : state) {
        CPrintJob job = F().Job();
        auto pages = job.LayOutPages(1, kPages);
        CPagePainter painter(F().font, job.Metrics(), false);
        QString error;
        if (!WritePagesToPdf(QString::fromStdString(pdf), pages, F().settings.pageWidth, F().settings.pageHeight,
                             painter, error))
            state.SkipWithError("cannot write the PDF");
    }
    state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(QString::fromStdString(pdf)).size());
}

BENCHMARK(BM_CountPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOut100Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Print100PagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    char tmpl[] = "/tmp/px920bench-XXXXXX";
    g_dir = fsx::WithSlash(::mkdtemp(tmpl));
    RegisterBuiltInListKinds();
    CErrorInfo err;
    CreateNewSystemDataList(g_dir, "920", PadRight("Benchmark", 32), err);
    {
        CProjekt root(g_dir, "920");
        root.Load();
        WriteLargeGroup(root);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // One more run, timed by the clock on the wall, for the figure the goal names.
    auto start = std::chrono::steady_clock::now();
    {
        CPrintJob job = F().Job();
        int count = job.CountPages();
        auto pages = job.LayOutPages(1, kPages);
        CPagePainter painter(F().font, job.Metrics(), false);
        QString error;
        WritePagesToPdf(QString::fromStdString(g_dir + "print.pdf"), pages, F().settings.pageWidth,
                        F().settings.pageHeight, painter, error);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("print of %zu of %d pages (page count, layout, PDF): %.3f s\n", pages.size(), count, seconds);
    }
    F().root.reset();
    std::string cmd = "rm -rf '" + g_dir + "'";
    (void)std::system(cmd.c_str());
    return 0;
}
