#include "transfer/ModuleCommands.h"

#include <QApplication>
#include <QTimer>
#include <set>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "comm/Link.h"
#include "comm/ModuleServices.h"
#include "model/DocumentLink.h"
#include "model/Node.h"
#include "transfer/DeviceSession.h"
#include "transfer/ModuleDirectory.h"
#include "transfer/Transfer.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"
#include "views/ReportDoc.h"

namespace {
constexpr int IDS_DELETE_QUESTION = 61346;

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A message box shows the normal cursor.
    void Pause() { QApplication::restoreOverrideCursor(); }
    void Resume() { QApplication::setOverrideCursor(Qt::WaitCursor); }
};
}  // namespace

std::vector<CNode*> CollectModuleDeletions(CListNode* shown, const std::vector<int>& selectedRows)
{
    std::vector<CNode*> selected;
    if (shown)
        for (int row : selectedRows)
            if (CNode* c = shown->GetChild(row)) selected.push_back(c);
    return CollectForModuleDelete(selected);
}

void DeleteInModule(CLink& link, CModuleServices& services, CListNode* shown, const std::vector<int>& selectedRows)
{
    IUserInteraction& ui = App().Ui();
    std::vector<CNode*> nodes = CollectModuleDeletions(shown, selectedRows);
    if (!nodes.empty() && ui.MessageBox(LoadString(IDS_DELETE_QUESTION), mb::OKCANCEL | mb::ICONQUESTION) != IDOK)
        return;
    if (link.State() != LinkState::Closed) {
        CErrorInfo busy;
        busy.Set(IDS_LINK_BUSY);
        busy.Report(ui);
        return;
    }
    if (nodes.empty()) return;

    WaitCursor wait;
    if (!OpenLinkForUser(link, 2, LinkSettingsOf(App().Settings()), ui)) return;
    // Folders whose entries were removed; their windows are refreshed at the end.
    std::set<CListNode*> changed;
    // Lists deleted from a project window: the module's directory no longer has them.
    bool directoryStale = false;
    for (CNode* node : nodes) {
        auto* list = dynamic_cast<CFileList*>(node);
        if (!list) continue;
        services.DeleteList(ModuleIdentifierOf(*list));
        CErrorInfo& err = link.ErrorInfo();
        if (err.Id() != 0) {
            wait.Pause();
            err.Report(ui);
            err.Clear();
            wait.Resume();
            continue;
        }
        if (node->GetType() == NT_DEVICE_LIST && node->m_parent) {
            auto* parent = static_cast<CListNode*>(node->m_parent);
            parent->DeleteChild(node);
            changed.insert(parent);
        } else {
            directoryStale = true;
        }
    }
    link.Close();
    if (link.ErrorInfo().Id() != 0) {
        // The closing telegram did not go through; the deletions stand.
        link.ErrorInfo().Clear();
    }
    if (directoryStale) RefreshModuleDirectoryLater();
    if (changed.empty()) return;
    // The shown node first (its rows may be the removed entries), then any
    // section below it whose own window shows the removed entries.
    changed.erase(shown);
    shown->ChildChanged(nullptr);
    for (CListNode* folder : changed) folder->ChildChanged(nullptr);
    // The directory's row of a section shows the section's total length.
    std::set<CNode*> refreshed(changed.begin(), changed.end());
    refreshed.insert(shown);
    std::set<CNode*> owners;
    if (shown->m_parent) owners.insert(shown->m_parent);
    for (CListNode* folder : changed)
        if (folder->m_parent) owners.insert(folder->m_parent);
    for (CNode* owner : owners)
        if (!refreshed.count(owner) && owner->m_document) owner->m_document->RefreshViews(0);
}

void ShowModuleDirectory(CMainFrame* mainFrame, CInhaltsverzeichnis& directory)
{
    if (!mainFrame) return;
    if (!directory.m_document && !directory.m_loaded) {
        bool ok;
        {
            WaitCursor wait;
            ok = directory.Load();
        }
        // Load has reported why it failed. The sections read before the
        // failure are still worth showing; with nothing read there is no window.
        if (!ok) {
            if (directory.GetChildCount() == 0) return;
            directory.m_loaded = 1;
        }
    }
    mainFrame->OpenNodeInWindow(&directory);
}

namespace {
// How long a refresh waits for a link that another command holds.
constexpr int kBusyLinkRetryMs = 200;
// One refresh waiting is enough: it reads whatever all the commands before it changed.
bool g_refreshPending = false;

void RefreshWhenLinkFree(int delayMs)
{
    QTimer::singleShot(delayMs, qApp, [] {
        CDeviceSession* s = CDeviceSession::Current();
        if (!s) {
            g_refreshPending = false;
            return;
        }
        // A transfer started after the one that asked for the refresh (its
        // dialog runs the event loop) holds the line: reading the directory
        // now would be refused as a second connection and close its window.
        // Nor may it close windows under a dialog whose command is still running.
        if (App().IsLinkOpen() || s->Link().State() != LinkState::Closed || QApplication::activeModalWidget()) {
            RefreshWhenLinkFree(kBusyLinkRetryMs);
            return;
        }
        g_refreshPending = false;
        RefreshModuleDirectory(s->Directory());
    });
}
}  // namespace

void RefreshModuleDirectoryLater()
{
    // Closing the windows of sections may close the window whose command is
    // still on the stack; the event loop runs this once it has returned.
    if (g_refreshPending) return;
    g_refreshPending = true;
    RefreshWhenLinkFree(0);
}

void RefreshModuleDirectory(CInhaltsverzeichnis& directory)
{
    if (!directory.m_document) {
        // Not shown: read afresh when it is shown next.
        if (directory.m_loaded || directory.GetChildCount() > 0) directory.Unload();
        return;
    }
    std::vector<int> shownSections;
    for (int i = 0; i < directory.GetChildCount(); ++i) {
        CNode* section = directory.GetChild(i);
        if (!section->m_document) continue;
        shownSections.push_back(i);
        static_cast<CReportDoc*>(section->m_document)->CloseFrame();
    }
    bool ok;
    {
        WaitCursor wait;
        ok = directory.Load();
    }
    // As when it is first shown: what was read before a failure is shown.
    if (!ok && directory.GetChildCount() > 0) directory.m_loaded = 1;
    auto* doc = static_cast<CReportDoc*>(directory.m_document);
    if (!directory.m_loaded) {
        doc->CloseFrame();
        return;
    }
    doc->RefreshViews(0);
    doc->UpdateStatusBar();
    if (CMainFrame* main = CMainFrame::Instance())
        for (int i : shownSections)
            if (CNode* section = directory.GetChild(i); section && section->IsList()) main->OpenNodeInWindow(section);
}
