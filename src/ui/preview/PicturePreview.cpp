/*
 * Implements the preview window of one picture: it renders the picture's elements on a canvas and
 * lets the user select, move, resize, place, cut, copy, paste, delete, align and distribute them.
 * Canvas signals drive PressAt, DragBy and Release, which keep a gesture state (band, draw,
 * resize, move). During a drag, elements move live through CElementMove or CElementPlacement
 * objects; on release they go back to their start and CPictureDesigner applies the change once, so
 * each gesture is one undo step. The selection is stored as list index, row and the list's child
 * count, so any change in a list's count drops the whole selection. A static map keeps one preview
 * per picture, and the document's companion callbacks rerender the preview or delete it when the
 * document goes.
 */
#include "preview/PicturePreview.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "app/MainFrame.h"
#include "app/Resources.h"
#include "app/ReturnToOpener.h"
#include "app/QtUserInteraction.h"
#include "app/StatusBar.h"
#include "model/Node.h"
#include "model/ProjectContext.h"
#include "pictures/Bild.h"
#include "pictures/ElementListe.h"
#include "preview/ElementMove.h"
#include "preview/PictureDesigner.h"
#include "preview/PreviewCanvas.h"
#include "pictures/VFeld.h"
#include "simulation/ValueRules.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/Strings.h"
#include "views/ChildFrame.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
// The constructor sets this zoom before the first render; Open then replaces it through FitInto.
constexpr int kDefaultZoom = 2;
// Status bar panes of the preview: project, picture, zoom, pixel under the mouse.
constexpr int kPaneProject = 0;
constexpr int kPanePicture = 1;
constexpr int kPaneZoom = 2;
constexpr int kPanePixel = 3;
// Indices into the status texts that ShowCoordinates fills; panes with no entry stay empty.
constexpr int kPaneOffScreen = 4;
// What the image shows beyond the screen's edges at most, and the least drag
// (pixels) that draws a rectangle rather than clicks.
constexpr int kMaxBeyond = 512;
// Release turns a Draw gesture into a box only when the band is at least this wide or high. A
// click gives a 1x1 band, so the new element gets only the press point.
constexpr int kLeastDraw = 2;
// The size handle: a square of pixels on the lower right corner of the element's box.
constexpr int kHandleArm = 2;

// The palette's kinds in their order, by the picture's list index.
struct PaletteKind {
    // A CBild list index, also used as the tool id in SetTool and PlaceAt.
    int list;
    const char* name;
};
// SetTool maps toolbar action i to kPalette[i - 1], so this order must match the order
// BuildPalette adds the actions after "Auswahl".
constexpr PaletteKind kPalette[] = {
    {CBild::kVFelder, "V-Feld"}, {CBild::kBalken, "Balken"},  {CBild::kSymbole, "Symbol"},
    {CBild::kGSymbole, "G-Symbol"}, {CBild::kFenster, "Fenster"},
};

// Windows and bars take their size from a dragged rectangle.
bool DrawsRectangle(int tool) { return tool == CBild::kFenster || tool == CBild::kBalken; }

// Both corners are included. For example, (5, 7) to (2, 9) gives x 2, y 7, w 4, h 3.
preview::PixelRect Spanned(int x0, int y0, int x1, int y1)
{
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1};
}

// A function-local static, filled by the constructor and emptied by the destructor or
// DocumentGoes. Of looks up the open preview of a picture here.
std::map<const CBild*, CPicturePreview*>& Previews()
{
    static std::map<const CBild*, CPicturePreview*> previews;
    return previews;
}

// Null for a null node or for a node whose document is not a CReportDoc.
CReportView* ViewOf(const CNode* node)
{
    auto* doc = node ? dynamic_cast<CReportDoc*>(node->m_document) : nullptr;
    return doc ? doc->View() : nullptr;
}
}  // namespace

// ------------------------------------------------------------ the command

CBild* CPicturePreview::PictureForCommand(const CMainFrame& main)
{
    // Accepts a picture node, an element list (resolved to its parent picture), or the picture
    // category with a selected picture; anything else gives null.
    CReportView* view = main.ActiveView();
    CListNode* node = view ? view->Node() : nullptr;
    if (!node) return nullptr;
    // By class, not by type code: other list kinds may share the picture's code.
    if (auto* picture = dynamic_cast<CBild*>(node)) return picture;
    if (dynamic_cast<CElementListe*>(node)) return dynamic_cast<CBild*>(node->m_parent);
    // In the category, exactly one row must be selected, and its child must be a valid CBild.
    if (node->GetType() == NT_CAT_BILDER) {
        std::vector<int> rows = view->SelectedRows();
        auto* picture = rows.size() == 1 ? dynamic_cast<CBild*>(node->GetChild(rows.front())) : nullptr;
        if (picture && picture->m_valid) return picture;
    }
    return nullptr;
}

CPicturePreview* CPicturePreview::Of(const CBild* picture)
{
    // Null when this picture has no preview open.
    auto it = Previews().find(picture);
    return it == Previews().end() ? nullptr : it->second;
}

CPicturePreview* CPicturePreview::Open(CMainFrame& main, CBild& picture)
{
    // An open preview is restored from minimized and activated rather than opened a second time.
    if (CPicturePreview* open = Of(&picture)) {
        if (open->isMinimized()) open->showNormal();
        main.MdiArea()->setActiveSubWindow(open);
        return open;
    }
    // The preview follows the refreshes of the picture's window, which also
    // holds the picture loaded (and online) for it.
    QMdiSubWindow* opener = main.MdiArea()->activeSubWindow();
    auto* doc = dynamic_cast<CReportDoc*>(picture.m_document);
    if (!doc) doc = main.OpenNodeInWindow(&picture);
    // Without the picture's document or a loaded picture, no preview is made and the caller gets
    // null.
    if (!doc || !picture.m_loaded) return nullptr;
    // The picture's window may have opened its preview itself.
    if (CPicturePreview* opened = Of(&picture)) return opened;
    // The constructor registers itself in Previews, so a second Open finds it.
    auto* preview = new CPicturePreview(main, picture, *doc);
    QMdiArea* mdi = main.MdiArea();
    mdi->addSubWindow(preview);
    CReturnToOpener::Watch(preview, opener);
    preview->show();
    // Comes after show. FitInto takes the chrome as the window's size less the scroll viewport's,
    // and that needs the laid-out window.
    preview->FitInto(mdi->viewport()->size());
    mdi->setActiveSubWindow(preview);
    preview->m_canvas->setFocus();
    return preview;
}

// ------------------------------------------------------------ window

CPicturePreview::CPicturePreview(CMainFrame& main, CBild& picture, CReportDoc& doc)
    : m_main(main), m_picture(&picture)
{
    // Closing deletes the window; the destructor then removes it from Previews.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CPicturePreview"));
    setWindowIcon(QIcon(res::NodeIcon(picture.m_imageIndex)));
    // The designation is shown in parentheses after the base name only when it is not empty after
    // trimming.
    std::string designation = TrimRight(ToDisplayCharset(picture.GetDesignation(), picture.GetContext().IsCyrillic()));
    m_title = QStringLiteral("Bildvorschau - %1").arg(FromDisplay(picture.GetBaseName())) +
              (designation.empty() ? QString() : QStringLiteral(" (%1)").arg(FromDisplay(designation)));
    setWindowTitle(m_title);
    // Registered before any child is built, so Of already finds this window.
    Previews()[&picture] = this;

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(body);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    layout->addWidget(bar);
    // The palette takes two rows of its own, so that at 1:1, where the
    // window is as narrow as the screen, no command hides in an overflow menu.
    auto* palette = new QToolBar(body);
    palette->setObjectName(QStringLiteral("paletteToolBar"));
    layout->addWidget(palette);
    auto* arrange = new QToolBar(body);
    arrange->setObjectName(QStringLiteral("arrangeToolBar"));
    layout->addWidget(arrange);
    m_scroll = new QScrollArea(body);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new CPreviewCanvas;
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll);
    setWidget(body);
    // The designer gets this window as the parent of its dialogs.
    m_designer = std::make_unique<CPictureDesigner>(main, picture, this);
    BuildToolBar(bar);
    BuildPalette(palette, arrange);
    // A window made narrower by hand still keeps every command in reach.
    for (QToolBar* b : {bar, palette, arrange}) b->setMinimumWidth(b->sizeHint().width());

    connect(m_canvas, &CPreviewCanvas::PixelHovered, this, &CPicturePreview::ShowCoordinates);
    connect(m_canvas, &CPreviewCanvas::PixelPressed, this, [this](int x, int y) {
        // Ctrl or Shift held at the press makes the click extend the selection instead of
        // replacing it.
        PressAt(x, y, m_canvas->PressModifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
    });
    connect(m_canvas, &CPreviewCanvas::DoubleClicked, this, &CPicturePreview::DoubleClickAt);
    connect(m_canvas, &CPreviewCanvas::EditKey, this, [this](QKeySequence::StandardKey key) {
        switch (key) {
        case QKeySequence::Cut: CutSelection(); break;
        case QKeySequence::Copy: CopySelection(); break;
        case QKeySequence::Delete: DeleteSelection(); break;
        case QKeySequence::Paste: {
            // Under the mouse while it is on the canvas, else at the upper left.
            QPoint at = m_canvas->mapFromGlobal(QCursor::pos());
            // PixelAt turns a widget position into an image pixel, taking the zoom into account.
            QPoint p = m_canvas->rect().contains(at) ? m_canvas->PixelAt(at) : QPoint(0, 0);
            PasteAt(p.x(), p.y());
            break;
        }
        default: break;
        }
    });
    connect(m_canvas, &CPreviewCanvas::ContextMenuAt, this, [this](int x, int y, const QPoint& global) {
        QMenu* menu = BuildContextMenu(x, y);
        // Each right click builds a new menu; deleting it on close keeps menus from piling up
        // under this window.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(global);
    });
    connect(m_canvas, &CPreviewCanvas::Dragged, this, &CPicturePreview::DragBy);
    connect(m_canvas, &CPreviewCanvas::Released, this, &CPicturePreview::Release);
    connect(m_canvas, &CPreviewCanvas::ArrowKey, this, &CPicturePreview::MoveCurrent);
    // Runs on every subwindow activation, not only this one's, so list windows opened elsewhere
    // are watched as well.
    connect(main.MdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        // A list window may have opened, and the colour table or the symbols
        // may have changed meanwhile.
        WatchListViews();
        if (w == this) {
            Rerender();
            ShowCoordinates(-1, -1);
        }
    });
    QPointer<CPicturePreview> self(this);
    // The document may outlive this window; the QPointer makes both callbacks do nothing once it
    // is deleted. The first callback ignores its argument and rerenders; the second one ends the
    // window.
    doc.AddCompanion(this, [self](int) { if (self) self->Rerender(); }, [self] { if (self) self->DocumentGoes(); });

    // Set before the first Rerender so the canvas starts at a known scale.
    m_canvas->SetZoom(kDefaultZoom);
    Rerender();
}

CPicturePreview::~CPicturePreview()
{
    // The base class still activates other windows while it goes.
    disconnect(m_main.MdiArea(), nullptr, this, nullptr);
    m_move.reset();
    m_groupMove.clear();
    // After DocumentGoes m_picture is null and the entry is already gone.
    if (m_picture) Previews().erase(m_picture);
}

void CPicturePreview::BuildToolBar(QToolBar* bar)
{
    // One checkable action per zoom from kMinZoom to kMaxZoom, each with Ctrl plus that digit;
    // m_zoomActions is indexed by z - 1.
    auto* group = new QActionGroup(this);
    for (int z = CPreviewCanvas::kMinZoom; z <= CPreviewCanvas::kMaxZoom; ++z) {
        QAction* a = bar->addAction(QStringLiteral("%1:1").arg(z));
        a->setCheckable(true);
        a->setToolTip(QStringLiteral("Vergrößerung %1:1 (Strg+%1)").arg(z));
        a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + z)));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        group->addAction(a);
        // Goes through ZoomBy so the window resizes too. At 2:1, choosing 4:1 calls ZoomBy(2).
        connect(a, &QAction::triggered, this, [this, z] { ZoomBy(z - Zoom()); });
        m_zoomActions[z - 1] = a;
        // Added to the window as well, so the WidgetWithChildrenShortcut shortcut works anywhere
        // inside it.
        addAction(a);
    }
    bar->addSeparator();
    QAction* in = bar->addAction(QStringLiteral("Vergrößern"));
    in->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::Key_Plus)});
    in->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    in->setToolTip(QStringLiteral("Vergrößern (+)"));
    connect(in, &QAction::triggered, this, [this] { ZoomBy(1); });
    QAction* out = bar->addAction(QStringLiteral("Verkleinern"));
    out->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence(Qt::Key_Minus)});
    out->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    out->setToolTip(QStringLiteral("Verkleinern (-)"));
    connect(out, &QAction::triggered, this, [this] { ZoomBy(-1); });
    bar->addSeparator();
    QAction* markers = bar->addAction(QStringLiteral("Stützpunkte"));
    markers->setCheckable(true);
    markers->setToolTip(QStringLiteral("Stützpunkte als Marken zeigen"));
    connect(markers, &QAction::toggled, this, [this](bool on) {
        m_options.markers = on;
        Rerender();
    });
    // The plain + and - keys work only while the actions belong to this window.
    for (QAction* a : {in, out}) addAction(a);
    // The window's own right-click menu lists its actions; the canvas raises its own menu through
    // ContextMenuAt.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CPicturePreview::BuildPalette(QToolBar* tools, QToolBar* arrange)
{
    auto* group = new QActionGroup(this);
    // All tools share one exclusive group, so only one can be checked at a time.
    auto add = [&](int tool, const QString& name, const QString& tip) {
        QAction* a = tools->addAction(name);
        a->setCheckable(true);
        a->setToolTip(tip);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, tool] { SetTool(tool); });
        m_toolActions.push_back(a);
    };
    add(kToolSelect, QStringLiteral("Auswahl"), QStringLiteral("Elemente wählen und verschieben"));
    for (const PaletteKind& k : kPalette)
        add(k.list, QString::fromUtf8(k.name),
            DrawsRectangle(k.list) ? QStringLiteral("%1 aufziehen").arg(QString::fromUtf8(k.name))
                                   : QStringLiteral("%1 setzen").arg(QString::fromUtf8(k.name)));
    // "Auswahl" is the first action and starts checked.
    m_toolActions.front()->setChecked(true);
    QAction* align = arrange->addAction(QStringLiteral("Ausrichten"));
    auto* alignMenu = new QMenu(this);
    auto* spreadMenu = new QMenu(this);
    FillArrangeMenus(alignMenu, spreadMenu);
    align->setMenu(alignMenu);
    // Clicking the button itself aligns left, and its menu offers the other alignments;
    // "Verteilen" likewise spreads horizontally.
    connect(align, &QAction::triggered, this, [this] { Align(preview::Alignment::Left); });
    QAction* spread = arrange->addAction(QStringLiteral("Verteilen"));
    spread->setMenu(spreadMenu);
    connect(spread, &QAction::triggered, this, [this] { Distribute(true); });
    arrange->addSeparator();
    m_snapAction = arrange->addAction(QStringLiteral("Raster"));
    m_snapAction->setCheckable(true);
    m_snapAction->setToolTip(QStringLiteral("Positionen auf die Zeichenzellen der Elementgröße setzen"));
    // SetSnap serves both as the slot and as the setter from outside.
    connect(m_snapAction, &QAction::toggled, this, &CPicturePreview::SetSnap);
    m_gridAction = arrange->addAction(QStringLiteral("Raster zeigen"));
    m_gridAction->setCheckable(true);
    connect(m_gridAction, &QAction::toggled, this, &CPicturePreview::SetGridShown);
}

void CPicturePreview::FitInto(const QSize& room)
{
    // The largest zoom at which the whole screen fits, at least 1:1; the
    // window then takes the screen's size (scroll bars when it is larger)
    // in the top right corner, beside the list windows that cascade from
    // the left.
    QSize chrome = size() - m_scroll->viewport()->size();
    QSize screen = m_canvas->Image().size();
    int zoom = CPreviewCanvas::kMinZoom;
    // Example: a 400x300 screen, 20x80 chrome and 1300x1000 room. Zoom 2 gives 820x680, zoom 3
    // gives 1220x980 (still fits), zoom 4 gives 1620 wide (too wide), so the zoom is 3.
    while (zoom < CPreviewCanvas::kMaxZoom && (screen * (zoom + 1) + chrome).width() <= room.width() &&
           (screen * (zoom + 1) + chrome).height() <= room.height())
        ++zoom;
    SetZoom(zoom);
    QSize wanted = (screen * zoom + chrome).boundedTo(room);
    resize(wanted);
    // Aligns the window's right edge with the room's, never left of x 0. In the example it goes to
    // x 80.
    move(std::max(0, room.width() - wanted.width()), 0);
}

void CPicturePreview::SetZoom(int zoom)
{
    // The actions are checked from the zoom the canvas reports, not from the argument, so they
    // show the zoom actually in effect.
    m_canvas->SetZoom(zoom);
    for (int z = CPreviewCanvas::kMinZoom; z <= CPreviewCanvas::kMaxZoom; ++z)
        m_zoomActions[z - 1]->setChecked(z == m_canvas->Zoom());
    // Refreshes the zoom pane; -1 leaves the pixel pane empty.
    ShowCoordinates(-1, -1);
}

int CPicturePreview::Zoom() const { return m_canvas->Zoom(); }

void CPicturePreview::ZoomBy(int steps)
{
    // Measured before the zoom changes the canvas size.
    QSize chrome = size() - m_scroll->viewport()->size();
    SetZoom(Zoom() + steps);
    // The window follows the screen's new size as far as the main window has room.
    if (isMaximized() || isMinimized()) return;
    QSize room = m_main.MdiArea()->viewport()->size();
    // Canvas plus chrome, cut to the MDI viewport.
    resize((m_canvas->size() + chrome).boundedTo(room));
}

// ------------------------------------------------------------ drawing

void CPicturePreview::Select(CNode* element)
{
    // A null element clears the selection.
    SelectElements(element ? std::vector<CNode*> {element} : std::vector<CNode*> {});
}

void CPicturePreview::SelectElements(const std::vector<CNode*>& elements)
{
    // The old selection is cleared even when there is no picture.
    m_selection.clear();
    if (!m_picture) return;
    for (CNode* element : elements)
        for (int i = 0; i < CBild::kListCount; ++i) {
            CElementListe* list = m_picture->List(i);
            int row = list && element ? list->IndexOf(element) : -1;
            if (row >= 0) {
                // The child count is stored with the row; SelectedElements compares it later.
                m_selection.push_back({i, row, list->GetChildCount()});
                break;
            }
        }
    UpdateHighlights();
}

std::vector<CNode*> CPicturePreview::SelectedElements() const
{
    std::vector<CNode*> elements;
    // An unloaded picture has no elements to name.
    if (!m_picture || !m_picture->m_loaded) return elements;
    for (const Selection& s : m_selection) {
        CElementListe* list = m_picture->List(s.list);
        // A list that gained or lost entries: the place may name another element.
        if (!list || list->GetChildCount() != s.count) return {};
        if (CNode* n = list->GetChild(s.row)) elements.push_back(n);
    }
    return elements;
}

CNode* CPicturePreview::CurrentElement() const
{
    std::vector<CNode*> elements = SelectedElements();
    // The last selected element. PressAt puts the pressed element last, so it leads group drags
    // and key moves.
    return elements.empty() ? nullptr : elements.back();
}

void CPicturePreview::Rerender()
{
    // m_rendering stops a render that starts while another is still running.
    if (!m_picture || !m_picture->m_loaded || m_rendering) return;
    m_rendering = true;
    // Clears a selection that no longer names elements, so stale rows cannot come back later.
    if (SelectedElements().empty()) m_selection.clear();
    // The sources are read from the project again on each render, so colour table and symbol
    // changes show.
    if (CProjekt* root = m_picture->GetRoot()) m_sources = preview::RenderSourcesOfProject(*root);
    // The image reaches as far beyond the screen as elements lie there.
    preview::Beyond beyond = preview::BeyondScreen(*m_picture, m_sources, kMaxBeyond, m_options);
    m_options.beyondRight = beyond.right;
    m_options.beyondBelow = beyond.below;
    m_canvas->SetImage(preview::CPictureRenderer(m_sources, m_simulation).Render(*m_picture, m_options));
    m_canvas->SetScreen(QSize(preview::kScreenWidth, m_sources.ScreenHeight()));
    int offScreen = preview::CountOffScreen(*m_picture, m_sources, m_options);
    bool recount = offScreen != m_offScreen;
    m_offScreen = offScreen;
    // The status bar is rewritten only when the off-screen count has changed.
    if (recount) ShowCoordinates(-1, -1);
    UpdateHighlights();
    m_rendering = false;
}

void CPicturePreview::UpdateHighlights()
{
    std::vector<preview::PixelRect> boxes;
    // Skips empty bounds, and skips a box equal to one already added, so an element selected both
    // in a list window and here is drawn once.
    auto add = [&](const CNode* n) {
        preview::PixelRect b = preview::ElementBounds(*n, m_sources, m_options);
        if (!b.Empty() && std::find(boxes.begin(), boxes.end(), b) == boxes.end()) boxes.push_back(b);
    };
    if (m_picture)
        for (int i = 0; i < CBild::kListCount; ++i) {
            CElementListe* list = m_picture->List(i);
            CReportView* view = ViewOf(list);
            if (!view) continue;
            // Rows selected in open list windows are highlighted as well as the preview's own
            // selection.
            for (int row : view->SelectedRows())
                if (CNode* n = list->GetChild(row)) add(n);
        }
    for (CNode* n : SelectedElements()) add(n);
    m_canvas->SetHighlights(std::move(boxes));
    // The handle is recomputed with the highlights, so it follows moves and resizes.
    m_canvas->SetHandle(HandleBox());
}

preview::PixelRect CPicturePreview::HandleBox() const
{
    std::vector<CNode*> selected = SelectedElements();
    // Only a single selected element that HasSize gets a handle; otherwise the box is empty and
    // Contains is false.
    if (selected.size() != 1 || !preview::HasSize(*selected.front())) return {};
    preview::PixelRect b = preview::ElementBounds(*selected.front(), m_sources, m_options);
    if (b.Empty()) return {};
    // Centred on the bottom-right pixel. Bounds x 10, y 20, w 30, h 8 put that corner at (39, 27),
    // so the handle is 5x5 starting at (37, 25).
    return {b.x + b.w - 1 - kHandleArm, b.y + b.h - 1 - kHandleArm, 2 * kHandleArm + 1, 2 * kHandleArm + 1};
}

void CPicturePreview::WatchListViews()
{
    if (!m_picture) return;
    for (int i = 0; i < CBild::kListCount; ++i) {
        CElementListe* list = m_picture->List(i);
        CReportView* view = ViewOf(list);
        // m_watched stops a view from being connected twice, since this runs on every activation.
        if (!view || m_watched.contains(view)) continue;
        m_watched << view;
        connect(view, &QTreeWidget::itemSelectionChanged, this, [this, list, view] {
            // A row chosen alone in a list is the element the keys move.
            std::vector<int> rows = view->SelectedRows();
            // The captured view is used only while it is still the list's view, and only a single
            // row selects in the preview; any selection change refreshes the highlights.
            if (rows.size() == 1 && ViewOf(list) == view)
                if (CNode* n = list->GetChild(rows.front())) Select(n);
            UpdateHighlights();
        });
    }
}

void CPicturePreview::ShowCoordinates(int x, int y)
{
    // The status bar belongs to the main window, so only the active preview writes to it.
    if (m_main.MdiArea()->activeSubWindow() != this) return;
    std::array<QString, CStatusBar::kPanes> texts;
    if (CProjekt* root = m_picture ? m_picture->GetRoot() : nullptr) texts[kPaneProject] = FromDisplay(TrimRight(root->m_name));
    if (m_picture) texts[kPanePicture] = FromDisplay(m_picture->GetBaseName());
    // Pixels count from 0; the elements' Pos X/Pos Y from 1.
    if (x >= 0 && y >= 0) texts[kPanePixel] = QStringLiteral("x %1, y %2 (Pos %3/%4)").arg(x, 3).arg(y, 3).arg(x + 1).arg(y + 1);
    texts[kPaneZoom] = QStringLiteral("%1:1").arg(Zoom());
    if (m_offScreen > 0)
        texts[kPaneOffScreen] = m_offScreen == 1 ? QStringLiteral("1 Element außerhalb des Bildschirms")
                                                 : QStringLiteral("%1 Elemente außerhalb des Bildschirms").arg(m_offScreen);
    m_main.SetStatusTexts(texts);
}

// ------------------------------------------------------------ mouse and keys

void CPicturePreview::SelectInList(CNode* element)
{
    // The element must not be null. An element whose parent is not a CListNode is not selected
    // anywhere.
    auto* list = dynamic_cast<CListNode*>(element->m_parent);
    if (!list) return;
    int row = list->IndexOf(element);
    CReportView* view = ViewOf(list);
    if (!view) {
        // Opening the list window takes focus, so the preview is activated again below.
        m_main.OpenNodeInWindow(list);
        view = ViewOf(list);
        WatchListViews();
        // The preview stays where the user works.
        m_main.MdiArea()->setActiveSubWindow(this);
        m_canvas->setFocus();
    }
    if (view) view->SelectRow(row);
}

void CPicturePreview::SetSimulation(const preview::IRenderValues* values, std::function<void(CVFeld&)> input)
{
    // A drag in progress ends before the values under it change.
    EndMove();
    // A null values pointer ends the simulation and puts the plain title and frame back.
    m_simulation = values;
    m_simulationInput = std::move(input);
    // Never taken for the module: a frame in a colour of its own and the word in the title.
    setWindowTitle(values ? m_title + QStringLiteral(" - Simulation") : m_title);
    m_scroll->setStyleSheet(values ? QStringLiteral("QScrollArea { border: 4px solid #ff8000; }") : QString());
    Rerender();
}

void CPicturePreview::SelectInOpenList(CNode* element)
{
    // Unlike SelectInList, this never opens a window; without an open list window nothing happens.
    auto* list = element ? dynamic_cast<CListNode*>(element->m_parent) : nullptr;
    if (CReportView* view = ViewOf(list)) view->SelectRow(list->IndexOf(element));
}

CNode* CPicturePreview::ElementAtPixel(int x, int y) const
{
    if (!m_picture) return nullptr;
    // HitTest works with the same sources and options as the render, so the hit matches what is
    // drawn.
    return preview::ElementAt(*m_picture, preview::HitTest(*m_picture, m_sources, x, y, m_options));
}

void CPicturePreview::SetTool(int tool)
{
    m_tool = tool;
    for (size_t i = 0; i < m_toolActions.size(); ++i) {
        // Action 0 is "Auswahl"; action i stands for kPalette[i - 1].
        int t = i == 0 ? kToolSelect : kPalette[i - 1].list;
        m_toolActions[i]->setChecked(t == tool);
    }
    // Cross cursor for selecting, pointing hand for placing.
    m_canvas->setCursor(tool == kToolSelect ? Qt::CrossCursor : Qt::PointingHandCursor);
}

void CPicturePreview::PressAt(int x, int y, bool extend)
{
    // A press during a live move or group move is ignored until Release.
    if (!m_picture || m_move || !m_groupMove.empty()) return;
    if (m_simulation) {
        // In simulation a click on an input field asks for its value.
        CNode* hit = ElementAtPixel(x, y);
        // Only an input field hit in simulation goes to the input callback; any other press goes
        // on as usual.
        if (hit && hit->GetType() == NT_VFELD && simulation::IsInputField(*static_cast<CVFeld*>(hit))) {
            if (m_simulationInput) m_simulationInput(*static_cast<CVFeld*>(hit));
            return;
        }
    }
    m_pressX = x;
    m_pressY = y;
    m_extend = extend;
    m_dragging = false;
    m_pressedInGroup = false;
    // Any placing tool draws: DragBy shows a band only for window and bar tools, and Release
    // places the element.
    if (m_tool != kToolSelect) {
        m_gesture = Gesture::Draw;
        return;
    }
    // Extending never resizes, so Ctrl-clicking the handle toggles the element instead.
    if (!extend && HandleBox().Contains(x, y)) {
        // The handle of the selected element: its size follows the mouse.
        m_resizeStart = preview::SizesOf(*CurrentElement());
        m_resizeDx = m_resizeDy = 0;
        m_gesture = Gesture::Resize;
        return;
    }
    CNode* hit = ElementAtPixel(x, y);
    std::vector<CNode*> selected = SelectedElements();
    bool inSelection = hit && std::find(selected.begin(), selected.end(), hit) != selected.end();
    if (!hit) {
        // The background: a rubber band, which adds to the selection when extending.
        if (!extend) Select(nullptr);
        m_gesture = Gesture::Band;
        UpdateHighlights();
        return;
    }
    if (extend) {
        // Strg/Umschalt: in or out of the selection, no drag.
        if (inSelection)
            selected.erase(std::find(selected.begin(), selected.end(), hit));
        else
            selected.push_back(hit);
        SelectElements(selected);
        m_gesture = Gesture::None;
        return;
    }
    // An element outside the selection, or the only selected one, becomes the sole selection and
    // is selected in its list window too.
    if (!inSelection || selected.size() == 1) {
        Select(hit);
        SelectInList(hit);
    } else {
        // The pressed one leads a drag of the whole selection.
        selected.erase(std::find(selected.begin(), selected.end(), hit));
        // Moving the pressed element to the end makes it CurrentElement, which DragBy uses as the
        // lead for snapping.
        selected.push_back(hit);
        SelectElements(selected);
        m_pressedInGroup = true;
    }
    m_gesture = Gesture::Move;
    m_dragging = true;
    UpdateHighlights();
}

void CPicturePreview::DragBy(int dx, int dy)
{
    // dx and dy are totals from the press point, not steps since the last event.
    switch (m_gesture) {
    case Gesture::Band:
    case Gesture::Draw:
        // Bars and windows show a rubber band; point-placed kinds ignore the drag.
        if (m_gesture == Gesture::Draw && !DrawsRectangle(m_tool)) return;
        m_canvas->SetBand(Spanned(m_pressX, m_pressY, m_pressX + dx, m_pressY + dy));
        return;
    case Gesture::Resize:
        if (CNode* element = CurrentElement()) {
            // Sizes always come from the start sizes plus the total drag, so each event overwrites
            // the last one instead of adding to it.
            preview::SetSizes(*element, preview::SizesAfterDrag(*element, m_resizeStart, dx, dy));
            m_resizeDx = dx;
            m_resizeDy = dy;
        }
        return;
    case Gesture::Move: break;
    case Gesture::None: return;
    }
    // m_dragging is set only by a plain press on an element.
    std::vector<CNode*> elements = m_dragging ? SelectedElements() : std::vector<CNode*> {};
    if (elements.empty()) return;
    CNode* lead = elements.back();
    // No snapping before the first nonzero drag, so a press without motion does not nudge the
    // element.
    if (m_snap && (m_move || !m_groupMove.empty() || dx != 0 || dy != 0)) {
        // The pressed element's start goes to the nearest cell of its size.
        int x = 0, y = 0;
        // Once a move exists the element has already moved, so the snap uses its start from the
        // placement. The totals are then relative to that start.
        if (m_move || !m_groupMove.empty()) {
            const preview::CElementPlacement& p = m_move ? m_move->Placement() : *m_groupMove.back();
            x = p.StartX();
            y = p.StartY();
        } else {
            preview::ElementPosition(*lead, x, y);
        }
        preview::MoveStep snapped = preview::SnapStep(x, y, dx, dy, preview::CellOfElement(*lead));
        dx = snapped.dx;
        dy = snapped.dy;
    }
    if (elements.size() == 1) {
        if (!m_move) {
            // The move object is made only on the first real step, so a click does not start a
            // move and Release does nothing.
            if (dx == 0 && dy == 0) return;
            m_move = std::make_unique<CElementMove>(*lead);
        }
        m_move->MoveTo(dx, dy);
        return;
    }
    if (m_groupMove.empty()) {
        if (dx == 0 && dy == 0) return;
        // Placements are made once per drag, in selection order, so m_groupMove.back() is the
        // lead.
        for (CNode* e : elements) m_groupMove.push_back(std::make_unique<preview::CElementPlacement>(*e));
    }
    // Clamped from where the drag began, by the outermost element.
    for (auto& p : m_groupMove) p->MoveTo(0, 0);
    std::vector<const CNode*> all;
    for (auto& p : m_groupMove) all.push_back(&p->Element());
    preview::MoveStep step = preview::ClampGroupMove(all, dx, dy);
    for (auto& p : m_groupMove) p->MoveTo(step.dx, step.dy);
    // Kept for Release, which applies the clamped step once through the designer.
    m_groupDx = step.dx;
    m_groupDy = step.dy;
}

void CPicturePreview::Release()
{
    Gesture gesture = m_gesture;
    // The gesture is cleared first, so a later call such as EndMove sees no gesture.
    m_gesture = Gesture::None;
    m_dragging = false;
    if (gesture == Gesture::Band) {
        preview::PixelRect band = m_canvas->Band();
        m_canvas->SetBand({});
        if (band.Empty() || !m_picture) return;
        // When extending, elements in the band are appended to the kept selection without
        // duplicates; otherwise the band replaces it.
        std::vector<CNode*> chosen = m_extend ? SelectedElements() : std::vector<CNode*> {};
        for (CNode* e : preview::ElementsInBand(*m_picture, m_sources, band, m_options))
            if (std::find(chosen.begin(), chosen.end(), e) == chosen.end()) chosen.push_back(e);
        SelectElements(chosen);
        return;
    }
    if (gesture == Gesture::Resize) {
        CNode* element = CurrentElement();
        if (!element) return;
        // Back to the start, then once to the new size: one step, one change on the module.
        preview::SetSizes(*element, m_resizeStart);
        m_designer->Resize(*element, m_resizeStart, m_resizeDx, m_resizeDy);
        m_main.UpdateCommandUi();
        return;
    }
    if (gesture == Gesture::Draw) {
        preview::PixelRect band = m_canvas->Band();
        m_canvas->SetBand({});
        preview::NewElementShape shape {m_pressX, m_pressY, {}};
        if (band.w >= kLeastDraw || band.h >= kLeastDraw) shape.box = band;
        // Later: the dialog must not run inside the mouse event.
        QPointer<CPicturePreview> self(this);
        int tool = m_tool;
        // Queued, so PlaceAt runs after the mouse event returns; the QPointer skips it if the
        // window is gone by then.
        QMetaObject::invokeMethod(
            this, [self, tool, shape] { if (self) self->PlaceAt(tool, shape); }, Qt::QueuedConnection);
        return;
    }
    if (!m_groupMove.empty()) {
        // Back to the start, then each element once to its place: one step,
        // one change per element on the module.
        std::vector<CNode*> elements;
        for (auto& p : m_groupMove) {
            // Undoing the live placement keeps the designer from adding the step to positions that
            // have already moved.
            p->MoveTo(0, 0);
            elements.push_back(&p->Element());
        }
        m_groupMove.clear();
        m_designer->MoveElements(elements, m_groupDx, m_groupDy);
        m_groupDx = m_groupDy = 0;
        m_main.UpdateCommandUi();
        return;
    }
    if (!m_move) {
        // A press on one member of a group without dragging collapses the selection to that
        // element on release. With three selected, a click on one leaves only it.
        if (gesture == Gesture::Move && m_pressedInGroup)
            if (CNode* lead = CurrentElement()) {
                Select(lead);
                SelectInList(lead);
            }
        return;
    }
    m_move->Finish();
    m_move.reset();
    m_main.UpdateCommandUi();
}

void CPicturePreview::EndMove()
{
    // A band or a rectangle being drawn just ends: nothing is chosen or placed.
    if (m_gesture == Gesture::Resize) {
        // The size as it was: a step back or a reload replaces the element.
        if (CNode* element = CurrentElement()) preview::SetSizes(*element, m_resizeStart);
        m_gesture = Gesture::None;
        return;
    }
    if (m_gesture == Gesture::Band || m_gesture == Gesture::Draw) {
        m_gesture = Gesture::None;
        m_canvas->SetBand({});
        return;
    }
    // The rest of the drag, until the button is released, moves nothing.
    Release();
}

void CPicturePreview::MoveCurrent(int dx, int dy)
{
    std::vector<CNode*> elements = SelectedElements();
    // Keys do nothing during a mouse move, so the two moves cannot mix.
    if (elements.empty() || m_move || !m_groupMove.empty()) return;
    if (elements.size() == 1)
        CElementMove::MoveBy(*elements.front(), dx, dy);
    else
        m_designer->MoveElements(elements, dx, dy);
    m_main.UpdateCommandUi();
}

void CPicturePreview::DoubleClickAt(int x, int y)
{
    // Only the select tool opens the dialog, and not during a drag.
    if (m_tool != kToolSelect || m_move || !m_groupMove.empty()) return;
    CNode* hit = ElementAtPixel(x, y);
    if (!hit || !m_designer->HasProperties(*hit)) return;
    Select(hit);
    QPointer<CPicturePreview> self(this);
    // Deferred past the mouse event; the dialog opens only if the clicked element is still the
    // current one when it runs.
    QMetaObject::invokeMethod(
        this, [self, hit] { if (self && self->CurrentElement() == hit) self->m_designer->Properties(*hit); },
        Qt::QueuedConnection);
}

void CPicturePreview::PlaceAt(int tool, const preview::NewElementShape& shape)
{
    if (!m_picture || tool == kToolSelect) return;
    // The dialogs can end the document, and DocumentGoes deletes this window; the QPointer tells
    // whether members may still be touched.
    QPointer<CPicturePreview> self(this);
    CNode* placed = m_designer->Place(tool, shape);
    if (!self || !m_picture) return;
    // The tool goes back to select even after Abbrechen.
    SetTool(kToolSelect);
    if (placed) {
        Select(placed);
        // The new element is selected only in an already open list window; none is opened.
        SelectInOpenList(placed);
    }
    m_main.UpdateCommandUi();
}

// ------------------------------------------------------------ commands

void CPicturePreview::FillArrangeMenus(QMenu* align, QMenu* spread)
{
    // The palette and the context menu offer the same ways to arrange.
    const std::pair<preview::Alignment, const char*> alignments[] = {
        {preview::Alignment::Left, "Links"},
        {preview::Alignment::Right, "Rechts"},
        {preview::Alignment::Top, "Oben"},
        {preview::Alignment::Bottom, "Unten"},
        {preview::Alignment::CentreHorizontal, "Horizontal zentrieren"},
        {preview::Alignment::CentreVertical, "Vertikal zentrieren"},
    };
    // a = a copies the structured binding into the lambda, since the binding itself cannot be
    // captured.
    for (const auto& [a, name] : alignments)
        connect(align->addAction(QString::fromUtf8(name)), &QAction::triggered, this, [this, a = a] { Align(a); });
    connect(spread->addAction(QStringLiteral("Horizontal")), &QAction::triggered, this, [this] { Distribute(true); });
    connect(spread->addAction(QStringLiteral("Vertikal")), &QAction::triggered, this, [this] { Distribute(false); });
}

QMenu* CPicturePreview::BuildContextMenu(int x, int y)
{
    auto* menu = new QMenu(this);
    if (!m_picture) return menu;
    // With a placing tool active, the menu treats every click as on the background.
    CNode* hit = m_tool == kToolSelect ? ElementAtPixel(x, y) : nullptr;
    std::vector<CNode*> selected = SelectedElements();
    // Right-clicking an unselected element makes it the sole selection; right-clicking inside the
    // selection keeps the selection.
    if (hit && std::find(selected.begin(), selected.end(), hit) == selected.end()) {
        Select(hit);
        selected = {hit};
    }
    QPointer<CPicturePreview> self(this);
    if (hit) {
        QAction* props = menu->addAction(QStringLiteral("Eigenschaften"));
        // Properties apply to one element only, so a multiple selection greys the entry out.
        props->setEnabled(selected.size() == 1 && m_designer->HasProperties(*hit));
        connect(props, &QAction::triggered, this, [this, hit] {
            // Checked when the action runs, in case the selection changed while the menu was open.
            if (CurrentElement() == hit) m_designer->Properties(*hit);
        });
        if (CPictureDesigner::HasWorkList(*hit)) {
            QAction* work = menu->addAction(QStringLiteral("Bearbeitungsliste"));
            work->setEnabled(selected.size() == 1);
            connect(work, &QAction::triggered, this, [this, hit] {
                if (CurrentElement() == hit) m_designer->WorkList(*hit);
            });
        }
        menu->addSeparator();
        QAction* cut = menu->addAction(QStringLiteral("Ausschneiden"));
        cut->setEnabled(CPictureDesigner::CanCopy(selected));
        connect(cut, &QAction::triggered, this, [this] { CutSelection(); });
        QAction* copy = menu->addAction(QStringLiteral("Kopieren"));
        copy->setEnabled(CPictureDesigner::CanCopy(selected));
        connect(copy, &QAction::triggered, this, [this] { CopySelection(); });
    } else {
        QMenu* neu = menu->addMenu(QStringLiteral("Neu"));
        for (const PaletteKind& k : kPalette) {
            int list = k.list;
            connect(neu->addAction(QString::fromUtf8(k.name)), &QAction::triggered, this,
                    [this, list, x, y] { PlaceAt(list, {x, y, {}}); });
        }
        menu->addSeparator();
    }
    QAction* paste = menu->addAction(QStringLiteral("Einfügen"));
    // Greyed out when no list of the picture takes what the clipboard holds.
    paste->setEnabled(m_designer->PasteTarget() != nullptr);
    connect(paste, &QAction::triggered, this, [this, x, y] { PasteAt(x, y); });
    if (hit) {
        QAction* del = menu->addAction(QStringLiteral("Löschen"));
        connect(del, &QAction::triggered, this, [this] { DeleteSelection(); });
        // The thresholds match Align (two or more) and Distribute (three or more), which ignore
        // smaller selections.
        if (selected.size() >= 2) {
            menu->addSeparator();
            QMenu* align = menu->addMenu(QStringLiteral("Ausrichten"));
            QMenu* spread = menu->addMenu(QStringLiteral("Verteilen"));
            spread->setEnabled(selected.size() >= 3);
            FillArrangeMenus(align, spread);
        }
    }
    return menu;
}

void CPicturePreview::CutSelection()
{
    std::vector<CNode*> selected = SelectedElements();
    // Elements from different lists cannot be cut; the command does nothing for them.
    if (!CPictureDesigner::CanCopy(selected)) return;
    QPointer<CPicturePreview> self(this);
    bool deleted = m_designer->Cut(selected);
    // The selection is cleared only when the elements were actually deleted; a declined question
    // keeps it.
    if (self && deleted) Select(nullptr);
    m_main.UpdateCommandUi();
}

void CPicturePreview::CopySelection()
{
    std::vector<CNode*> selected = SelectedElements();
    // Copying changes no element, so the selection stays.
    if (CPictureDesigner::CanCopy(selected)) m_designer->Copy(selected);
    m_main.UpdateCommandUi();
}

void CPicturePreview::DeleteSelection()
{
    std::vector<CNode*> selected = SelectedElements();
    // No delete during a drag, whose move objects refer to the elements.
    if (selected.empty() || m_move || !m_groupMove.empty()) return;
    QPointer<CPicturePreview> self(this);
    bool deleted = m_designer->Delete(selected);
    // The question's dialog can end the document, and this window with it.
    if (!self) return;
    if (deleted) Select(nullptr);
    m_main.UpdateCommandUi();
}

void CPicturePreview::PasteAt(int x, int y)
{
    if (!m_picture || m_move || !m_groupMove.empty()) return;
    QPointer<CPicturePreview> self(this);
    std::vector<CNode*> pasted = m_designer->PasteAt(x, y, m_sources);
    if (!self || !m_picture) return;
    // A failed paste, which the designer reports, keeps the old selection.
    if (!pasted.empty()) SelectElements(pasted);
    m_main.UpdateCommandUi();
}

void CPicturePreview::Align(preview::Alignment alignment)
{
    std::vector<CNode*> selected = SelectedElements();
    if (selected.size() < 2 || m_move || !m_groupMove.empty()) return;
    std::vector<preview::PixelRect> boxes;
    // The boxes follow the selection's order, and AlignSteps returns one step per box in that same
    // order, as MoveEach requires.
    for (CNode* e : selected) boxes.push_back(preview::ElementBounds(*e, m_sources, m_options));
    m_designer->MoveEach(selected, preview::AlignSteps(boxes, alignment));
    m_main.UpdateCommandUi();
}

void CPicturePreview::Distribute(bool horizontal)
{
    std::vector<CNode*> selected = SelectedElements();
    if (selected.size() < 3 || m_move || !m_groupMove.empty()) return;
    std::vector<preview::PixelRect> boxes;
    for (CNode* e : selected) boxes.push_back(preview::ElementBounds(*e, m_sources, m_options));
    // Distributing needs an outer pair plus at least one element between them.
    m_designer->MoveEach(selected, preview::DistributeSteps(boxes, horizontal));
    m_main.UpdateCommandUi();
}

void CPicturePreview::SetSnap(bool on)
{
    m_snap = on;
    // A toggled signal from the action finds it already checked the same way, so it is not set
    // again; a call from elsewhere makes the action follow.
    if (m_snapAction && m_snapAction->isChecked() != on) m_snapAction->setChecked(on);
}

void CPicturePreview::SetGridShown(bool on)
{
    m_gridShown = on;
    if (m_gridAction && m_gridAction->isChecked() != on) m_gridAction->setChecked(on);
    // The cells of the smallest size; larger sizes are whole multiples.
    preview::Cell cell = preview::CellOf(1, 1);
    m_canvas->SetGrid(on ? QSize(cell.w, cell.h) : QSize());
}

void CPicturePreview::DocumentGoes()
{
    // The picture is unloaded next: nothing may refer to it any more.
    m_move.reset();
    m_groupMove.clear();
    // Removed here because m_picture is set to null next, and the destructor then skips its own
    // erase.
    Previews().erase(m_picture);
    m_picture = nullptr;
    m_selection.clear();
    m_dragging = false;
    m_gesture = Gesture::None;
    // At once, not later: the main window may be going too (closing the
    // project on exit), and a deferred delete would outlive it.
    delete this;
}
