// G-symbols on the desktop: "Neu" in a picture's G-symbol list and
// "Eigenschaften" of a G-symbol (nothing of it goes to the module), "Neu" in
// a G-symbol's single-symbol list and "Eigenschaften" of a single symbol,
// which are shown on the module while the picture is configured online.
#include "pictures/GSymbolUi.h"

#include <memory>

#include "app/Application.h"
#include "model/RecordFields.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolDlg.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/GSymbol.h"
#include "pictures/GSymbolDlg.h"
#include "pictures/GSymbolListe.h"
#include "pictures/OnlineElementEdit.h"
#include "pictures/PictureOnlineSession.h"
#include "pictures/UserTableForDialog.h"
#include "pictures/rules/GSymbolElementValues.h"
#include "preview/NewElementShape.h"
#include "views/NodeCommands.h"

namespace {
constexpr int IDS_DYNAMIC_WITH_WORK_FUNCTIONS = 62081;
constexpr int IDS_NOT_IN_USER_TABLE = 62093;

int FirstSelected(const NodeCommandContext& ctx) { return ctx.selectedRows.empty() ? -1 : ctx.selectedRows.front(); }
CNode* SelectedChild(const NodeCommandContext& ctx) { return ctx.list ? ctx.list->GetChild(FirstSelected(ctx)) : nullptr; }
unsigned MaxDw() { return App().Settings().maxDwNumber; }

// ------------------------------------------------------------ G-symbols

void NewGSymbol(const NodeCommandContext& ctx)
{
    if (!ctx.list || ctx.list->GetType() != NT_GSYMBOL_LIST) return;
    auto* list = static_cast<CGSymbolListe*>(ctx.list);
    auto gsymbol = std::make_unique<CGSymbol>(list);
    int selected = FirstSelected(ctx);
    const CGSymbol* row = selected >= 0 ? list->At(selected) : nullptr;
    gsymbol->SetNumber(row ? row->m_number + 1 : list->GetChildCount() + 1);
    CGSymbolDlg dlg(GSymbolValuesOf(*gsymbol), true, MaxDw(), ctx.parent);
    if (dlg.exec() != QDialog::Accepted) return;
    ApplyGSymbolValues(*gsymbol, dlg.Values());
    gsymbol->UpdateRecordLength();
    CGSymbol* g = gsymbol.release();
    list->InsertChildAfter(g, selected);
    list->ChildChanged(g);
}

void EditGSymbol(const NodeCommandContext& ctx)
{
    CNode* c = SelectedChild(ctx);
    if (!c || c->GetType() != NT_GSYMBOL) return;
    auto* gsymbol = static_cast<CGSymbol*>(c);
    // Nothing of this goes to the module, not even the refreshed row's position.
    struct Quiet {
        CPictureOnlineSession* online;
        explicit Quiet(CPictureOnlineSession* s) : online(s) { if (online) online->HoldSelectionPositions(true); }
        ~Quiet() { if (online) online->HoldSelectionPositions(false); }
    } quiet(CPictureOnlineSession::Of(gsymbol));
    bool repaired = false;
    GSymbolValues values = RepairGSymbolValues(GSymbolValuesOf(*gsymbol), repaired);
    if (repaired) {
        // Work functions drive it: it cannot also be dynamic. Cleared at once.
        recfields::ReportMessage(App().Ui(), IDS_DYNAMIC_WITH_WORK_FUNCTIONS, 0);
        ApplyGSymbolValues(*gsymbol, values);
        gsymbol->ParametersChanged();
    }
    CGSymbolDlg dlg(values, false, MaxDw(), ctx.parent);
    if (dlg.exec() != QDialog::Accepted) return;
    ApplyGSymbolValues(*gsymbol, dlg.Values());
    gsymbol->ParametersChanged();
}

// ------------------------------------------------------------ single symbols

// Runs the single-symbol dialog; true when OK stored new values in values.
bool RunEinzelSymbolDlg(EinzelSymbolValues& values, bool isNew, const CNode& where, IElementEditLink* online,
                        QWidget* parent)
{
    CEinzelSymbolDlg dlg(values, isNew, online, parent);
    if (dlg.exec() != QDialog::Accepted) return false;
    values = dlg.Values();
    // A missing user pattern is only noted; the number is kept as entered.
    CUserTableForDialog table(where);
    if (EinzelSymbolNeedsUserPatternNotice(values, table.Defined()))
        recfields::ReportMessage(App().Ui(), IDS_NOT_IN_USER_TABLE, values.symbolNumber);
    return true;
}

void NewEinzelSymbol(const NodeCommandContext& ctx)
{
    if (!ctx.list || ctx.list->GetType() != NT_EINZELSYMBOL_LIST) return;
    auto* list = static_cast<CEinzelSymbolListe*>(ctx.list);
    if (!list->CheckRoom()) return;
    auto single = std::make_unique<CEinzelSymbol>(list);
    int selected = FirstSelected(ctx);
    const CEinzelSymbol* row = selected >= 0 ? list->At(selected) : nullptr;
    single->SetNumber(row ? row->m_index + 1 : list->GetChildCount() + 1);
    if (ctx.shape) preview::ApplyNewElementShape(*single, *ctx.shape);
    CEinzelSymbol& s = *single;
    EditNewElementOnline(*list, std::move(single), selected, [&](IElementEditLink* online) {
        EinzelSymbolValues values = EinzelSymbolValuesOf(s);
        if (!RunEinzelSymbolDlg(values, true, *list, online, ctx.parent)) return false;
        ApplyEinzelSymbolValues(s, values);
        return true;
    });
}

void EditEinzelSymbol(const NodeCommandContext& ctx)
{
    CNode* c = SelectedChild(ctx);
    if (!c || c->GetType() != NT_EINZELSYMBOL) return;
    auto* single = static_cast<CEinzelSymbol*>(c);
    EditElementOnline(*single, [&](IElementEditLink* online) {
        EinzelSymbolValues values = EinzelSymbolValuesOf(*single);
        if (!RunEinzelSymbolDlg(values, false, *single, online, ctx.parent)) return;
        ApplyEinzelSymbolValues(*single, values);
        single->ParametersChanged();
    });
}
}  // namespace

void RegisterGSymbolUiHandlers()
{
    RegisterNewHandler(NT_GSYMBOL_LIST, NewGSymbol);
    RegisterPropertiesHandler(NT_GSYMBOL, EditGSymbol);
    RegisterNewHandler(NT_EINZELSYMBOL_LIST, NewEinzelSymbol);
    RegisterPropertiesHandler(NT_EINZELSYMBOL, EditEinzelSymbol);
}
