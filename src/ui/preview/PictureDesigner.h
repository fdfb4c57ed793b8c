#pragma once
#include <vector>

#include "preview/ElementArrangement.h"
#include "preview/ElementResize.h"
#include "preview/NewElementShape.h"

class QWidget;
class CBild;
class CListNode;
class CMainFrame;
class CNode;

// What the preview does to a picture's elements, through the same paths as
// the element list windows: "Neu" and "Eigenschaften" run the kinds'
// registered handlers (their dialogs, rules, numbering and the module
// online), Ausschneiden/Kopieren/Einfügen use the lists' clipboard records,
// Löschen asks the list window's question. Every command is one step of
// the picture's undo history; moves of several elements are one step too,
// with one change per element on the module.
class CPictureDesigner {
public:
    CPictureDesigner(CMainFrame& main, CBild& picture, QWidget* parent);

    // "Neu" in the list of index (CBild::ListIndex) with the element's dialog
    // prefilled from shape. A G-symbol gets its first single symbol's dialog
    // next: without that one nothing is left. The new element, or null
    // after Abbrechen.
    CNode* Place(int listIndex, const preview::NewElementShape& shape);
    // "Eigenschaften": the element's dialog; "Bearbeitungsliste": the window
    // of its work functions (or text-group links).
    bool HasProperties(const CNode& element) const;
    void Properties(CNode& element);
    static bool HasWorkList(const CNode& element);
    void WorkList(CNode& element);

    // The clipboard holds the records of one list: copying takes elements of one list.
    static bool CanCopy(const std::vector<CNode*>& elements);
    void Copy(const std::vector<CNode*>& elements);
    // Copy, then the delete question (also when the copy failed, as in the list window).
    // True when the elements were deleted.
    bool Cut(const std::vector<CNode*>& elements);
    // After the list window's question; false when it was declined.
    bool Delete(const std::vector<CNode*>& elements);
    // The picture's list that takes what the clipboard holds; null when none does.
    CListNode* PasteTarget() const;
    // Pastes at the end of the list, then moves the pasted elements together
    // so that their upper left corner is the pixel (x, y), as far as the
    // dialogs' ranges allow. The pasted elements; none when the paste failed (reported).
    std::vector<CNode*> PasteAt(int x, int y, const preview::CRenderSources& sources);

    // Moves every element by the same step, clamped by the outermost one.
    // False when nothing moved.
    bool MoveElements(const std::vector<CNode*>& elements, int dx, int dy);
    // Moves each element by its own step (the same count and order), each
    // clamped to the dialogs' ranges. False when nothing moved.
    bool MoveEach(const std::vector<CNode*>& elements, const std::vector<preview::MoveStep>& steps);

    // The sizes a drag of the element's handle by (dx, dy) gives from start,
    // as its dialog changes them: one step, one change on the module.
    // False when the sizes stay.
    bool Resize(CNode& element, const std::vector<preview::ElementSize>& start, int dx, int dy);

private:
    // The moves of MoveElements and MoveEach inside the caller's undo step.
    bool MoveGroup(const std::vector<CNode*>& elements, int dx, int dy);
    bool MoveSteps(const std::vector<CNode*>& elements, const std::vector<preview::MoveStep>& steps);
    // Runs a list's "Neu" handler (shape may be null); the new child or null.
    CNode* RunNew(CListNode& list, const preview::NewElementShape* shape);

    CMainFrame& m_main;
    CBild& m_picture;
    QWidget* m_parent;
};
