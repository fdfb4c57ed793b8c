// Open and save of a picture of about 60 KB against reading and writing the
// same bytes bare, and building the rows of its V-field list (about 3,500
// fields) as the list view populates them. Prints the ratio and the time to
// populate at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "pictures/Bild.h"
#include "pictures/VFeldListe.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/NewProject.h"
#include "project/Projekt.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/Strings.h"

namespace {
std::string g_dir;
std::string g_file;
int g_fields = 0;

// Output and input fields of every data type, a comment every 50 fields,
// until the file reaches about 60 KB.
void WriteLargePicture(CProjekt& root)
{
    CCategory* cat = root.GetCategory(NT_CAT_BILDER);
    CBild* b = CBild::CreateNew(cat, root.GetExtension());
    b->m_identifier = "BIG";
    b->m_fileName = root.MakeFileName("BBIG");
    b->m_name = PadRight("Alle Messwerte", 32);
    CVFeldListe& l = *b->VFelder();
    for (int i = 0; b->ComputeTotalLength() < 60000; ++i) {
        auto* f = new CVFeld(&l);
        f->m_fieldType = static_cast<uint8_t>(i % 50 == 0 ? VFT_KOMMENTAR : (i % 3 == 0 ? VFT_EINGABE : VFT_AUSGABE));
        f->m_dataType = static_cast<uint8_t>(1 + i % 4);
        f->m_digits = 4;
        f->m_decimals = f->m_dataType == VDT_FESTPUNKT ? 1 : 0;
        f->m_posX = static_cast<uint16_t>(1 + (i * 48) % 480);
        f->m_posY = static_cast<uint16_t>(1 + (i / 10) % 250);
        f->m_db = static_cast<uint8_t>(1 + i / 255 % 255);
        f->m_firstDw = static_cast<uint16_t>(1 + i % 255);
        if (f->m_fieldType == VFT_KOMMENTAR) f->m_comment = "Messstelle " + std::to_string(i);
        f->UpdateRecordLength();
        l.AddChild(f);
        l.RecomputeSizes();
    }
    l.ChildChanged(nullptr);
    g_fields = l.GetChildCount();
    if (!b->Save()) std::fprintf(stderr, "cannot write the picture\n");
    delete b;
}

void Setup()
{
    char tmpl[] = "/tmp/px920bench-XXXXXX";
    g_dir = fsx::WithSlash(::mkdtemp(tmpl));
    RegisterBuiltInListKinds();
    CErrorInfo err;
    CreateNewSystemDataList(g_dir, "920", PadRight("Benchmark", 32), err);
    CProjekt root(g_dir, "920");
    root.Load();
    WriteLargePicture(root);
    g_file = g_dir + "BBIG.920";
}

void BM_ReadWriteBare(benchmark::State& state)
{
    size_t size = 0;
    for (auto _ : state) {
        std::vector<uint8_t> data;
        fsx::ReadWholeFile(g_file, data);
        fsx::WriteFileAtomic(g_file, data.data(), data.size());
        size = data.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}

// Open the project, load the picture with every element, save it again.
void BM_OpenSave(benchmark::State& state)
{
    for (auto _ : state) {
        CProjekt root(g_dir);
        root.Load();
        auto* b = static_cast<CBild*>(root.GetCategory(NT_CAT_BILDER)->FindByBaseName("BBIG"));
        if (!b || !b->Load()) {
            state.SkipWithError("picture does not load");
            break;
        }
        b->m_modified = 1;
        if (!b->Save()) state.SkipWithError("picture not saved");
    }
}

// Every cell of every row of the V-field list, as the list view asks for them.
void BM_VFieldRows(benchmark::State& state)
{
    CProjekt root(g_dir);
    root.Load();
    auto* b = static_cast<CBild*>(root.GetCategory(NT_CAT_BILDER)->FindByBaseName("BBIG"));
    if (!b || !b->Load()) {
        state.SkipWithError("picture does not load");
        return;
    }
    CVFeldListe& l = *b->VFelder();
    size_t chars = 0;
    for (auto _ : state) {
        for (CNode* c : l.m_children)
            for (int col = 0; col < l.GetColumnCount(); ++col) chars += c->GetColumnText(col).size();
    }
    benchmark::DoNotOptimize(chars);
    state.counters["rows"] = l.GetChildCount();
}

BENCHMARK(BM_ReadWriteBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VFieldRows)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    Setup();
    RatioReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    std::cout << "picture: " << fsx::Stat(g_file)->size << " bytes, " << g_fields << " V-fields\n";
    PrintRatio("ratio open+save of the picture / raw read+write (real)", reporter.Real("BM_OpenSave"),
               reporter.Real("BM_ReadWriteBare"));
    PrintRatio("ratio open+save of the picture / raw read+write (cpu)", reporter.Cpu("BM_OpenSave"),
               reporter.Cpu("BM_ReadWriteBare"));
    if (double rows = reporter.Real("BM_VFieldRows"); rows >= 0)
        std::cout << "populating the V-field list (" << g_fields << " rows): " << rows * 1000.0 << " ms\n";
    std::string cmd = "rm -rf '" + g_dir + "'";
    (void)std::system(cmd.c_str());
    return 0;
}
