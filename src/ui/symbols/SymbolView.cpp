/*
 * Shows a symbol table as a grid of icons in a list widget and sends the main window's commands,
 * the context menu and the shortcut keys to the same handlers. Enabling always goes through
 * IsCodeEnabled, which asks the table with the number of selected rows and the lowest of them, so
 * menus, keys and the command table agree. Icons come from the symbol pictures with the black page
 * corners masked. OnUpdate rebuilds all rows or a range packed into its hint. The table is fetched
 * through the document on each call, so a view without a document disables every command.
 */
#include "symbols/SymbolView.h"

#include <QBitmap>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>

#include "app/Application.h"
#include "model/Clipboard.h"
#include "model/ListNode.h"
#include "symbols/AnwenderSymbolDlg.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/SymbolEintrag.h"
#include "symbols/SymbolIcon.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"
#include "views/Commands.h"
#include "views/NodeCommands.h"
#include "views/ReportDoc.h"

namespace {
constexpr int kClipboardError = 62007;
constexpr int kTableFull = 62083;
constexpr int kDeleteQuestion = 61346;
constexpr int kGridSpacing = 8;

// Shows the message of a string id through the application's user interaction; the error info
// carries nothing but that id.
void Report(int id)
{
    CErrorInfo e;
    e.Set(id);
    e.Report(App().Ui());
}
}  // namespace

// Icon mode with static movement and uniform item sizes gives a fixed grid that reflows with the
// width (Adjust). Extended selection lets several symbols be copied, cut or cleared at once. A
// double click calls OnOpen, so it is subject to OnOpen's own checks.
CSymbolView::CSymbolView(CReportDoc* doc, QWidget* parent) : QListWidget(parent), m_doc(doc)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(symbolicon::kSize, symbolicon::kSize));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSpacing(kGridSpacing);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setFrameShape(QFrame::Box);
    m_showEditor = [this](CSymbolEintrag* symbol) {
        CAnwenderSymbolDlg dlg(symbol, this);
        dlg.exec();
    };
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { OnOpen(); });
}

// Null when the view has no document.
CListNode* CSymbolView::Table() const { return m_doc ? m_doc->Node() : nullptr; }

void CSymbolView::InitialUpdate() { OnUpdate(0); }

QIcon CSymbolView::IconOf(int row) const
{
    CListNode* table = Table();
    auto* sym = static_cast<CSymbolEintrag*>(table->GetChild(row));
    // Only a symbol whose m_valid is non-zero gets the white picture with its pixels; any other
    // symbol shows the grey picture, whatever its pixels hold.
    QImage image = symbolicon::Build(*sym, sym->m_valid != 0);
    // Black is the mask colour: the corners around the page show the view's background.
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskInColor)));
    return QIcon(pixmap);
}

// Does nothing until the table is loaded. Example of a range hint: 0x00050003 gives first = 3 - 1
// = 2 and end = 5 - 1 = 4, so rows 2 and 3 get new icons; a hint of 3 alone gives first 2 and end
// 3, which is row 2 only.
void CSymbolView::OnUpdate(int hint)
{
    CListNode* table = Table();
    if (!table || !table->m_loaded) return;
    if (hint == 0) {
        // The rows stay when their number does, so the selection survives a rebuild.
        if (count() != table->GetChildCount()) {
            clear();
            for (int i = 0; i < table->GetChildCount(); ++i) addItem(new QListWidgetItem);
        }
        // A full update refreshes the names as well as the icons.
        for (int i = 0; i < count(); ++i) {
            item(i)->setIcon(IconOf(i));
            item(i)->setText(QString::fromStdString(table->GetChild(i)->m_name));
        }
        return;
    }
    int first = (hint & 0xFFFF) - 1;
    int end = hint > 0xFFFF ? ((hint >> 16) & 0xFFFF) - 1 : first + 1;
    // A low word of 0 makes first -1, which starts at row 0; rows past the end of the list are
    // skipped. Only icons change here, and names stay as they are.
    for (int i = std::max(first, 0); i < end && i < count(); ++i) item(i)->setIcon(IconOf(i));
    viewport()->update();
}

// Rows come in ascending order, so the front is the lowest selected row; the result is empty when
// nothing is selected.
std::vector<int> CSymbolView::SelectedRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected()) rows.push_back(i);
    return rows;
}

// -1 stands for no selection: OnOpen then does nothing, and OnPaste passes the -1 on to the table.
int CSymbolView::FirstSelectedRow() const
{
    auto rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

// The table decides from the command code, the number of selected rows and the lowest of them (-1
// for none). Without a table every code is disabled.
bool CSymbolView::IsCodeEnabled(int code)
{
    CListNode* table = Table();
    if (!table) return false;
    auto rows = SelectedRows();
    return table->IsCommandEnabled(code, static_cast<int>(rows.size()), rows.empty() ? -1 : rows.front());
}

namespace {
// How a command of the symbol view is carried out: by the view itself, by a
// handler that another part of the desktop registered (device directory,
// operator keyboard, display switching), or by the main window, which only
// asks the view whether the command is enabled.
enum class Route { View, Registered, MainWindow };

// id is the main window's command id, code is the table's code used for enabling, and handler is
// the member run for Route::View entries; the other routes leave it null.
struct CommandEntry {
    int id;
    int code;
    Route route;
    void (CSymbolView::*handler)();
};
// FindCommand takes the first match, so a repeated id would hide the later entry; ids missing here
// are not handled by the view.
const CommandEntry kCommands[] = {
    {cmd::NEW, CMD_NEW, Route::MainWindow, nullptr},
    {cmd::OPEN, CMD_OPEN, Route::View, &CSymbolView::OnOpen},
    {cmd::CLOSE, CMD_CLOSE, Route::MainWindow, nullptr},
    {cmd::SAVE, CMD_SAVE, Route::View, &CSymbolView::OnSave},
    {cmd::DELETE_, CMD_DELETE, Route::View, &CSymbolView::OnDelete},
    {cmd::PRINT_SETUP, CMD_PRINTER_SETUP, Route::MainWindow, nullptr},
    {cmd::PRINT, CMD_PRINT, Route::MainWindow, nullptr},
    {cmd::CLOSE_PROJECT, CMD_CLOSE_PROJECT, Route::MainWindow, nullptr},
    {cmd::KEYBOARD, CMD_KEYBOARD, Route::Registered, nullptr},
    {cmd::DEVICE_DIRECTORY, CMD_DEVICE_DIRECTORY, Route::Registered, nullptr},
    {cmd::TEVOWIN, CMD_TEVOWIN, Route::MainWindow, nullptr},
    {cmd::COPY, CMD_COPY, Route::View, &CSymbolView::OnCopy},
    {cmd::CUT, CMD_CUT, Route::View, &CSymbolView::OnCut},
    {cmd::PASTE, CMD_PASTE, Route::View, &CSymbolView::OnPaste},
    {cmd::ONLINE_PICTURE, CMD_ONLINE_PICTURE, Route::Registered, nullptr},
    {cmd::ONLINE_SYMBOLS, CMD_ONLINE_SYMBOLS, Route::Registered, nullptr},
};

// Linear search; returns null for an unknown id.
const CommandEntry* FindCommand(int id)
{
    for (const CommandEntry& e : kCommands)
        if (e.id == id) return &e;
    return nullptr;
}
}  // namespace

// Static, because it looks only at the table of entries and not at any view's state.
bool CSymbolView::HandlesCommand(int id) { return FindCommand(id) != nullptr; }

// Disabled when the id is unknown or the symbol table rejects its code; the View and MainWindow
// routes need nothing more.
bool CSymbolView::IsCommandIdEnabled(int id)
{
    const CommandEntry* e = FindCommand(id);
    if (!e || !IsCodeEnabled(e->code)) return false;
    // A registered command is offered only where its part of the desktop is built.
    return e->route != Route::Registered || FindCommandHandler(e->code) != nullptr;
}

// Enabling is checked again, so a command that became disabled after the menu was shown does
// nothing. MainWindow entries match neither branch and do nothing here. A registered handler
// receives the view, its table and the selected rows.
void CSymbolView::OnCommand(int id)
{
    const CommandEntry* e = FindCommand(id);
    if (!e || !IsCommandIdEnabled(id)) return;
    if (e->route == Route::View && e->handler) {
        (this->*(e->handler))();
    } else if (e->route == Route::Registered) {
        if (const NodeCommandHandler* h = FindCommandHandler(e->code)) (*h)(NodeCommandContext {this, Table(), SelectedRows()});
    }
}

// Only the user symbol table (NT_USER_SYMBOLS) can be edited; for any other table, or with no
// selection, nothing happens. Example: opening undefined row 5 calls SetSymbolCount(6) before the
// editor is shown.
void CSymbolView::OnOpen()
{
    int row = FirstSelectedRow();
    CListNode* table = Table();
    if (row < 0 || !table || table->GetType() != NT_USER_SYMBOLS) return;
    auto* user = static_cast<CAnwenderSymboltabelle*>(table);
    auto* sym = user->Symbol(row);
    // Symbol may return null for the row, and then no editor is shown.
    if (!sym) return;
    // An undefined symbol is defined first, with every one before it; that stays when the editor is cancelled.
    if (!sym->m_valid) user->SetSymbolCount(row + 1);
    // Goes through m_showEditor, so a replacement editor receives the same symbol.
    m_showEditor(sym);
}

// A failed save reports the file-access message; with no table nothing happens.
void CSymbolView::OnSave()
{
    CListNode* table = Table();
    if (table && !table->Save()) Report(IDS_FILE_ACCESS);
}

// Asks once for all selected rows, and cancelling leaves every symbol unchanged. Each cleared
// symbol is passed to the table's ChildChanged, one call per row.
void CSymbolView::ClearSelected()
{
    CListNode* table = Table();
    if (!table) return;
    if (App().Ui().MessageBox(LoadString(kDeleteQuestion), mb::OKCANCEL | mb::ICONQUESTION) != IDOK) return;
    // Clearing never changes the symbol count: the symbol stays defined and empty.
    for (int row : SelectedRows()) {
        auto* sym = static_cast<CSymbolEintrag*>(table->GetChild(row));
        if (!sym) continue;
        sym->Clear();
        table->ChildChanged(sym);
    }
}

// Clearing is this view's form of delete; with no selection no question is asked.
void CSymbolView::OnDelete()
{
    if (!SelectedRows().empty()) ClearSelected();
}

// Both a missing table and a failed copy report the clipboard message; the details gathered in err
// are not shown.
bool CSymbolView::CopySelected()
{
    CListNode* table = Table();
    CErrorInfo err;
    if (table && table->CopyToClipboard(App().Clipboard(), SelectedRows(), err)) return true;
    Report(kClipboardError);
    return false;
}

void CSymbolView::OnCopy() { CopySelected(); }

// Cut is a copy followed by the delete path, so the user is asked before the rows are cleared.
void CSymbolView::OnCut()
{
    CopySelected();
    OnDelete();
}

// Pastes at the first selected row, or with -1 when nothing is selected; any failure is reported
// as the table-full message.
void CSymbolView::OnPaste()
{
    CListNode* table = Table();
    if (!table) return;
    if (!table->PasteFromClipboard(App().Clipboard(), FirstSelectedRow())) Report(kTableFull);
}

// A new menu is built on each call, so enabling reflects the selection at the moment of the click.
// A null text marks the separator. The handlers run without checking enabling again, because a
// disabled action cannot be triggered.
void CSymbolView::contextMenuEvent(QContextMenuEvent* event)
{
    struct Entry {
        const char* text;
        int code;
        void (CSymbolView::*handler)();
    };
    static const Entry entries[] = {
        {"Ö&ffnen...", CMD_OPEN, &CSymbolView::OnOpen},          {"S&peichern", CMD_SAVE, &CSymbolView::OnSave},
        {"Löschen", CMD_DELETE, &CSymbolView::OnDelete},        {nullptr, 0, nullptr},
        {"&Kopieren", CMD_COPY, &CSymbolView::OnCopy},          {"&Ausschneiden", CMD_CUT, &CSymbolView::OnCut},
        {"E&infügen", CMD_PASTE, &CSymbolView::OnPaste},
    };
    QMenu menu(this);
    for (const Entry& e : entries) {
        if (!e.text) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(QString::fromUtf8(e.text));
        a->setEnabled(IsCodeEnabled(e.code));
        auto handler = e.handler;
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
    menu.exec(event->globalPos());
}

// A key that matches one of the standard sequences is consumed even when its command is disabled,
// so it never reaches the list widget. Return or Enter opens a symbol only while opening is
// enabled; otherwise the key falls through to the default handling.
void CSymbolView::keyPressEvent(QKeyEvent* event)
{
    struct Key {
        QKeySequence::StandardKey key;
        int code;
        void (CSymbolView::*handler)();
    };
    static const Key keys[] = {
        {QKeySequence::Open, CMD_OPEN, &CSymbolView::OnOpen},   {QKeySequence::Save, CMD_SAVE, &CSymbolView::OnSave},
        {QKeySequence::Delete, CMD_DELETE, &CSymbolView::OnDelete}, {QKeySequence::Copy, CMD_COPY, &CSymbolView::OnCopy},
        {QKeySequence::Cut, CMD_CUT, &CSymbolView::OnCut},      {QKeySequence::Paste, CMD_PASTE, &CSymbolView::OnPaste},
    };
    for (const Key& k : keys) {
        if (event->matches(k.key)) {
            if (IsCodeEnabled(k.code)) (this->*k.handler)();
            return;
        }
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && IsCodeEnabled(CMD_OPEN)) {
        OnOpen();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// Lays the items out again after the base class has taken the new size, so the icon grid follows
// the width.
void CSymbolView::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    doItemsLayout();
}
