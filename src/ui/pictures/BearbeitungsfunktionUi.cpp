// Work functions on the desktop: "Neu" in the work-function list of a symbol
// or G-symbol (the window "Bearbeitungsliste" opens on the element itself)
// and "Eigenschaften" on a work function. Work functions never go to the
// module; the element only takes its new lengths and its "Indirekt" state.
#include <memory>

#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/WorkFunctionDlg.h"
#include "pictures/BearbeitungsfunktionOwner.h"
#include "pictures/rules/BearbeitungsfunktionElementValues.h"
#include "views/NodeCommands.h"

namespace {
int FirstSelected(const NodeCommandContext& ctx) { return ctx.selectedRows.empty() ? -1 : ctx.selectedRows.front(); }

CBearbeitungsfunktionOwner* OwnerOf(CNode* node)
{
    if (!node || (node->GetType() != NT_SYMBOL && node->GetType() != NT_GSYMBOL)) return nullptr;
    return static_cast<CBearbeitungsfunktionOwner*>(node);
}

// A new work function behind the selected row. The room is checked before
// the dialog opens, so that nothing typed is lost to message 82 or 86.
void NewBearbeitungsfunktion(const NodeCommandContext& ctx)
{
    CBearbeitungsfunktionOwner* owner = OwnerOf(ctx.list);
    if (!owner || !owner->CheckRoom()) return;
    int selected = FirstSelected(ctx);
    BearbeitungsfunktionValues values = NewBearbeitungsfunktionValues(*owner, selected);
    CWorkFunctionDlg dlg(values, owner->GetRoot(), ctx.parent);
    if (dlg.exec() != QDialog::Accepted) return;
    if (!owner->CheckRoom()) return;
    auto function = std::make_unique<CBearbeitungsfunktion>(owner, values.symbolContext);
    ApplyBearbeitungsfunktionValues(*function, dlg.Values());
    CBearbeitungsfunktion* f = function.release();
    owner->InsertChildAfter(f, selected);
    owner->ChildChanged(f);
}

void EditBearbeitungsfunktion(const NodeCommandContext& ctx)
{
    CNode* c = ctx.list ? ctx.list->GetChild(FirstSelected(ctx)) : nullptr;
    if (!c || c->GetType() != NT_BEARBEITUNGSFUNKTION) return;
    auto* function = static_cast<CBearbeitungsfunktion*>(c);
    CWorkFunctionDlg dlg(BearbeitungsfunktionValuesOf(*function), function->GetRoot(), ctx.parent);
    if (dlg.exec() != QDialog::Accepted) return;
    ApplyBearbeitungsfunktionValues(*function, dlg.Values());
    if (CBearbeitungsfunktionOwner* owner = OwnerOf(function->m_parent)) owner->ChildChanged(function);
}
}  // namespace

void RegisterBearbeitungsfunktionUiHandlers()
{
    RegisterNewHandler(NT_SYMBOL, NewBearbeitungsfunktion);
    RegisterNewHandler(NT_GSYMBOL, NewBearbeitungsfunktion);
    RegisterPropertiesHandler(NT_BEARBEITUNGSFUNKTION, EditBearbeitungsfunktion);
}
