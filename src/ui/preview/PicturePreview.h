#pragma once
#include <functional>
#include <QMdiSubWindow>
#include <QList>
#include <QPointer>
#include <memory>

#include "preview/ElementArrangement.h"
#include "preview/ElementGeometry.h"
#include "preview/ElementPlacement.h"
#include "preview/ElementResize.h"
#include "preview/NewElementShape.h"
#include "preview/RenderSources.h"

class QAction;
class QMenu;
class QLabel;
class QScrollArea;
class QToolBar;
class CBild;
class CVFeld;
class CElementMove;
class CPictureDesigner;
class CMainFrame;
class CNode;
class CPreviewCanvas;
class CReportDoc;
class CReportView;

// "Bildvorschau": a window beside the picture's own windows that shows the
// picture as the module draws it. It follows every change of the elements
// (the refreshes of the picture's window), zooms 1 to 4 times, shows the
// pixel under the mouse in the status bar, selects a clicked element's row
// in its list window and frames the elements selected there, and moves an
// element by the mouse or the arrow keys through the element's own change
// path. It is also where pictures are designed: a palette places new
// elements through their lists' "Neu", a context menu offers the list
// windows' commands, several elements are selected, moved, aligned and
// spread at once, positions may snap to the character cells, and the
// screen's edge shows what the module leaves out. It lives as long as the
// picture's window.
class CPicturePreview : public QMdiSubWindow {
    Q_OBJECT
public:
    // The picture the command acts on: the active window's picture, the
    // picture of its element list, or the picture selected in the list of
    // pictures; null otherwise.
    static CBild* PictureForCommand(const CMainFrame& main);
    // Opens the preview of a picture (and the picture's window when it is
    // not open), or activates the one that is open. Null when the picture
    // cannot be opened (reported).
    static CPicturePreview* Open(CMainFrame& main, CBild& picture);
    // The open preview of a picture, or null.
    static CPicturePreview* Of(const CBild* picture);

    CPicturePreview(CMainFrame& main, CBild& picture, CReportDoc& doc);
    ~CPicturePreview() override;

    CBild* Picture() const { return m_picture; }
    CPreviewCanvas* Canvas() const { return m_canvas; }
    void SetZoom(int zoom);
    int Zoom() const;
    // The zoom of the toolbar and keys: the window takes the new size too.
    void ZoomBy(int steps);
    // The largest zoom that shows the whole screen in room, and the window's size and place for it.
    void FitInto(const QSize& room);
    // Draws the picture again (every refresh of its window).
    void Rerender();
    // The element the arrow keys move: the last one clicked or selected alone.
    // Null when nothing is selected or the selection no longer holds.
    CNode* CurrentElement() const;
    // Ends a move of the mouse now, as its release would: a step back or a
    // reload replaces the element the move holds.
    void EndMove();

    // Simulation: the picture shows values instead of placeholders, in a
    // coloured frame with "Simulation" in the title; a click on an input
    // field calls input instead of selecting it. Null values end it.
    void SetSimulation(const preview::IRenderValues* values, std::function<void(CVFeld&)> input = {});
    bool InSimulation() const { return m_simulation != nullptr; }

    // What the mouse and keys do, in screen pixels. extend (Strg or
    // Umschalt held) adds the element to the selection or takes it out.
    void PressAt(int x, int y, bool extend = false);
    void DragBy(int dx, int dy);
    void Release();
    void MoveCurrent(int dx, int dy);
    void DoubleClickAt(int x, int y);

    // The palette: kToolSelect, or the list index (CBild::ListIndex) of the
    // kind that the next click or drag places.
    static constexpr int kToolSelect = -1;
    void SetTool(int tool);
    int Tool() const { return m_tool; }
    // The selected elements, in the order they were selected.
    std::vector<CNode*> SelectedElements() const;
    void SelectElements(const std::vector<CNode*>& elements);
    // The context menu at a pixel, as a right click builds it (the caller owns it).
    QMenu* BuildContextMenu(int x, int y);
    // Fills the "Ausrichten" and "Verteilen" menus.
    void FillArrangeMenus(QMenu* align, QMenu* spread);
    void Align(preview::Alignment alignment);
    void Distribute(bool horizontal);
    // Positions snap to the character cells; the grid shows.
    void SetSnap(bool on);
    bool Snap() const { return m_snap; }
    void SetGridShown(bool on);
    int OffScreenCount() const { return m_offScreen; }
    CPictureDesigner& Designer() const { return *m_designer; }

private:
    void BuildToolBar(QToolBar* bar);
    // The kinds to place on one bar, arranging and the grid on the other.
    void BuildPalette(QToolBar* tools, QToolBar* arrange);
    // The commands of the context menu and the keys.
    void CutSelection();
    void CopySelection();
    void PasteAt(int x, int y);
    void DeleteSelection();
    void PlaceAt(int tool, const preview::NewElementShape& shape);
    // The element at a pixel, or null.
    CNode* ElementAtPixel(int x, int y) const;
    // Selects element in its list window when that window is open.
    void SelectInOpenList(CNode* element);
    void ShowCoordinates(int x, int y);
    // Selects the element's row in its list's window, opening that window
    // when it is not; the preview stays the active window.
    void SelectInList(CNode* element);
    // Frames the elements selected in the open list windows of the picture.
    void UpdateHighlights();
    void WatchListViews();
    // Makes element (or nothing, for null) the element the keys move.
    void Select(CNode* element);
    void DocumentGoes();

    CMainFrame& m_main;
    CBild* m_picture;
    preview::CRenderSources m_sources;
    preview::RenderOptions m_options;
    CPreviewCanvas* m_canvas = nullptr;
    QScrollArea* m_scroll = nullptr;
    QAction* m_zoomActions[4] {};
    // The selected element by its place: a step back, a reload, a paste or
    // a delete replaces elements, and a pointer kept across them may name
    // freed memory or a new element at the same address. The place holds
    // while the list keeps its number of entries (a restored or reloaded
    // list has its element at the same row); a list that gained or lost
    // entries drops the selection.
    struct Selection {
        int list = -1;
        int row = -1;
        int count = 0;
    };
    std::vector<Selection> m_selection;
    std::unique_ptr<CElementMove> m_move;
    std::unique_ptr<CPictureDesigner> m_designer;
    // A press on an element starts a drag, which lasts until the release;
    // a press on the background a rubber band; a press with a kind chosen
    // draws a new element.
    enum class Gesture { None, Move, Band, Draw, Resize };
    Gesture m_gesture = Gesture::None;
    bool m_dragging = false;
    int m_pressX = 0, m_pressY = 0;
    bool m_extend = false;
    // The press fell on one of several selected elements: a click without
    // a drag selects that one alone.
    bool m_pressedInGroup = false;
    // A drag of several elements: each moves on the desktop only, and they
    // go to the module, as one step, at the release.
    std::vector<std::unique_ptr<preview::CElementPlacement>> m_groupMove;
    int m_groupDx = 0, m_groupDy = 0;
    int m_tool = kToolSelect;
    std::vector<QAction*> m_toolActions;
    bool m_snap = false;
    bool m_gridShown = false;
    QAction* m_snapAction = nullptr;
    QAction* m_gridAction = nullptr;
    int m_offScreen = 0;
    // A drag of the size handle: the element's sizes when it began and the
    // last step; the sizes change on the desktop only until the release.
    std::vector<preview::ElementSize> m_resizeStart;
    int m_resizeDx = 0, m_resizeDy = 0;
    // The handle of the single selected element with a size; empty for none.
    preview::PixelRect HandleBox() const;
    // The list windows whose selection is followed.
    QList<QPointer<CReportView>> m_watched;
    bool m_rendering = false;
    const preview::IRenderValues* m_simulation = nullptr;
    std::function<void(CVFeld&)> m_simulationInput;
    QString m_title;
};
