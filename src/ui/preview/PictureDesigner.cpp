/*
 * Carries out the preview's editing commands on one picture by reusing what the list windows use.
 * New and Properties go through the registered node command handlers. Copy, cut, paste and delete
 * go through the element lists and the application clipboard. Moves go through CElementMove, and
 * resizes go through sends to the online session. Each changing command wraps its work in an
 * UndoStep, so everything the handlers change becomes one step of the picture's history. New and
 * pasted elements are found by comparing a list's children before and after.
 */
#include "preview/PictureDesigner.h"

#include <QPointer>
#include <algorithm>
#include <map>
#include <set>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "model/Node.h"
#include "pictures/Bild.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/ElementListe.h"
#include "pictures/PictureOnline.h"
#include "pictures/PictureOnlineSession.h"
#include "pictures/GSymbol.h"
#include "preview/ElementMove.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"
#include "views/Commands.h"
#include "views/NodeCommands.h"
#include "views/ReportView.h"
#include "views/UndoHistory.h"

namespace {
// The list windows' messages: the delete question, and a copy or paste that failed.
constexpr int IDS_DELETE_QUESTION = 61346;
constexpr int IDS_CLIPBOARD_FAILED = 62007;

CListNode* ListOf(const CNode& element)
{
    return element.m_parent && element.m_parent->IsList() ? static_cast<CListNode*>(element.m_parent) : nullptr;
}

// One step of the picture's history around whatever the scope changes.
class UndoStep {
public:
    // The step begins on construction and ends in the destructor, so an early return in a command
    // still closes it.
    explicit UndoStep(CBild& picture) : m_pending(CUndoHistory::Instance().Begin(&picture)) {}
    ~UndoStep() { CUndoHistory::Instance().End(m_pending); }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    CUndoHistory::Pending m_pending;
};

void ReportClipboardFailure()
{
    CErrorInfo e;
    e.Set(IDS_CLIPBOARD_FAILED);
    e.Report(App().Ui());
}
}  // namespace

CPictureDesigner::CPictureDesigner(CMainFrame& main, CBild& picture, QWidget* parent)
    : m_main(main), m_picture(picture), m_parent(parent)
{
}

CNode* CPictureDesigner::RunNew(CListNode& list, const preview::NewElementShape* shape)
{
    const NodeCommandHandler* h = FindNewHandler(list.GetType());
    if (!h || !list.IsCommandEnabled(CMD_NEW, 0, -1)) return nullptr;
    // A snapshot of the current children. The first child missing from it after the handler is the
    // new element. The result is null when the handler was cancelled or added nothing.
    std::set<const CNode*> before(list.m_children.begin(), list.m_children.end());
    // As in a list window with no row selected: the number after the last, at the end.
    (*h)(NodeCommandContext {m_parent, &list, {}, shape});
    for (CNode* c : list.m_children)
        if (!before.count(c)) return c;
    return nullptr;
}

CNode* CPictureDesigner::Place(int listIndex, const preview::NewElementShape& shape)
{
    CElementListe* list = m_picture.List(listIndex);
    if (!list) return nullptr;
    UndoStep step(m_picture);
    // Every other list takes the shape directly in its own new handler.
    if (listIndex != CBild::kGSymbole) return RunNew(*list, &shape);
    // A G-symbol is where its single symbols are: the G-symbol's own dialog
    // first, then its first single symbol at the place.
    CNode* gsymbol = RunNew(*list, nullptr);
    if (!gsymbol) return nullptr;
    CListNode* singles = gsymbol->IsList() ? static_cast<CListNode*>(gsymbol)->GetEinzelSymbolListe() : nullptr;
    // When the G-symbol has no single-symbol list, or its first single symbol is not created, the
    // G-symbol just made is deleted again inside the same undo step, and nothing is returned.
    if (singles && RunNew(*singles, &shape)) return gsymbol;
    DeleteListChildren(*list, {gsymbol});
    return nullptr;
}

bool CPictureDesigner::HasProperties(const CNode& element) const
{
    // Both a handler and a parent list are needed, since Properties passes the element's row in
    // that list.
    return FindPropertiesHandler(element.GetType()) != nullptr && ListOf(element);
}

void CPictureDesigner::Properties(CNode& element)
{
    CListNode* list = ListOf(element);
    const NodeCommandHandler* h = FindPropertiesHandler(element.GetType());
    if (!list || !h) return;
    UndoStep step(m_picture);
    (*h)(NodeCommandContext {m_parent, list, {list->IndexOf(&element)}});
}

bool CPictureDesigner::HasWorkList(const CNode& element)
{
    int t = element.GetType();
    return t == NT_FENSTER || t == NT_SYMBOL || t == NT_GSYMBOL;
}

void CPictureDesigner::WorkList(CNode& element)
{
    if (HasWorkList(element)) m_main.OpenNodeInWindow(&element);
}

bool CPictureDesigner::CanCopy(const std::vector<CNode*>& elements)
{
    if (elements.empty()) return false;
    CListNode* list = ListOf(*elements.front());
    // Copying works on rows of one list, so every element must share the first element's parent
    // list. An empty selection cannot be copied.
    return list && std::all_of(elements.begin(), elements.end(), [list](CNode* e) { return ListOf(*e) == list; });
}

void CPictureDesigner::Copy(const std::vector<CNode*>& elements)
{
    if (!CanCopy(elements)) return;
    CListNode* list = ListOf(*elements.front());
    std::vector<int> rows;
    for (CNode* e : elements) rows.push_back(list->IndexOf(e));
    // Sorted so the clipboard receives the rows in list order, whatever order the selection came
    // in.
    std::sort(rows.begin(), rows.end());
    CErrorInfo err;
    if (!list->CopyToClipboard(App().Clipboard(), rows, err)) {
        // A specific error from the list is shown first. The general clipboard message follows in
        // every failed case.
        if (err.Id() != 0) err.Report(App().Ui());
        ReportClipboardFailure();
    }
}

bool CPictureDesigner::Cut(const std::vector<CNode*>& elements)
{
    // Cut copies even when copying fails and then asks the delete question. Its result is the
    // delete's alone.
    Copy(elements);
    return Delete(elements);
}

bool CPictureDesigner::Delete(const std::vector<CNode*>& elements)
{
    if (elements.empty()) return false;
    // The question comes before anything is grouped or changed. Cancel returns false with nothing
    // deleted.
    if (App().Ui().MessageBox(LoadString(IDS_DELETE_QUESTION), mb::OKCANCEL | mb::ICONQUESTION) != IDOK) return false;
    // Each list once, its victims in row order.
    std::map<CListNode*, std::vector<CNode*>> byList;
    for (CNode* e : elements)
        if (CListNode* list = ListOf(*e)) byList[list].push_back(e);
    UndoStep step(m_picture);
    for (auto& [list, victims] : byList) {
        // Selected rows 5 and 2 of one list are passed as 2, then 5.
        std::sort(victims.begin(), victims.end(),
                  [list = list](CNode* a, CNode* b) { return list->IndexOf(a) < list->IndexOf(b); });
        DeleteListChildren(*list, victims);
    }
    return true;
}

CListNode* CPictureDesigner::PasteTarget() const
{
    // Lists are tried in the picture's list order, and the first one that allows pasting takes the
    // clipboard.
    for (int i = 0; i < CBild::kListCount; ++i)
        if (CElementListe* list = m_picture.List(i); list && list->IsCommandEnabled(CMD_PASTE, 0, -1)) return list;
    return nullptr;
}

std::vector<CNode*> CPictureDesigner::PasteAt(int x, int y, const preview::CRenderSources& sources)
{
    std::vector<CNode*> pasted;
    CListNode* list = PasteTarget();
    if (!list) return pasted;
    UndoStep step(m_picture);
    std::set<const CNode*> before(list->m_children.begin(), list->m_children.end());
    if (!list->PasteFromClipboard(App().Clipboard(), -1)) {
        // A refused paste has shown the list's own message.
        if (!list->PasteRefused()) ReportClipboardFailure();
        return pasted;
    }
    for (CNode* c : list->m_children)
        if (!before.count(c)) pasted.push_back(c);
    // The upper left corner of what was pasted goes under the mouse.
    preview::PixelRect box;
    // The union of the pasted elements' bounds. With the mouse at (100, 80) and the box at (40,
    // 30), the group moves by (60, 50).
    for (CNode* e : pasted) box = box.United(preview::ElementBounds(*e, sources));
    if (!box.Empty()) MoveGroup(pasted, x - box.x, y - box.y);
    return pasted;
}

bool CPictureDesigner::MoveElements(const std::vector<CNode*>& elements, int dx, int dy)
{
    UndoStep undo(m_picture);
    return MoveGroup(elements, dx, dy);
}

bool CPictureDesigner::MoveEach(const std::vector<CNode*>& elements, const std::vector<preview::MoveStep>& steps)
{
    UndoStep undo(m_picture);
    return MoveSteps(elements, steps);
}

bool CPictureDesigner::MoveGroup(const std::vector<CNode*>& elements, int dx, int dy)
{
    std::vector<const CNode*> all(elements.begin(), elements.end());
    // One clamped step is computed for the whole group and copied to each element. A zero step
    // returns false without sending anything.
    preview::MoveStep step = preview::ClampGroupMove(all, dx, dy);
    if (step == preview::MoveStep {}) return false;
    return MoveSteps(elements, std::vector<preview::MoveStep>(elements.size(), step));
}

bool CPictureDesigner::MoveSteps(const std::vector<CNode*>& elements, const std::vector<preview::MoveStep>& steps)
{
    bool moved = false;
    // Runs over the shorter of the two vectors. Each element gets its own CElementMove without an
    // own undo step, so the caller's UndoStep holds them all. Each move is finished before the
    // next one begins.
    for (size_t i = 0; i < elements.size() && i < steps.size(); ++i) {
        // An element that stays gets nothing on the module.
        if (preview::ClampMove(*elements[i], steps[i].dx, steps[i].dy) == preview::MoveStep {}) continue;
        CElementMove move(*elements[i], false);
        moved |= move.MoveTo(steps[i].dx, steps[i].dy);
        move.Finish();
    }
    return moved;
}

bool CPictureDesigner::Resize(CNode& element, const std::vector<preview::ElementSize>& start, int dx, int dy)
{
    std::vector<preview::ElementSize> sizes = preview::SizesAfterDrag(element, start, dx, dy);
    // Dragged sizes equal to the current ones mean no undo step and nothing sent.
    if (sizes == preview::SizesOf(element)) return false;
    UndoStep undo(m_picture);
    CPictureOnlineSession* online = CPictureOnlineSession::Of(&element);
    // The module knows a G-symbol by its single symbols: they go and come
    // back in their new size; any other element is edited as by its dialog.
    std::vector<CEinzelSymbol*> singles;
    // The single symbols are collected before the sizes change, so the same set is erased and then
    // drawn anew.
    if (element.GetType() == NT_GSYMBOL)
        if (CEinzelSymbolListe* list = static_cast<CGSymbol&>(element).Singles())
            for (int i = 0; i < list->GetChildCount(); ++i) singles.push_back(list->At(i));
    if (online) {
        if (element.GetType() == NT_GSYMBOL) {
            for (CEinzelSymbol* single : singles) {
                if (!single->m_skipDelete) online->SendElement(*single, POM_ERASE);
                single->m_skipDelete = false;
            }
        } else {
            online->BeginEdit(element, false);
        }
    }
    // The sizes change between the erase or BeginEdit and the later new or EndEdit, in the same
    // order CElementMove uses for positions.
    preview::SetSizes(element, sizes);
    if (online) {
        if (element.GetType() == NT_GSYMBOL) {
            for (CEinzelSymbol* single : singles) online->SendElement(*single, POM_NEW);
        } else {
            online->EndEdit(element);
        }
    }
    return true;
}
