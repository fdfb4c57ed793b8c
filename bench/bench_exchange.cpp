// Export and import of the largest text group the format holds (just under
// 65535 bytes), each against reading and writing the same bytes bare.
// Prints both ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ExchangeDocument.h"
#include "ListExchange.h"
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
constexpr size_t kMaxListFile = 0xFFFF;
std::string g_dir;
std::string g_list;
std::string g_doc;
std::vector<uint8_t> g_original;  // the group file as written before any import

std::string Identifier(int i)
{
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string id(3, '0');
    for (int k = 2; k >= 0; --k) {
        id[static_cast<size_t>(k)] = digits[i % 36];
        i /= 36;
    }
    return id;
}

// 255 lists, filled text by text until one more would not fit the file.
void WriteLargestGroup(CProjekt& root)
{
    CCategory* groups = root.GetCategory(NT_CAT_TEXTGRUPPEN);
    CTextgruppe* g = CTextgruppe::CreateNew(groups, root.GetExtension());
    g->m_identifier = "BIG";
    g->m_fileName = root.MakeFileName("TBIG");
    g->m_name = PadRight("Alle Meldungen", 32);
    for (int l = 0; l < 255; ++l) {
        auto* list = new CTextliste(g);
        list->m_identifier = Identifier(l);
        list->m_db = static_cast<uint8_t>(1 + l);
        list->m_name = PadRight("Liste " + std::to_string(l), 32);
        g->m_children.push_back(list);
    }
    for (int t = 0;; ++t) {
        auto* list = static_cast<CTextliste*>(g->m_children[static_cast<size_t>(t % 255)]);
        auto* m = new CMeldetext(list);
        m->m_dw = static_cast<uint16_t>(t / 255 / 16);
        m->m_bit = static_cast<uint8_t>(t / 255 % 16);
        m->m_text = "Pumpe " + std::to_string(t) + " St\xF6rung @005";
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

void Setup()
{
    char tmpl[] = "/tmp/px920bench-XXXXXX";
    g_dir = fsx::WithSlash(::mkdtemp(tmpl));
    RegisterBuiltInListKinds();
    CErrorInfo err;
    CreateNewSystemDataList(g_dir, "920", PadRight("Benchmark", 32), err);
    CProjekt root(g_dir, "920");
    root.Load();
    WriteLargestGroup(root);
    g_list = g_dir + "TBIG.920";
    g_doc = g_dir + "TBIG.json";
    fsx::ReadWholeFile(g_list, g_original);
}

void BM_ReadWriteBare(benchmark::State& state)
{
    size_t size = 0;
    for (auto _ : state) {
        std::vector<uint8_t> data;
        fsx::ReadWholeFile(g_list, data);
        fsx::WriteFileAtomic(g_list, data.data(), data.size());
        size = data.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}

// Open the project, load the group, map it, write the document.
void BM_Export(benchmark::State& state)
{
    size_t size = 0;
    for (auto _ : state) {
        CProjekt root(g_dir);
        root.Load();
        CFileList* list = CListExchange::FindList(root, "TBIG");
        std::string text = exchange::DocumentText(CListExchange::Export(*list, false));
        fsx::WriteFileAtomic(g_doc, reinterpret_cast<const uint8_t*>(text.data()), text.size());
        size = text.size();
    }
    state.counters["json_bytes"] = static_cast<double>(size);
}

// Read and parse the document, build and check the group, save it.
void BM_Import(benchmark::State& state)
{
    for (auto _ : state) {
        CProjekt root(g_dir);
        root.Load();
        ImportContext ctx;
        ctx.root = &root;
        ctx.replace = true;
        // Read into its place as the command does: a list initialiser would copy the whole document.
        std::vector<ExchangeSource> sources(1);
        sources[0].fileName = "TBIG.json";
        sources[0].doc = exchange::ReadDocumentFile(g_doc);
        std::string failed, message;
        auto prepared = CListExchange::PrepareAll(sources, ctx, failed);
        if (!CListExchange::CommitAll(root, prepared, message)) state.SkipWithError("import failed");
    }
}

BENCHMARK(BM_ReadWriteBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Export)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Import)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    Setup();
    RatioReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    // Real time is what the user waits (the safe save's flush included);
    // CPU time shows the cost of the text form itself.
    for (const char* what : {"Export", "Import"}) {
        std::string label = std::string("ratio ") + (what[0] == 'E' ? "export" : "import") +
                            " of the largest text group / raw read+write";
        std::string name = std::string("BM_") + what;
        PrintRatio((label + " (real)").c_str(), reporter.Real(name), reporter.Real("BM_ReadWriteBare"));
        PrintRatio((label + " (cpu)").c_str(), reporter.Cpu(name), reporter.Cpu("BM_ReadWriteBare"));
    }
    // The imports wrote the group back from its document: byte for byte the file it was.
    std::vector<uint8_t> now;
    fsx::ReadWholeFile(g_list, now);
    std::printf("round trip of the largest text group (%zu bytes) byte for byte: %s\n", g_original.size(),
                now == g_original ? "yes" : "NO");
    std::string cmd = "rm -rf '" + g_dir + "'";
    (void)std::system(cmd.c_str());
    return 0;
}
