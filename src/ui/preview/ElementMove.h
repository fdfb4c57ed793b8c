#pragma once
#include <vector>

#include "preview/ElementPlacement.h"
#include "views/UndoHistory.h"

class CNode;
class CBild;
class CPictureOnlineSession;

// Moving one element of a picture from the preview, by the keyboard or
// the mouse: the same path as a change of Pos X/Pos Y in the element's
// dialog. The places themselves are the core's (CElementPlacement); this
// adds the module and the undo history. The move begins as the dialog opens (the module erases the element
// and edits it when the picture is online), every step changes the
// positions, refreshes the windows and marks the picture modified, and
// Finish ends it as the dialog's OK does: the module gets the element at its
// new place. Intermediate places of a drag stay on the desktop (each
// telegram takes a while on the line; the mouse moves faster).
// The whole move is one step of the picture's undo history.
class CElementMove {
public:
    // element: a V-field, symbol, window, bar or G-symbol of a loaded picture.
    // ownUndoStep false: the caller makes one step of several moves.
    explicit CElementMove(CNode& element, bool ownUndoStep = true);
    ~CElementMove();  // finishes when Finish was not called
    CElementMove(const CElementMove&) = delete;
    CElementMove& operator=(const CElementMove&) = delete;

    // Places the element (dx, dy) pixels from where the move began, as far
    // as the ranges of the element dialogs allow. False when nothing moves.
    bool MoveTo(int dx, int dy);
    void Finish();
    CNode& Element() const { return m_element; }
    const preview::CElementPlacement& Placement() const { return m_placement; }

    // One step at once: begin, move by (dx, dy), finish.
    static bool MoveBy(CNode& element, int dx, int dy);

private:
    CNode& m_element;
    preview::CElementPlacement m_placement;
    CPictureOnlineSession* m_online = nullptr;
    CUndoHistory::Pending m_undo;
    bool m_ownUndoStep = true;
    bool m_finished = false;
};
