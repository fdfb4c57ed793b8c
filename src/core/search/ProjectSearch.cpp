#include "search/ProjectSearch.h"

#include <algorithm>
#include <map>

#include "model/Node.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "project/ListKinds.h"
#include "util/Strings.h"

namespace {
// The rows of a list file's category window show name, identifier,
// extension, date and length: only the first two are names.
constexpr int kListRowNameColumns = 2;
// A row is named in a hit's trail by at most this many of its first columns.
constexpr int kTrailColumns = 3;

// How the trail names each row of a list: its first column, and as many of
// the next ones as it takes to tell the row from the others (every V-field
// reads "VFeld" in its first column; its type and number name it).
std::vector<std::string> RowLabels(const CListNode& list)
{
    const int n = list.GetChildCount();
    const int columns = std::max(1, std::min(kTrailColumns, list.GetColumnCount()));
    std::vector<std::vector<std::string>> labels(columns, std::vector<std::string>(n));
    for (int i = 0; i < n; ++i) {
        std::string label;
        for (int k = 0; k < columns; ++k) {
            std::string text = TrimRight(list.GetChild(i)->GetColumnText(k));
            if (k == 0)
                label = text;
            else if (!text.empty())
                label += (label.empty() ? "" : " ") + text;
            labels[k][i] = label;
        }
    }
    std::vector<std::map<std::string, int>> counts(columns);
    for (int k = 0; k < columns; ++k)
        for (const std::string& l : labels[k]) ++counts[k][l];
    std::vector<std::string> out(n);
    for (int i = 0; i < n; ++i) {
        int k = 0;
        while (k + 1 < columns && counts[k][labels[k][i]] > 1) ++k;
        out[i] = labels[k][i];
    }
    return out;
}

struct Searcher {
    const std::function<bool(const std::string&)>& matches;
    SearchResult& result;

    // The first matching column of a row, or -1.
    int MatchRow(const CListNode& list, const CNode& row, int columns) const
    {
        for (int col = 0; col < columns; ++col)
            if (matches(row.GetColumnText(col))) return col;
        return -1;
    }

    void AddHit(const CListNode& list, const CNode& row, int column, const SearchLocation& where,
                const std::string& listName, const std::vector<std::string>& trail) const
    {
        SearchHit hit;
        hit.where = where;
        hit.column = column;
        hit.columnHeader = list.GetColumnHeader(column);
        hit.text = TrimRight(row.GetColumnText(column));
        hit.listName = listName;
        hit.trail = trail;
        result.hits.push_back(std::move(hit));
    }

    // Every row of list and, depth first, of the lists below each row.
    void SearchRows(const CListNode& list, SearchLocation& where, const std::string& listName,
                    std::vector<std::string>& trail) const
    {
        const int columns = list.GetColumnCount();
        const std::vector<std::string> labels = RowLabels(list);
        for (int i = 0; i < list.GetChildCount(); ++i) {
            const CNode* child = list.GetChild(i);
            where.rows.push_back(i);
            trail.push_back(labels[i]);
            int column = MatchRow(list, *child, columns);
            if (column >= 0) AddHit(list, *child, column, where, listName, trail);
            if (child->IsList()) SearchRows(*static_cast<const CListNode*>(child), where, listName, trail);
            trail.pop_back();
            where.rows.pop_back();
        }
    }

    void SearchListFile(CFileList& list, int topType) const
    {
        bool wasLoaded = list.m_loaded != 0;
        if (!wasLoaded && !list.Load()) {
            result.unreadable.push_back(list.GetBaseName());
            return;
        }
        SearchLocation where {topType, list.GetBaseName(), {}};
        std::vector<std::string> trail;
        SearchRows(list, where, TrimRight(list.GetColumnText(0)), trail);
        // What the search loaded goes back to disk; nothing of it was changed.
        if (!wasLoaded && !list.m_document) list.Unload();
    }
};

bool IsSearchedListType(int type)
{
    // Composite lists repeat list names; some kinds hold no texts at all.
    if (!CNode::IsFileListType(type) || type == NT_COMPOSITE_LIST) return false;
    const ListKind* kind = FindListKind(type);
    return !kind || kind->searchable;
}
}  // namespace

SearchResult SearchProject(CProjekt& root, const std::function<bool(const std::string&)>& matches)
{
    SearchResult result;
    Searcher s {matches, result};
    // Children may be replaced while lists load; walk copies.
    std::vector<CNode*> top = root.m_children;
    for (CNode* node : top) {
        int type = node->GetType();
        if (IsCategoryType(type)) {
            auto* category = static_cast<CCategory*>(node);
            if (!category->m_loaded && !category->Load()) continue;
            std::vector<CNode*> lists = category->m_children;
            for (CNode* c : lists) {
                auto* list = static_cast<CFileList*>(c);
                // The list's own row: its name and identifier.
                int column = s.MatchRow(*category, *list, std::min(kListRowNameColumns, category->GetColumnCount()));
                if (column >= 0) s.AddHit(*category, *list, column, {type, list->GetBaseName(), {}},
                                          TrimRight(list->GetColumnText(0)), {});
                if (list->IsList()) s.SearchListFile(*list, type);
            }
        } else if (IsSearchedListType(type) && node->IsList()) {
            s.SearchListFile(*static_cast<CFileList*>(node), type);
        }
    }
    return result;
}

CListNode* FindSearchList(CProjekt& root, const SearchLocation& where)
{
    if (IsCategoryType(where.topType)) {
        CCategory* category = root.GetCategory(where.topType);
        if (!category || (!category->m_loaded && !category->Load())) return nullptr;
        return category->FindByBaseName(where.baseName);
    }
    for (CNode* c : root.m_children) {
        if (c->GetType() != where.topType || !CNode::IsFileListType(c->GetType())) continue;
        auto* list = static_cast<CFileList*>(c);
        if (IEquals(list->GetBaseName(), where.baseName)) return list;
    }
    return nullptr;
}
