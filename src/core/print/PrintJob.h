#pragma once
#include <string>
#include <vector>

#include "print/PrintPage.h"

class CListNode;

// One list of a print job. The list shown in the window prints only its
// selected rows; every other list prints all its rows.
struct PrintJobList {
    CListNode* list = nullptr;
    bool onlySelectedRows = false;
    std::vector<int> rows;  // indices into the list's children, in row order
};

// The lists a window prints: the node it shows (its selected rows), then for
// each selected row in order: nothing for symbol tables, the system data list
// itself, and for any other list the lists it collects (a G-symbol also those
// of its single-symbol list). Lists are loaded as needed.
std::vector<PrintJobList> CollectPrintJob(CListNode* shown, const std::vector<int>& selectedRows);

// Lays out the pages of one print job. The same code runs with and without
// a page to fill: a dry run (no page) only follows the page breaks, so the
// page count is the count of the pages printed. The lists are not owned and
// must outlive the job.
class CPrintJob {
public:
    CPrintJob(std::vector<PrintJobList> lists, const PrintRect& rect, const PrintMetrics& metrics,
              std::string projectName, std::string dateTime);

    // Whether every list has been laid out.
    bool Done() const { return m_current >= m_lists.size(); }
    // Lays out the next page into page (null: without keeping anything).
    // Answers false, leaving page alone, when nothing was left.
    bool NextPage(PrintPage* page);
    // Pages laid out so far in this job.
    int PagesLaidOut() const { return m_pages; }
    // Back to the first page of the first list.
    void Reset();

    // The number of pages of the whole job (a dry run on a copy of the job).
    int CountPages() const;
    // Pages from..to (1-based, inclusive); to <= 0 means up to the last one.
    // The pages before from are laid out without being kept.
    std::vector<PrintPage> LayOutPages(int from = 1, int to = 0);

    int CharsPerLine() const { return m_charsPerLine; }
    const PrintRect& Rect() const { return m_rect; }
    const PrintMetrics& Metrics() const { return m_metrics; }

private:
    enum class Outcome { ListDone, PageFull };
    // Where the next row or line of the page goes and what may still be placed.
    struct Cursor {
        PrintPage* page;
        int y;
        int bodyBottom;
        bool placedOnPage;  // a row, entry or line of the body is on this page
    };
    Outcome LayOutColumnTable(const PrintJobList& item, Cursor& c);
    Outcome LayOutForm(const PrintJobList& item, Cursor& c);
    Outcome LayOutLineBlocks(const PrintJobList& item, Cursor& c);
    void Text(Cursor& c, const std::string& text);
    void Rule(Cursor& c);
    // The rows an item prints, in order.
    std::vector<int> RowsOf(const PrintJobList& item) const;
    std::string Cut(const std::string& text) const;
    int Step() const { return m_h + m_h / 4; }

    std::vector<PrintJobList> m_lists;
    PrintRect m_rect;
    PrintMetrics m_metrics;
    std::string m_projectName;
    std::string m_dateTime;
    int m_h;
    int m_charsPerLine;
    // Job state: the list being printed, its first entry not yet printed and,
    // for an entry taller than a whole page, its first line not yet printed.
    size_t m_current = 0;
    size_t m_continuation = 0;
    int m_lineContinuation = 0;
    int m_pages = 0;
};
