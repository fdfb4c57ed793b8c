#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

class CFileList;
class CListNode;

// How the whole state of a list kind is taken and put back: with the list's
// own file writer and reader, so a step back is exact to the byte. A kind
// without an entry has no undo.
struct SnapshotKind {
    std::function<bool(const CFileList& list, std::vector<uint8_t>& image)> take;
    // Replaces the list's entries by the image's; false leaves it empty.
    std::function<bool(CFileList& list, std::span<const uint8_t> image)> restore;
};
void RegisterSnapshotKind(int listType, SnapshotKind kind);
const SnapshotKind* FindSnapshotKind(int listType);

// Undo and redo per list file. Every command in a window of the list (or
// of a list inside it) that changes the list's state is one step; a step
// back restores the whole state taken before. Saving keeps the history (and
// remembers the saved state, so undoing back to it clears the modified
// flag); the history goes when the list's own window closes or the list is
// read again from its file.
class CUndoHistory {
public:
    static CUndoHistory& Instance();

    // Taken before a command in the window of shown: the list file that
    // holds shown, by node and base name, and its state.
    struct Pending {
        CFileList* list = nullptr;
        std::string baseName;
        std::vector<uint8_t> before;
    };
    Pending Begin(CListNode* shown);
    // After the command: a change of state becomes a step.
    void End(const Pending& pending);

    // The list file that holds node, when its kind keeps a history.
    static CFileList* ListOf(CListNode* node);
    bool CanUndo(const CFileList* list) const;
    bool CanRedo(const CFileList* list) const;
    // Restore the state before the last step (after the last undone step).
    // The windows of lists inside the list are closed and opened again on
    // the restored entries. False when there is nothing to restore or the
    // state cannot be read back (the list then stays as it was).
    bool Undo(CFileList* list);
    bool Redo(CFileList* list);
    void Forget(const CFileList* list);

private:
    struct History {
        std::vector<std::vector<uint8_t>> undo, redo;
        std::vector<uint8_t> saved;
        bool savedKnown = false;
    };
    bool Step(CFileList* list, bool undo);
    std::map<const CFileList*, History> m_lists;
};

// Registers the snapshot kinds of the list kinds built into the program. Idempotent.
void RegisterBuiltInSnapshotKinds();
