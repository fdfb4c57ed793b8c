#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CFileList;
class CListNode;

// Undo and redo per list file, as images of the whole list (SnapshotKind).
// Every command that changes the list's state is one step; a step back
// restores the whole state taken before. Saving keeps the history (and
// remembers the saved state, so undoing back to it clears the modified
// flag); the caller forgets a list's history when the list is read again
// from its file.
class CUndoStore {
public:
    // Taken before a command in the window of shown: the list file that
    // holds shown, by node and base name, and its state.
    struct Pending {
        CFileList* list = nullptr;
        std::string baseName;
        std::vector<uint8_t> before;
    };
    Pending Begin(CListNode* shown);
    // After the command: a change of state becomes a step. A list that is
    // no longer the application project's own node (the command took it
    // away) loses its history.
    void End(const Pending& pending);

    // The list file that holds node, when its kind keeps a history.
    static CFileList* ListOf(CListNode* node);
    bool CanUndo(const CFileList* list) const;
    bool CanRedo(const CFileList* list) const;

    // What the caller does around a restore: beforeRestore when a step is
    // certain to be tried, afterRestore once the list holds its new state
    // (or, when the image could not be read back, its state before).
    struct StepHooks {
        std::function<void()> beforeRestore;
        std::function<void(bool restored)> afterRestore;
    };
    // Restore the state before the last step (after the last undone step).
    // False when there is nothing to restore or the state cannot be read
    // back (the list then stays as it was).
    bool Undo(CFileList* list, const StepHooks& hooks = {});
    bool Redo(CFileList* list, const StepHooks& hooks = {});
    void Forget(const CFileList* list);

private:
    struct History {
        std::vector<std::vector<uint8_t>> undo, redo;
        std::vector<uint8_t> saved;
        bool savedKnown = false;
    };
    bool Step(CFileList* list, bool undo, const StepHooks& hooks);
    std::map<const CFileList*, History> m_lists;
};
