#include "undo/UndoStore.h"

#include "app/Application.h"
#include "model/Node.h"
#include "project/Projekt.h"
#include "project/TransferSelection.h"
#include "undo/SnapshotKinds.h"

namespace {
// Enough steps for a day's editing; each is at most one list image (64 KB).
constexpr size_t kMaxSteps = 200;
}  // namespace

CFileList* CUndoStore::ListOf(CListNode* node)
{
    CNode* owner = node ? node->GetOwningList() : nullptr;
    if (!owner || !CNode::IsFileListType(owner->GetType()) || !FindSnapshotKind(owner->GetType())) return nullptr;
    return static_cast<CFileList*>(owner);
}

CUndoStore::Pending CUndoStore::Begin(CListNode* shown)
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

void CUndoStore::End(const Pending& p)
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

bool CUndoStore::CanUndo(const CFileList* list) const
{
    auto it = m_lists.find(list);
    return it != m_lists.end() && !it->second.undo.empty();
}

bool CUndoStore::CanRedo(const CFileList* list) const
{
    auto it = m_lists.find(list);
    return it != m_lists.end() && !it->second.redo.empty();
}

bool CUndoStore::Undo(CFileList* list, const StepHooks& hooks) { return Step(list, true, hooks); }
bool CUndoStore::Redo(CFileList* list, const StepHooks& hooks) { return Step(list, false, hooks); }

void CUndoStore::Forget(const CFileList* list) { m_lists.erase(list); }

bool CUndoStore::Step(CFileList* list, bool undo, const StepHooks& hooks)
{
    auto it = m_lists.find(list);
    if (!list || it == m_lists.end()) return false;
    History& h = it->second;
    std::vector<std::vector<uint8_t>>& from = undo ? h.undo : h.redo;
    const SnapshotKind* kind = FindSnapshotKind(list->GetType());
    std::vector<uint8_t> current;
    if (from.empty() || !kind || !kind->take(*list, current)) return false;

    if (hooks.beforeRestore) hooks.beforeRestore();
    if (!kind->restore(*list, from.back())) {
        // Never happens with the list's own images; the list keeps its state.
        kind->restore(*list, current);
        if (hooks.afterRestore) hooks.afterRestore(false);
        return false;
    }
    std::vector<uint8_t> restored = std::move(from.back());
    from.pop_back();
    (undo ? h.redo : h.undo).push_back(std::move(current));
    list->m_modified = !(h.savedKnown && restored == h.saved);
    if (hooks.afterRestore) hooks.afterRestore(true);
    return true;
}
