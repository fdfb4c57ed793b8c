#include "views/UndoHistory.h"

#include <QMdiArea>
#include <QPointer>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "model/Node.h"
#include "pictures/Bild.h"
#include "pictures/ElementListe.h"
#include "pictures/PictureOnlineSession.h"
#include "protocol/ProtokollListe.h"
#include "project/Projekt.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "texts/StandardTextListe.h"
#include "texts/Textgruppe.h"
#include "transfer/TransferLists.h"
#include "views/ChildFrame.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
// Enough steps for a day's editing; each is at most one list image (64 KB).
constexpr size_t kMaxSteps = 200;

std::map<int, SnapshotKind>& Kinds()
{
    static std::map<int, SnapshotKind> kinds;
    return kinds;
}

// The kinds that write and parse their whole file image in one piece.
template <class List>
SnapshotKind WholeImageKind()
{
    SnapshotKind k;
    k.take = [](const CFileList& list, std::vector<uint8_t>& image) {
        if (!list.m_loaded) return false;
        try {
            image = static_cast<const List&>(list).Serialize();
        } catch (const std::exception&) {
            return false;
        }
        return true;
    };
    k.restore = [](CFileList& list, std::span<const uint8_t> image) {
        list.DestroyChildren();
        try {
            static_cast<List&>(list).ParseFile(image);
        } catch (const std::exception&) {
            list.DestroyChildren();
            return false;
        }
        list.m_loaded = 1;
        return true;
    };
    return k;
}

// A picture keeps its five element lists for good; an image replaces their
// entries. A picture configured online is the module's screen too: after a
// restore the module gets the whole picture again, so that it shows what
// the window shows.
SnapshotKind PictureKind()
{
    SnapshotKind k;
    k.take = [](const CFileList& list, std::vector<uint8_t>& image) {
        auto* picture = dynamic_cast<const CBild*>(&list);
        if (!picture || !picture->m_loaded) return false;
        try {
            image = picture->Serialize();
        } catch (const std::exception&) {
            return false;
        }
        return true;
    };
    k.restore = [](CFileList& list, std::span<const uint8_t> image) {
        auto* picture = dynamic_cast<CBild*>(&list);
        if (!picture) return false;
        try {
            picture->ParseFile(image);
        } catch (const std::exception&) {
            for (int i = 0; i < CBild::kListCount; ++i) picture->List(i)->DestroyChildren();
            return false;
        }
        picture->m_loaded = 1;
        // A failed upload has been reported; the window keeps the restored
        // state, which the next edit or a new start sends.
        if (CPictureOnlineSession* online = CPictureOnlineSession::Of(&list)) online->SendPictureAgain();
        return true;
    };
    return k;
}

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

void RegisterSnapshotKind(int listType, SnapshotKind kind) { Kinds()[listType] = std::move(kind); }

const SnapshotKind* FindSnapshotKind(int listType)
{
    auto it = Kinds().find(listType);
    return it == Kinds().end() ? nullptr : &it->second;
}

void RegisterBuiltInSnapshotKinds()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterSnapshotKind(NT_TEXTGRUPPE, WholeImageKind<CTextgruppe>());
    RegisterSnapshotKind(NT_SCHRITTKETTEN_GRUPPE, WholeImageKind<CSchrittkettenGruppe>());
    RegisterSnapshotKind(NT_STANDARD_TEXTS, WholeImageKind<CStandardTextListe>());
    RegisterSnapshotKind(NT_PROTOKOLL_LISTE, WholeImageKind<CProtokollListe>());
    RegisterSnapshotKind(NT_BILD, PictureKind());
}

CUndoHistory& CUndoHistory::Instance()
{
    static CUndoHistory history;
    return history;
}

CFileList* CUndoHistory::ListOf(CListNode* node)
{
    CNode* owner = node ? node->GetOwningList() : nullptr;
    if (!owner || !CNode::IsFileListType(owner->GetType()) || !FindSnapshotKind(owner->GetType())) return nullptr;
    return static_cast<CFileList*>(owner);
}

CUndoHistory::Pending CUndoHistory::Begin(CListNode* shown)
{
    Pending p;
    CFileList* list = ListOf(shown);
    if (!list || !FindSnapshotKind(list->GetType())->take(*list, p.before)) return p;
    p.list = list;
    p.baseName = list->GetBaseName();
    History& h = m_lists[list];
    // The state the file holds, as long as nothing is changed yet.
    if (!list->m_modified && !h.savedKnown) {
        h.saved = p.before;
        h.savedKnown = true;
    }
    return p;
}

void CUndoHistory::End(const Pending& p)
{
    if (!p.list) return;
    // The command may have taken the list away (a read from the module, a
    // failed reload): its node is then no longer the project's list.
    CProjekt* root = App().Project();
    if (!root || FindProjectList(*root, p.baseName) != p.list || !p.list->m_loaded) {
        Forget(p.list);
        return;
    }
    std::vector<uint8_t> after;
    if (!FindSnapshotKind(p.list->GetType())->take(*p.list, after)) return;
    History& h = m_lists[p.list];
    if (after != p.before) {
        h.undo.push_back(p.before);
        if (h.undo.size() > kMaxSteps) h.undo.erase(h.undo.begin());
        h.redo.clear();
    }
    // A save: this state is the file's now.
    if (!p.list->m_modified) {
        h.saved = std::move(after);
        h.savedKnown = true;
    }
}

bool CUndoHistory::CanUndo(const CFileList* list) const
{
    auto it = m_lists.find(list);
    return it != m_lists.end() && !it->second.undo.empty();
}

bool CUndoHistory::CanRedo(const CFileList* list) const
{
    auto it = m_lists.find(list);
    return it != m_lists.end() && !it->second.redo.empty();
}

bool CUndoHistory::Undo(CFileList* list) { return Step(list, true); }
bool CUndoHistory::Redo(CFileList* list) { return Step(list, false); }

void CUndoHistory::Forget(const CFileList* list) { m_lists.erase(list); }

bool CUndoHistory::Step(CFileList* list, bool undo)
{
    auto it = m_lists.find(list);
    if (!list || it == m_lists.end()) return false;
    History& h = it->second;
    std::vector<std::vector<uint8_t>>& from = undo ? h.undo : h.redo;
    const SnapshotKind* kind = FindSnapshotKind(list->GetType());
    std::vector<uint8_t> current;
    if (from.empty() || !kind || !kind->take(*list, current)) return false;

    // Windows of lists inside the list show entries the restore replaces:
    // they close now and open again on the restored entries.
    CMainFrame* main = CMainFrame::Instance();
    std::vector<int> activeRows;
    bool activeInside = false;
    if (main && main->ActiveView()) activeInside = RowPath(list, main->ActiveView()->Node(), activeRows);
    std::vector<std::vector<std::string>> shown = CloseWindowsInside(list);

    if (!kind->restore(*list, from.back())) {
        // Never happens with the list's own images; the list keeps its state.
        kind->restore(*list, current);
        ReopenWindowsInside(list, shown);
        return false;
    }
    std::vector<uint8_t> restored = std::move(from.back());
    from.pop_back();
    (undo ? h.redo : h.undo).push_back(std::move(current));
    list->m_modified = !(h.savedKnown && restored == h.saved);
    if (list->m_document) static_cast<CReportDoc*>(list->m_document)->RefreshViews(0);
    ReopenWindowsInside(list, shown);
    // The window the step was asked from is the active one again.
    if (main && activeInside)
        if (CNode* n = ByRowPath(list, activeRows); n && n->m_document)
            if (CChildFrame* frame = static_cast<CReportDoc*>(n->m_document)->Frame())
                main->MdiArea()->setActiveSubWindow(frame);
    return true;
}
