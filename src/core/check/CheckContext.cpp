/*
 * Supplies the context that the project-check rules share, and turns a tree node into the two
 * forms a finding records. CheckNodePath builds a slash-separated name path from the node up to
 * the root. CheckNodeLocation builds the list plus the row indices the desktop follows.
 * CCheckContext loads lists on demand and remembers those that failed. Its destructor unloads what
 * it loaded itself. It builds the render sources once per run and stamps each finding with the id
 * set by the latest BeginRule.
 */
#include "check/CheckContext.h"

#include <algorithm>

#include "model/Node.h"
#include "preview/RenderSources.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "util/Strings.h"

namespace {

// Nodes that carry their own file name, and so their base name.
bool IsNamedByFile(int type)
{
    return CNode::IsFileListType(type) || type == NT_OPTION_LIST;
}

// The tests run in a fixed order and the first match wins: category name, then file base name,
// then identifier column, then 1-based row, then a fixed name. For example, a node at index 15 of
// its parent list yields "16".
std::string PathSegment(const CNode& node)
{
    int type = node.GetType();
    if (IsCategoryType(type)) return TrimRight(node.GetColumnText(0));
    if (IsNamedByFile(type)) return static_cast<const CFileList&>(node).GetBaseName();
    // Lists inside a group file show their identifier in column 1, which the
    // path look-up matches.
    if (node.IsList() && node.m_parent)
        if (const ListKind* kind = FindListKind(node.m_parent->GetType()); kind && kind->innerListsNamedByIdentifier)
            return TrimRight(node.GetColumnText(1));
    // A composite may name a list twice: its entries go by row, like other entries.
    const CNode* parent = node.m_parent;
    // The single-symbol list is indexed like a list, so its entries get row numbers as well.
    if (parent && (parent->IsList() || parent->GetType() == NT_EINZELSYMBOL_LIST)) {
        int row = static_cast<const CListNode*>(parent)->IndexOf(&node);
        // IndexOf gives a negative row when the node is not among the parent's entries, and the
        // code falls through to the fallbacks.
        if (row >= 0) return std::to_string(row + 1);
    }
    if (type == NT_EINZELSYMBOL_LIST) return "Einzelsymbole";
    return "?";
}
}  // namespace

const char* CheckSeverityName(CheckSeverity severity)
{
    return severity == CheckSeverity::Fehler ? "Fehler" : "Warnung";
}

std::string CheckNodePath(const CNode& node)
{
    std::vector<std::string> parts;
    // The root has no parent, so it adds no segment, and the root itself yields an empty path.
    for (const CNode* n = &node; n && n->m_parent; n = n->m_parent) parts.push_back(PathSegment(*n));
    std::string path;
    // The parts were gathered leaf first, so they are joined in reverse. For example,
    // {"16","1","BANL","Bilder"} becomes "Bilder/BANL/1/16".
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

SearchLocation CheckNodeLocation(const CNode& node)
{
    SearchLocation where;
    std::vector<int> rows;
    const CNode* n = &node;
    auto isTop = [](const CNode* p) { return p->GetType() == NT_PROJEKT || IsCategoryType(p->GetType()); };
    // The walk stops at the node just below the project or a category, so n ends as the list file
    // that holds the node.
    while (n->m_parent && !isTop(n->m_parent)) {
        const CNode* parent = n->m_parent;
        int row = parent->IsList() || parent->GetType() == NT_EINZELSYMBOL_LIST
                      ? static_cast<const CListNode*>(parent)->IndexOf(n)
                      : -1;
        // Beside its parent rather than in it (a G-symbol's single symbols): the parent's row it is.
        if (row < 0) rows.clear();
        else rows.push_back(row);
        n = parent;
    }
    // The walk reached the root without meeting a project or category node, for example when node
    // is the root itself, so the location stays empty.
    if (!n->m_parent) return where;
    if (IsCategoryType(n->GetType())) {
        where.topType = n->GetType();
        return where;
    }
    where.topType = n->m_parent->GetType() == NT_PROJEKT ? n->GetType() : n->m_parent->GetType();
    if (IsNamedByFile(n->GetType())) where.baseName = static_cast<const CFileList*>(n)->GetBaseName();
    where.rows.assign(rows.rbegin(), rows.rend());
    return where;
}

CCheckContext::CCheckContext(CProjekt& root, const CheckOptions& options) : m_root(root), m_options(options) {}

CCheckContext::~CCheckContext()
{
    // Only lists this context loaded are unloaded. Lists loaded before the run stay as they were.
    for (CFileList* list : m_loadedHere)
        if (list->m_loaded && !list->m_modified && !list->m_document) list->Unload();
}

std::vector<CFileList*> CCheckContext::AllLists() const
{
    std::vector<CFileList*> out;
    // The loop relies on the category types being numbered contiguously from NT_CAT_BILDER to
    // NT_CAT_OPTIONEN.
    for (int t = NT_CAT_BILDER; t <= NT_CAT_OPTIONEN; ++t) {
        CCategory* cat = m_root.GetCategory(t);
        if (!cat) continue;
        for (CNode* c : cat->m_children) out.push_back(static_cast<CFileList*>(c));
    }
    // Root children that are not categories are the fixed lists, and they follow the category
    // lists.
    for (CNode* c : m_root.m_children)
        if (!IsCategoryType(c->GetType())) out.push_back(static_cast<CFileList*>(c));
    return out;
}

bool CCheckContext::EnsureLoaded(CFileList& list)
{
    if (list.m_loaded) return true;
    // A failed load is remembered, so later rules do not try the same file again.
    if (std::find(m_unloadable.begin(), m_unloadable.end(), &list) != m_unloadable.end()) return false;
    if (!list.Load()) {
        m_unloadable.push_back(&list);
        return false;
    }
    // A list is recorded only when this call loaded it, which is what the destructor relies on.
    m_loadedHere.push_back(&list);
    return true;
}

std::vector<CFileList*> CCheckContext::Lists(int categoryType)
{
    std::vector<CFileList*> out;
    CCategory* cat = m_root.GetCategory(categoryType);
    if (!cat) return out;
    for (CNode* c : cat->m_children) {
        auto* list = static_cast<CFileList*>(c);
        if (EnsureLoaded(*list)) out.push_back(list);
    }
    return out;
}

CFileList* CCheckContext::FixedList(int nodeType)
{
    CFileList* list = m_root.FindFixedList(nodeType);
    return list && EnsureLoaded(*list) ? list : nullptr;
}

CAnwenderSymboltabelle* CCheckContext::UserSymbols()
{
    // The cast gives null when the list found under NT_USER_SYMBOLS is not a user symbol table.
    return dynamic_cast<CAnwenderSymboltabelle*>(FixedList(NT_USER_SYMBOLS));
}

const preview::CRenderSources& CCheckContext::RenderSources()
{
    if (!m_sources) {
        // Loaded here first, so that the run unloads them again.
        FixedList(NT_SYSDATA);
        FixedList(NT_FIXED_SYMBOLS);
        FixedList(NT_USER_SYMBOLS);
        // The FixedList results are ignored. RenderSourcesOfProject reads those lists through
        // m_root once they are loaded.
        m_sources = std::make_unique<preview::CRenderSources>(preview::RenderSourcesOfProject(m_root));
    }
    return *m_sources;
}

void CCheckContext::Add(CheckSeverity severity, const std::string& path, const std::string& text)
{
    // A path-only finding gets an empty location, so a double click has nowhere to go.
    m_findings.push_back({severity, m_rule, path, text, {}});
}

void CCheckContext::Add(CheckSeverity severity, const CNode& node, const std::string& text)
{
    m_findings.push_back({severity, m_rule, CheckNodePath(node), text, CheckNodeLocation(node)});
}
