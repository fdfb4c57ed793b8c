#pragma once
#include "undo/SnapshotKinds.h"
#include "undo/UndoStore.h"

class CFileList;

// The application's undo history: the core's store of list images, with the
// windows it touches. Every command in a window of the list (or of a list
// inside it) that changes the list's state is one step; the history goes
// when the list's own window closes or the list is read again from its file.
// A step back closes the windows of lists inside the list and opens them
// again on the restored entries.
class CUndoHistory : public CUndoStore {
public:
    static CUndoHistory& Instance();

    bool Undo(CFileList* list);
    bool Redo(CFileList* list);

private:
    bool Step(CFileList* list, bool undo);
};

// Registers the snapshot kinds of the built-in list kinds; a kind whose
// window needs more after a restore wraps its own from its folder.
// Idempotent.
void RegisterUiSnapshotKinds();
