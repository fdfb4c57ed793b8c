#include "views/UndoHistory.h"

#include <QMdiArea>

#include "app/MainFrame.h"
#include "model/Node.h"
#include "transfer/TransferLists.h"
#include "views/ChildFrame.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
// In a row path: the single-symbol list of the G-symbol before it, which
// is no row of its G-symbol.
constexpr int kSinglesRow = -1;

// Row indices from list down to node (empty for list itself); false when node is not inside.
bool RowPath(CListNode* list, const CNode* node, std::vector<int>& rows)
{
    rows.clear();
    for (const CNode* at = node; at && at != list; at = at->m_parent) {
        if (!at->m_parent || !at->m_parent->IsList()) return false;
        auto* parent = static_cast<CListNode*>(at->m_parent);
        int row = parent->IndexOf(at);
        if (row < 0) {
            if (parent->GetEinzelSymbolListe() != at) return false;
            row = kSinglesRow;
        }
        rows.insert(rows.begin(), row);
    }
    return node != nullptr;
}

CNode* ByRowPath(CListNode* list, const std::vector<int>& rows)
{
    CNode* at = list;
    for (int r : rows) {
        if (!at->IsList()) return nullptr;
        auto* l = static_cast<CListNode*>(at);
        at = r == kSinglesRow ? l->GetEinzelSymbolListe() : l->GetChild(r);
        if (!at) return nullptr;
    }
    return at;
}
}  // namespace

void RegisterUiSnapshotKinds() { RegisterBuiltInSnapshotKinds(); }

CUndoHistory& CUndoHistory::Instance()
{
    static CUndoHistory history;
    return history;
}

bool CUndoHistory::Undo(CFileList* list) { return Step(list, true); }
bool CUndoHistory::Redo(CFileList* list) { return Step(list, false); }

bool CUndoHistory::Step(CFileList* list, bool undo)
{
    // Windows of lists inside the list show entries the restore replaces:
    // they close now and open again on the restored entries.
    CMainFrame* main = CMainFrame::Instance();
    std::vector<int> activeRows;
    bool activeInside = false;
    std::vector<std::vector<std::string>> shown;
    StepHooks hooks;
    hooks.beforeRestore = [&] {
        if (main && main->ActiveView()) activeInside = RowPath(list, main->ActiveView()->Node(), activeRows);
        shown = CloseWindowsInside(list);
    };
    hooks.afterRestore = [&](bool restored) {
        if (restored && list->m_document) static_cast<CReportDoc*>(list->m_document)->RefreshViews(0);
        ReopenWindowsInside(list, shown);
    };
    bool restored = undo ? CUndoStore::Undo(list, hooks) : CUndoStore::Redo(list, hooks);
    if (!restored) return false;
    // The window the step was asked from is the active one again.
    if (main && activeInside)
        if (CNode* n = ByRowPath(list, activeRows); n && n->m_document)
            if (CChildFrame* frame = static_cast<CReportDoc*>(n->m_document)->Frame())
                main->MdiArea()->setActiveSubWindow(frame);
    return true;
}
