#pragma once
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "model/DocumentLink.h"

class CNode;
class CListNode;
class CReportView;
class CChildFrame;
class CMainFrame;

// The project document: binds one window to the node whose children it shows.
// It loads the node on attach, titles the window, asks before unsaved changes
// are lost and unloads the node when the window goes. The document of the
// project root closes the project when it goes.
class CReportDoc : public IDocumentLink {
public:
    explicit CReportDoc(CMainFrame* mainFrame);
    ~CReportDoc() override;
    CReportDoc(const CReportDoc&) = delete;
    CReportDoc& operator=(const CReportDoc&) = delete;

    // Loads the node when needed (62042 when that fails) and makes this the
    // node's document.
    bool AttachNode(CNode* node);
    CListNode* Node() const { return m_node; }

    void SetView(CReportView* view) { m_view = view; }
    // Views other than the list view (the symbol grid) take the refreshes here.
    void SetUpdateHook(std::function<void(int)> hook) { m_updateHook = std::move(hook); }
    CReportView* View() const { return m_view; }
    // Windows that show the node in a way of their own (the picture preview):
    // refresh follows every refresh of the views while guard lives, and
    // documentGoes is called before the node is unloaded.
    void AddCompanion(QObject* guard, std::function<void(int)> refresh, std::function<void()> documentGoes);
    void SetFrame(CChildFrame* frame) { m_frame = frame; }
    CChildFrame* Frame() const { return m_frame; }
    CMainFrame* MainFrame() const { return m_mainFrame; }

    const QString& Title() const { return m_title; }
    // Whether the list this window belongs to (the list file that holds the
    // node) has changes that are not saved; false for the root, the
    // categories and the module directory.
    bool ShowsUnsavedChanges() const;
    // The window title: the node's name, followed by " *" while its list is modified.
    QString FrameTitle() const;
    // Puts FrameTitle on the window when it changed.
    void UpdateFrameTitle();

    // The save-modified check over the node and every list below it.
    bool SaveModified();
    // Destroys the window without asking (the caller has asked).
    void CloseFrame();
    // Hands the node's status texts to the main window when this document's
    // window is the active one.
    void UpdateStatusBar();

    // IDocumentLink
    void RefreshViews(int hint) override;
    void SetTitle(const std::string& title) override;

private:
    CMainFrame* m_mainFrame;
    CListNode* m_node = nullptr;
    CReportView* m_view = nullptr;
    std::function<void(int)> m_updateHook;
    struct Companion {
        QPointer<QObject> guard;
        std::function<void(int)> refresh;
        std::function<void()> documentGoes;
    };
    std::vector<Companion> m_companions;
    CChildFrame* m_frame = nullptr;
    QString m_title;
};

// The save-modified check of one node (and, when it is not modified itself,
// of every list below it); false keeps the window open.
bool SaveModifiedCheck(CNode* node);
// The save prompt "Datei %s wurde geändert..." for a modified node: Ja
// validates and saves (false when that fails), Nein keeps the changes in
// memory only, Abbrechen answers false.
bool AskToSaveModified(CNode* node);
// The save prompt for the node when it is modified, otherwise for every
// modified list below it; the first false answer is the answer. Used before
// the module is given the files of lists that are open with changes.
bool OfferToSaveModified(CNode* node);
// Whether the node or a list below it has changes that are not saved.
bool HasUnsavedChanges(const CNode* node);
