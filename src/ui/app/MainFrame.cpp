/*
 * The main MDI window: it owns the menus, toolbar, status bar, workspace and the docks for search
 * and check results, and it opens and closes the one project held by App(). Every menu entry and
 * key is a QAction keyed by command id. A triggered action calls OnCommand, which, like
 * IsCommandEnabled, offers the id in turn to the active list view, a picture preview's save, the
 * active symbol view, and last the frame's own handlers. ShowMenus switches between two menu bars
 * and key sets whenever the active window changes. Projects open through OpenProject and close
 * through CloseProject or DestroyProjectTree, which close every window before the tree goes.
 */
#include "app/MainFrame.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/ConfigSheet.h"
#include "check/CheckResults.h"
#include "check/ProjectChecker.h"
#include "app/DialogHelp.h"
#include "app/HelpWindow.h"
#include "app/PrinterSupport.h"
#include "pictures/Bild.h"
#include "preview/PicturePreview.h"
#include "simulation/ProcessDataWindow.h"
#include "print/ListPrinter.h"
#include "app/QtUserInteraction.h"
#include "app/Resources.h"
#include "app/ReturnToOpener.h"
#include "app/StatusBar.h"
#include "model/Node.h"
#include "project/NewProjectDialog.h"
#include "project/OpenProjectDialog.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/ListFileDiagnosis.h"
#include "project/Projekt.h"
#include "search/ListReplace.h"
#include "search/ReplaceDialog.h"
#include "search/SearchDialog.h"
#include "search/SearchResults.h"
#include "transfer/DeviceSession.h"
#include "transfer/ModuleComparisonDialog.h"
#include "comm/Link.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ProjectRefresh.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"
#include "views/UndoHistory.h"
#include "symbols/SymbolView.h"

namespace {
// New windows cascade from the top left corner, one title bar lower each,
// and stay inside the workspace.
void PlaceNewWindow(QMdiArea& mdi, QMdiSubWindow& frame)
{
    // k is the new window's index, since it was added already. step is one title bar plus 4
    // pixels. Offsets wrap modulo span, half the smaller workspace side, and are clamped to the
    // viewport. For example, with step 24 and span 300, k=2 goes to (48, 48) and k=13 to (12, 12),
    // because 312 % 300 = 12.
    int k = static_cast<int>(mdi.subWindowList().size()) - 1;
    int step = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    // The max(1, ...) keeps the modulo defined in a workspace that has no size yet.
    int span = std::max(1, std::min(mdi.width(), mdi.height()) / 2);
    QSize room = mdi.viewport()->size();
    int x = std::clamp((k * step) % span, 0, std::max(0, room.width() - frame.width()));
    int y = std::clamp((k * step) % span, 0, std::max(0, room.height() - frame.height()));
    frame.move(x, y);
}

// Ctrl+W is "Bearbeitungsliste"; the window menu's "Schließen" keeps Ctrl+F4
// (the platform gives it both, and one key must not name two commands).
void FreeWorkListKey(QMdiSubWindow* window)
{
    if (!window || !window->systemMenu()) return;
    const QKeySequence workList(Qt::CTRL | Qt::Key_W);
    for (QAction* a : window->systemMenu()->actions()) {
        QList<QKeySequence> keys = a->shortcuts();
        // Only actions that carried Ctrl+W are touched, and their other keys stay.
        if (keys.removeAll(workList) > 0) a->setShortcuts(keys);
    }
}

// Set by the constructor and cleared by the destructor only while it still points to that frame.
CMainFrame* g_instance = nullptr;
// A symbol window shows 8 to 10 icons per line.
constexpr int kSymbolWindowWidth = 460;
constexpr int kSymbolWindowHeight = 360;

// The frame's own commands (menu 128 and the window and help commands).
struct FrameCommand {
    int id;
    const char* text;
};
// The text after a tab is the key shown in the menu; the keys themselves come from ApplyShortcuts.
const FrameCommand kFrameCommands[] = {
    {cmd::NEW_PROJECT, "&Neues Projekt\tStrg+N"},
    {cmd::OPEN_PROJECT, "Ö&ffnen Projekt...\tStrg+O"},
    {cmd::APP_EXIT, "&Beenden"},
    {cmd::CONFIGURATION, "PX920Win..."},
    {cmd::TOOLBAR, "&Symbolleiste"},
    {cmd::HELP_FINDER, "&Hilfethemen"},
    {cmd::ABOUT, "Inf&o über PX920Win..."},
    {cmd::CASCADE, "Über&lappend"},
    {cmd::TILE, "&Nebeneinander"},
    {cmd::PRINT_PREVIEW, "Seitenansicht"},
    {cmd::PRINT_PDF, "Drucken in PDF-Datei..."},
    {cmd::FIND, "&Suchen...\tStrg+F"},
    {cmd::FIND_NEXT, "&Weitersuchen\tF3"},
    {cmd::REPLACE, "&Ersetzen...\tStrg+H"},
    {cmd::REFRESH, "A&ktualisieren\tF5"},
    {cmd::HELP_WINDOW, "&Handbuch\tF1"},
    {cmd::UNDO, "&Rückgängig\tStrg+Z"},
    {cmd::REDO, "&Wiederholen\tStrg+Y"},
    {cmd::PICTURE_PREVIEW, "&Bildvorschau"},
    {cmd::SIMULATION, "&Simulation"},
    {cmd::DEVICE_VERIFY, "Vergleichen mit PX920..."},
    {cmd::CHECK_PROJECT, "Projekt &prüfen..."},
};

QString MenuText(const char* utf8) { return QString::fromUtf8(utf8); }

// Doubles each '&' so Qt shows it as a letter: "A&B" becomes "A&&B".
QString EscapeMnemonics(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

// The caller's source line goes into the message.
void ReportInternalError(int line)
{
    CErrorInfo err;
    err.Set(IDS_INTERNAL_ERROR, "WinPX920", line);
    err.Report(App().Ui());
}
}  // namespace

CMainFrame* CMainFrame::Instance() { return g_instance; }

CMainFrame::CMainFrame()
{
    g_instance = this;
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(QStringLiteral("PX920Win"));
    setWindowIcon(res::ProgramIcon());
    m_mdi = new QMdiArea(this);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    m_status = new CStatusBar(this);
    setStatusBar(m_status);
    m_openWithShell = [](const QString& path) {
        // Without the desktop's opener nothing would show, yet Qt would
        // report success: then the manual opens inside the program.
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    m_refresh = new CProjectRefresh(this);
    m_dialogHelp = new CDialogHelp(this);
    // Installed on the whole application, so F1 in any dialog reaches the dialog help filter.
    qApp->installEventFilter(m_dialogHelp);

    CreateActions();
    CreateMenus();
    CreateToolBar();
    // The program starts with the menu bar for no project.
    ShowMenus(false);

    connect(m_mdi, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);
    if (QClipboard* cb = QGuiApplication::clipboard())
        connect(cb, &QClipboard::dataChanged, this, &CMainFrame::UpdateCommandUi);
    // The enabling answers also depend on state outside the window (the link,
    // the online mode); they are refreshed while the program idles, too.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CMainFrame::UpdateCommandUi);
    timer->start(500);
    resize(1024, 720);
    UpdateCommandUi();
}

CMainFrame::~CMainFrame()
{
    // Windows first (their documents refer to the tree), then the tree.
    m_closingProject = false;
    // Resetting the flag lets DestroyProjectTree run even if a close had been under way.
    if (App().Project()) CloseProject();
    if (g_instance == this) g_instance = nullptr;
}

QAction* CMainFrame::Action(int id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// Returns the file menu that belongs to the menu bar now shown.
QMenu* CMainFrame::FileMenu() const { return m_projectMenus ? m_fileMenu129 : m_fileMenu128; }

// ------------------------------------------------------------ actions

void CMainFrame::CreateActions()
{
    // Each action is parented to and added to the frame, so its key works whichever menu bar is
    // shown. The command id is kept in data.
    auto make = [this](int id, const QString& text) {
        auto* a = new QAction(text, this);
        a->setData(id);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
        addAction(a);  // shortcuts work whichever menu bar is shown
        m_actions[id] = a;
        return a;
    };
    for (const FrameCommand& c : kFrameCommands) make(c.id, MenuText(c.text));
    // An id made by an earlier table keeps its first text, so frame commands win over the view
    // tables. A null text gives an empty action.
    for (const auto* table : {&ViewFileMenu(), &ViewEditMenu(), &ViewHiddenCommands()})
        for (const ViewCommand& c : *table)
            if (c.id && !m_actions.count(c.id)) make(c.id, c.text ? MenuText(c.text) : QString());
    Action(cmd::TOOLBAR)->setCheckable(true);
    Action(cmd::TOOLBAR)->setChecked(true);
    Action(cmd::ONLINE_PICTURE)->setText(QStringLiteral("Bild"));
    Action(cmd::ONLINE_SYMBOLS)->setText(QStringLiteral("Symbolsatz"));

    struct Tip {
        int id;
        const char* tip;
    };
    const Tip tips[] = {
        {cmd::NEW, "Neu"}, {cmd::OPEN, "Öffnen"}, {cmd::SAVE, "Speichern"}, {cmd::KEYBOARD, "Betriebstastatur"},
        {cmd::ONLINE_PICTURE, "Bild"}, {cmd::ONLINE_SYMBOLS, "Symbolsatz"}, {cmd::CUT, "Ausschneiden"},
        {cmd::COPY, "Kopieren"}, {cmd::PASTE, "Einfügen"}, {cmd::PRINT, "Drucken"}, {cmd::HELP_FINDER, "Hilfe"},
    };
    // These ids must exist in one of the tables above, because Action returns nullptr otherwise.
    for (const Tip& t : tips) Action(t.id)->setToolTip(MenuText(t.tip));
    // Fly-by help: the menu prompt of each command in the status bar.
    for (auto& [id, a] : m_actions) {
        QString text = a->text();
        // Cuts the text at the tab, then drops mnemonics and a trailing ellipsis. For example,
        // "Ö&ffnen Projekt..." followed by a tab and "Strg+O" becomes "Öffnen Projekt".
        text = text.left(text.indexOf(QLatin1Char('\t')) < 0 ? text.size() : text.indexOf(QLatin1Char('\t')));
        text.remove(QLatin1Char('&'));
        if (text.endsWith(QLatin1String("..."))) text.chop(3);
        a->setStatusTip(text);
    }
}

void CMainFrame::CreateMenus()
{
    m_fileMenu128 = new QMenu(QStringLiteral("&Datei"), this);
    m_fileMenu129 = new QMenu(QStringLiteral("&Datei"), this);
    m_editMenu = new QMenu(QStringLiteral("&Bearbeiten"), this);
    m_configMenu = new QMenu(QStringLiteral("Konfiguration"), this);
    m_viewMenu = new QMenu(QStringLiteral("&Ansicht"), this);
    m_windowMenu = new QMenu(QStringLiteral("&Fenster"), this);
    m_helpMenu = new QMenu(QStringLiteral("&?"), this);

    // Undo and redo first; the list commands after them keep their codes
    // (the codes come from the command table, not from menu positions).
    m_editMenu->addAction(Action(cmd::UNDO));
    m_editMenu->addAction(Action(cmd::REDO));
    m_editMenu->addSeparator();
    for (const ViewCommand& c : ViewEditMenu()) {
        if (c.id)
            m_editMenu->addAction(Action(c.id));
        else
            m_editMenu->addSeparator();
    }
    // Searching the project comes after the list commands, whose positions
    // are their command codes.
    m_editMenu->addSeparator();
    m_editMenu->addAction(Action(cmd::FIND));
    m_editMenu->addAction(Action(cmd::FIND_NEXT));
    m_editMenu->addAction(Action(cmd::REPLACE));
    m_configMenu->addAction(Action(cmd::CONFIGURATION));
    m_viewMenu->addAction(Action(cmd::TOOLBAR));
    m_viewMenu->addAction(Action(cmd::REFRESH));
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(Action(cmd::PICTURE_PREVIEW));
    m_viewMenu->addAction(Action(cmd::SIMULATION));
    // Whether a picture opens with its preview beside its element lists.
    QAction* previewFirst = m_viewMenu->addAction(QStringLiteral("Bilder in der Vorschau öffnen"));
    previewFirst->setObjectName(QStringLiteral("picturesInPreview"));
    previewFirst->setCheckable(true);
    // The check mark is read again from the settings each time the menu opens, so a change made
    // elsewhere shows.
    connect(m_viewMenu, &QMenu::aboutToShow, previewFirst,
            [previewFirst] { previewFirst->setChecked(App().Settings().picturesInPreview); });
    connect(previewFirst, &QAction::triggered, this, [](bool on) { App().Settings().picturesInPreview = on; });
    m_helpMenu->addAction(Action(cmd::HELP_WINDOW));
    m_helpMenu->addAction(Action(cmd::HELP_FINDER));
    m_helpMenu->addAction(Action(cmd::ABOUT));
    // The window list is rebuilt each time the menu opens. Windows are numbered from 1 in the
    // workspace's order, and the current one is checked.
    connect(m_windowMenu, &QMenu::aboutToShow, this, [this] {
        m_windowMenu->clear();
        m_windowMenu->addAction(Action(cmd::CASCADE));
        m_windowMenu->addAction(Action(cmd::TILE));
        const auto windows = m_mdi->subWindowList();
        if (!windows.isEmpty()) m_windowMenu->addSeparator();
        int n = 1;
        for (QMdiSubWindow* w : windows) {
            // A "&" in a list name is a letter, not a mnemonic.
            QAction* a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(EscapeMnemonics(w->windowTitle())));
            a->setCheckable(true);
            a->setChecked(w == m_mdi->currentSubWindow());
            connect(a, &QAction::triggered, this, [this, w] { m_mdi->setActiveSubWindow(w); });
        }
    });
    for (QMenu* m : {m_fileMenu128, m_fileMenu129, m_editMenu, m_configMenu, m_viewMenu, m_windowMenu, m_helpMenu}) {
        // Menu mode of the status bar, and fresh enabling answers for the items.
        connect(m, &QMenu::aboutToShow, this, [this] {
            m_status->SetMenuMode(true);
            UpdateCommandUi();
        });
        connect(m, &QMenu::aboutToHide, this, [this] { m_status->SetMenuMode(false); });
    }
    // Fills both file menus for the first time.
    RebuildRecentMenu();
}

void CMainFrame::RebuildRecentMenu()
{
    // Old entries are deleted later, not at once: a recent entry's own trigger reaches this method
    // through OpenDocumentFile and OpenProject.
    for (QAction* a : m_recentActions128) a->deleteLater();
    m_recentActions128.clear();
    const auto& recent = App().Settings().recentFiles;
    if (recent.empty()) {
        // A disabled placeholder keeps the section visible when there are no recent projects.
        auto* a = new QAction(QStringLiteral("Letzte Datei"), this);
        a->setEnabled(false);
        m_recentActions128 << a;
    }
    for (size_t i = 0; i < recent.size(); ++i) {
        // The directory is a file-system path, the name after it display bytes.
        size_t slash = recent[i].rfind('/');
        QString dir = slash == std::string::npos ? QString() : QString::fromStdString(recent[i].substr(0, slash));
        // For example, "/a/b/Proj" gives dir "/a/b" and name "Proj". It is shown as "&1 Proj
        // (/a/b)" with "/a/b/Proj" as the status tip.
        QString name = FromDisplay(slash == std::string::npos ? recent[i] : recent[i].substr(slash + 1));
        QString entry = dir + QLatin1Char('/') + name;
        auto* a = new QAction(QStringLiteral("&%1 %2  (%3)").arg(i + 1).arg(EscapeMnemonics(name), EscapeMnemonics(dir)), this);
        a->setStatusTip(entry);
        // data carries MRU_FIRST + i, as the other actions carry their ids.
        a->setData(static_cast<int>(cmd::MRU_FIRST + i));
        // The path is copied into the lambda, so the entry keeps working after recentFiles
        // changes.
        std::string path = recent[i];
        connect(a, &QAction::triggered, this, [this, path] { OpenDocumentFile(path); });
        m_recentActions128 << a;
    }

    m_fileMenu128->clear();
    m_fileMenu128->addAction(Action(cmd::NEW_PROJECT));
    m_fileMenu128->addAction(Action(cmd::OPEN_PROJECT));
    m_fileMenu128->addSeparator();
    m_fileMenu128->addAction(Action(cmd::PRINT_SETUP));
    m_fileMenu128->addSeparator();
    // Both file menus share the same recent actions.
    m_fileMenu128->addActions(m_recentActions128);
    m_fileMenu128->addSeparator();
    m_fileMenu128->addAction(Action(cmd::APP_EXIT));

    m_fileMenu129->clear();
    for (const ViewCommand& c : ViewFileMenu()) {
        if (c.id)
            m_fileMenu129->addAction(Action(c.id));
        else
            m_fileMenu129->addSeparator();
    }
    // The comparison with the module follows its other commands; like the
    // page view it is not among the commands a node enables by position.
    if (QAction* remove = Action(cmd::DEVICE_DELETE)) {
        const auto items = m_fileMenu129->actions();
        int at = static_cast<int>(items.indexOf(remove));
        // Inserting before the item that follows puts the new entry right after the anchor; when
        // nothing follows, nullptr appends it.
        QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
        m_fileMenu129->insertAction(before, Action(cmd::DEVICE_VERIFY));
    }
    // The page view and PDF output follow the print command; they are not
    // among the commands a node enables by position.
    if (QAction* print = Action(cmd::PRINT)) {
        const auto items = m_fileMenu129->actions();
        int at = static_cast<int>(items.indexOf(print));
        QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
        m_fileMenu129->insertAction(before, Action(cmd::PRINT_PREVIEW));
        m_fileMenu129->insertAction(before, Action(cmd::PRINT_PDF));
    }
    // The check of the whole project stands before the project is closed.
    if (QAction* close = Action(cmd::CLOSE_PROJECT)) m_fileMenu129->insertAction(close, Action(cmd::CHECK_PROJECT));
    m_fileMenu129->addSeparator();
    m_fileMenu129->addActions(m_recentActions128);
    m_fileMenu129->addSeparator();
    m_fileMenu129->addAction(Action(cmd::APP_EXIT));
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = new QToolBar(QStringLiteral("Symbolleiste"), this);
    m_toolBar->setObjectName(QStringLiteral("toolbar128"));
    m_toolBar->setIconSize(QSize(16, 15));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    struct Button {
        int id;
        const char* icon;
    };
    // The {0, nullptr} rows stand for separators.
    const Button buttons[] = {
        {cmd::NEW, "new"}, {cmd::OPEN, "open"}, {cmd::SAVE, "save"}, {0, nullptr},
        {cmd::KEYBOARD, "keyboard"}, {cmd::ONLINE_PICTURE, "picture"}, {cmd::ONLINE_SYMBOLS, "symbols"}, {0, nullptr},
        {cmd::CUT, "cut"}, {cmd::COPY, "copy"}, {cmd::PASTE, "paste"}, {0, nullptr},
        {cmd::PRINT, "print"}, {cmd::HELP_FINDER, "help"},
    };
    for (const Button& b : buttons) {
        if (!b.id) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* a = Action(b.id);
        a->setIcon(res::ToolbarIcon(b.icon));
        m_toolBar->addAction(a);
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    // Keeps the view menu's check mark in step when the toolbar is hidden or shown some other way.
    connect(m_toolBar, &QToolBar::visibilityChanged, this,
            [this](bool visible) { Action(cmd::TOOLBAR)->setChecked(visible); });
}

void CMainFrame::ShowMenus(bool projectMenus)
{
    // An empty bar forces the first build even when the mode seems unchanged.
    if (projectMenus == m_projectMenus && !menuBar()->actions().isEmpty()) return;
    m_projectMenus = projectMenus;
    QMenuBar* bar = menuBar();
    bar->clear();
    if (projectMenus) {
        bar->addMenu(m_fileMenu129);
        bar->addMenu(m_editMenu);
        bar->addMenu(m_configMenu);
        bar->addMenu(m_viewMenu);
        bar->addMenu(m_windowMenu);
        bar->addMenu(m_helpMenu);
    } else {
        bar->addMenu(m_fileMenu128);
        bar->addMenu(m_configMenu);
        bar->addMenu(m_viewMenu);
        bar->addMenu(m_helpMenu);
    }
    ApplyShortcuts();
}

void CMainFrame::ApplyShortcuts()
{
    // Accelerator table 128 without a project window, 129 with one; the same
    // key (Ctrl+N) means "new project" in one and "new entry" in the other.
    for (auto& [id, a] : m_actions) a->setShortcuts({});
    // Since every key was cleared just above, no key stays on an action of the other table.
    if (m_projectMenus) {
        // An entry's keys may hold several sequences, and each becomes a shortcut.
        for (const auto* table : {&ViewFileMenu(), &ViewEditMenu(), &ViewHiddenCommands()})
            for (const ViewCommand& c : *table)
                if (c.id) Action(c.id)->setShortcuts(c.keys);
    } else {
        Action(cmd::NEW_PROJECT)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        Action(cmd::OPEN_PROJECT)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        Action(cmd::ONLINE_PICTURE)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
        Action(cmd::ONLINE_SYMBOLS)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    }
    // F1 always opens the manual inside the program; the menu item
    // "Hilfethemen" hands it to the desktop's browser when there is one.
    Action(cmd::HELP_WINDOW)->setShortcut(QKeySequence(Qt::Key_F1));
    Action(cmd::FIND)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Action(cmd::FIND_NEXT)->setShortcut(QKeySequence(Qt::Key_F3));
    Action(cmd::REPLACE)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    Action(cmd::REFRESH)->setShortcut(QKeySequence(Qt::Key_F5));
    Action(cmd::UNDO)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Action(cmd::REDO)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
}

// ------------------------------------------------------ command routing

CReportView* CMainFrame::ActiveView() const
{
    auto* frame = qobject_cast<CChildFrame*>(m_mdi->currentSubWindow());
    // A frame being torn down counts as no view, so no command reaches a view that is going away.
    if (!frame || frame->IsDestroying()) return nullptr;
    return frame->View();
}

CReportView* CMainFrame::PreviewPictureView() const
{
    // Strg+S on a picture's preview saves the picture as its own window does.
    auto* preview = qobject_cast<CPicturePreview*>(m_mdi->currentSubWindow());
    CBild* picture = preview ? preview->Picture() : nullptr;
    // Only a picture whose document is a CReportDoc with a view gives one.
    auto* doc = picture ? dynamic_cast<CReportDoc*>(picture->m_document) : nullptr;
    return doc ? doc->View() : nullptr;
}

CSymbolView* CMainFrame::ActiveSymbolView() const
{
    auto* frame = qobject_cast<CChildFrame*>(m_mdi->currentSubWindow());
    if (!frame || frame->IsDestroying()) return nullptr;
    return qobject_cast<CSymbolView*>(frame->widget());
}

bool CMainFrame::IsCommandEnabled(int id)
{
    // Without the tool there is nothing to start.
    if (id == cmd::TEVOWIN && !IsTevowinInstalled()) return false;
    // The order here is the order OnCommand follows: the tool check, then the active list view for
    // the ids it handles, print preview and PDF, the symbol view, Save in a preview, view commands
    // blocked in a preview, and last the frame.
    if (CReportView* v = ActiveView(); v && CReportView::HandlesCommand(id)) return v->IsCommandIdEnabled(id);
    if (id == cmd::PRINT_PREVIEW || id == cmd::PRINT_PDF) {
        CReportView* v = ActiveView();
        // Print preview and PDF follow the list's own print command.
        return v && v->IsCodeEnabled(CMD_PRINT);
    }
    if (CSymbolView* s = ActiveSymbolView()) return CSymbolView::HandlesCommand(id) ? s->IsCommandIdEnabled(id) : IsFrameCommandEnabled(id);
    if (id == cmd::SAVE)
        if (CReportView* v = PreviewPictureView()) return v->IsCommandIdEnabled(id);
    // Any other list command has nothing to act on in a preview.
    if (qobject_cast<CPicturePreview*>(m_mdi->currentSubWindow()) && FindViewCommand(id)) return false;
    switch (id) {
    // Without a list view, New and Open stand for new project and open project, as OnCommand maps
    // them.
    case cmd::NEW:
    case cmd::OPEN:
        return true;
    default:
        return IsFrameCommandEnabled(id);
    }
}

bool CMainFrame::IsFrameCommandEnabled(int id) const
{
    switch (id) {
    case cmd::NEW_PROJECT:
    case cmd::OPEN_PROJECT:
    case cmd::CONFIGURATION:
    case cmd::PRINT_SETUP:
    case cmd::APP_EXIT:
    case cmd::TOOLBAR:
    case cmd::HELP_FINDER:
    case cmd::HELP_WINDOW:
    case cmd::ABOUT:
        return true;
    case cmd::FIND:
    case cmd::REFRESH:
    case cmd::CHECK_PROJECT:
        return App().Project() != nullptr;
    case cmd::FIND_NEXT:
        return App().Project() != nullptr;
    // Replace needs a list that allows it and that has an undo history.
    case cmd::REPLACE: {
        CReportView* view = ActiveView();
        return view && CanReplaceInList(view->Node()) && CUndoHistory::ListOf(view->Node());
    }
    case cmd::UNDO:
    case cmd::REDO: {
        CFileList* list = UndoListOfActiveWindow();
        return list && (id == cmd::UNDO ? CUndoHistory::Instance().CanUndo(list) : CUndoHistory::Instance().CanRedo(list));
    }
    case cmd::PICTURE_PREVIEW:
        return CPicturePreview::PictureForCommand(*this) != nullptr;
    case cmd::SIMULATION:
        return CProcessDataWindow::PictureForCommand(*this) != nullptr;
    case cmd::DEVICE_VERIFY: {
        // As the directory: online, and the link free.
        CDeviceSession* session = CDeviceSession::Current();
        // Verifying needs a project, a device session, online mode and a closed link.
        return App().Project() && session && App().Settings().online && session->Link().State() == LinkState::Closed;
    }
    case cmd::CASCADE:
    case cmd::TILE:
        return !m_mdi->subWindowList().isEmpty();
    default:
        return false;
    }
}

void CMainFrame::UpdateCommandUi()
{
    // Each action asks IsCommandEnabled. The 500 ms timer, a clipboard change and an opening menu
    // all run this.
    for (auto& [id, a] : m_actions) a->setEnabled(IsCommandEnabled(id));
    UpdateModifiedMarkers();
}

void CMainFrame::OnCommand(int id)
{
    // A disabled command does nothing, whether it came from a menu, a key or a direct call.
    if (!IsCommandEnabled(id)) return;
    if (CReportView* v = ActiveView(); v && CReportView::HandlesCommand(id)) {
        v->OnCommand(id);
        return;
    }
    // Save in a picture's preview saves through the picture's list view.
    if (CReportView* v = id == cmd::SAVE ? PreviewPictureView() : nullptr) {
        v->OnCommand(id);
        UpdateCommandUi();
        return;
    }
    if (id == cmd::PRINT_PREVIEW || id == cmd::PRINT_PDF) {
        if (CReportView* v = ActiveView()) {
            if (id == cmd::PRINT_PREVIEW)
                prn::PrintPreview(v, v->Node(), v->SelectedRows());
            else
                prn::PrintToPdfFile(v, v->Node(), v->SelectedRows());
        }
        UpdateCommandUi();
        return;
    }
    // Closing the project or the window, the external tool and printer setup stay with the frame
    // even when the symbol view claims them.
    if (CSymbolView* s = ActiveSymbolView(); s && CSymbolView::HandlesCommand(id)) {
        if (id == cmd::CLOSE_PROJECT)
            CloseProjectIfAgreed();
        else if (id == cmd::CLOSE)
            m_mdi->currentSubWindow()->close();
        else if (id == cmd::TEVOWIN)
            OnTevowin();
        else if (id == cmd::PRINT_SETUP)
            OnPrinterSetup();
        else
            s->OnCommand(id);
        UpdateCommandUi();
        return;
    }
    switch (id) {
    case cmd::NEW_PROJECT:
    case cmd::NEW: OnNewProject(); break;
    case cmd::OPEN_PROJECT:
    case cmd::OPEN: OnOpenProject(); break;
    case cmd::CONFIGURATION: OnConfiguration(); break;
    case cmd::PRINT_SETUP: OnPrinterSetup(); break;
    case cmd::APP_EXIT: close(); break;
    case cmd::TOOLBAR: m_toolBar->setVisible(!m_toolBar->isVisible()); break;
    // 11 is the help-finder request that HelpRequest accepts.
    case cmd::HELP_FINDER: HelpRequest(11); break;
    case cmd::HELP_WINDOW: ShowHelpWindow(); break;
    case cmd::FIND: OnFind(); break;
    case cmd::FIND_NEXT: OnFindNext(); break;
    case cmd::REPLACE: OnReplace(); break;
    case cmd::REFRESH: RefreshFromDisk(); break;
    case cmd::CHECK_PROJECT: OnCheckProject(); break;
    case cmd::UNDO:
    case cmd::REDO: OnUndoRedo(id == cmd::REDO); break;
    case cmd::PICTURE_PREVIEW:
        if (CBild* picture = CPicturePreview::PictureForCommand(*this)) CPicturePreview::Open(*this, *picture);
        break;
    case cmd::SIMULATION:
        // The picture's preview switches into simulation (or back) with its process data window.
        if (CBild* picture = CProcessDataWindow::PictureForCommand(*this))
            if (CPicturePreview* preview = CPicturePreview::Open(*this, *picture)) CProcessDataWindow::Toggle(*this, *preview);
        break;
    case cmd::DEVICE_VERIFY: OnVerifyModule(); break;
    case cmd::ABOUT: OnAbout(); break;
    case cmd::CASCADE: m_mdi->cascadeSubWindows(); break;
    case cmd::TILE: m_mdi->tileSubWindows(); break;
    default: break;
    }
    // Any command may change what is enabled.
    UpdateCommandUi();
}

void CMainFrame::OnVerifyModule()
{
    CDeviceSession* session = CDeviceSession::Current();
    CProjekt* project = App().Project();
    if (!session || !project) return;
    // The rows selected in a project window say what to compare; without
    // any the whole project is.
    std::vector<CNode*> selection;
    // Rows without a child are skipped, and an empty selection compares the whole project.
    if (CReportView* view = ActiveView(); view && view->Node())
        for (int row : view->SelectedRows())
            if (CNode* c = view->Node()->GetChild(row)) selection.push_back(c);
    CModuleComparisonDialog::Run(this, session->Link(), session->Services(), *project, selection);
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow* window)
{
    // window is nullptr when the last subwindow closes, and FreeWorkListKey then does nothing.
    FreeWorkListKey(window);
    CReportView* view = ActiveView();
    CSymbolView* symbols = ActiveSymbolView();
    // A picture's preview keeps the project menus (undo, redo); the list
    // commands in them have no list to act on there.
    ShowMenus(view != nullptr || symbols != nullptr || qobject_cast<CPicturePreview*>(m_mdi->currentSubWindow()));
    if (symbols && symbols->Doc()) symbols->Doc()->UpdateStatusBar();
    UpdateTitle();
    // The status panes are cleared only when no project is open; otherwise they keep their texts.
    if (view && view->Doc())
        view->Doc()->UpdateStatusBar();
    else if (!App().Project())
        ClearStatusTexts();
    UpdateCommandUi();
}

void CMainFrame::UpdateTitle()
{
    CReportView* view = ActiveView();
    QString title = QStringLiteral("PX920Win");
    // For example, a document title "Liste" with unsaved changes in the project gives "PX920Win -
    // Liste *".
    if (view && view->Doc() && !view->Doc()->Title().isEmpty())
        title = QStringLiteral("PX920Win - %1").arg(view->Doc()->Title());
    // A picture's preview is no list: the marker of unsaved lists stays with
    // the picture's own window (a maximized preview adds its own title here).
    bool preview = qobject_cast<CPicturePreview*>(m_mdi->currentSubWindow()) != nullptr;
    if (!preview && HasUnsavedChanges(App().Project())) title += QStringLiteral(" *");
    // The title is set only when it changes, so the periodic refresh leaves it alone.
    if (windowTitle() != title) setWindowTitle(title);
}

void CMainFrame::UpdateModifiedMarkers()
{
    // While the project closes, frames are going away and their documents must not be touched.
    if (m_closingProject) return;
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        auto* frame = qobject_cast<CChildFrame*>(w);
        if (frame && !frame->IsDestroying() && frame->Doc()) frame->Doc()->UpdateFrameTitle();
    }
    UpdateTitle();
}

void CMainFrame::SetStatusTexts(const std::array<QString, 6>& texts) { m_status->SetPaneTexts(texts); }

void CMainFrame::ClearStatusTexts() { m_status->SetPaneTexts({}); }

// -------------------------------------------------- project operations

CChildFrame* CMainFrame::FrameOf(const CNode* node) const
{
    // Returns nullptr when the node has no document or its document is not a CReportDoc.
    if (!node || !node->m_document) return nullptr;
    auto* doc = dynamic_cast<CReportDoc*>(node->m_document);
    return doc ? doc->Frame() : nullptr;
}

CChildFrame* CMainFrame::RootFrame() const { return FrameOf(App().Project()); }

CReportDoc* CMainFrame::OpenNodeInWindow(CNode* node)
{
    if (!node) return nullptr;
    // An existing document is reused. Its frame, if there is one, is restored and brought forward,
    // and no second window opens.
    if (node->m_document) {
        auto* doc = dynamic_cast<CReportDoc*>(node->m_document);
        if (doc && doc->Frame()) {
            if (doc->Frame()->isMinimized()) doc->Frame()->showNormal();
            m_mdi->setActiveSubWindow(doc->Frame());
        }
        return doc;
    }
    auto doc = std::make_unique<CReportDoc>(this);
    // A failed attach returns nullptr, and the unique_ptr destroys the document.
    if (!doc->AttachNode(node)) return nullptr;
    CReportDoc* d = doc.get();
    // Taken before the new frame exists, so it is the window the user came from.
    QMdiSubWindow* opener = m_mdi->activeSubWindow();
    auto* frame = new CChildFrame(std::move(doc));
    frame->setWindowIcon(QIcon(res::NodeIcon(node->m_imageIndex)));
    CReturnToOpener::Watch(frame, opener);
    // Symbol tables get a grid view instead of a list view.
    if (node->GetType() == NT_USER_SYMBOLS || node->GetType() == NT_FIXED_SYMBOLS) return OpenSymbolWindow(d, frame);
    auto* view = new CReportView(d, this);
    frame->SetView(view);
    // The frame is added before PlaceNewWindow, so the cascade counts it.
    m_mdi->addSubWindow(frame);
    PlaceNewWindow(*m_mdi, *frame);
    frame->show();
    view->InitialUpdate();
    m_mdi->setActiveSubWindow(frame);
    view->setFocus();
    d->UpdateStatusBar();
    UpdateTitle();
    UpdateCommandUi();
    // With the setting on, a picture also opens its preview.
    if (auto* picture = dynamic_cast<CBild*>(node); picture && App().Settings().picturesInPreview)
        CPicturePreview::Open(*this, *picture);
    return d;
}

CReportDoc* CMainFrame::OpenSymbolWindow(CReportDoc* doc, CChildFrame* frame)
{
    // The symbol tables show a grid of icons; the view handles its commands itself.
    auto* view = new CSymbolView(doc);
    frame->setWidget(view);
    // The document's update hints are passed on to the symbol view.
    doc->SetUpdateHook([view](int hint) { view->OnUpdate(hint); });
    m_mdi->addSubWindow(frame);
    // Inside the workspace like every other window, smaller when it has no room.
    frame->resize(QSize(kSymbolWindowWidth, kSymbolWindowHeight).boundedTo(m_mdi->viewport()->size()));
    PlaceNewWindow(*m_mdi, *frame);
    frame->show();
    view->InitialUpdate();
    m_mdi->setActiveSubWindow(frame);
    view->setFocus();
    doc->UpdateStatusBar();
    UpdateTitle();
    UpdateCommandUi();
    return doc;
}

bool CMainFrame::OpenProject(const std::string& dirIn)
{
    // Any open project is closed first, without a save question; callers ask the user beforehand.
    CloseProject();
    std::string dir = fsx::WithSlash(dirIn);
    auto root = std::make_unique<CProjekt>(dir);
    // An invalid directory leaves no project open.
    if (!root->m_valid) return false;
    CSettings& s = App().Settings();
    s.projectExtension = root->GetExtension();
    // The settings and the recent list change before the root window opens, so they change even if
    // that window then fails.
    s.AddRecentFile(RecentFileEntry(root->GetDirectory(), root->m_name));
    s.lastProjectPath = root->GetDirectory();
    CProjekt* r = root.get();
    // The device session is made with the project's extension before the tree passes to App().
    m_device = std::make_unique<CDeviceSession>(root->GetExtension());
    App().SetProject(std::move(root));
    RebuildRecentMenu();
    // Without its root window the project is closed again.
    if (!OpenNodeInWindow(r)) {
        CloseProject();
        return false;
    }
    // The refresher is attached only once the tree is sure to be kept.
    m_refresh->Attach(r);
    // Opening left out damaged files and removed composite entries whose
    // list is missing or damaged: say which, in one notice.
    std::string notices = DescribeOpenNotices(*r);
    if (!notices.empty()) App().Ui().MessageBox(notices, mb::OK | mb::ICONINFORMATION);
    return true;
}

void CMainFrame::CloseProject()
{
    // With a root window open, destroying it closes the project; without one, the tree is torn
    // down here.
    if (CChildFrame* root = RootFrame()) {
        root->DestroyNow();  // its document closes the project
        return;
    }
    DestroyProjectTree();
}

void CMainFrame::CloseOtherFrames(CChildFrame* keep)
{
    // Closing a window also closes the windows of its node's children (the
    // module directory's sections, for one), so the list is held by guards.
    QList<QPointer<QMdiSubWindow>> frames;
    for (QMdiSubWindow* w : m_mdi->subWindowList()) frames << w;
    for (const QPointer<QMdiSubWindow>& w : frames) {
        auto* f = qobject_cast<CChildFrame*>(w.data());
        // A frame already closed as a side effect of an earlier one has a null guard and is
        // skipped. keep stays open.
        if (f && f != keep) f->DestroyNow();
    }
}

void CMainFrame::DestroyProjectTree()
{
    // Closing windows below can lead back here, and the flag stops a second teardown.
    if (m_closingProject) return;
    m_closingProject = true;
    m_refresh->Attach(nullptr);
    // The hits name lists of the project that goes.
    if (m_checkResults) {
        m_checkResults->SetFindings({});
        m_checkResults->hide();
    }
    if (m_searchResults) {
        m_searchResults->Clear();
        m_searchResults->hide();
    }
    ClearStatusTexts();
    // All windows go before the project tree, since their documents refer to it.
    CloseOtherFrames(nullptr);
    // The device session is dropped before the project itself.
    m_device.reset();
    App().SetProject(nullptr);
    m_closingProject = false;
    // The menus follow whatever window is still active.
    ShowMenus(ActiveView() != nullptr);
    UpdateTitle();
    UpdateCommandUi();
}

bool CMainFrame::CloseProjectIfAgreed()
{
    CProjekt* root = App().Project();
    if (!root) return true;
    // Returns false when the user cancels at the save question, and the project stays open.
    if (!SaveModifiedCheck(root)) return false;
    CloseProject();
    return true;
}

void CMainFrame::OpenDocumentFile(const std::string& path)
{
    size_t slash = path.rfind('/');
    // A path without a slash names no directory and is reported as an internal error with this
    // line.
    if (slash == std::string::npos) {
        ReportInternalError(__LINE__);
        return;
    }
    // dir keeps the trailing slash: "/p/proj/a.sys" gives "/p/proj/".
    std::string dir = path.substr(0, slash + 1);
    if (CProjekt* root = App().Project()) {
        // The same directory, compared without regard to case, leaves the open project as it is.
        if (IEquals(root->GetDirectory(), dir)) return;
        // Another project opens only after the user agrees and unsaved lists have been dealt with.
        if (App().Ui().MessageBox(LoadString(64313), mb::YESNO | mb::ICONQUESTION) != IDYES) return;
        if (!CloseProjectIfAgreed()) return;
    }
    OpenProject(dir);
}

// -------------------------------------------------------- frame commands

void CMainFrame::OnNewProject()
{
    CNewProjectDialog dlg(this);
    // The dialog runs before the current project is closed, so cancelling keeps that project.
    if (dlg.exec() != QDialog::Accepted) return;
    if (!CloseProjectIfAgreed()) return;
    OpenProject(dlg.CreatedDirectory());
}

void CMainFrame::OnOpenProject()
{
    COpenProjectDialog dlg(QString::fromStdString(App().Settings().lastProjectPath), this);
    // An empty choice counts as a cancel.
    if (dlg.exec() != QDialog::Accepted || dlg.ChosenDirectory().isEmpty()) return;
    if (!CloseProjectIfAgreed()) return;
    OpenProject(dlg.ChosenDirectory().toStdString());
}

void CMainFrame::OnConfiguration()
{
    CConfigSheet sheet(this);
    sheet.exec();
    // The sheet may change the online mode and ports, on which enabling depends.
    UpdateCommandUi();
}

void CMainFrame::OnPrinterSetup() { prn::PrinterSetup(this); }
void CMainFrame::OnPageSetup() { prn::PageSetup(this); }
void CMainFrame::OnPrinterFont() { prn::PrinterFontDialog(this); }

void CMainFrame::OnAbout()
{
    QDialog dlg(this);
    dlg.setWindowTitle(QStringLiteral("Info über PX920Win"));
    auto* icon = new QLabel(&dlg);
    icon->setPixmap(res::ProgramIcon().pixmap(32, 32));
    auto* text = new QLabel(QStringLiteral("PX920Win, Version 1.3"), &dlg);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dlg);
    connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(12);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addLayout(row);
    layout->addWidget(buttons);
    dlg.exec();
}

void CMainFrame::HelpRequest(unsigned command)
{
    // Context (1), index (3), help finder (11) and key (257) open the manual;
    // quitting (2) and everything else has nothing to do here.
    if (command != 1 && command != 3 && command != 11 && command != 257) return;
    std::string path = App().HelpDir() + App().Settings().helpFileName;
    CErrorInfo err;
    // A missing file is reported with its path, and nothing opens.
    if (!fsx::IsRegularFile(path)) {
        err.Set(62043, path, 0);
        err.Report(App().Ui());
        return;
    }
    if (!m_openWithShell(QString::fromStdString(path))) {
        // No program for it: an HTML manual still shows in the program's own window.
        QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
        // Only an HTML file falls back to the built-in window; any other file gets an error
        // message.
        if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) {
            ShowHelpWindow();
            return;
        }
        err.Set(62005);
        err.Report(App().Ui());
    }
}

CHelpWindow* CMainFrame::HelpWindow() const { return m_helpWindow; }

CHelpWindow* CMainFrame::ShowHelpWindow()
{
    std::string path = App().HelpDir() + App().Settings().helpFileName;
    // There is one window, made on first use and kept. A failed open deletes it, so the next call
    // tries again.
    if (!m_helpWindow) {
        m_helpWindow = new CHelpWindow(this);
        if (!m_helpWindow->Open(QString::fromStdString(path))) {
            delete m_helpWindow;
            m_helpWindow = nullptr;
            // The path as the file system has it (UTF-8), in a message built in UTF-8.
            App().Ui().MessageBoxUtf8(FormatMessageText(Cp1252ToUtf8(LoadString(62043)), path), mb::ICONERROR);
            return nullptr;
        }
    }
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
    return m_helpWindow;
}

bool CMainFrame::IsTevowinInstalled() const
{
    QFileInfo tool(QString::fromStdString(App().ExeDir() + "tevowin"));
    return tool.isFile() && tool.isExecutable();
}

// ------------------------------------------------------ search, refresh

void CMainFrame::OnFind()
{
    if (!App().Project()) return;
    CSearchDialog dlg(m_lastSearch, m_lastSearchCase, this);
    // An empty text counts as a cancel.
    if (dlg.exec() != QDialog::Accepted || dlg.Text().isEmpty()) return;
    Find(dlg.Text(), dlg.CaseSensitive());
}

int CMainFrame::Find(const QString& text, bool caseSensitive)
{
    CProjekt* root = App().Project();
    if (!root || text.isEmpty()) return 0;
    // The text and case flag are kept before searching, as the defaults of the next Find and
    // Replace dialogs.
    m_lastSearch = text;
    m_lastSearchCase = caseSensitive;
    SearchResult result;
    {
        // The wait cursor covers only the search, and the restore call pairs with the set call.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        result = SearchOpenProject(*root, text, caseSensitive);
        QApplication::restoreOverrideCursor();
    }
    int hits = static_cast<int>(result.hits.size());
    // The dock is made once and reused for every search.
    if (!m_searchResults) {
        m_searchResults = new CSearchResults(this);
        addDockWidget(Qt::BottomDockWidgetArea, m_searchResults);
    }
    m_searchResults->SetResult(text, std::move(result), caseSensitive);
    m_searchResults->show();
    // With no hits the summary shows in a message box; otherwise the hit list gets the focus.
    if (hits == 0) App().Ui().MessageBoxUtf8(m_searchResults->Summary().toStdString(), mb::ICONINFORMATION);
    else m_searchResults->List()->setFocus();
    UpdateCommandUi();
    return hits;
}

int CMainFrame::OnCheckProject()
{
    CProjekt* root = App().Project();
    if (!root) return 0;
    std::vector<CheckFinding> findings;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        findings = CProjectChecker(CProjectChecker::OptionsFromSettings(*root)).Run(*root);
        QApplication::restoreOverrideCursor();
    }
    // Counted before findings is moved into the dock.
    int errors = static_cast<int>(CProjectChecker::CountErrors(findings));
    bool none = findings.empty();
    if (!m_checkResults) {
        m_checkResults = new CCheckResults(this);
        addDockWidget(Qt::BottomDockWidgetArea, m_checkResults);
    }
    m_checkResults->SetFindings(std::move(findings));
    m_checkResults->show();
    if (none) App().Ui().MessageBoxUtf8("Projekt geprüft: keine Fehler und keine Warnungen.", mb::ICONINFORMATION);
    else m_checkResults->List()->setFocus();
    UpdateCommandUi();
    // The return value counts errors only, not warnings.
    return errors;
}

void CMainFrame::OnFindNext()
{
    // With no hits to walk, F3 asks for a new search.
    if (!m_searchResults || !m_searchResults->HasHits()) {
        OnFind();
        return;
    }
    m_searchResults->show();
    // A beep marks that GoToNext found no further hit.
    if (!m_searchResults->GoToNext()) QApplication::beep();
}

void CMainFrame::OnReplace()
{
    CReportView* view = ActiveView();
    CListNode* list = view ? view->Node() : nullptr;
    if (!list || !CanReplaceInList(list)) return;
    // The view may be destroyed while the modal dialog runs, and the guard then stops the
    // replacement.
    QPointer<CReportView> guard(view);
    CReplaceDialog dlg(m_lastSearch, m_lastReplacement, m_lastSearchCase, this);
    if (dlg.exec() != QDialog::Accepted || dlg.Text().isEmpty() || !guard) return;
    m_lastSearch = dlg.Text();
    m_lastReplacement = dlg.Replacement();
    m_lastSearchCase = dlg.CaseSensitive();
    ListReplaceOutcome outcome = ReplaceInList(*list, dlg.Text(), dlg.Replacement(), dlg.CaseSensitive(), App().Ui());
    // A refused replacement ends here, with no summary.
    if (outcome.refused) return;
    // The hits shown may name texts that changed (or are new): search again.
    if (outcome.changedTexts > 0 && m_searchResults) m_searchResults->Refresh();
    // For example, two changed texts give "2 Text(e) geändert.".
    std::string summary = outcome.changedTexts == 0
                              ? "„" + dlg.Text().toStdString() + "“ wurde in dieser Liste nicht gefunden."
                              : std::to_string(outcome.changedTexts) + " Text(e) geändert.";
    App().Ui().MessageBoxUtf8(summary, mb::ICONINFORMATION);
}

CFileList* CMainFrame::UndoListOfActiveWindow() const
{
    // A list view gives the history of its list.
    if (CReportView* view = ActiveView()) return CUndoHistory::ListOf(view->Node());
    // The moves in a picture's preview are steps of the picture's history.
    auto* preview = qobject_cast<CPicturePreview*>(m_mdi->currentSubWindow());
    return preview ? CUndoHistory::ListOf(preview->Picture()) : nullptr;
}

void CMainFrame::OnUndoRedo(bool redo)
{
    CFileList* list = UndoListOfActiveWindow();
    if (!list) return;
    // Guarded because the step may change the windows before the preview is brought back.
    QPointer<CPicturePreview> preview = qobject_cast<CPicturePreview*>(m_mdi->currentSubWindow());
    // A drag still under way holds an element the step replaces: it ends
    // here and becomes a step itself.
    if (CPicturePreview* moving = CPicturePreview::Of(dynamic_cast<CBild*>(list))) moving->EndMove();
    bool ok = redo ? CUndoHistory::Instance().Redo(list) : CUndoHistory::Instance().Undo(list);
    // The list windows the step opened again leave the preview in front.
    if (preview) m_mdi->setActiveSubWindow(preview);
    if (!ok) {
        CErrorInfo err;
        // A failed step is reported as an access error on the list's file.
        err.Set(IDS_FILE_ACCESS, list->m_name, 0);
        err.Report(App().Ui());
    }
}

void CMainFrame::RefreshFromDisk()
{
    if (!App().Project()) return;
    m_refresh->Refresh();
    UpdateCommandUi();
}

void CMainFrame::OnTevowin()
{
    CProjekt* root = App().Project();
    if (!root) return;
    // The tool works on the files as stored: its lists open in a window must
    // be closed first, merely loaded ones are dropped.
    for (int type : CategoryTypes()) {
        // Only categories whose list kind uses the external tool are looked at.
        CCategory* groups = FindListKindOfCategory(type)->externalTool ? root->GetCategory(type) : nullptr;
        if (!groups) continue;
        // A copy of the children is walked while lists are unloaded.
        for (CNode* c : std::vector<CNode*>(groups->m_children)) {
            auto* list = static_cast<CListNode*>(c);
            if (!list->m_loaded) continue;
            // A list open in a window stops the start with an error; lists unloaded before it stay
            // unloaded.
            if (list->m_document) {
                CErrorInfo err;
                err.Set(62022);
                err.Report(App().Ui());
                return;
            }
            list->Unload();
        }
    }
    std::string dir = root->GetDirectory();
    // The trailing slash is dropped, but a lone "/" stays.
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    QString program = QString::fromStdString(App().ExeDir() + "tevowin");
    if (!QFileInfo(program).isFile()) {
        CErrorInfo err;
        err.Set(62021);
        err.Report(App().Ui());
        return;
    }
    QProcess process;
    process.setProgram(program);
    // The project directory is the tool's only argument.
    process.setArguments({QString::fromStdString(dir)});
    // The tool gets no input from this program's terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    // startDetached lets the tool run on after the program ends; a failure shows Qt's reason.
    if (!process.startDetached()) {
        QMessageBox::critical(this, LoadQString(62020), process.errorString());
    }
}

// ------------------------------------------------------------- closing

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The window stays open when the user cancels at the save question.
    if (!CloseProjectIfAgreed()) {
        event->ignore();
        return;
    }
    event->accept();
}
