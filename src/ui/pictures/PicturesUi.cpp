// Pictures on the desktop: "Neu" and "Eigenschaften" for pictures, V-fields,
// symbols, windows with their text-group links, and bars; the online configuration of an open picture (start when its
// window opens, the element requests of the dialogs, the selected row's
// position, "Bild" and "Symbolsatz"); the V-field list's comment column.
#include <map>
#include <memory>

#include "app/Application.h"
#include "comm/Link.h"
#include "pictures/Balken.h"
#include "pictures/BalkenDlg.h"
#include "pictures/BalkenListe.h"
#include "pictures/Bild.h"
#include "pictures/BildDlg.h"
#include "pictures/Fenster.h"
#include "pictures/FensterDlg.h"
#include "pictures/FensterListe.h"
#include "pictures/PictureUndo.h"
#include "pictures/GSymbolUi.h"
#include "pictures/OnlineElementEdit.h"
#include "pictures/PictureOnlineSession.h"
#include "pictures/SelectTextDlg.h"
#include "pictures/TextgruppenLink.h"
#include "pictures/UserTableForDialog.h"
#include "pictures/Symbol.h"
#include "pictures/SymbolDlg.h"
#include "pictures/SymbolListe.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldDlg.h"
#include "pictures/VFeldListe.h"
#include "pictures/VFeldTypDlg.h"
#include "pictures/rules/ElementValues.h"
#include "pictures/rules/FensterElementValues.h"
#include "pictures/rules/SymbolElementValues.h"
#include "preview/NewElementShape.h"
#include "model/RecordFields.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "transfer/DeviceSession.h"
#include "views/NodeCommands.h"

namespace {
// -1 when no row is selected; otherwise the first entry of the view's selection.
int FirstSelected(const NodeCommandContext& ctx) { return ctx.selectedRows.empty() ? -1 : ctx.selectedRows.front(); }
CNode* SelectedChild(const NodeCommandContext& ctx) { return ctx.list ? ctx.list->GetChild(FirstSelected(ctx)) : nullptr; }
unsigned MaxDw() { return App().Settings().maxDwNumber; }

// The online sessions of the open pictures (at most one holds the link).
std::map<const CBild*, std::unique_ptr<CPictureOnlineSession>>& Sessions()
{
    // Sessions live here, keyed by their picture, from PictureAttached until PictureDetaching;
    // erasing one destroys it, which closes the link.
    static std::map<const CBild*, std::unique_ptr<CPictureOnlineSession>> sessions;
    return sessions;
}

void PictureAttached(CListNode& node)
{
    // Nothing starts unless online mode is on in the settings and a device session exists; Start
    // itself reports a busy or failing link.
    if (!App().Settings().online) return;
    CDeviceSession* device = CDeviceSession::Current();
    if (!device) return;
    auto* picture = dynamic_cast<CBild*>(&node);
    if (!picture) return;
    // A failed start gives null and leaves the map untouched.
    if (auto session = CPictureOnlineSession::Start(*picture, device->Link(), device->Online(), App().Ui()))
        Sessions()[picture] = std::move(session);
}

void PictureDetaching(CListNode& node)
{
    // Erasing a picture that has no session does nothing.
    if (auto* picture = dynamic_cast<const CBild*>(&node)) Sessions().erase(picture);
}

// The map is ordered by pointer value, so with several entries the first is not the most recent
// one.
CPictureOnlineSession* AnySession() { return Sessions().empty() ? nullptr : Sessions().begin()->second.get(); }

// ------------------------------------------------------------ pictures

void NewBild(const NodeCommandContext& ctx)
{
    // Only the picture category offers this, and a picture needs a project for its extension.
    if (!ctx.list || ctx.list->GetType() != NT_CAT_BILDER) return;
    auto* cat = static_cast<CCategory*>(ctx.list);
    CProjekt* root = cat->GetRoot();
    if (!root) return;
    std::unique_ptr<CBild> picture(CBild::CreateNew(cat, root->GetExtension()));
    CBildDlg dlg(*picture, cat, true, ctx.parent);
    // On Cancel the picture is still held by the unique_ptr, which deletes it.
    if (dlg.exec() != QDialog::Accepted) return;
    CBild* b = picture.release();
    // Ownership moves to the category here, and ChildChanged follows the insert.
    cat->AddChild(b);
    cat->ChildChanged(b);
}

void EditBild(const NodeCommandContext& ctx)
{
    auto* picture = dynamic_cast<CBild*>(SelectedChild(ctx));
    if (!picture) return;
    // The category is passed only when the command came from the picture category; otherwise the
    // dialog gets null.
    CCategory* cat = ctx.list->GetType() == NT_CAT_BILDER ? static_cast<CCategory*>(ctx.list) : nullptr;
    CBildDlg dlg(*picture, cat, false, ctx.parent);
    // The dialog's result is not used here.
    dlg.exec();
}

// ------------------------------------------------------------ V-fields

void NewVFeld(const NodeCommandContext& ctx)
{
    if (!ctx.list || ctx.list->GetType() != NT_VFELD_LIST) return;
    auto* list = static_cast<CVFeldListe*>(ctx.list);
    // The field type is chosen before the element exists; Cancel there creates nothing.
    CVFeldTypDlg typeDlg(ctx.parent);
    if (typeDlg.exec() != QDialog::Accepted) return;
    auto field = std::make_unique<CVFeld>(list);
    field->m_fieldType = static_cast<uint8_t>(typeDlg.FieldType());
    // Scaled field types start with data type VDT_BETRAG.
    if (VFeldIsScaled(field->m_fieldType)) field->m_dataType = VDT_BETRAG;
    field->m_number = static_cast<uint16_t>(list->NumberForNew(field->m_fieldType, FirstSelected(ctx)));
    field->UpdateRecordLength();
    // A shape from the preview, when given, is applied before the dialog opens, so the module
    // begins the element with it.
    if (ctx.shape) preview::ApplyNewElementShape(*field, *ctx.shape);
    CVFeld& f = *field;
    // f stays valid inside the lambda because the element is released or destroyed only after
    // runDialog returns.
    EditNewElementOnline(*list, std::move(field), FirstSelected(ctx), [&](IElementEditLink* online) {
        CVFeldDlg dlg(VFeldValuesOf(f), MaxDw(), online, ctx.parent);
        if (dlg.exec() != QDialog::Accepted) return false;
        ApplyVFeldValues(f, dlg.Values());
        // The applied values can change the record length, so it is computed again after them.
        f.UpdateRecordLength();
        return true;
    });
}

void EditVFeld(const NodeCommandContext& ctx)
{
    CNode* c = SelectedChild(ctx);
    if (!c || c->GetType() != NT_VFELD) return;
    auto* field = static_cast<CVFeld*>(c);
    EditElementOnline(*field, [&](IElementEditLink* online) {
        CVFeldDlg dlg(VFeldValuesOf(*field), MaxDw(), online, ctx.parent);
        if (dlg.exec() != QDialog::Accepted) return;
        // Read before the values are applied, so ParametersChanged gets the type the field had
        // before OK.
        int oldType = field->m_fieldType;
        ApplyVFeldValues(*field, dlg.Values());
        field->ParametersChanged(oldType);
    });
}

// ------------------------------------------------------------ bars

void NewBalken(const NodeCommandContext& ctx)
{
    if (!ctx.list || ctx.list->GetType() != NT_BALKEN_LIST) return;
    auto* list = static_cast<CBalkenListe*>(ctx.list);
    auto bar = std::make_unique<CBalken>(list);
    int selected = FirstSelected(ctx);
    const CBalken* row = selected >= 0 ? list->At(selected) : nullptr;
    // One past the selected row's number, or count + 1 without a selection: a selected bar
    // numbered 7 gives 8, an unselected list of 3 bars gives 4. Clashes with later rows are not
    // checked here.
    bar->m_number = static_cast<uint16_t>(row ? row->m_number + 1 : list->GetChildCount() + 1);
    bar->UpdateRecordLength();
    if (ctx.shape) preview::ApplyNewElementShape(*bar, *ctx.shape);
    CBalken& b = *bar;
    EditNewElementOnline(*list, std::move(bar), selected, [&](IElementEditLink* online) {
        CBalkenDlg dlg(BalkenValuesOf(b), true, MaxDw(), online, ctx.parent);
        if (dlg.exec() != QDialog::Accepted) return false;
        ApplyBalkenValues(b, dlg.Values());
        b.UpdateRecordLength();
        return true;
    });
}

void EditBalken(const NodeCommandContext& ctx)
{
    CNode* c = SelectedChild(ctx);
    if (!c || c->GetType() != NT_BALKEN) return;
    auto* bar = static_cast<CBalken*>(c);
    EditElementOnline(*bar, [&](IElementEditLink* online) {
        CBalkenDlg dlg(BalkenValuesOf(*bar), false, MaxDw(), online, ctx.parent);
        if (dlg.exec() != QDialog::Accepted) return;
        ApplyBalkenValues(*bar, dlg.Values());
        bar->ParametersChanged();
    });
}

// ------------------------------------------------------------ symbols

constexpr int IDS_SYMBOL_DYNAMIC_REPAIRED = 62081;
constexpr int IDS_SYMBOL_NOT_IN_USER_TABLE = 62093;

// Runs the symbol dialog; true when OK stored new values in values.
bool RunSymbolDlg(SymbolValues& values, bool isNew, const CNode& where, IElementEditLink* online, QWidget* parent)
{
    // Built once and used both for the dialog and for the notice after OK.
    CUserTableForDialog table(where);
    CSymbolDlg dlg(values, isNew, MaxDw(), table.Visible(), online, parent);
    // Repaired values are reported before the dialog is shown, so the message appears even when
    // the user then cancels.
    if (dlg.Repaired()) recfields::ReportMessage(App().Ui(), IDS_SYMBOL_DYNAMIC_REPAIRED, 0);
    if (dlg.exec() != QDialog::Accepted) return false;
    values = dlg.Values();
    // A missing user pattern is only noted; the number is kept as entered.
    if (SymbolNeedsUserPatternNotice(values, table.Visible(), table.Defined()))
        recfields::ReportMessage(App().Ui(), IDS_SYMBOL_NOT_IN_USER_TABLE, values.symbolNumber);
    return true;
}

void NewSymbol(const NodeCommandContext& ctx)
{
    if (!ctx.list || ctx.list->GetType() != NT_SYMBOL_LIST) return;
    auto* list = static_cast<CSymbolListe*>(ctx.list);
    auto symbol = std::make_unique<CSymbol>(list);
    int selected = FirstSelected(ctx);
    const CSymbol* row = selected >= 0 ? list->At(selected) : nullptr;
    // Numbered like a new bar: one past the selected row, or count + 1.
    symbol->SetNumber(row ? row->m_number + 1 : list->GetChildCount() + 1);
    symbol->UpdateRecordLength();
    if (ctx.shape) preview::ApplyNewElementShape(*symbol, *ctx.shape);
    CSymbol& s = *symbol;
    EditNewElementOnline(*list, std::move(symbol), selected, [&](IElementEditLink* online) {
        SymbolValues values = SymbolValuesOf(s);
        if (!RunSymbolDlg(values, true, *list, online, ctx.parent)) return false;
        ApplySymbolValues(s, values);
        s.UpdateRecordLength();
        return true;
    });
}

void EditSymbol(const NodeCommandContext& ctx)
{
    CNode* c = SelectedChild(ctx);
    if (!c || c->GetType() != NT_SYMBOL) return;
    auto* symbol = static_cast<CSymbol*>(c);
    EditElementOnline(*symbol, [&](IElementEditLink* online) {
        SymbolValues values = SymbolValuesOf(*symbol);
        if (!RunSymbolDlg(values, false, *symbol, online, ctx.parent)) return;
        ApplySymbolValues(*symbol, values);
        symbol->ParametersChanged();
    });
}

// ------------------------------------------------------------ windows

void NewFenster(const NodeCommandContext& ctx)
{
    if (!ctx.list || ctx.list->GetType() != NT_FENSTER_LIST) return;
    auto* list = static_cast<CFensterListe*>(ctx.list);
    auto window = std::make_unique<CFenster>(list);
    int selected = FirstSelected(ctx);
    const CFenster* row = selected >= 0 ? list->At(selected) : nullptr;
    window->SetNumber(row ? row->m_number + 1 : list->GetChildCount() + 1);
    window->UpdateRecordLength();
    if (ctx.shape) preview::ApplyNewElementShape(*window, *ctx.shape);
    CFenster& w = *window;
    EditNewElementOnline(*list, std::move(window), selected, [&](IElementEditLink* online) {
        CFensterDlg dlg(FensterValuesOf(w), true, online, ctx.parent);
        if (dlg.exec() != QDialog::Accepted) return false;
        ApplyFensterValues(w, dlg.Values());
        w.UpdateRecordLength();
        return true;
    });
}

void EditFenster(const NodeCommandContext& ctx)
{
    CNode* c = SelectedChild(ctx);
    if (!c || c->GetType() != NT_FENSTER) return;
    auto* window = static_cast<CFenster*>(c);
    EditElementOnline(*window, [&](IElementEditLink* online) {
        CFensterDlg dlg(FensterValuesOf(*window), false, online, ctx.parent);
        if (dlg.exec() != QDialog::Accepted) return;
        ApplyFensterValues(*window, dlg.Values());
        window->ParametersChanged();
    });
}

// ------------------------------------------------------------ text-group links

// A new link of a window: the text group and list chosen in the text
// selection dialog, behind the selected row. Links are never sent.
void NewLink(const NodeCommandContext& ctx)
{
    // The list here is a window, whose children are its text-group links.
    if (!ctx.list || ctx.list->GetType() != NT_FENSTER) return;
    auto* window = static_cast<CFenster*>(ctx.list);
    // A window without room gets no dialog.
    if (!window->CheckRoom()) return;
    CSelectTextDlg dlg(window->GetRoot(), std::string(), std::string(), true, ctx.parent);
    // Nothing happens if the selection dialog could not open or was cancelled.
    if (!dlg.Opened() || dlg.exec() != QDialog::Accepted) return;
    // The window owns the link once it is inserted; group and list are set only after the insert.
    auto* link = new CTextgruppenLink(window);
    window->InsertChildAfter(link, FirstSelected(ctx));
    link->Set(dlg.Group(), dlg.List());
}

void EditLink(const NodeCommandContext& ctx)
{
    CNode* c = SelectedChild(ctx);
    if (!c || c->GetType() != NT_TEXT_UNION) return;
    auto* link = static_cast<CTextgruppenLink*>(c);
    // The dialog opens on the link's current group and list.
    CSelectTextDlg dlg(link->GetRoot(), link->m_textGroup, link->m_textList, true, ctx.parent);
    if (!dlg.Opened() || dlg.exec() != QDialog::Accepted) return;
    link->Set(dlg.Group(), dlg.List());
}

// ------------------------------------------------------------ views

void SelectionChanged(const NodeCommandContext& ctx)
{
    // Positions go only for a single selected row; several rows or none send nothing.
    if (ctx.selectedRows.size() != 1 || !ctx.list) return;
    CNode* c = ctx.list->GetChild(ctx.selectedRows.front());
    // Rows of offline pictures find no session and send nothing.
    if (CPictureOnlineSession* online = c ? CPictureOnlineSession::Of(c) : nullptr) online->SendSelectionPosition(*c);
}

void SwitchDisplay(int n)
{
    // Does nothing without a session; otherwise the first map entry is switched, whichever window
    // gave the command.
    if (CPictureOnlineSession* online = AnySession()) online->SwitchDisplay(n);
}
}  // namespace

void RegisterBearbeitungsfunktionUiHandlers();  // BearbeitungsfunktionUi.cpp

void RegisterPictureUiHandlers()
{
    // The online snapshot kind comes first; further calls of it change nothing.
    RegisterOnlinePictureSnapshotKind();
    RegisterBearbeitungsfunktionUiHandlers();
    RegisterNewHandler(NT_CAT_BILDER, NewBild);
    RegisterPropertiesHandler(NT_BILD, EditBild);
    RegisterNewHandler(NT_VFELD_LIST, NewVFeld);
    RegisterPropertiesHandler(NT_VFELD, EditVFeld);
    RegisterNewHandler(NT_SYMBOL_LIST, NewSymbol);
    RegisterPropertiesHandler(NT_SYMBOL, EditSymbol);
    RegisterNewHandler(NT_FENSTER_LIST, NewFenster);
    RegisterPropertiesHandler(NT_FENSTER, EditFenster);
    RegisterNewHandler(NT_FENSTER, NewLink);
    RegisterPropertiesHandler(NT_TEXT_UNION, EditLink);
    RegisterNewHandler(NT_BALKEN_LIST, NewBalken);
    RegisterPropertiesHandler(NT_BALKEN, EditBalken);
    RegisterGSymbolUiHandlers();
    // Sessions start and end with the picture's document hooks.
    RegisterDocumentHooks(NT_BILD, PictureAttached, PictureDetaching);
    // Each list whose rows have a place on the screen sends the selected row's position, the
    // G-symbol list included.
    for (int t : {NT_VFELD_LIST, NT_SYMBOL_LIST, NT_GSYMBOL_LIST, NT_BALKEN_LIST, NT_FENSTER_LIST, NT_EINZELSYMBOL_LIST})
        RegisterSelectionHandler(t, SelectionChanged);
    // 0 shows the picture on the module, 1 the symbol set.
    RegisterCommandHandler(CMD_ONLINE_PICTURE, [](const NodeCommandContext&) { SwitchDisplay(0); });
    RegisterCommandHandler(CMD_ONLINE_SYMBOLS, [](const NodeCommandContext&) { SwitchDisplay(1); });
    // A comment field shows its whole text in the "DB-Nr" column.
    RegisterUnshortenedColumn(NT_VFELD_LIST, [](const CNode& child, int column) {
        // True only for column 5 of a comment field; every other column and field type gives
        // false.
        return column == 5 && child.GetType() == NT_VFELD &&
               static_cast<const CVFeld&>(child).m_fieldType == VFT_KOMMENTAR;
    });
}
