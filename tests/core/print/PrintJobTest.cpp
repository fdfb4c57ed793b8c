/*
 * Checks how CPrintJob lays out pages, using the fake lists and fixed metrics from PrintFixture.
 * It covers which lists CollectPrintJob gathers, where titles, headers, rows, rules, separators
 * and frames land in twips, when a following list shares a page, how long lists and tall entries
 * break, and how pages become plain text. Most tests build a Tree (a group file with lists A and
 * B), construct a job over a page rectangle, call LayOutPages, and compare text runs, strokes and
 * frames against positions derived from kH and kStep. Several tests also require CountPages to
 * equal the number of pages laid out.
 */
#include <algorithm>
#include <set>

#include "PrintFixture.h"
#include "app/Settings.h"
#include "print/PrintText.h"
#include "util/Strings.h"

namespace {

// The first cells of the table rows of a page, in order.
std::vector<std::string> RowLabels(const PrintPage& page)
{
    // Only runs of at least 12 characters that contain "/1 " count as rows, which skips titles and
    // headers. A row's second cell ends in "/1" followed by padding.
    std::vector<std::string> rows;
    for (const auto& t : page.texts) {
        if (t.text.size() < 12 || t.text.find("/1 ") == std::string::npos) continue;
        // Characters 1 to 10 are the first cell after the leading space, so labels longer than 10
        // characters are cut.
        std::string label = TrimRight(t.text.substr(1, 10));
        // A list entry's first cell ends in "/0" and loses it here, giving "A1". Rows that show a
        // list's name (column 0 is the bare name) have no suffix and stay as they are, e.g. "Liste
        // A".
        if (label.size() > 2 && label.compare(label.size() - 2, 2, "/0") == 0) label.resize(label.size() - 2);
        rows.push_back(label);
    }
    return rows;
}

std::string Row(const std::string& label)
{
    // Mirrors the default widths {10, 20}: a space, the first cell padded to 10, two spaces, the
    // second cell padded to 20, and a space, 34 characters in all.
    return " " + PadRight(label + "/0", 10) + "  " + PadRight(label + "/1", 20) + " ";
}

// A group file "TABC.920" holding lists A and B in that order.
struct Tree {
    FakeFile group {nullptr, "TABC.920", "Gruppe ABC"};
    FakeList* a;
    FakeList* b;
    Tree()
    {
        a = new FakeList(NT_TEXTLISTE, &group, 0, "Liste A");
        b = new FakeList(NT_TEXTLISTE, &group, 0, "Liste B");
        group.AddChild(a);
        group.AddChild(b);
    }
};

}  // namespace

// With nothing selected, only the list's title, the column header and an empty frame are printed,
// and the whole job fits on one page.
TEST(PrintLayout, EmptySelectionPrintsTitleHeaderAndEmptyFrame)
{
    Tree t;
    t.a->AddRows("A", 3);
    CPrintJob job(CollectPrintJob(t.a, {}), RectWithBottom(16000), kMetrics, "  Anlage 1  ", "heute");
    ASSERT_EQ(job.CountPages(), 1);
    auto pages = job.LayOutPages();
    ASSERT_EQ(pages.size(), 1u);
    const PrintPage& p = pages[0];
    // The title is given with surrounding spaces and comes out trimmed. The file's base name and
    // name, the page number and the date text follow.
    EXPECT_EQ(Texts(p), (std::vector<std::string> {"Anlage 1", "TABC Gruppe ABC", "Seite 1.", "heute", " Liste A",
                                                    " " + PadRight("H0", 10) + "  " + PadRight("H1", 20) + " "}));
    EXPECT_TRUE(RowLabels(p).empty());
    ASSERT_EQ(p.frames.size(), 1u);
    // Title, header line, rule and the quarter line below the last row: nothing between.
    EXPECT_EQ(p.frames[0].top, kBodyTop + kStep);
    // The frame starts one text line below the body top (1950) and ends after the header line and
    // two quarter lines: 1950 + 250 + 50 + 50 = 2300.
    EXPECT_EQ(p.frames[0].bottom, kBodyTop + kStep + kStep + kH / 4 + kH / 4);
    // The header text sits at 1950 + 50 = 2000.
    EXPECT_EQ(p.texts[5].y, kBodyTop + kStep + kH / 4) << "the header line ends on its rule";
    EXPECT_TRUE(p.texts[1].alignRight);
    // The file header is right-aligned to the rectangle's right edge at 9000.
    EXPECT_EQ(p.texts[1].x, 9000);
}

TEST(PrintLayout, GroupViewPrintsItsSelectedRowsThenEachSelectedListWhole)
{
    Tree t;
    auto* c = new FakeList(NT_TEXTLISTE, &t.group, 0, "Liste C");
    t.group.AddChild(c);
    t.a->AddRows("A", 2);
    t.b->AddRows("B", 3);
    c->AddRows("C", 1);
    // The group comes first with its selected rows (lists A and B). Each selected list follows
    // with all its rows. List C is not selected and is left out.
    auto lists = CollectPrintJob(&t.group, {0, 1});
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].list, &t.group);
    EXPECT_EQ(lists[1].list, t.a);
    EXPECT_EQ(lists[2].list, t.b);
    CPrintJob job(lists, RectWithBottom(16000), kMetrics, "P", "d");
    auto pages = job.LayOutPages();
    ASSERT_EQ(pages.size(), 1u) << "lists of one file share the page";
    // The group's rows show the list names, because column 0 of a fake list is its bare name.
    EXPECT_EQ(RowLabels(pages[0]), (std::vector<std::string> {"Liste A", "Liste B", "A1", "A2", "B1", "B2", "B3"}));
    EXPECT_TRUE(HasText(pages[0], " Gruppe ABC"));
    EXPECT_FALSE(HasText(pages[0], " Liste C"));
}

// The next list of the same file stays on the page only while more than 5
// line heights remain below the frame of the last one; another file always
// starts a new page.
TEST(PrintLayout, NextListSharesThePageOnlyWithRoomAndTheSameFile)
{
    // After list A (title, header, rule, one row, quarter line) the body is at 2550;
    // the body ends a text line above the page bottom.
    const int afterA = kBodyTop + kStep + kStep + kH / 4 + kStep + kH / 4;
    struct Case {
        const char* name;
        int remaining;
        bool otherFile;
        bool bOnFirstPage;
    } cases[] = {
        {"exactly 5 h left", 5 * kH, false, false},
        {"one twip more", 5 * kH + 1, false, true},
        {"plenty of room", 40 * kH, false, true},
        {"plenty of room, other file", 40 * kH, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Tree t;
        FakeFile other(nullptr, "TXYZ.920", "Gruppe XYZ");
        t.a->AddRows("A", 1);
        FakeList* b = t.b;
        if (k.otherFile) {
            b = new FakeList(NT_TEXTLISTE, &other, 0, "Liste B");
            other.AddChild(b);
        }
        b->AddRows("B", 1);
        std::vector<PrintJobList> lists {{t.a, false, {}}, {b, false, {}}};
        // The body ends one step above the page bottom, so exactly remaining twips lie below A's
        // frame. With 1000 (5 h), B moves to the next page; with 1001 it stays.
        CPrintJob job(lists, RectWithBottom(afterA + k.remaining + kStep), kMetrics, "P", "d");
        auto pages = job.LayOutPages();
        EXPECT_EQ(static_cast<int>(pages.size()), job.CountPages());
        ASSERT_GE(pages.size(), 1u);
        EXPECT_EQ(HasText(pages[0], " Liste B"), k.bOnFirstPage);
        // texts[1] is the file header. When B belongs to another file, B starts the last page and
        // names TXYZ.
        EXPECT_EQ(pages.back().texts[1].text, k.otherFile ? "TXYZ Gruppe XYZ" : "TABC Gruppe ABC")
            << "the page header names the file of the page's first list";
    }
}

TEST(PrintLayout, LongListRepeatsTitleAndHeaderAndPrintsEveryRowOnce)
{
    Tree t;
    t.a->AddRows("A", 60);
    // The body ends at 5750, so a page takes only part of the 60 rows.
    const int bottom = 6000;
    CPrintJob job({{t.a, false, {}}}, RectWithBottom(bottom), kMetrics, "P", "d");
    auto pages = job.LayOutPages();
    ASSERT_GT(pages.size(), 3u);
    EXPECT_EQ(static_cast<int>(pages.size()), job.CountPages());
    std::vector<std::string> all;
    for (const PrintPage& p : pages) {
        EXPECT_TRUE(HasText(p, " Liste A")) << "page " << p.number;
        EXPECT_TRUE(HasText(p, " " + PadRight("H0", 10) + "  " + PadRight("H1", 20) + " ")) << "page " << p.number;
        EXPECT_TRUE(HasText(p, "Seite " + std::to_string(p.number) + "."));
        for (const auto& run : p.texts) {
            if (run.text.find("/0") != std::string::npos) {
                // Every row keeps its own step plus 1.5 h free inside the body: y + 250 + 300 ≤
                // 5750.
                EXPECT_LE(run.y + kStep + kH + kH / 2, bottom - kStep) << "1.5 h stay free below every row";
            }
        }
        auto rows = RowLabels(p);
        EXPECT_FALSE(rows.empty());
        all.insert(all.end(), rows.begin(), rows.end());
    }
    // All 60 rows appear across the pages exactly once, in order, so no page break drops or
    // repeats one.
    ASSERT_EQ(all.size(), 60u);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(all[static_cast<size_t>(i)], "A" + std::to_string(i + 1));
}

TEST(PrintLayout, PageRangeGivesThePagesOfTheFullRun)
{
    Tree t;
    t.a->AddRows("A", 40);
    t.b->AddRows("B", 40);
    CPrintJob job(CollectPrintJob(&t.group, {0, 1}), RectWithBottom(7000), kMetrics, "P", "d");
    auto all = job.LayOutPages();
    ASSERT_GE(all.size(), 5u);
    // The range 3 to 4 returns two pages numbered 3 and 4 whose texts equal pages 3 and 4 of the
    // full run.
    auto some = job.LayOutPages(3, 4);
    ASSERT_EQ(some.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(some[i].number, static_cast<int>(3 + i));
        EXPECT_EQ(Texts(some[i]), Texts(all[2 + i]));
    }
    // A start page past the last page gives an empty result.
    EXPECT_EQ(job.LayOutPages(static_cast<int>(all.size()) + 1).size(), 0u);
}

TEST(PrintLayout, ColumnSeparatorsStopAtAWideColumnAndAtTheRightEdge)
{
    // 80 characters a line of 100 twips from x = 1000.
    struct Case {
        const char* name;
        std::vector<int> widths;
        std::vector<int> separators;
    } cases[] = {
        {"all inside", {10, 20}, {1000, 2200, 4400}},
        {"a column wider than a line", {5, 81, 5}, {1000, 1700}},
        {"a column exactly a line wide", {80}, {1000}},
        {"the table runs past the right edge", {30, 30, 30}, {1000, 4200, 7400}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Tree t;
        t.a->widths = k.widths;
        t.a->AddRows("A", 1);
        CPrintJob job({{t.a, false, {}}}, RectWithBottom(16000), kMetrics, "P", "d");
        auto pages = job.LayOutPages();
        ASSERT_EQ(pages.size(), 1u);
        std::vector<int> xs;
        for (const PrintStroke& l : pages[0].lines)
            if (l.x1 == l.x2) xs.push_back(l.x1);
        EXPECT_EQ(xs, k.separators);
        for (const auto& run : pages[0].texts) EXPECT_LE(run.text.size(), 80u) << "lines are cut at the line length";
    }
}

TEST(PrintLayout, MarginsSmallerThanTheUnprintableEdgesAreReplaced)
{
    CSettings s;  // margins 1800, 1440, 1800, 1440 on 11900 x 16832
    struct Case {
        PrintEdges edges;
        PrintRect rect;
    } cases[] = {
        {{0, 0, 0, 0}, {1800, 1440, 10100, 15392}},
        {{2000, 300, 1900, 1500}, {2000, 1440, 10000, 15332}},
        {{1800, 1440, 1800, 1440}, {1800, 1440, 10100, 15392}},
    };
    for (const Case& k : cases) {
        PrintRect r = PageRectangle(s, k.edges);
        EXPECT_EQ(r.left, k.rect.left);
        EXPECT_EQ(r.top, k.rect.top);
        EXPECT_EQ(r.right, k.rect.right);
        EXPECT_EQ(r.bottom, k.rect.bottom);
    }
}

TEST(PrintLayout, LineBlocksAreRuledApartFramedAndBreakBeforeAnEntryThatDoesNotFit)
{
    Tree t;
    t.a->ownLayout = true;
    t.a->AddRows("E", 4, 3);
    // Room in the body for the title and exactly two entries of three lines
    // (with the half line each entry keeps free).
    const int bodyBottom = kBodyTop + kStep + 3 * kStep + kH / 4 + 3 * kStep + kH / 2;
    CPrintJob job({{t.a, false, {}}}, RectWithBottom(bodyBottom + kStep), kMetrics, "P", "d");
    auto pages = job.LayOutPages();
    ASSERT_EQ(pages.size(), 2u);
    for (const PrintPage& p : pages) {
        std::vector<std::string> lines;
        for (const auto& run : p.texts)
            if (run.text.find(" line ") != std::string::npos) lines.push_back(run.text);
        std::string first = p.number == 1 ? "E1" : "E3", second = p.number == 1 ? "E2" : "E4";
        EXPECT_EQ(lines, (std::vector<std::string> {first + " line 0", first + " line 1", first + " line 2",
                                                    second + " line 0", second + " line 1", second + " line 2"}));
        // Header rule, footer rule and one rule between the two entries.
        ASSERT_EQ(p.lines.size(), 3u);
        // The rule between the two entries lies right after the first entry's three lines: 1950 +
        // 750 = 2700.
        EXPECT_EQ(p.lines[2].y1, kBodyTop + kStep + 3 * kStep);
        ASSERT_EQ(p.frames.size(), 1u);
        // The frame starts a quarter line above the first entry (1900) and ends a quarter line
        // below the sixth line (3500).
        EXPECT_EQ(p.frames[0].top, kBodyTop + kStep - kH / 4);
        EXPECT_EQ(p.frames[0].bottom, kBodyTop + kStep + 6 * kStep + kH / 4);
    }
}

TEST(PrintLayout, AnEntryTallerThanAPageIsSplitWithoutLosingALine)
{
    Tree t;
    t.a->ownLayout = true;
    t.a->AddRows("E", 1, 30);
    t.a->AddRows("F", 1, 2);
    CPrintJob job({{t.a, false, {}}}, RectWithBottom(5000), kMetrics, "P", "d");
    auto pages = job.LayOutPages();
    EXPECT_EQ(static_cast<int>(pages.size()), job.CountPages());
    std::vector<std::string> lines;
    for (const PrintPage& p : pages)
        for (const auto& run : p.texts)
            if (run.text.find(" line ") != std::string::npos) {
                lines.push_back(run.text);
                EXPECT_LE(run.y + kStep, 5000 - kStep) << "inside the body";
            }
    ASSERT_EQ(lines.size(), 32u);
    for (int k = 0; k < 30; ++k) EXPECT_EQ(lines[static_cast<size_t>(k)], "E1 line " + std::to_string(k));
    EXPECT_EQ(lines[31], "F1 line 1");
}

TEST(PrintLayout, APageTooSmallForOneRowStillPrintsEveryRowOnce)
{
    Tree t;
    t.a->AddRows("A", 5);
    // The body ends right below the table header.
    CPrintJob job({{t.a, false, {}}}, RectWithBottom(kBodyTop + 3 * kStep + kStep), kMetrics, "P", "d");
    auto pages = job.LayOutPages();
    ASSERT_EQ(pages.size(), 5u);
    for (const PrintPage& p : pages) EXPECT_EQ(RowLabels(p), std::vector<std::string> {"A" + std::to_string(p.number)});
}

TEST(PrintLayout, SystemDataFormIsFramedWithoutSeparatorsAndEndsThePage)
{
    FakeFile root(nullptr, "", "Projekt", NT_PROJEKT);
    auto* sdat = new FakeFile(&root, "SDAT.920", "Systemdaten", NT_SYSDATA);
    sdat->formLines = 27;
    auto* cat = new FakeList(NT_CAT_TEXTGRUPPEN, &root, 1, "Textgruppen");
    root.AddChild(sdat);
    root.AddChild(cat);
    cat->AddRows("T", 1);
    // Collecting from the project yields the project, then the system data list itself, then the
    // category.
    auto lists = CollectPrintJob(&root, {0, 1});
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[1].list, sdat) << "the system data list is added itself";
    // The form comes first here: put it at the front of a job of its own.
    CPrintJob job({{sdat, false, {}}, {cat, false, {}}}, RectWithBottom(16000), kMetrics, "P", "d");
    auto pages = job.LayOutPages();
    ASSERT_EQ(pages.size(), 2u) << "the next list starts a new page after the form";
    int lines = 0;
    for (const auto& run : pages[0].texts) lines += run.text.rfind("form line ", 0) == 0;
    EXPECT_EQ(lines, 27);
    ASSERT_EQ(pages[0].frames.size(), 1u);
    EXPECT_EQ(pages[0].frames[0].top, kBodyTop + kStep);
    // The form frame spans exactly its 27 lines, 1950 to 8700, with no quarter lines added.
    EXPECT_EQ(pages[0].frames[0].bottom, kBodyTop + kStep + 27 * kStep);
    EXPECT_EQ(pages[0].lines.size(), 2u) << "header and footer rule, no separators";
    EXPECT_TRUE(HasText(pages[0], "SDAT Systemdaten"));
}

TEST(PrintLayout, SymbolTablesPrintNothingAndAGSymbolBringsItsSingleSymbols)
{
    FakeFile root(nullptr, "", "Projekt", NT_PROJEKT);
    auto* asym = new FakeFile(&root, "ASYM.920", "Anwender", NT_USER_SYMBOLS);
    auto* fsym = new FakeFile(&root, "FSYM.920", "Fest", NT_FIXED_SYMBOLS);
    root.AddChild(asym);
    root.AddChild(fsym);
    asym->AddRows("S", 2);
    fsym->AddRows("S", 2);
    // Both symbol-table files are selected, yet only the project itself is collected. A symbol
    // table on its own collects nothing.
    auto lists = CollectPrintJob(&root, {0, 1});
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].list, &root);
    EXPECT_TRUE(CollectPrintJob(asym, {0}).empty());

    FakeList gsym(NT_GSYMBOL_LIST, nullptr, 0, "G-Symbole");
    auto* g = new FakeList(NT_GSYMBOL, &gsym, 0, "G1");
    FakeList singles(NT_EINZELSYMBOL_LIST, g, 0, "Einzelsymbole");
    singles.AddRows("E", 2);
    g->singles = &singles;
    gsym.AddChild(g);
    // The G-symbol has no rows of its own, so its single-symbol list comes from
    // GetEinzelSymbolListe.
    lists = CollectPrintJob(&gsym, {0});
    ASSERT_EQ(lists.size(), 2u) << "the G-symbol has no children of its own";
    EXPECT_EQ(lists[1].list, &singles);
}

TEST(PrintText, PagesAsTextPutRunsOnACharacterGridAndSeparatePagesByFormFeed)
{
    Tree t;
    t.a->AddRows("A", 30);
    CPrintJob job({{t.a, false, {}}}, RectWithBottom(6000), kMetrics, "Anlage", "13.12.2026");
    auto pages = job.LayOutPages();
    std::string text = PagesAsText(pages, job.Rect(), kMetrics);
    // Pages are separated by form feeds, with none after the last page.
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\f')), pages.size() - 1);
    std::string firstLine = text.substr(0, text.find('\n'));
    // On the 80-column grid the title is padded to 65 columns, so the 15-character file header
    // ends in column 80.
    EXPECT_EQ(firstLine, PadRight("Anlage", 80 - 15) + "TABC Gruppe ABC");
    EXPECT_NE(text.find("\n" + TrimRight(Row("A1")) + "\n"), std::string::npos);
    EXPECT_NE(text.find("\n" + std::string(80, '-') + "\n"), std::string::npos);
    // The page number is padded to 70 columns, and the 10-character date text fills the rest of
    // the line.
    EXPECT_NE(text.find(PadRight("Seite 2.", 70) + "13.12.2026"), std::string::npos);
}
