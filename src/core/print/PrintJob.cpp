#include "print/PrintJob.h"

#include <algorithm>

#include "model/Node.h"
#include "util/Format.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
constexpr int kPageNumberFormat = 63001;  // "Seite %d."
// A page whose printable width is unknown still cuts its lines somewhere.
constexpr int kDefaultCharsPerLine = 128;
// A list continues on the same page only while more than this many line heights remain.
constexpr int kContinueLines = 5;

// A blank, the text cut or padded to w characters, a blank.
void AppendCell(std::string& line, const std::string& text, int w)
{
    line += ' ';
    line += PadRight(text, static_cast<size_t>(w));
    line += ' ';
}

// The name a list prints in its title. Column 0 shows a list's name through
// the display conversion, except for the elements of a picture that are lists
// at the same time (symbols, G-symbols, windows): there it shows the element's
// kind, and the name is the title of its sub-list.
std::string DisplayName(const CNode& node)
{
    switch (node.GetType()) {
    case NT_SYMBOL:
    case NT_GSYMBOL:
    case NT_FENSTER: return node.m_name;
    default: return node.m_parent ? node.GetColumnText(0) : node.m_name;
    }
}
}  // namespace

std::vector<PrintJobList> CollectPrintJob(CListNode* shown, const std::vector<int>& selectedRows)
{
    std::vector<PrintJobList> job;
    if (!shown) return job;
    int shownType = shown->GetType();
    if (shownType == NT_USER_SYMBOLS || shownType == NT_FIXED_SYMBOLS) return job;
    if (!shown->m_loaded) shown->Load();
    job.push_back({shown, true, selectedRows});
    std::vector<CListNode*> lists;
    for (int row : selectedRows) {
        CNode* child = shown->GetChild(row);
        if (!child) continue;
        int type = child->GetType();
        if (type == NT_USER_SYMBOLS || type == NT_FIXED_SYMBOLS) continue;
        if (type == NT_SYSDATA) {
            // Printed with its own form; a list that cannot be read has nothing true to print.
            auto* sysdata = static_cast<CListNode*>(child);
            if (sysdata->m_loaded || sysdata->Load()) lists.push_back(sysdata);
            continue;
        }
        if (!child->IsList()) continue;
        auto* list = static_cast<CListNode*>(child);
        list->CollectPrintLists(lists);
        if (type == NT_GSYMBOL)
            if (CListNode* singles = list->GetEinzelSymbolListe()) singles->CollectPrintLists(lists);
    }
    for (CListNode* l : lists) job.push_back({l, false, {}});
    return job;
}

CPrintJob::CPrintJob(std::vector<PrintJobList> lists, const PrintRect& rect, const PrintMetrics& metrics,
                     std::string projectName, std::string dateTime)
    : m_lists(std::move(lists)), m_rect(rect), m_metrics(metrics), m_projectName(Trim(projectName)),
      m_dateTime(std::move(dateTime)), m_h(std::max(1, metrics.lineHeight))
{
    int width = std::max(0, rect.Width());
    m_charsPerLine = metrics.charWidth > 0 ? width / metrics.charWidth : kDefaultCharsPerLine;
}

void CPrintJob::Reset()
{
    m_current = 0;
    m_continuation = 0;
    m_lineContinuation = 0;
    m_pages = 0;
}

int CPrintJob::CountPages() const
{
    CPrintJob dry(*this);
    dry.Reset();
    while (dry.NextPage(nullptr)) {
    }
    return dry.PagesLaidOut();
}

std::vector<PrintPage> CPrintJob::LayOutPages(int from, int to)
{
    Reset();
    std::vector<PrintPage> pages;
    while (!Done() && (to <= 0 || m_pages < to)) {
        bool keep = m_pages + 1 >= from;
        PrintPage page;
        NextPage(keep ? &page : nullptr);
        if (keep) pages.push_back(std::move(page));
    }
    return pages;
}

std::string CPrintJob::Cut(const std::string& text) const
{
    if (text.size() <= static_cast<size_t>(m_charsPerLine)) return text;
    return text.substr(0, static_cast<size_t>(m_charsPerLine));
}

void CPrintJob::Text(Cursor& c, const std::string& text)
{
    if (c.page) c.page->texts.push_back({m_rect.left, c.y, Cut(text), false});
    c.y += Step();
}

void CPrintJob::Rule(Cursor& c)
{
    if (c.page) c.page->lines.push_back({m_rect.left, c.y, m_rect.right, c.y});
    c.y += m_h / 4;
}

std::vector<int> CPrintJob::RowsOf(const PrintJobList& item) const
{
    std::vector<int> rows;
    int count = item.list->GetChildCount();
    if (item.onlySelectedRows) {
        for (int r : item.rows)
            if (r >= 0 && r < count) rows.push_back(r);
    } else {
        rows.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) rows[static_cast<size_t>(i)] = i;
    }
    return rows;
}

bool CPrintJob::NextPage(PrintPage* page)
{
    if (Done()) return false;
    PrintPage built;
    PrintPage* p = page ? &built : nullptr;
    ++m_pages;
    const int step = Step();
    Cursor c {p, m_rect.top, m_rect.bottom - step, false};

    // Header: the project name, and at the right the list file the page starts with.
    CNode* owner = m_lists[m_current].list->GetOwningList();
    if (p) {
        p->number = m_pages;
        p->texts.push_back({m_rect.left, c.y, Cut(m_projectName), false});
        if (owner) {
            auto* file = static_cast<CFileList*>(owner);
            p->texts.push_back({m_rect.right, c.y, file->GetBaseName() + " " + TrimRight(file->GetColumnText(0)), true});
        }
    }
    c.y += step;
    Rule(c);
    c.y += 2 * m_h;

    // Footer: page number and date below a rule; the body ends above it.
    if (p) {
        int footerY = m_rect.bottom - m_h;
        p->texts.push_back({m_rect.left, footerY, FormatString(LoadString(kPageNumberFormat), {long(m_pages)}), false});
        p->texts.push_back({m_rect.right, footerY, m_dateTime, true});
        p->lines.push_back({m_rect.left, footerY - m_h / 4, m_rect.right, footerY - m_h / 4});
    }

    while (!Done()) {
        const PrintJobList& item = m_lists[m_current];
        Text(c, " " + DisplayName(*item.list));
        bool form = item.list->GetType() == NT_SYSDATA;
        Outcome outcome = form                                ? LayOutForm(item, c)
                          : item.list->HasOwnPrintLayout()    ? LayOutLineBlocks(item, c)
                                                              : LayOutColumnTable(item, c);
        if (outcome == Outcome::PageFull) break;
        ++m_current;
        m_continuation = 0;
        m_lineContinuation = 0;
        if (form || Done()) break;
        // Lists of the same file share a page while there is room.
        bool sameOwner = m_lists[m_current].list->GetOwningList() == owner;
        if (c.bodyBottom - c.y > kContinueLines * m_h && sameOwner)
            c.y += 2 * m_h;
        else
            break;
    }
    if (page) *page = std::move(built);
    return true;
}

CPrintJob::Outcome CPrintJob::LayOutColumnTable(const PrintJobList& item, Cursor& c)
{
    CListNode* list = item.list;
    const int columns = std::max(0, list->GetColumnCount());
    std::vector<int> widths(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) widths[static_cast<size_t>(i)] = std::max(0, list->GetColumnWidth(i));
    const int step = Step();
    const int tableTop = c.y;
    if (c.page) {
        std::string header;
        for (int i = 0; i < columns; ++i) AppendCell(header, list->GetColumnHeader(i), widths[static_cast<size_t>(i)]);
        // Set off from the frame's top and standing on the rule below it,
        // its descenders reaching down to that rule.
        c.page->texts.push_back({m_rect.left, c.y + m_h / 4, Cut(header), false});
    }
    c.y += step;
    Rule(c);

    std::vector<int> rows = RowsOf(item);
    Outcome outcome = Outcome::ListDone;
    while (m_continuation < rows.size()) {
        int rowBottom = c.y + step;
        bool fits = c.bodyBottom - rowBottom >= m_h + m_h / 2;
        // A page that holds nothing yet takes the row anyway: a page too small
        // for one row must still make progress.
        if (!fits && c.placedOnPage) {
            outcome = Outcome::PageFull;
            break;
        }
        if (c.page) {
            CNode* child = list->GetChild(rows[m_continuation]);
            std::string line;
            for (int i = 0; i < columns; ++i) AppendCell(line, child->GetColumnText(i), widths[static_cast<size_t>(i)]);
            c.page->texts.push_back({m_rect.left, c.y, Cut(line), false});
        }
        c.y = rowBottom;
        c.placedOnPage = true;
        ++m_continuation;
    }
    c.y += m_h / 4;
    if (c.page) {
        // Separators at the left edge and after each column, up to the first
        // column wider than a line; none on or past the right edge, where the
        // frame already is.
        int x = m_rect.left;
        c.page->lines.push_back({x, tableTop, x, c.y});
        for (int w : widths) {
            if (w > m_charsPerLine) break;
            x += (w + 2) * m_metrics.charWidth;
            if (x >= m_rect.right) break;
            c.page->lines.push_back({x, tableTop, x, c.y});
        }
        c.page->frames.push_back({m_rect.left, tableTop, m_rect.right, c.y});
    }
    return outcome;
}

CPrintJob::Outcome CPrintJob::LayOutForm(const PrintJobList& item, Cursor& c)
{
    CListNode* list = item.list;
    const int formTop = c.y;
    const int count = list->GetPrintLineCount();
    while (m_continuation < static_cast<size_t>(std::max(0, count))) {
        bool fits = c.bodyBottom - (c.y + Step()) >= m_h;
        if (!fits && c.placedOnPage) return Outcome::PageFull;  // the page ends at once, without a frame
        if (c.page) c.page->texts.push_back({m_rect.left, c.y, Cut(list->GetPrintLine(static_cast<int>(m_continuation))), false});
        c.y += Step();
        c.placedOnPage = true;
        ++m_continuation;
    }
    if (c.page) c.page->frames.push_back({m_rect.left, formTop, m_rect.right, c.y});
    return Outcome::ListDone;
}

CPrintJob::Outcome CPrintJob::LayOutLineBlocks(const PrintJobList& item, Cursor& c)
{
    CListNode* list = item.list;
    const int step = Step();
    const int tableTop = c.y;
    std::vector<int> rows = RowsOf(item);
    bool firstOnPage = true;
    Outcome outcome = Outcome::ListDone;
    auto line = [&](CNode* entry, int k) {
        if (c.page) c.page->texts.push_back({m_rect.left, c.y, Cut(entry->GetPrintLine(k)), false});
        c.y += step;
    };
    while (m_continuation < rows.size()) {
        CNode* entry = list->GetChild(rows[m_continuation]);
        int n = std::max(0, entry->GetPrintLineCount());
        int from = std::min(m_lineContinuation, n);
        bool fits = c.bodyBottom - c.y >= (n - from) * step + m_h / 2;
        if (!fits && c.placedOnPage) {
            outcome = Outcome::PageFull;
            break;
        }
        if (!firstOnPage) Rule(c);
        if (fits) {
            for (int k = from; k < n; ++k) line(entry, k);
        } else {
            // An entry taller than a whole page body: as many of its lines as
            // fit here, the rest at the top of the next page.
            int k = from;
            while (k < n && (k == from || c.bodyBottom - c.y >= step + m_h / 2)) line(entry, k++);
            c.placedOnPage = true;
            if (k < n) {
                m_lineContinuation = k;
                outcome = Outcome::PageFull;
                break;
            }
        }
        m_lineContinuation = 0;
        c.placedOnPage = true;
        firstOnPage = false;
        ++m_continuation;
    }
    if (c.page) c.page->frames.push_back({m_rect.left, tableTop - m_h / 4, m_rect.right, c.y});
    return outcome;
}
