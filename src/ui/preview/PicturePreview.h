#pragma once
#include <functional>
#include <QMdiSubWindow>
#include <QList>
#include <QPointer>
#include <memory>

#include "preview/ElementGeometry.h"
#include "preview/RenderSources.h"

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;
class CBild;
class CVFeld;
class CElementMove;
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
// path. It lives as long as the picture's window.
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

    // What the mouse and keys do, in screen pixels.
    void PressAt(int x, int y);
    void DragBy(int dx, int dy);
    void Release();
    void MoveCurrent(int dx, int dy);

private:
    void BuildToolBar(QToolBar* bar);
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
    Selection m_selected;
    std::unique_ptr<CElementMove> m_move;
    // A press on an element starts a drag, which lasts until the release.
    bool m_dragging = false;
    // The list windows whose selection is followed.
    QList<QPointer<CReportView>> m_watched;
    bool m_rendering = false;
    const preview::IRenderValues* m_simulation = nullptr;
    std::function<void(CVFeld&)> m_simulationInput;
    QString m_title;
};
