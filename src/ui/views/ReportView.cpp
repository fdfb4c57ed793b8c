/*
 * Shows one row per child of the document's node, with columns, headers and widths taken from the
 * node, and runs the list commands on the selected rows. m_rowNodes runs parallel to the rows and
 * records which child each row was built from. A menu id maps to a command code; a code is enabled
 * when the node allows it for the current selection and, for the commands of other parts of the
 * program, a handler is registered. OnCommand wraps each command in one undo step. New, Properties
 * and registered commands go to the handlers of NodeCommands, and CRowDelegate draws each cell
 * with the child's icon and a text shortened to the column width.
 */
#include "views/ReportView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <set>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/QtUserInteraction.h"
#include "app/Resources.h"
#include "model/Node.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/NodeCommands.h"
#include "views/ReportDoc.h"
#include "views/UndoHistory.h"

namespace {
// Item data of column 0: the child's image index, which the delegate turns into the row icon.
constexpr int kIconRole = Qt::UserRole + 1;

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Closes the window that shows a node, and for a G-symbol also the window of
// its single-symbol list.
void CloseWindowsOf(CNode* child)
{
    // CloseFrame destroys the window without asking; the save questions have been dealt with by
    // the caller.
    if (child->m_document) static_cast<CReportDoc*>(child->m_document)->CloseFrame();
    if (child->GetType() == NT_GSYMBOL) {
        if (CListNode* singles = static_cast<CListNode*>(child)->GetEinzelSymbolListe())
            if (singles->m_document) static_cast<CReportDoc*>(singles->m_document)->CloseFrame();
    }
}
}  // namespace

// Each victim's modified flag is cleared and its windows (also a G-symbol's single-symbol window)
// are closed before DeleteChild removes it; ChildChanged runs once, after all are gone.
void DeleteListChildren(CListNode& node, const std::vector<CNode*>& victims)
{
    for (CNode* c : victims) {
        c->m_modified = 0;
        CloseWindowsOf(c);
        node.DeleteChild(c);
    }
    node.ChildChanged(nullptr);
}

// n is how many average characters fit: width 100, margin 12 and average 8 give n = 11, so an
// 11-character text stays and a 15-character text becomes its first 10 characters plus "..". n = 1
// gives only "..", and n <= 0 gives an empty cell. A non-positive average width returns the text
// unchanged, which avoids dividing by zero.
QString ShortenText(const QString& text, int columnWidth, int margin, int avgCharWidth)
{
    if (avgCharWidth <= 0) return text;
    int n = (columnWidth - margin) / avgCharWidth;
    if (n >= text.size()) return text;
    if (n > 1) return text.left(n - 1) + QStringLiteral("..");
    if (n == 1) return QStringLiteral("..");
    return QString();
}

// ------------------------------------------------------------------ view

CReportView::CReportView(CReportDoc* doc, CMainFrame* mainFrame, QWidget* parent)
    : QTreeWidget(parent), m_doc(doc), m_mainFrame(mainFrame)
{
    // A flat, read-only list: whole rows are selected, several at a time, and nothing is edited in
    // place.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setIconSize(QSize(16, 16));
    setFont(res::ListFont());
    setItemDelegate(new CRowDelegate(this));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header keeps the program's dialog font; only the rows use the list font.
    header()->setFont(QApplication::font());
    // A selection change refreshes the command states and then tells the selection handler of the
    // node's type, if one is registered, which rows are now selected; no preview shape is passed
    // from here.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (m_mainFrame) m_mainFrame->UpdateCommandUi();
        CListNode* node = Node();
        if (const NodeCommandHandler* h = node ? FindSelectionHandler(node->GetType()) : nullptr)
            (*h)(NodeCommandContext {this, node, SelectedRows()});
    });
}

CReportView::~CReportView()
{
    // Windows of the node's children cannot outlive this window.
    CListNode* node = Node();
    if (!node) return;
    // The loop walks a copy, because closing a child's window unloads that child while the loop
    // runs.
    std::vector<CNode*> children = node->m_children;
    for (CNode* c : children) CloseWindowsOf(c);
}

CListNode* CReportView::Node() const { return m_doc ? m_doc->Node() : nullptr; }

void CReportView::InitialUpdate()
{
    CListNode* node = Node();
    // Column widths are measured in average characters of the list font; the value is never below
    // 1, which keeps ShortenText from dividing by zero.
    m_avgCharWidth = std::max(1, QFontMetrics(font()).averageCharWidth());
    m_rowHeight = App().Settings().fontHeight + 2;
    clear();
    m_rowNodes.clear();
    int count = node ? node->GetColumnCount() : 0;
    QStringList headers;
    for (int i = 0; i < count; ++i) headers << FromDisplay(node->GetColumnHeader(i));
    setColumnCount(count);
    setHeaderLabels(headers);
    for (int i = 0; i < count; ++i)
        header()->resizeSection(i, static_cast<int>(node->GetColumnWidth(i) * m_avgCharWidth * 1.2));
    OnUpdate(0);

    if (CChildFrame* frame = m_doc ? m_doc->Frame() : nullptr) {
        frame->m_rowHeight = m_rowHeight;
        int headerHeight = header()->isVisible() ? header()->height() : header()->sizeHint().height();
        // The frame keeps its row height and its height outside the rows (borders and header) for
        // SizeForRows, which is called below.
        frame->m_nonClientHeight = (frame->height() - height()) + headerHeight + 2 * frameWidth();
        // Width: every column, the frame's borders and room for a scroll bar.
        int columns = 0;
        for (int i = 0; i < count; ++i) columns += header()->sectionSize(i);
        int width = columns + (frame->width() - this->width()) + 2 * frameWidth() +
                    verticalScrollBar()->sizeHint().width();
        // The width is capped at the space from the frame to the right edge of its area, but never
        // below 200: an area 800 wide with the frame at x 700 still gives 200.
        if (QWidget* area = frame->parentWidget()) width = std::min(width, std::max(200, area->width() - frame->x()));
        frame->resize(width, frame->height());
        frame->SizeForRows(node ? node->GetChildCount() : 0);
    }
}

void CReportView::FillRow(QTreeWidgetItem* item, CNode* child)
{
    int count = columnCount();
    for (int i = 0; i < count; ++i) item->setText(i, FromDisplay(child->GetColumnText(i)));
    // Column 0's item data carries the icon index that the delegate paints.
    item->setData(0, kIconRole, child->m_imageIndex);
}

// hint 0 rebuilds every row; hint n refreshes only row n-1 (hint 3 refreshes row 2). A hint past
// the last row instead appends the rows of any children that are not shown yet.
void CReportView::OnUpdate(int hint)
{
    CListNode* node = Node();
    if (!node || !node->m_loaded) return;
    if (hint == 0) {
        // A rebuild (a save or a re-sort) keeps the selection on the same
        // children, so that a command under way still finds its rows. The
        // old rows' children are only compared, never used: some may be gone.
        std::set<const CNode*> selected;
        // value() returns null for a row outside m_rowNodes, so a stale row only misses in the
        // compare.
        for (int row : SelectedRows()) selected.insert(m_rowNodes.value(row));
        // Without a current row the index is -1, which value() turns into null.
        const CNode* current = m_rowNodes.value(currentIndex().isValid() ? currentIndex().row() : -1);
        clear();
        m_rowNodes.clear();
        QList<QTreeWidgetItem*> items;
        for (CNode* child : node->m_children) {
            auto* item = new QTreeWidgetItem;
            FillRow(item, child);
            items << item;
            m_rowNodes << child;
        }
        addTopLevelItems(items);
        for (int i = 0; i < items.size(); ++i) {
            if (selected.count(m_rowNodes[i])) items[i]->setSelected(true);
            // NoUpdate restores the current row without changing the selection just restored.
            if (current && m_rowNodes[i] == current) setCurrentItem(items[i], 0, QItemSelectionModel::NoUpdate);
        }
        return;
    }
    int row = hint - 1;
    if (row < topLevelItemCount()) {
        if (CNode* child = node->GetChild(row)) {
            FillRow(topLevelItem(row), child);
            // The refreshed row's entry in m_rowNodes follows the child now at that index.
            if (row < m_rowNodes.size()) m_rowNodes[row] = child;
        }
        return;
    }
    // New children past the shown rows are appended in order, and m_rowNodes grows with them.
    for (int i = topLevelItemCount(); i < node->GetChildCount(); ++i) {
        auto* item = new QTreeWidgetItem;
        FillRow(item, node->m_children[i]);
        addTopLevelItem(item);
        m_rowNodes << node->m_children[i];
    }
}

std::vector<int> CReportView::SelectedRows() const
{
    std::vector<int> rows;
    for (QTreeWidgetItem* item : selectedItems()) rows.push_back(indexOfTopLevelItem(item));
    // Sorted by row, whatever order the rows were selected in; handlers and "first selected" rely
    // on that.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CReportView::FirstSelectedRow() const
{
    std::vector<int> rows = SelectedRows();
    // -1 means no selection; callers check for it or for a null child.
    return rows.empty() ? -1 : rows.front();
}

CNode* CReportView::FirstSelectedChild() const
{
    CListNode* node = Node();
    return node ? node->GetChild(FirstSelectedRow()) : nullptr;
}

void CReportView::SelectRow(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return;
    // The row becomes the only selected one; NoUpdate keeps setCurrentItem from changing the
    // selection again.
    clearSelection();
    item->setSelected(true);
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    scrollToItem(item);
}

void CReportView::ClearRowState(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return;
    item->setSelected(false);
    // The current index is only cleared when it is this row; the repaint removes the focus frame
    // that drawRow painted.
    if (currentItem() == item) selectionModel()->clearCurrentIndex();
    viewport()->update(visualItemRect(item));
}

void CReportView::AutoSizeFrame()
{
    // The frame is re-sized to the row count only when the autoSize setting is on.
    if (!App().Settings().autoSize) return;
    if (CChildFrame* frame = m_doc ? m_doc->Frame() : nullptr)
        if (CListNode* node = Node()) frame->SizeForRows(node->GetChildCount());
}

// ------------------------------------------------------------- enabling

bool CReportView::HandlesCommand(int id) { return FindViewCommand(id) != nullptr; }

// Whether a command has its implementation. New needs a handler for the node's type. Open with
// nothing selected is allowed; on a node that is not a list, a window or a symbol it opens the
// properties and so needs their handler. The codes of other program parts need a registered
// command handler.
bool CReportView::IsFeatureAvailable(int code)
{
    CListNode* node = Node();
    switch (code) {
    case CMD_NEW:
        return FindNewHandler(node->GetType()) != nullptr;
    case CMD_OPEN: {
        CNode* c = FirstSelectedChild();
        if (!c) return true;
        int t = c->GetType();
        if (!c->IsList() || t == NT_FENSTER || t == NT_SYMBOL) return FindPropertiesHandler(t) != nullptr;
        return true;
    }
    case CMD_PROPERTIES: {
        CNode* c = FirstSelectedChild();
        return c && FindPropertiesHandler(c->GetType()) != nullptr;
    }
    case CMD_DEVICE_DIRECTORY:
    case CMD_DEVICE_LOAD:
    case CMD_DEVICE_READ:
    case CMD_DEVICE_DELETE:
    case CMD_KEYBOARD:
    case CMD_EPROM:
    case CMD_PAKDAT:
    case CMD_ROMGEN:
    case CMD_PRINT:
    case CMD_ONLINE_PICTURE:
    case CMD_ONLINE_SYMBOLS:
        return FindCommandHandler(code) != nullptr;
    default:
        return true;
    }
}

bool CReportView::IsCodeEnabled(int code)
{
    CListNode* node = Node();
    if (!node) return false;
    std::vector<int> rows = SelectedRows();
    int first = rows.empty() ? -1 : rows.front();
    // The node's own rule, given the selection size and first row, comes first; only then is the
    // implementation checked.
    if (!node->IsCommandEnabled(code, static_cast<int>(rows.size()), first)) return false;
    return IsFeatureAvailable(code);
}

bool CReportView::IsCommandIdEnabled(int id)
{
    const ViewCommand* c = FindViewCommand(id);
    return c && IsCodeEnabled(c->code);
}

// ------------------------------------------------------------- dispatch

void CReportView::OnCommand(int id)
{
    const ViewCommand* c = FindViewCommand(id);
    // A command that is disabled is ignored here too, such as a double-click Open with no handler.
    if (!c || !IsCodeEnabled(c->code)) return;
    // Whatever the command changes in the list is one step of its history.
    QPointer<CReportView> self(this);
    CUndoHistory::Pending step = CUndoHistory::Instance().Begin(Node());
    RunCommand(c->code);
    CUndoHistory::Instance().End(step);
    if (self && m_mainFrame) m_mainFrame->UpdateCommandUi();
}

void CReportView::RunCommand(int code)
{
    switch (code) {
    case CMD_NEW: OnNew(); break;
    case CMD_OPEN: OnOpen(); break;
    case CMD_CLOSE:
        // Closed from the event loop: this view must not be destroyed while
        // its own handler runs.
        if (m_doc && m_doc->Frame()) QMetaObject::invokeMethod(m_doc->Frame(), "close", Qt::QueuedConnection);
        break;
    case CMD_SAVE: OnSave(); break;
    case CMD_DELETE: OnDelete(); break;
    case CMD_PROPERTIES: OnProperties(); break;
    case CMD_TEVOWIN: m_mainFrame->OnTevowin(); break;
    case CMD_PRINTER_FONT: m_mainFrame->OnPrinterFont(); break;
    case CMD_PAGE_SETUP: m_mainFrame->OnPageSetup(); break;
    case CMD_PRINTER_SETUP: m_mainFrame->OnPrinterSetup(); break;
    case CMD_CLOSE_PROJECT: {
        QPointer<CMainFrame> main = m_mainFrame;
        // Also queued; the guarded pointer skips the call if the main frame has gone in between.
        QMetaObject::invokeMethod(
            m_mainFrame, [main] { if (main) main->CloseProjectIfAgreed(); }, Qt::QueuedConnection);
        break;
    }
    case CMD_COPY: OnCopy(); break;
    case CMD_PASTE: OnPaste(); break;
    case CMD_CUT: OnCut(); break;
    case CMD_WORK_LIST: OnWorkList(); break;
    // Every code without its own case goes to the handler that some other part of the program
    // registered for it.
    default: DispatchRegistered(code); break;
    }
}

void CReportView::DispatchRegistered(int code)
{
    if (const NodeCommandHandler* h = FindCommandHandler(code)) (*h)(NodeCommandContext {this, Node(), SelectedRows()});
}

void CReportView::OnNew()
{
    CListNode* node = Node();
    const NodeCommandHandler* h = node ? FindNewHandler(node->GetType()) : nullptr;
    if (!h) return;
    // The children before the handler runs tell which child is new: the first child not among them
    // is selected, after a rebuild if its row is not shown yet. After Cancel nothing is new and
    // the selection stays.
    std::set<const CNode*> before(node->m_children.begin(), node->m_children.end());
    (*h)(NodeCommandContext {this, node, SelectedRows()});
    for (int i = 0; i < node->GetChildCount(); ++i) {
        if (!before.count(node->m_children[i])) {
            if (i >= topLevelItemCount()) OnUpdate(0);
            SelectRow(i);
            break;
        }
    }
    // The frame is re-sized even when nothing was added.
    AutoSizeFrame();
}

void CReportView::OnOpen()
{
    CNode* c = FirstSelectedChild();
    if (!c) return;
    int t = c->GetType();
    // Nodes that are not lists, plus windows and symbols, open their properties dialog instead of
    // a window of their own.
    if (!c->IsList() || t == NT_FENSTER || t == NT_SYMBOL) {
        OnProperties();
        return;
    }
    if (t == NT_GSYMBOL) {
        // A G-symbol opens the window of its single-symbol list, not its own.
        if (CListNode* singles = static_cast<CListNode*>(c)->GetEinzelSymbolListe()) m_mainFrame->OpenNodeInWindow(singles);
        return;
    }
    m_mainFrame->OpenNodeInWindow(c);
}

void CReportView::OnWorkList()
{
    CNode* c = FirstSelectedChild();
    if (!c) return;
    int t = c->GetType();
    // Only windows, symbols and G-symbols open a window of their own from here; any other
    // selection does nothing.
    if (t == NT_FENSTER || t == NT_SYMBOL || t == NT_GSYMBOL) m_mainFrame->OpenNodeInWindow(c);
}

void CReportView::OnSave()
{
    CListNode* node = Node();
    if (!node) return;
    CErrorInfo err;
    // Validation at level 1 has to pass before anything is written; a failure shows the node's
    // message and nothing is saved.
    if (!node->Validate(err, 1)) {
        err.Report(App().Ui());
        return;
    }
    if (!node->Save()) {
        CErrorInfo e;
        e.Set(IDS_FILE_ACCESS, node->m_name, 0);
        e.Report(App().Ui());
    }
}

void CReportView::OnDelete()
{
    if (SelectedRows().empty()) return;
    DeleteSelected();
}

void CReportView::DeleteSelected()
{
    CListNode* node = Node();
    if (!node) return;
    // Nothing is deleted unless the user confirms with OK.
    if (App().Ui().MessageBox(LoadString(61346), mb::OKCANCEL | mb::ICONQUESTION) != IDOK) return;
    {
        WaitCursor wait;
        std::vector<CNode*> victims;
        // All victims are collected before the first deletion, because each DeleteChild shifts the
        // rows after it.
        for (int row : SelectedRows())
            if (CNode* c = node->GetChild(row)) victims.push_back(c);
        DeleteListChildren(*node, victims);
    }
    AutoSizeFrame();
}

void CReportView::OnProperties()
{
    CNode* c = FirstSelectedChild();
    if (!c) return;
    if (const NodeCommandHandler* h = FindPropertiesHandler(c->GetType()))
        (*h)(NodeCommandContext {this, Node(), SelectedRows()});
}

void CReportView::OnCopy()
{
    CListNode* node = Node();
    if (!node) return;
    CErrorInfo err;
    if (!node->CopyToClipboard(App().Clipboard(), SelectedRows(), err)) {
        // The list's own message is shown first if it set one, and the general error always
        // follows a failure.
        if (err.Id() != 0) err.Report(App().Ui());
        CErrorInfo e;
        e.Set(62007);
        e.Report(App().Ui());
    }
}

void CReportView::OnPaste()
{
    CListNode* node = Node();
    if (!node) return;
    // The paste goes to the first selected row (-1 without a selection) and returns the last node
    // pasted, which is then selected.
    CNode* last = node->PasteFromClipboard(App().Clipboard(), FirstSelectedRow());
    if (!last) {
        // A refused paste has shown the list's own message.
        if (node->PasteRefused()) return;
        CErrorInfo e;
        e.Set(62007);
        e.Report(App().Ui());
        return;
    }
    int row = node->IndexOf(last);
    if (row >= 0) {
        // The pasted node's row may not be shown yet; a rebuild adds it before it is selected.
        if (row >= topLevelItemCount()) OnUpdate(0);
        SelectRow(row);
    }
    AutoSizeFrame();
}

void CReportView::OnCut()
{
    // The delete question follows also when the copy failed.
    OnCopy();
    // A cut is a copy followed by a delete.
    OnDelete();
}

// --------------------------------------------------------- context menu

QMenu* CReportView::BuildContextMenu()
{
    // Builds the context menu from the main frame's own actions, so their enabled state is set
    // here. A file-menu entry is asked about by its index in the table, an edit entry by CMD_COPY
    // plus its index. Entries the node rules out are left out; entries it allows that have no
    // implementation appear disabled. One separator goes before the first edit entry.
    CListNode* node = Node();
    auto* menu = new QMenu(this);
    if (!node) return menu;
    std::vector<int> rows = SelectedRows();
    int s = static_cast<int>(rows.size());
    int first = rows.empty() ? -1 : rows.front();
    const auto& file = ViewFileMenu();
    for (size_t i = 0; i < file.size(); ++i) {
        const ViewCommand& c = file[i];
        // Printer setup and entries with id 0 never appear in this menu.
        if (c.code == CMD_PRINTER_SETUP || c.id == 0) continue;
        if (!node->IsCommandEnabled(static_cast<int>(i), s, first)) continue;
        QAction* a = m_mainFrame ? m_mainFrame->Action(c.id) : nullptr;
        if (a) {
            menu->addAction(a);
            a->setEnabled(IsFeatureAvailable(c.code));
        }
    }
    bool separator = false;
    const auto& edit = ViewEditMenu();
    for (size_t i = 0; i < edit.size(); ++i) {
        const ViewCommand& c = edit[i];
        if (c.id == 0) continue;
        if (!node->IsCommandEnabled(CMD_COPY + static_cast<int>(i), s, first)) continue;
        QAction* a = m_mainFrame ? m_mainFrame->Action(c.id) : nullptr;
        if (!a) continue;
        if (!separator) {
            menu->addSeparator();
            separator = true;
        }
        menu->addAction(a);
        a->setEnabled(IsFeatureAvailable(c.code));
    }
    return menu;
}

void CReportView::contextMenuEvent(QContextMenuEvent* event)
{
    QPointer<CReportView> self(this);
    QMenu* menu = BuildContextMenu();
    // The menu deletes itself once closed; a menu opened from the keyboard appears at the top left
    // of the rows.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPoint pos = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                              : viewport()->mapToGlobal(QPoint(0, 0));
    menu->popup(pos);
    event->accept();
}

void CReportView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    // Only a double-click on a row opens; it goes through OnCommand, so the enabled check and the
    // undo step apply.
    if (itemAt(event->position().toPoint())) OnCommand(cmd::OPEN);
}

void CReportView::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    // The status bar shows this window's texts whenever it gets focus.
    if (m_doc) m_doc->UpdateStatusBar();
}

void CReportView::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // The whole viewport is repainted, because drawRow stretches each row's highlight to its
    // width.
    viewport()->update();
}

// -------------------------------------------------------------- drawing

void CReportView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The highlight and the focus frame cover the full viewport width, past the last column; the
    // focus frame appears only while the view has focus and the row is current.
    bool selected = selectionModel()->isSelected(index);
    // The highlight runs to the right border of the window even when the
    // columns end before it.
    QRect full(option.rect.left(), option.rect.top(), std::max(option.rect.width(), viewport()->width()),
               option.rect.height());
    painter->fillRect(full, selected ? palette().brush(QPalette::Active, QPalette::Highlight) : palette().base());
    QTreeWidget::drawRow(painter, option, index);
    if (hasFocus() && currentIndex().row() == index.row()) {
        QStyleOptionFocusRect fo;
        fo.initFrom(this);
        fo.rect = full.adjusted(0, 0, -1, -1);
        fo.backgroundColor = selected ? palette().color(QPalette::Active, QPalette::Highlight) : palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, painter, this);
    }
}

// Column 0 starts with the 16-pixel icon at 2 pixels from the edge, and its text is moved right by
// 18. A selected icon is tinted with the highlight colour at half opacity; SourceAtop colours only
// the icon's painted pixels.
void CRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = m_view->palette();
    QRect rect = option.rect;
    painter->fillRect(rect, selected ? pal.brush(QPalette::Active, QPalette::Highlight) : pal.base());
    int column = index.column();
    int left = rect.left();
    if (column == 0) {
        QPixmap icon = res::NodeIcon(index.data(kIconRole).toInt());
        if (!icon.isNull()) {
            if (selected) {
                // The icon in the highlight colour's blend.
                QPixmap tinted = icon;
                QPainter tp(&tinted);
                tp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
                QColor hl = pal.color(QPalette::Active, QPalette::Highlight);
                hl.setAlpha(128);
                tp.fillRect(tinted.rect(), hl);
                tp.end();
                icon = tinted;
            }
            painter->drawPixmap(left + 2, rect.top() + (rect.height() - 16) / 2, icon);
        }
        left += 2 + 16;
    }
    // Column 0 has a smaller text inset and shortening margin than the other columns, because the
    // icon is already beside its text.
    int inset = column == 0 ? 2 : 6;
    int margin = column == 0 ? 4 : 12;
    QRect textRect(left + inset, rect.top(), rect.right() - inset - (left + inset) + 1, rect.height());
    QString text = index.data(Qt::DisplayRole).toString();
    CListNode* node = m_view->Node();
    CNode* child = node ? node->GetChild(index.row()) : nullptr;
    bool keep = child && IsColumnUnshortened(node->GetType(), *child, column);
    // A column kept whole is not shortened and may draw up to the right edge of its cell.
    if (!keep) text = ShortenText(text, m_view->header()->sectionSize(column), margin, m_view->AvgCharWidth());
    // A text that is never shortened fills its cell to the border; it goes
    // on in the empty cells to its right.
    if (keep) textRect.setRight(rect.right());
    painter->setFont(m_view->font());
    painter->setPen(selected ? pal.color(QPalette::Active, QPalette::HighlightedText) : pal.color(QPalette::Text));
    // An empty cell looks left for the nearest non-empty cell; if that column is kept whole, its
    // text is drawn again from 6 pixels into its section, clipped to this cell, so it seems to run
    // on. If that column is shortened, the empty cell stays blank.
    if (text.isEmpty() && child) {
        // A text that is never shortened runs on through the empty cells
        // to its right (a comment field's text in the V-field list).
        for (int k = column - 1; k >= 0; --k) {
            QString before = index.siblingAtColumn(k).data(Qt::DisplayRole).toString();
            if (before.isEmpty()) continue;
            if (IsColumnUnshortened(node->GetType(), *child, k)) {
                int x = m_view->header()->sectionViewportPosition(k) + 6;
                painter->setClipRect(rect);
                painter->drawText(QRect(x, rect.top(), rect.right() - x + 1, rect.height()),
                                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, before);
            }
            break;
        }
        painter->restore();
        return;
    }
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

QSize CRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Every row has the fixed height set in InitialUpdate, whatever the cell's content.
    return QSize(s.width(), m_view->m_rowHeight);
}
