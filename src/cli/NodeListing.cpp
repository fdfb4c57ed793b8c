#include "NodeListing.h"

#include "CliCommon.h"
#include "model/ListNode.h"
#include "project/ListFileDiagnosis.h"
#include "project/Projekt.h"
#include "symbols/SymbolEintrag.h"
#include "symbols/SymbolPatternText.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {

// Names ("Bezeichnung") are held blank-padded to this width.
constexpr size_t kPaddedNameWidth = 32;
// An entry's own row: at most this many columns.
constexpr int kEntryColumns = 8;

const char* YesNo(bool b) { return b ? "ja" : "nein"; }

std::vector<std::string> SplitHeaders(const std::string& headers)
{
    std::vector<std::string> out;
    if (headers.empty()) return out;
    size_t start = 0;
    for (;;) {
        size_t end = headers.find('\n', start);
        out.push_back(headers.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

std::string JoinTabs(const std::vector<std::string>& cells)
{
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    return line;
}

// The symbol tables list number, defined and empty per symbol; a symbol
// shows its row and then its pattern as eight lines.
bool SymbolListing(CNode& node, CNodeListing& out)
{
    int type = node.GetType();
    if (type == NT_USER_SYMBOL) {
        auto& sym = static_cast<CSymbolEintrag&>(node);
        out.lines.push_back(sym.GetColumnText(0));
        for (const std::string& line : PatternToLines(sym.m_pattern)) out.lines.push_back(line);
        return true;
    }
    if (type != NT_USER_SYMBOLS && type != NT_FIXED_SYMBOLS) return false;
    out.columns = {"Nummer", "Definiert", "Leer"};
    for (CNode* c : static_cast<CListNode&>(node).m_children) {
        auto* sym = static_cast<CSymbolEintrag*>(c);
        out.rows.push_back({sym->GetColumnText(0), YesNo(sym->m_valid), YesNo(sym->IsEmpty())});
    }
    return true;
}

}  // namespace

std::string CNodeListing::Cell(const std::string& text)
{
    if (text.size() == kPaddedNameWidth && !text.empty() && text.back() == ' ') return TrimRight(text);
    return text;
}

bool CNodeListing::Build(CProjekt& root, CNode& node)
{
    if (SymbolListing(node, *this)) return true;
    if (node.GetType() == NT_SYSDATA) {
        // The system data list has no rows: it shows its printed form.
        auto& sdat = static_cast<CListNode&>(node);
        if (!sdat.m_loaded && !sdat.Load()) {
            PrintError(LoadString(IDS_FILE_ACCESS));
            return false;
        }
        for (int i = 0; i < sdat.GetPrintLineCount(); ++i) lines.push_back(TrimRight(sdat.GetPrintLine(i)));
        return true;
    }
    // The single-symbol list of a G-symbol is no list by type, but its rows are what a window on it shows.
    if (!node.IsList() && node.GetType() != NT_EINZELSYMBOL_LIST) {
        // An entry: its own row is all there is to show, under its list's headers.
        entry = true;
        if (auto* parent = dynamic_cast<CListNode*>(node.m_parent)) columns = SplitHeaders(parent->GetColumnHeaders());
        std::vector<std::string> row;
        for (int c = 0; c < kEntryColumns; ++c) row.push_back(Cell(node.GetColumnText(c)));
        while (!row.empty() && row.back().empty()) row.pop_back();
        rows.push_back(row);
        return true;
    }
    auto& list = static_cast<CListNode&>(node);
    // Files that the project left out are not silently missing: the
    // category (or the root, for the whole project) says how many.
    if (&list == &root || list.m_parent == &root) {
        for (const RefusedListFile& r : FindRefusedFiles(root))
            if (&list == &root || r.category == list.GetType()) ++refused;
    }
    columns = SplitHeaders(list.GetColumnHeaders());
    int count = list.GetColumnCount();
    for (CNode* child : list.m_children) {
        std::vector<std::string> row;
        for (int c = 0; c < count; ++c) row.push_back(Cell(child->GetColumnText(c)));
        rows.push_back(row);
    }
    return true;
}

void CNodeListing::PrintText(bool cyrillic) const
{
    if (refused)
        PrintError(std::to_string(refused) +
                   " Datei(en) nicht aufgenommen, weil besch\xE4" "digt oder keine Liste (px920 validate nennt sie)");
    if (!entry && !columns.empty()) PrintLine(JoinTabs(columns), false);
    for (const auto& row : rows) PrintLine(JoinTabs(row), cyrillic);
    for (const std::string& line : lines) PrintLine(line, cyrillic);
}

Json CNodeListing::ToJson(const std::string& path, bool cyrillic) const
{
    Json doc = Json::object();
    doc["path"] = path;
    doc["columns"] = Json::array();
    for (const std::string& c : columns) doc["columns"].push_back(Cp1252ToUtf8(c));
    doc["rows"] = Json::array();
    for (const auto& row : rows) {
        Json cells = Json::array();
        for (const std::string& cell : row) cells.push_back(DisplayToUtf8(cell, cyrillic));
        doc["rows"].push_back(cells);
    }
    doc["lines"] = Json::array();
    for (const std::string& line : lines) doc["lines"].push_back(DisplayToUtf8(line, cyrillic));
    doc["refused"] = refused;
    return doc;
}
