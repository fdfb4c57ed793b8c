#include "preview/PicturePreview.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QIcon>
#include <QMdiArea>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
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
constexpr int kDefaultZoom = 2;
// Status bar panes of the preview: project, picture, zoom, pixel under the mouse.
constexpr int kPaneProject = 0;
constexpr int kPanePicture = 1;
constexpr int kPaneZoom = 2;
constexpr int kPanePixel = 3;

std::map<const CBild*, CPicturePreview*>& Previews()
{
    static std::map<const CBild*, CPicturePreview*> previews;
    return previews;
}

CReportView* ViewOf(const CNode* node)
{
    auto* doc = node ? dynamic_cast<CReportDoc*>(node->m_document) : nullptr;
    return doc ? doc->View() : nullptr;
}
}  // namespace

// ------------------------------------------------------------ the command

CBild* CPicturePreview::PictureForCommand(const CMainFrame& main)
{
    CReportView* view = main.ActiveView();
    CListNode* node = view ? view->Node() : nullptr;
    if (!node) return nullptr;
    // By class, not by type code: other list kinds may share the picture's code.
    if (auto* picture = dynamic_cast<CBild*>(node)) return picture;
    if (dynamic_cast<CElementListe*>(node)) return dynamic_cast<CBild*>(node->m_parent);
    if (node->GetType() == NT_CAT_BILDER) {
        std::vector<int> rows = view->SelectedRows();
        auto* picture = rows.size() == 1 ? dynamic_cast<CBild*>(node->GetChild(rows.front())) : nullptr;
        if (picture && picture->m_valid) return picture;
    }
    return nullptr;
}

CPicturePreview* CPicturePreview::Of(const CBild* picture)
{
    auto it = Previews().find(picture);
    return it == Previews().end() ? nullptr : it->second;
}

CPicturePreview* CPicturePreview::Open(CMainFrame& main, CBild& picture)
{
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
    if (!doc || !picture.m_loaded) return nullptr;
    auto* preview = new CPicturePreview(main, picture, *doc);
    QMdiArea* mdi = main.MdiArea();
    mdi->addSubWindow(preview);
    CReturnToOpener::Watch(preview, opener);
    preview->show();
    preview->FitInto(mdi->viewport()->size());
    mdi->setActiveSubWindow(preview);
    preview->m_canvas->setFocus();
    return preview;
}

// ------------------------------------------------------------ window

CPicturePreview::CPicturePreview(CMainFrame& main, CBild& picture, CReportDoc& doc)
    : m_main(main), m_picture(&picture)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CPicturePreview"));
    setWindowIcon(QIcon(res::NodeIcon(picture.m_imageIndex)));
    std::string designation = TrimRight(ToDisplayCharset(picture.GetDesignation(), picture.GetContext().IsCyrillic()));
    m_title = QStringLiteral("Bildvorschau - %1").arg(FromDisplay(picture.GetBaseName())) +
              (designation.empty() ? QString() : QStringLiteral(" (%1)").arg(FromDisplay(designation)));
    setWindowTitle(m_title);
    Previews()[&picture] = this;

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(body);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    layout->addWidget(bar);
    m_scroll = new QScrollArea(body);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new CPreviewCanvas;
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll);
    setWidget(body);
    BuildToolBar(bar);

    connect(m_canvas, &CPreviewCanvas::PixelHovered, this, &CPicturePreview::ShowCoordinates);
    connect(m_canvas, &CPreviewCanvas::PixelPressed, this, &CPicturePreview::PressAt);
    connect(m_canvas, &CPreviewCanvas::Dragged, this, &CPicturePreview::DragBy);
    connect(m_canvas, &CPreviewCanvas::Released, this, &CPicturePreview::Release);
    connect(m_canvas, &CPreviewCanvas::ArrowKey, this, &CPicturePreview::MoveCurrent);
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
    doc.AddCompanion(this, [self](int) { if (self) self->Rerender(); }, [self] { if (self) self->DocumentGoes(); });

    m_canvas->SetZoom(kDefaultZoom);
    Rerender();
}

CPicturePreview::~CPicturePreview()
{
    // The base class still activates other windows while it goes.
    disconnect(m_main.MdiArea(), nullptr, this, nullptr);
    m_move.reset();
    if (m_picture) Previews().erase(m_picture);
}

void CPicturePreview::BuildToolBar(QToolBar* bar)
{
    auto* group = new QActionGroup(this);
    for (int z = CPreviewCanvas::kMinZoom; z <= CPreviewCanvas::kMaxZoom; ++z) {
        QAction* a = bar->addAction(QStringLiteral("%1:1").arg(z));
        a->setCheckable(true);
        a->setToolTip(QStringLiteral("Vergrößerung %1:1 (Strg+%1)").arg(z));
        a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + z)));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, z] { ZoomBy(z - Zoom()); });
        m_zoomActions[z - 1] = a;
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
    for (QAction* a : {in, out}) addAction(a);
    setContextMenuPolicy(Qt::ActionsContextMenu);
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
    while (zoom < CPreviewCanvas::kMaxZoom && (screen * (zoom + 1) + chrome).width() <= room.width() &&
           (screen * (zoom + 1) + chrome).height() <= room.height())
        ++zoom;
    SetZoom(zoom);
    QSize wanted = (screen * zoom + chrome).boundedTo(room);
    resize(wanted);
    move(std::max(0, room.width() - wanted.width()), 0);
}

void CPicturePreview::SetZoom(int zoom)
{
    m_canvas->SetZoom(zoom);
    for (int z = CPreviewCanvas::kMinZoom; z <= CPreviewCanvas::kMaxZoom; ++z)
        m_zoomActions[z - 1]->setChecked(z == m_canvas->Zoom());
    ShowCoordinates(-1, -1);
}

int CPicturePreview::Zoom() const { return m_canvas->Zoom(); }

void CPicturePreview::ZoomBy(int steps)
{
    QSize chrome = size() - m_scroll->viewport()->size();
    SetZoom(Zoom() + steps);
    // The window follows the screen's new size as far as the main window has room.
    if (isMaximized() || isMinimized()) return;
    QSize room = m_main.MdiArea()->viewport()->size();
    resize((m_canvas->size() + chrome).boundedTo(room));
}

// ------------------------------------------------------------ drawing

void CPicturePreview::Select(CNode* element)
{
    m_selected = {};
    if (!m_picture || !element) return;
    for (int i = 0; i < CBild::kListCount; ++i) {
        CElementListe* list = m_picture->List(i);
        int row = list ? list->IndexOf(element) : -1;
        if (row >= 0) {
            m_selected = {i, row, list->GetChildCount()};
            return;
        }
    }
}

CNode* CPicturePreview::CurrentElement() const
{
    if (!m_picture || !m_picture->m_loaded || m_selected.list < 0) return nullptr;
    CElementListe* list = m_picture->List(m_selected.list);
    if (!list || list->GetChildCount() != m_selected.count) return nullptr;
    return list->GetChild(m_selected.row);
}

void CPicturePreview::Rerender()
{
    if (!m_picture || !m_picture->m_loaded || m_rendering) return;
    m_rendering = true;
    // A list that gained or lost entries: the selected place may name another element.
    if (!CurrentElement()) m_selected = {};
    if (CProjekt* root = m_picture->GetRoot()) m_sources = preview::RenderSourcesOfProject(*root);
    m_canvas->SetImage(preview::CPictureRenderer(m_sources, m_simulation).Render(*m_picture, m_options));
    UpdateHighlights();
    m_rendering = false;
}

void CPicturePreview::UpdateHighlights()
{
    std::vector<preview::PixelRect> boxes;
    auto add = [&](const CNode* n) {
        preview::PixelRect b = preview::ElementBounds(*n, m_sources, m_options);
        if (!b.Empty() && std::find(boxes.begin(), boxes.end(), b) == boxes.end()) boxes.push_back(b);
    };
    if (m_picture)
        for (int i = 0; i < CBild::kListCount; ++i) {
            CElementListe* list = m_picture->List(i);
            CReportView* view = ViewOf(list);
            if (!view) continue;
            for (int row : view->SelectedRows())
                if (CNode* n = list->GetChild(row)) add(n);
        }
    if (CNode* current = CurrentElement()) add(current);
    m_canvas->SetHighlights(std::move(boxes));
}

void CPicturePreview::WatchListViews()
{
    if (!m_picture) return;
    for (int i = 0; i < CBild::kListCount; ++i) {
        CElementListe* list = m_picture->List(i);
        CReportView* view = ViewOf(list);
        if (!view || m_watched.contains(view)) continue;
        m_watched << view;
        connect(view, &QTreeWidget::itemSelectionChanged, this, [this, list, view] {
            // A row chosen alone in a list is the element the keys move.
            std::vector<int> rows = view->SelectedRows();
            if (rows.size() == 1 && ViewOf(list) == view)
                if (CNode* n = list->GetChild(rows.front())) Select(n);
            UpdateHighlights();
        });
    }
}

void CPicturePreview::ShowCoordinates(int x, int y)
{
    if (m_main.MdiArea()->activeSubWindow() != this) return;
    std::array<QString, CStatusBar::kPanes> texts;
    if (CProjekt* root = m_picture ? m_picture->GetRoot() : nullptr) texts[kPaneProject] = FromDisplay(TrimRight(root->m_name));
    if (m_picture) texts[kPanePicture] = FromDisplay(m_picture->GetBaseName());
    // Pixels count from 0; the elements' Pos X/Pos Y from 1.
    if (x >= 0 && y >= 0) texts[kPanePixel] = QStringLiteral("x %1, y %2 (Pos %3/%4)").arg(x, 3).arg(y, 3).arg(x + 1).arg(y + 1);
    texts[kPaneZoom] = QStringLiteral("%1:1").arg(Zoom());
    m_main.SetStatusTexts(texts);
}

// ------------------------------------------------------------ mouse and keys

void CPicturePreview::SelectInList(CNode* element)
{
    auto* list = dynamic_cast<CListNode*>(element->m_parent);
    if (!list) return;
    int row = list->IndexOf(element);
    CReportView* view = ViewOf(list);
    if (!view) {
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
    EndMove();
    m_simulation = values;
    m_simulationInput = std::move(input);
    // Never taken for the module: a frame in a colour of its own and the word in the title.
    setWindowTitle(values ? m_title + QStringLiteral(" - Simulation") : m_title);
    m_scroll->setStyleSheet(values ? QStringLiteral("QScrollArea { border: 4px solid #ff8000; }") : QString());
    Rerender();
}

void CPicturePreview::PressAt(int x, int y)
{
    if (!m_picture || m_move) return;
    CNode* hit = preview::ElementAt(*m_picture, preview::HitTest(*m_picture, m_sources, x, y, m_options));
    if (m_simulation && hit && hit->GetType() == NT_VFELD) {
        auto* field = static_cast<CVFeld*>(hit);
        if (simulation::IsInputField(*field)) {
            if (m_simulationInput) m_simulationInput(*field);
            return;
        }
    }
    Select(hit);
    m_dragging = hit != nullptr;
    if (hit) SelectInList(hit);
    UpdateHighlights();
}

void CPicturePreview::DragBy(int dx, int dy)
{
    CNode* element = m_dragging ? CurrentElement() : nullptr;
    if (!element) return;
    if (!m_move) {
        if (dx == 0 && dy == 0) return;
        m_move = std::make_unique<CElementMove>(*element);
    }
    m_move->MoveTo(dx, dy);
}

void CPicturePreview::Release()
{
    m_dragging = false;
    if (!m_move) return;
    m_move->Finish();
    m_move.reset();
    m_main.UpdateCommandUi();
}

void CPicturePreview::EndMove()
{
    // The rest of the drag, until the button is released, moves nothing.
    Release();
}

void CPicturePreview::MoveCurrent(int dx, int dy)
{
    CNode* element = CurrentElement();
    if (!element || m_move) return;
    CElementMove::MoveBy(*element, dx, dy);
    m_main.UpdateCommandUi();
}

void CPicturePreview::DocumentGoes()
{
    // The picture is unloaded next: nothing may refer to it any more.
    m_move.reset();
    Previews().erase(m_picture);
    m_picture = nullptr;
    m_selected = {};
    m_dragging = false;
    // At once, not later: the main window may be going too (closing the
    // project on exit), and a deferred delete would outlive it.
    delete this;
}
