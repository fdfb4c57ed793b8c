// "Neu" and "Eigenschaften" for step-sequence groups, lists and texts.
#include <memory>

#include "project/Category.h"
#include "project/Projekt.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "stepseq/SchrittkettenGruppeDlg.h"
#include "stepseq/SchrittkettenListeDlg.h"
#include "stepseq/SchrittkettenText.h"
#include "stepseq/SchrittkettenTextDlg.h"
#include "views/NodeCommands.h"

namespace {
// The index of the first selected row, or -1 when nothing is selected.
int FirstSelected(const NodeCommandContext& ctx) { return ctx.selectedRows.empty() ? -1 : ctx.selectedRows.front(); }

// Returns null when there is no list; otherwise it returns whatever GetChild gives for
// FirstSelected, which is -1 when nothing is selected.
CNode* SelectedChild(const NodeCommandContext& ctx) { return ctx.list ? ctx.list->GetChild(FirstSelected(ctx)) : nullptr; }

// The new group is owned by a unique_ptr while the dialog runs, so Cancel frees it. Only on
// Accepted is ownership released to the category, after which ChildChanged is sent for the group.
void NewGruppe(const NodeCommandContext& ctx)
{
    if (!ctx.list || ctx.list->GetType() != NT_CAT_SCHRITTKETTEN) return;
    auto* cat = static_cast<CCategory*>(ctx.list);
    CProjekt* root = cat->GetRoot();
    if (!root) return;
    // Creating a group needs the project's extension, so nothing is created when there is no root.
    std::unique_ptr<CSchrittkettenGruppe> group(CSchrittkettenGruppe::CreateNew(cat, root->GetExtension()));
    CSchrittkettenGruppeDlg dlg(*group, cat, true, ctx.parent);
    if (dlg.exec() != QDialog::Accepted) return;
    CSchrittkettenGruppe* g = group.release();
    cat->AddChild(g);
    cat->ChildChanged(g);
}

void NewListe(const NodeCommandContext& ctx)
{
    if (!ctx.list || ctx.list->GetType() != NT_SCHRITTKETTEN_GRUPPE) return;
    auto* group = static_cast<CSchrittkettenGruppe*>(ctx.list);
    // Stops before any dialog opens when the group has no room for another list.
    if (!group->CheckRoomForList()) return;
    auto list = std::make_unique<CSchrittkettenListe>(group);
    CSchrittkettenListeDlg dlg(*list, group, true, ctx.parent);
    if (dlg.exec() != QDialog::Accepted) return;
    CSchrittkettenListe* l = list.release();
    group->AddChild(l);
    group->ChildChanged(l);
}

void NewText(const NodeCommandContext& ctx)
{
    if (!ctx.list || ctx.list->GetType() != NT_SCHRITTKETTE) return;
    auto* list = static_cast<CSchrittkettenListe*>(ctx.list);
    auto text = std::make_unique<CSchrittkettenText>(list);
    CSchrittkettenTextDlg dlg(*text, list, true, ctx.parent);
    if (dlg.exec() != QDialog::Accepted) return;
    CSchrittkettenText* t = text.release();
    // The text goes after the first selected row; -1 is passed when nothing is selected.
    list->InsertChildAfter(t, FirstSelected(ctx));
    list->ChildChanged(t);
}

void EditGruppe(const NodeCommandContext& ctx)
{
    CNode* c = SelectedChild(ctx);
    if (!c || c->GetType() != NT_SCHRITTKETTEN_GRUPPE) return;
    // The category is passed only when the group sits directly in a step-sequence category;
    // otherwise the dialog gets null.
    CCategory* cat = ctx.list->GetType() == NT_CAT_SCHRITTKETTEN ? static_cast<CCategory*>(ctx.list) : nullptr;
    CSchrittkettenGruppeDlg dlg(*static_cast<CSchrittkettenGruppe*>(c), cat, false, ctx.parent);
    // The dialog's Commit writes the changes itself, so the result of exec is not needed.
    dlg.exec();
}

void EditListe(const NodeCommandContext& ctx)
{
    CNode* c = SelectedChild(ctx);
    if (!c || c->GetType() != NT_SCHRITTKETTE) return;
    auto* list = static_cast<CSchrittkettenListe*>(c);
    CSchrittkettenListeDlg dlg(*list, list->GetGroup(), false, ctx.parent);
    dlg.exec();
}

void EditText(const NodeCommandContext& ctx)
{
    CNode* c = SelectedChild(ctx);
    if (!c || c->GetType() != NT_SCHRITTTEXT) return;
    auto* text = static_cast<CSchrittkettenText*>(c);
    CSchrittkettenTextDlg dlg(*text, text->GetList(), false, ctx.parent);
    dlg.exec();
}
}  // namespace

// New handlers are keyed by the type of the list that receives the child, and properties handlers
// by the type of the selected child.
void RegisterStepSequenceUiHandlers()
{
    RegisterNewHandler(NT_CAT_SCHRITTKETTEN, NewGruppe);
    RegisterNewHandler(NT_SCHRITTKETTEN_GRUPPE, NewListe);
    RegisterNewHandler(NT_SCHRITTKETTE, NewText);
    RegisterPropertiesHandler(NT_SCHRITTKETTEN_GRUPPE, EditGruppe);
    RegisterPropertiesHandler(NT_SCHRITTKETTE, EditListe);
    RegisterPropertiesHandler(NT_SCHRITTTEXT, EditText);
}
