#pragma once
#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class CStatusBar;
class CReportDoc;
class CReportView;
class CSymbolView;
class CChildFrame;
class CNode;
class CFileList;
class CDeviceSession;
class CDialogHelp;
class CHelpWindow;
class CProjectRefresh;
class CSearchResults;
class CCheckResults;

// The main window: a multiple-document frame with the two menu bars (without
// and with a project window active), the toolbar and the six-pane status bar.
// It also carries the application's project operations: open, close, close
// after asking, and opening a node in a window.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    static CMainFrame* Instance();

    QMdiArea* MdiArea() const { return m_mdi; }
    CStatusBar* Status() const { return m_status; }
    QToolBar* ToolBar() const { return m_toolBar; }
    QAction* Action(int id) const;
    QMenu* FileMenu() const;   // "&Datei" of the menu bar now shown
    QMenu* EditMenu() const { return m_editMenu; }
    QMenu* WindowMenu() const { return m_windowMenu; }
    bool ProjectMenuShown() const { return m_projectMenus; }

    // ---- project operations
    // Opens the project in dir (closing the open one unconditionally); false
    // when dir holds no project (nothing is reported).
    bool OpenProject(const std::string& dir);
    void CloseProject();
    bool CloseProjectIfAgreed();
    // The recent-file list's and the shell's way in: path up to the last '/'
    // is the project directory.
    void OpenDocumentFile(const std::string& path);
    // Opens a node in a window or activates the window that shows it.
    CReportDoc* OpenNodeInWindow(CNode* node);
    // The icon grid of a symbol table in the window of its document.
    CReportDoc* OpenSymbolWindow(CReportDoc* doc, CChildFrame* frame);
    CChildFrame* RootFrame() const;
    CChildFrame* FrameOf(const CNode* node) const;

    CReportView* ActiveView() const;
    // The window of the picture whose preview is active (null otherwise).
    CReportView* PreviewPictureView() const;
    // The icon grid of the active window when it shows a symbol table.
    CSymbolView* ActiveSymbolView() const;
    // The frame's own commands, whichever window is active.
    bool IsFrameCommandEnabled(int id) const;
    // Re-evaluates every command's enabled state.
    void UpdateCommandUi();
    void SetStatusTexts(const std::array<QString, 6>& texts);
    void ClearStatusTexts();
    // The active window's document changed its title.
    void UpdateTitle();
    // The unsaved markers: " *" after the title of every window whose list
    // is modified, and after the main window's title while any list of the
    // project is. Cheap enough to run with every command update.
    void UpdateModifiedMarkers();

    // ---- commands of the frame
    void OnCommand(int id);
    bool IsCommandEnabled(int id);
    void OnNewProject();
    void OnOpenProject();
    void OnConfiguration();
    void OnPrinterSetup();
    void OnPageSetup();
    void OnPrinterFont();
    void OnAbout();
    void OnTevowin();
    // The help request; only the help commands 1, 3, 11 and 257 act.
    void HelpRequest(unsigned command);
    // The manual in a window of the program (F1, and when no browser opens it).
    CHelpWindow* ShowHelpWindow();
    CHelpWindow* HelpWindow() const;
    // F1 in a dialog: the chapter of that dialog.
    CDialogHelp* DialogHelp() const { return m_dialogHelp; }
    // Whether the assignment-list tool is there to be started.
    bool IsTevowinInstalled() const;

    // ---- search and refresh
    // "Suchen...": asks for the text, searches the project, shows the hits.
    void OnFind();
    // "Vergleichen mit PX920...".
    void OnVerifyModule();
    // The same without the dialog (also used by OnFind); answers the hit count.
    int Find(const QString& text, bool caseSensitive);
    // "Weitersuchen": the next hit of the last search (the dialog when there was none).
    void OnFindNext();
    // "Ersetzen...": asks for the texts and replaces in the list of the active
    // window, as one step of its history.
    void OnReplace();
    CSearchResults* SearchResults() const { return m_searchResults; }
    // "Projekt prüfen...": every rule of the project check over the open
    // project; the findings in their own window. Answers the error count.
    int OnCheckProject();
    CCheckResults* CheckResults() const { return m_checkResults; }
    // "Rückgängig" / "Wiederholen" on the list of the active window.
    void OnUndoRedo(bool redo);
    // F5 and the directory watcher: the tree and the windows follow the disk.
    void RefreshFromDisk();
    CProjectRefresh* ProjectRefresh() const { return m_refresh; }

    // How files are handed to the desktop's opener; replaced by tests.
    std::function<bool(const QString& path)> m_openWithShell;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void ShowMenus(bool projectMenus);
    void ApplyShortcuts();
    void RebuildRecentMenu();
    void OnSubWindowActivated(QMdiSubWindow* w);
    // The list whose history undo and redo step through: the active window's.
    CFileList* UndoListOfActiveWindow() const;
    void DestroyProjectTree();
    // Destroys every project window but keep (null: all), without asking.
    void CloseOtherFrames(CChildFrame* keep);
    friend class CReportDoc;

    QMdiArea* m_mdi;
    CStatusBar* m_status;
    QToolBar* m_toolBar = nullptr;
    std::map<int, QAction*> m_actions;
    QMenu* m_fileMenu128 = nullptr;
    QMenu* m_fileMenu129 = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_configMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QList<QAction*> m_recentActions128;
    QList<QAction*> m_recentActions129;
    bool m_projectMenus = false;
    bool m_closingProject = false;
    // The device link and the module directory of the open project.
    std::unique_ptr<CDeviceSession> m_device;
    CSearchResults* m_searchResults = nullptr;
    CCheckResults* m_checkResults = nullptr;
    QString m_lastSearch;
    bool m_lastSearchCase = false;
    QString m_lastReplacement;
    CProjectRefresh* m_refresh = nullptr;
    CHelpWindow* m_helpWindow = nullptr;
    CDialogHelp* m_dialogHelp = nullptr;
};
