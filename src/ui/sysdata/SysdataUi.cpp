// "Eigenschaften..." for the system data list.
#include "sysdata/SdatPropertySheet.h"
#include "sysdata/SystemdatenListe.h"
#include "views/NodeCommands.h"
#include "model/ListNode.h"

namespace {
void EditSysdata(const NodeCommandContext& ctx)
{
    // Only the first selected row is edited. No list or no selection does nothing.
    if (!ctx.list || ctx.selectedRows.empty()) return;
    CNode* c = ctx.list->GetChild(ctx.selectedRows.front());
    // The static_cast below relies on this node type check.
    if (!c || c->GetType() != NT_SYSDATA) return;
    EditSystemDataList(*static_cast<CSystemdatenListe*>(c), ctx.parent);
}
}  // namespace

void RegisterSysdataUiHandlers() { RegisterPropertiesHandler(NT_SYSDATA, EditSysdata); }
