// px920 print: the PDF and the text pages of the demo project.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>

#include "DemoProjectCli.h"

namespace {

// True only when both poppler tools are on the PATH; std::system returns 0 only when the whole &&
// chain succeeds.
bool HavePoppler() { return std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") == 0; }

// Runs a shell command and returns all it writes to stdout; if popen fails, the result is empty.
std::string Capture(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// Reads the page count from pdfinfo's "Pages:" line; gives -1 when no such line is printed, as for
// a missing file or one that is not a PDF.
int PdfPages(const std::string& pdf)
{
    std::smatch m;
    // The path is quoted for the shell and stderr is dropped, so only the report is searched.
    std::string info = Capture("pdfinfo '" + pdf + "' 2>/dev/null");
    return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
}

// -layout keeps columns in place, and "-" sends the text to stdout.
std::string PdfText(const std::string& pdf) { return Capture("pdftotext -layout '" + pdf + "' - 2>/dev/null"); }

// "FILE: n von m Seite(n)": pages written and the page count of the dry run.
std::pair<int, int> Reported(const std::string& out)
{
    std::smatch m;
    // Gives {-1, -1} when no report is found, so the checks on it fail; for "TEXTE: 3 von 3
    // Seite(n)" it yields {3, 3}.
    if (!std::regex_search(out, m, std::regex(R"((\d+) von (\d+) Seite)"))) return {-1, -1};
    return {std::stoi(m[1]), std::stoi(m[2])};
}

class PrintCli : public DemoProjectCli {};

}  // namespace

TEST_F(PrintCli, PdfOfTheTextGroupsHasTheDryRunsPagesWithHeaderRowsAndPageNumbers)
{
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) not installed";
    std::string pdf = tmp.path() + "texte.pdf";
    auto r = Px({"print", project, "Textgruppen", "-o", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto [written, counted] = Reported(r.out);
    // More than one page is required so the first and last page numbers differ.
    ASSERT_GT(counted, 1) << r.out;
    EXPECT_EQ(written, counted);
    EXPECT_EQ(PdfPages(pdf), counted) << "the dry run counts the pages the PDF holds";

    std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Seite 1."), std::string::npos);
    EXPECT_NE(text.find("Seite " + std::to_string(counted) + "."), std::string::npos);
    // Header of the group table and of a text list, rows of both.
    EXPECT_NE(text.find("Kennung"), std::string::npos);
    EXPECT_NE(text.find("Zulauf und Vorklärung"), std::string::npos);
    EXPECT_NE(text.find("Pumpensumpf Niveau hoch"), std::string::npos);
    EXPECT_NE(text.find("TZUL"), std::string::npos) << "the page header names the list file";

    // The text form lays out the same pages.
    auto t = Px({"print", project, "Textgruppen", "--text"});
    ASSERT_EQ(t.exitCode, 0) << t.err;
    // Pages of the text form are separated by form feeds, so n form feeds mean n+1 pages.
    EXPECT_EQ(std::count(t.out.begin(), t.out.end(), '\f') + 1, counted);
    EXPECT_NE(t.out.find("Pumpensumpf Niveau hoch"), std::string::npos);
}

TEST_F(PrintCli, PageRangePrintsOnlyThosePages)
{
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) not installed";
    std::string pdf = tmp.path() + "seite2.pdf";
    // "2-2" selects the single page 2; the report's first number counts pages written, here 1.
    auto r = Px({"print", project, "Textgruppen", "-o", pdf, "--pages", "2-2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Reported(r.out).first, 1);
    EXPECT_EQ(PdfPages(pdf), 1);
    std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Seite 2."), std::string::npos);
    // Page 1 must be absent, showing the range also limits where printing starts.
    EXPECT_EQ(text.find("Seite 1."), std::string::npos);
}

TEST_F(PrintCli, RefusalsWriteNothing)
{
    // Each case carries the exit code it must end with; after every run x.pdf must not exist, so
    // no refusal leaves a partial file.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {"no output", {"print", project, "Textgruppen"}, 2},
        {"no path", {"print", project, "-o", tmp.path() + "x.pdf"}, 2},
        {"page 0", {"print", project, "Textgruppen", "-o", tmp.path() + "x.pdf", "--pages", "0-1"}, 2},
        {"range backwards", {"print", project, "Textgruppen", "-o", tmp.path() + "x.pdf", "--pages", "3-2"}, 2},
        {"beyond the last page", {"print", project, "Textgruppen", "-o", tmp.path() + "x.pdf", "--pages", "999"}, 1},
        {"unknown list", {"print", project, "Textgruppen/TNIX", "-o", tmp.path() + "x.pdf"}, 2},
        {"symbol table", {"print", project, "FSYM", "-o", tmp.path() + "x.pdf"}, 1},
        {"directory missing", {"print", project, "Textgruppen", "-o", tmp.path() + "nix/x.pdf"}, 1},
    };
    // All cases share the path x.pdf; as none may create it, the check after each run stays
    // meaningful.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto r = Px(k.args);
        EXPECT_EQ(r.exitCode, k.exitCode) << r.err;
        EXPECT_FALSE(std::ifstream(tmp.path() + "x.pdf").good());
    }
}

// Picture element lists print one block of labelled lines per element: the
// whole comment, colours, sizes and flags, not the cut columns of the view.
TEST_F(PrintCli, VFieldListPrintsABlockPerField)
{
    // The text form of a field list is checked for labelled lines of both a comment field and an
    // output field, not for the tab columns of ls.
    auto t = Px({"print", project, "Bilder/BANL/VFeld-Liste", "--text"});
    ASSERT_EQ(t.exitCode, 0) << t.err;
    for (const char* expected : {"Kommentar      KL\xC3\x84RANLAGE NORD - \xC3\x9C""bersicht", "Vordergrund    Farbe ",
                                 "Gr\xC3\xB6\xC3\x9F""e X", "Kursiv     Nein", "Typ            Kommentarfeld",
                                 "Typ            Ausgabefeld", "DataTyp        Festpunkt"})
        EXPECT_NE(t.out.find(expected), std::string::npos) << expected << "\n" << t.out.substr(0, 3000);
}
