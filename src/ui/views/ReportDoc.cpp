/*
 * Binds a window to a list node and keeps both in step. AttachNode loads the node if needed, links
 * it to this document through m_document and runs the node kind's attached hook. The destructor
 * undoes this in reverse: it tells companions, runs the detaching hook, drops the undo history and
 * unloads the node; for the project root it also closes every other window and the project tree.
 * RefreshViews passes each change hint to the list view, the update hook and every companion that
 * is still alive. The free functions walk a node and the lists below it to find unsaved changes
 * and to ask before they are lost.
 */
#include "views/ReportDoc.h"

#include <QApplication>
#include <QMdiArea>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/QtUserInteraction.h"
#include "model/Node.h"
#include "project/ListFileDiagnosis.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"
#include "views/ChildFrame.h"
#include "views/NodeCommands.h"
#include "views/ReportView.h"
#include "views/UndoHistory.h"

namespace {
// The file name a save prompt names: the list's file, else the node's name.
std::string PromptName(CNode* n)
{
    // A file list is named by its file; any other node by its name without trailing blanks.
    if (CNode::IsFileListType(n->GetType())) return static_cast<CFileList*>(n)->GetFileName();
    return TrimRight(n->m_name);
}

// Scoped cursor: the wait cursor lasts only as long as the object, so a message box shown after
// the scope gets the normal cursor.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

CReportDoc::CReportDoc(CMainFrame* mainFrame) : m_mainFrame(mainFrame) {}

CReportDoc::~CReportDoc()
{
    CListNode* node = m_node;
    // View and hook are cleared and the companions are taken out first, so a RefreshViews during
    // teardown reaches none of them.
    m_view = nullptr;
    m_updateHook = nullptr;
    std::vector<Companion> companions;
    companions.swap(m_companions);
    // Only companions whose guard object still lives are told; the others' windows are already
    // gone.
    for (Companion& c : companions)
        if (c.guard && c.documentGoes) c.documentGoes();
    // Nothing was attached when AttachNode failed: it left m_node null or never set it.
    if (!node) return;
    bool isRoot = node->GetType() == NT_PROJEKT;
    // Every other window of the project shows a node of this tree.
    if (isRoot && m_mainFrame) m_mainFrame->CloseOtherFrames(m_frame);
    // A picture configured online closes its link before its lists go.
    RunDetachingHook(*node);
    // The list's own window goes: its undo history goes with it.
    if (CNode::IsFileListType(node->GetType())) CUndoHistory::Instance().Forget(static_cast<CFileList*>(node));
    // Unload comes only after the hook and the undo history have let go of the node; then the link
    // back to this document is cut.
    node->Unload();
    node->m_document = nullptr;
    m_node = nullptr;
    // The project tree is destroyed last, after the root node has been unloaded.
    if (isRoot && m_mainFrame) m_mainFrame->DestroyProjectTree();
}

// Only a list node, or a single-symbol list, can back a window; anything else is reported as an
// internal error with this source line.
bool CReportDoc::AttachNode(CNode* node)
{
    IUserInteraction& ui = App().Ui();
    // A G-symbol's single-symbol list is shown in a window of its own
    // although it is no child of any list.
    if (!node || !(node->IsList() || node->GetType() == NT_EINZELSYMBOL_LIST)) {
        CErrorInfo err;
        err.Set(IDS_INTERNAL_ERROR, "ReportDoc", __LINE__);
        err.Report(ui);
        return false;
    }
    auto* list = static_cast<CListNode*>(node);
    // m_node is set before loading and reset if loading fails, so the destructor of a failed
    // document leaves the node alone.
    m_node = list;
    if (!list->m_loaded) {
        bool ok;
        {
            // The wait cursor shows only during Load and is gone before any error box appears.
            WaitCursor wait;
            ok = list->Load();
        }
        if (!ok) {
            CErrorInfo err;
            err.Set(IDS_FILE_ACCESS, list->m_name, 0);
            // A list file says which file failed and why.
            if (CNode::IsFileListType(list->GetType()) && list->GetType() != NT_COMPOSITE_LIST)
                SetListLoadError(err, *static_cast<CFileList*>(list));
            err.Report(ui);
            m_node = nullptr;
            return false;
        }
    }
    // The name is converted to the display charset here; SetTitle trims it and converts it back
    // for the window.
    SetTitle(ToDisplayCharset(list->m_name));
    // The node points to its document only after a successful load; the destructor clears this
    // link again.
    list->m_document = this;
    // A picture starts its online configuration here (when online mode is on).
    RunAttachedHook(*list);
    return true;
}

void CReportDoc::SetTitle(const std::string& title)
{
    m_title = FromDisplay(TrimRight(title));
    UpdateFrameTitle();
    if (m_mainFrame) m_mainFrame->UpdateTitle();
}

bool CReportDoc::ShowsUnsavedChanges() const
{
    if (!m_node) return false;
    // The list that owns the node decides; a node without one (root, category) never shows the
    // marker.
    CNode* list = m_node->GetOwningList();
    return list && HasUnsavedChanges(list);
}

QString CReportDoc::FrameTitle() const
{
    return ShowsUnsavedChanges() ? m_title + QStringLiteral(" *") : m_title;
}

void CReportDoc::UpdateFrameTitle()
{
    if (!m_frame) return;
    QString title = FrameTitle();
    // The window title is only set when it differs, so repeated refreshes cause no title updates.
    if (m_frame->windowTitle() != title) m_frame->setWindowTitle(title);
}

void CReportDoc::RefreshViews(int hint)
{
    if (m_view) m_view->OnUpdate(hint);
    if (m_updateHook) m_updateHook(hint);
    // A companion may close while it refreshes: walk a copy.
    std::vector<Companion> companions = m_companions;
    for (Companion& c : companions)
        if (c.guard && c.refresh) c.refresh(hint);
    // Dead companions are removed after the walk; companions added during it stay, because they
    // were added to the member list and not to the copy.
    std::erase_if(m_companions, [](const Companion& c) { return c.guard.isNull(); });
    // A refresh follows most changes: the unsaved markers follow at once.
    if (m_mainFrame) m_mainFrame->UpdateModifiedMarkers();
}

void CReportDoc::AddCompanion(QObject* guard, std::function<void(int)> refresh, std::function<void()> documentGoes)
{
    m_companions.push_back({guard, std::move(refresh), std::move(documentGoes)});
}

void CReportDoc::CloseFrame()
{
    if (m_frame) m_frame->DestroyNow();
}

void CReportDoc::UpdateStatusBar()
{
    if (!m_mainFrame || !m_node || !m_frame) return;
    // Only the active window may write the status bar; other windows leave it to that one.
    if (m_mainFrame->MdiArea()->activeSubWindow() != m_frame) return;
    std::array<QString, 6> texts;
    if (CProjekt* root = App().Project()) texts[0] = FromDisplay(TrimRight(root->m_name));
    // Slot 0 holds the project name; slots 1 to 5 hold the node's own status texts.
    for (int i = 1; i < 6; ++i) texts[i] = FromDisplay(m_node->GetStatusText(i));
    m_mainFrame->SetStatusTexts(texts);
}

bool CReportDoc::SaveModified() { return SaveModifiedCheck(m_node); }

bool AskToSaveModified(CNode* n)
{
    IUserInteraction& ui = App().Ui();
    std::string text = FormatMessageText(LoadString(63011), PromptName(n));
    int answer = ui.MessageBox(text, mb::YESNOCANCEL | mb::ICONQUESTION);
    switch (answer) {
    case IDYES: {
        CErrorInfo err;
        // Yes validates at level 1 before saving; a node that fails validation is not saved and
        // the window stays.
        if (!n->Validate(err, 1)) {
            err.Report(ui, mb::ICONERROR);
            return false;
        }
        // A node that is not a list has no Save, so Yes ends in a file-access error for it.
        if (!n->IsList() || !static_cast<CListNode*>(n)->Save()) {
            CErrorInfo e;
            e.Set(IDS_FILE_ACCESS, n->m_name, 0);
            e.Report(ui);
            return false;
        }
        return true;
    }
    case IDNO:
        return true;
    case IDCANCEL:
        return false;
    default: {
        CErrorInfo e;
        e.Set(62010);
        e.Report(ui);
        // An answer other than the three expected ones is reported and then treated like No: the
        // close may go on.
        return true;
    }
    }
}

bool OfferToSaveModified(CNode* n)
{
    if (!n) return true;
    // A modified node is asked about on its own; the lists below it are then not visited.
    if (n->m_modified) return AskToSaveModified(n);
    if (!n->IsList()) return true;
    // Children may be replaced while a prompt saves; walk a copy.
    std::vector<CNode*> children = static_cast<CListNode*>(n)->m_children;
    for (CNode* c : children)
        if (c->IsList() && !OfferToSaveModified(c)) return false;
    return true;
}

bool HasUnsavedChanges(const CNode* n)
{
    if (!n) return false;
    if (n->m_modified) return true;
    if (!n->IsList()) return false;
    // Recursion covers child lists only; the first modified one ends the search.
    for (const CNode* c : static_cast<const CListNode*>(n)->m_children)
        if (c->IsList() && HasUnsavedChanges(c)) return true;
    return false;
}

bool SaveModifiedCheck(CNode* n)
{
    if (!n) return true;
    if (n->m_modified) return AskToSaveModified(n);
    if (!n->IsList()) return true;
    std::vector<CNode*> children = static_cast<CListNode*>(n)->m_children;
    for (CNode* c : children)
        if (c->IsList() && !SaveModifiedCheck(c)) return false;
    // After every modified child has been asked about, a node open in a window is validated; on
    // failure the user chooses Yes to close anyway or No to keep the window (false).
    if (n->m_document) {
        CErrorInfo err;
        if (!n->Validate(err, 1)) {
            int answer = App().Ui().MessageBox(err.Format(LoadString(63012)), mb::YESNO);
            if (answer != IDYES) return false;
        }
    }
    return true;
}
