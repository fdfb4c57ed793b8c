// "Neu" and "Eigenschaften" for protocol lists, their lines and the fields of V-field lines.
#include <memory>

#include "project/Category.h"
#include "project/Projekt.h"
#include "protocol/KopfFussDlg.h"
#include "protocol/Organisationszeile.h"
#include "protocol/ProtokollKopfFuss.h"
#include "protocol/ProtokollListe.h"
#include "protocol/ProtokollListeDlg.h"
#include "protocol/ProtokollVFeld.h"
#include "protocol/ProtokollVFeldDlg.h"
#include "protocol/Trennzeile.h"
#include "protocol/TrennzeileDlg.h"
#include "protocol/Ueberschrift.h"
#include "protocol/UeberschriftDlg.h"
#include "protocol/VFeldZeile.h"
#include "protocol/VFeldZeileDlg.h"
#include "protocol/ZeilenTypDlg.h"
#include "views/NodeCommands.h"

namespace {
// Row index of the first selected entry, or -1 when nothing is selected; NewField passes this
// value on as the insert position, so an empty selection reaches InsertChildAfter as -1.
int FirstSelected(const NodeCommandContext& ctx) { return ctx.selectedRows.empty() ? -1 : ctx.selectedRows.front(); }

// The node at the first selected row of the shown list, or null when there is no list; with no
// selection, -1 is handed to GetChild unchanged, and callers test the result for null.
CNode* SelectedChild(const NodeCommandContext& ctx) { return ctx.list ? ctx.list->GetChild(FirstSelected(ctx)) : nullptr; }

// Creates a new protocol list, but only under a protocol category whose project root exists, and
// builds it with the root's extension. The unique_ptr owns the list while the dialog runs, so
// Cancel deletes it. On OK, ownership moves to the category through AddChild before ChildChanged
// reports the new child.
void NewListe(const NodeCommandContext& ctx)
{
    if (!ctx.list || ctx.list->GetType() != NT_CAT_PROTOKOLLE) return;
    auto* cat = static_cast<CCategory*>(ctx.list);
    CProjekt* root = cat->GetRoot();
    if (!root) return;
    std::unique_ptr<CProtokollListe> list(CProtokollListe::CreateNew(cat, root->GetExtension()));
    CProtokollListeDlg dlg(*list, cat, true, ctx.parent);
    if (dlg.exec() != QDialog::Accepted) return;
    CProtokollListe* l = list.release();
    cat->AddChild(l);
    cat->ChildChanged(l);
}

void EditListe(const NodeCommandContext& ctx)
{
    CNode* c = SelectedChild(ctx);
    if (!c || c->GetType() != NT_PROTOKOLL_LISTE) return;
    // The category goes to the dialog only when the shown list is a protocol category; otherwise
    // the dialog gets null. ctx.list is non-null here, because SelectedChild returns null without
    // a list.
    CCategory* cat = ctx.list->GetType() == NT_CAT_PROTOKOLLE ? static_cast<CCategory*>(ctx.list) : nullptr;
    CProtokollListeDlg dlg(*static_cast<CProtokollListe*>(c), cat, false, ctx.parent);
    dlg.exec();
}

// The dialog of a line kind; true on OK.
bool RunLineDialog(CNode& line, CProtokollListe* list, bool isNew, QWidget* parent)
{
    // Header and footer share one dialog class, and both heading kinds share another. An
    // organisation line, or any other type, opens no dialog and counts as cancelled.
    switch (line.GetType()) {
    case NT_PROT_HEADER:
    case NT_PROT_FOOTER: return CKopfFussDlg(static_cast<CProtokollKopfFuss&>(line), parent).exec() == QDialog::Accepted;
    case NT_PROT_MELDE_HEADING:
    case NT_PROT_SCHRITT_HEADING: return CUeberschriftDlg(static_cast<CUeberschrift&>(line), parent).exec() == QDialog::Accepted;
    case NT_PROT_SEPARATOR: return CTrennzeileDlg(static_cast<CTrennzeile&>(line), parent).exec() == QDialog::Accepted;
    case NT_PROT_VFELD_LINE:
        return CVFeldZeileDlg(static_cast<CVFeldZeile&>(line), list, isNew, parent).exec() == QDialog::Accepted;
    default: return false;
    }
}

// Any type not named here becomes a V-field line, so every choice from the kind dialog outside
// these cases yields a CVFeldZeile.
std::unique_ptr<CNode> MakeLine(int type, CProtokollListe* list)
{
    switch (type) {
    case NT_PROT_HEADER:
    case NT_PROT_FOOTER: return std::make_unique<CProtokollKopfFuss>(list, type);
    case NT_PROT_MELDE_HEADING:
    case NT_PROT_SCHRITT_HEADING: return std::make_unique<CUeberschrift>(list, type);
    case NT_PROT_SEPARATOR: return std::make_unique<CTrennzeile>(list);
    case NT_PROT_ORGANISATION: return std::make_unique<COrganisationszeile>(list);
    default: return std::make_unique<CVFeldZeile>(list);
    }
}

void NewLine(const NodeCommandContext& ctx)
{
    if (!ctx.list || ctx.list->GetType() != NT_PROTOKOLL_LISTE) return;
    auto* list = static_cast<CProtokollListe*>(ctx.list);
    CZeilenTypDlg kind(*list, ctx.parent);
    if (kind.exec() != QDialog::Accepted) return;
    int type = kind.ChosenType();
    std::unique_ptr<CNode> line = MakeLine(type, list);
    // An organisation line skips the dialog, because RunLineDialog has no dialog for it and would
    // report Cancel. Cancel on any other kind lets the unique_ptr delete the unused line.
    if (type != NT_PROT_ORGANISATION && !RunLineDialog(*line, list, true, ctx.parent)) return;
    CNode* l = line.release();
    list->AddChild(l);
    list->ChildChanged(l);
    // Old (V2.x) logs print the organisation line whenever any of these lines exists.
    bool organised = type == NT_PROT_HEADER || type == NT_PROT_FOOTER || type == NT_PROT_MELDE_HEADING ||
                     type == NT_PROT_SCHRITT_HEADING;
    // Runs after the new line has been added, so the organisation line joins a list that already
    // holds the header, footer or heading that calls for it.
    if (list->IsV2() && organised) list->AddOrganisationLineIfMissing();
}

void EditLine(const NodeCommandContext& ctx)
{
    CNode* c = SelectedChild(ctx);
    // Both the selected node and a shown protocol list are required. The node's type picks the
    // dialog in RunLineDialog, and ChildChanged is reported only on OK.
    if (!c || ctx.list->GetType() != NT_PROTOKOLL_LISTE) return;
    auto* list = static_cast<CProtokollListe*>(ctx.list);
    if (RunLineDialog(*c, list, false, ctx.parent)) list->ChildChanged(c);
}

// New field: built for the shown V-field line and inserted after the first selected row only on
// OK; Cancel deletes it through the unique_ptr.
void NewField(const NodeCommandContext& ctx)
{
    if (!ctx.list || ctx.list->GetType() != NT_PROT_VFELD_LINE) return;
    auto* line = static_cast<CVFeldZeile*>(ctx.list);
    auto field = std::make_unique<CProtokollVFeld>(line);
    CProtokollVFeldDlg dlg(*field, true, ctx.parent);
    if (dlg.exec() != QDialog::Accepted) return;
    CProtokollVFeld* f = field.release();
    line->InsertChildAfter(f, FirstSelected(ctx));
    line->ChildChanged(f);
}

void EditField(const NodeCommandContext& ctx)
{
    CNode* c = SelectedChild(ctx);
    // Opens only when the selected node is a variable field and the shown list is a V-field line;
    // a change is reported to that line only on OK.
    if (!c || c->GetType() != NT_PROT_VARIABLE || ctx.list->GetType() != NT_PROT_VFELD_LINE) return;
    CProtokollVFeldDlg dlg(*static_cast<CProtokollVFeld*>(c), false, ctx.parent);
    if (dlg.exec() == QDialog::Accepted) ctx.list->ChildChanged(c);
}
}  // namespace

// Registers the handlers. Organisation lines get a New path through NewLine but no properties
// handler here, so opening their properties finds no entry from this function.
void RegisterProtocolUiHandlers()
{
    RegisterNewHandler(NT_CAT_PROTOKOLLE, NewListe);
    RegisterNewHandler(NT_PROTOKOLL_LISTE, NewLine);
    RegisterNewHandler(NT_PROT_VFELD_LINE, NewField);
    RegisterPropertiesHandler(NT_PROTOKOLL_LISTE, EditListe);
    for (int type : {NT_PROT_HEADER, NT_PROT_FOOTER, NT_PROT_MELDE_HEADING, NT_PROT_SCHRITT_HEADING, NT_PROT_SEPARATOR,
                     NT_PROT_VFELD_LINE})
        RegisterPropertiesHandler(type, EditLine);
    RegisterPropertiesHandler(NT_PROT_VARIABLE, EditField);
}
