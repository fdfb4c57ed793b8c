#include "transfer/TransferLists.h"

#include "app/Application.h"
#include "app/MainFrame.h"
#include "model/Node.h"
#include "pictures/Bild.h"
#include "preview/PicturePreview.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "views/ReportDoc.h"
#include "views/UndoHistory.h"

namespace {
// What identifies a list inside its parent across a reload: its kind and
// its identifier column (a list read anew may well have another name).
std::string NodeKey(const CNode* n)
{
    return std::to_string(n->GetType()) + '\n' + n->GetColumnText(1);
}

using WindowPath = std::vector<std::string>;

// The key of a G-symbol's single-symbol list: it is no child of its
// G-symbol, and there is one per G-symbol.
const std::string kSinglesKey = std::to_string(NT_EINZELSYMBOL_LIST) + '\n';

// Paths (keys from below the list down) of every shown list inside node,
// the single-symbol lists of G-symbols included: their nodes go with their
// G-symbol, so their windows must close with it.
void CollectShownBelow(const CListNode* node, WindowPath& path, std::vector<WindowPath>& out)
{
    for (const CNode* c : node->m_children) {
        if (!c->IsList()) continue;
        path.push_back(NodeKey(c));
        if (c->m_document) out.push_back(path);
        CollectShownBelow(static_cast<const CListNode*>(c), path, out);
        if (const CListNode* singles = const_cast<CListNode*>(static_cast<const CListNode*>(c))->GetEinzelSymbolListe()) {
            path.push_back(kSinglesKey);
            if (singles->m_document) out.push_back(path);
            path.pop_back();
        }
        path.pop_back();
    }
}

CNode* FindByPath(CListNode* node, const WindowPath& path)
{
    CNode* at = node;
    for (const std::string& key : path) {
        if (!at->IsList()) return nullptr;
        if (key == kSinglesKey) {
            at = static_cast<CListNode*>(at)->GetEinzelSymbolListe();
            if (!at) return nullptr;
            continue;
        }
        CNode* next = nullptr;
        for (CNode* c : static_cast<CListNode*>(at)->m_children)
            if (c->IsList() && NodeKey(c) == key) {
                next = c;
                break;
            }
        // A list that is the only one of its kind in its parent (a picture's
        // element lists, whose second column counts the entries) is itself
        // whatever that column says now.
        if (!next) {
            const std::string type = key.substr(0, key.find('\n'));
            for (CNode* c : static_cast<CListNode*>(at)->m_children) {
                if (!c->IsList() || std::to_string(c->GetType()) != type) continue;
                if (next) {
                    next = nullptr;
                    break;
                }
                next = c;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}
}  // namespace

bool RefreshAfterRead(CProjekt& project, const std::string& baseName)
{
    // A new file or one of a list that is not loaded: the tree makes or
    // replaces its node.
    project.RefreshAfterOutsideWrite(baseName);
    CFileList* list = FindProjectList(project, baseName);
    if (!list) return true;
    if (!list->m_loaded) {
        // Nothing of it is in memory: its length and date, and the rows
        // that show them, follow the new file (a list under the root keeps
        // its node).
        list->AfterSave();
        return true;
    }

    std::vector<WindowPath> shownBelow;
    WindowPath path;
    CollectShownBelow(list, path, shownBelow);
    // Deepest first, so that closing a window never meets one already gone
    // with its parent.
    for (auto it = shownBelow.rbegin(); it != shownBelow.rend(); ++it)
        if (CNode* n = FindByPath(list, *it); n && n->m_document)
            static_cast<CReportDoc*>(n->m_document)->CloseFrame();

    // A drag in the picture's preview holds an element the reload replaces.
    if (CPicturePreview* preview = CPicturePreview::Of(dynamic_cast<CBild*>(list))) preview->EndMove();
    // The steps of its history are of contents that are gone.
    CUndoHistory::Instance().Forget(list);
    list->Unload();
    if (!list->Load()) {
        CErrorInfo err;
        err.Set(IDS_FILE_ACCESS, list->m_name, 0);
        err.Report(App().Ui());
        if (list->m_document) static_cast<CReportDoc*>(list->m_document)->CloseFrame();
        return false;
    }
    // Length, date and the rows that show them (category, composites).
    list->AfterSave();
    if (list->m_document) {
        auto* doc = static_cast<CReportDoc*>(list->m_document);
        doc->SetTitle(ToDisplayCharset(list->m_name));
        doc->RefreshViews(0);
    }
    if (CMainFrame* main = CMainFrame::Instance())
        for (const WindowPath& p : shownBelow)
            if (CNode* n = FindByPath(list, p); n && !n->m_document) main->OpenNodeInWindow(n);
    return true;
}

std::vector<std::vector<std::string>> CloseWindowsInside(CListNode* list)
{
    std::vector<WindowPath> shown;
    WindowPath path;
    CollectShownBelow(list, path, shown);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (CNode* n = FindByPath(list, *it); n && n->m_document) static_cast<CReportDoc*>(n->m_document)->CloseFrame();
    return shown;
}

void ReopenWindowsInside(CListNode* list, const std::vector<std::vector<std::string>>& paths)
{
    CMainFrame* main = CMainFrame::Instance();
    if (!main) return;
    for (const WindowPath& p : paths)
        if (CNode* n = FindByPath(list, p); n && !n->m_document) main->OpenNodeInWindow(n);
}
