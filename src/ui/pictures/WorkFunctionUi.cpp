// Work functions on the desktop: "Neu" in the work-function list of a symbol
// or G-symbol (the window "Bearbeitungsliste" opens on the element itself)
// and "Eigenschaften" on a work function. Work functions never go to the
// module; the element only takes its new lengths and its "Indirekt" state.
#include <memory>

#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/WorkFunctionDlg.h"
#include "pictures/WorkFunctionOwner.h"
#include "pictures/rules/WorkFunctionElementValues.h"
#include "views/NodeCommands.h"

namespace {
int FirstSelected(const NodeCommandContext& ctx) { return ctx.selectedRows.empty() ? -1 : ctx.selectedRows.front(); }

CWorkFunctionOwner* OwnerOf(CNode* node)
{
    if (!node || (node->GetType() != NT_SYMBOL && node->GetType() != NT_GSYMBOL)) return nullptr;
    return static_cast<CWorkFunctionOwner*>(node);
}

// A new work function behind the selected row. The room is checked before
// the dialog opens, so that nothing typed is lost to message 82 or 86.
void NewWorkFunction(const NodeCommandContext& ctx)
{
    CWorkFunctionOwner* owner = OwnerOf(ctx.list);
    if (!owner || !owner->CheckRoom()) return;
    int selected = FirstSelected(ctx);
    WorkFunctionValues values = NewWorkFunctionValues(*owner, selected);
    CWorkFunctionDlg dlg(values, owner->GetRoot(), ctx.parent);
    if (dlg.exec() != QDialog::Accepted) return;
    if (!owner->CheckRoom()) return;
    auto function = std::make_unique<CBearbeitungsfunktion>(owner, values.symbolContext);
    ApplyWorkFunctionValues(*function, dlg.Values());
    CBearbeitungsfunktion* f = function.release();
    owner->InsertChildAfter(f, selected);
    owner->ChildChanged(f);
}

void EditWorkFunction(const NodeCommandContext& ctx)
{
    CNode* c = ctx.list ? ctx.list->GetChild(FirstSelected(ctx)) : nullptr;
    if (!c || c->GetType() != NT_WORK_FUNCTION) return;
    auto* function = static_cast<CBearbeitungsfunktion*>(c);
    CWorkFunctionDlg dlg(WorkFunctionValuesOf(*function), function->GetRoot(), ctx.parent);
    if (dlg.exec() != QDialog::Accepted) return;
    ApplyWorkFunctionValues(*function, dlg.Values());
    if (CWorkFunctionOwner* owner = OwnerOf(function->m_parent)) owner->ChildChanged(function);
}
}  // namespace

void RegisterWorkFunctionUiHandlers()
{
    RegisterNewHandler(NT_SYMBOL, NewWorkFunction);
    RegisterNewHandler(NT_GSYMBOL, NewWorkFunction);
    RegisterPropertiesHandler(NT_WORK_FUNCTION, EditWorkFunction);
}
