// The EPROM commands of the project windows: "PAKDAT..." and "ROMGEN..."
// (the composite editor) and "Eprom..." (writing and reading cards).
#include "eprom/EpromUi.h"

#include <cstdlib>

#include "app/Application.h"
#include "eprom/EpromDienste.h"
#include "eprom/EpromDiensteDlg.h"
#include "eprom/EpromDlg.h"
#include "eprom/KaertchenInhalt.h"
#include "eprom/KaertchenInhaltDlg.h"
#include "eprom/VerbundAuswahl.h"
#include "eprom/VerbundDlg.h"
#include "project/VerbundListe.h"
#include "model/NodeTypes.h"
#include "project/Projekt.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"
#include "views/NodeCommands.h"
#include "views/ReportView.h"

namespace {
// Error id reported by ShowCardContent when the content read from the card cannot be used.
constexpr int kCardEmptyOrForeign = 62152;

// Builds the selection from the rows selected in ctx.list and runs the composite dialog; nothing
// changes unless the dialog is accepted, and then Apply gets the three box states. Without a
// project or a list it returns at once.
void RunCompositeEditor(const NodeCommandContext& ctx, CVerbundAuswahl::Mode mode)
{
    CProjekt* root = App().Project();
    if (!root || !ctx.list) return;
    CVerbundAuswahl selection(*root, *ctx.list, ctx.selectedRows, mode);
    // A composite list is no member of a composite: its row is let go.
    if (auto* view = qobject_cast<CReportView*>(ctx.parent))
        for (int row : selection.RowsToDeselect()) view->ClearRowState(row);
    CVerbundDlg dlg(selection, ctx.parent);
    if (dlg.exec() != QDialog::Accepted) return;
    selection.Apply(dlg.States());
}

// Loads the card content from path and shows it; content that is invalid or fails to load reports
// kCardEmptyOrForeign instead of opening the dialog.
void ShowCardContent(QWidget* parent, const std::string& path)
{
    CKaertchenInhalt content(path);
    // m_valid is tested first, so Load() runs only on content that was valid after construction.
    if (!content.m_valid || !content.Load()) {
        CErrorInfo err;
        err.Set(kCardEmptyOrForeign);
        err.Report(App().Ui());
        return;
    }
    CKaertchenInhaltDlg dlg(content, parent);
    dlg.exec();
}

// Lists the composite lost because they are missing or damaged (dropped when
// the project was opened, or by a later reading of the composite), unless
// they are members again. Answers whether to write the card all the same.
bool WriteCardWithoutMissingLists(const CProjekt& root, const CVerbundListe& composite)
{
    const std::string name = CVerbundListe::BaseNameOf(composite.m_index);
    std::vector<std::string> missing;
    // note adds base only if it is neither a current member (names compared case-insensitively)
    // nor listed already, so a list dropped both at opening and later appears once.
    auto note = [&](const std::string& base) {
        for (CNode* c : composite.m_children)
            if (IEquals(static_cast<CFileList*>(c)->GetBaseName(), base)) return;
        for (const std::string& m : missing)
            if (IEquals(m, base)) return;
        missing.push_back(base);
    };
    // The project's dropped entries are matched to this composite by exact name; the member and
    // duplicate tests in note ignore case.
    for (const DroppedCompositeEntry& d : root.GetDroppedEntries())
        if (d.composite == name) note(d.baseName);
    for (const std::string& base : composite.m_dropped) note(base);
    if (missing.empty()) return true;
    std::string text = "Diese Listen aus " + name + " fehlen oder sind besch\xE4" "digt und kommen nicht auf das K\xE4rtchen:";
    for (const std::string& base : missing) text += "\n" + base;
    text += "\n\nK\xE4rtchen trotzdem schreiben?";
    // Only Yes lets the write go on; No or closing the box stops it.
    return App().Ui().MessageBox(text, mb::YESNO | mb::ICONQUESTION) == IDYES;
}
}  // namespace

// The tool is looked up from the setting, the executable directory and PATH; an unset PATH is
// passed as an empty string.
QString EpromToolProgram()
{
    const char* path = std::getenv("PATH");
    std::string setting = App().Settings().ini.GetString(kProgrammerSection, kProgrammerToolKey, "");
    return QString::fromStdString(FindEpromTool(setting, App().ExeDir(), path ? path : ""));
}

void RunEpromCommand(QWidget* parent)
{
    CProjekt* root = App().Project();
    if (!root) return;
    std::vector<std::string> composites;
    // Composite indices 3, 4 and 5 are offered; only those that exist in the project are listed,
    // in index order.
    for (int i = 3; i < 6; ++i)
        if (root->GetComposite(i)) composites.push_back(CVerbundListe::BaseNameOf(i));
    CSettings& settings = App().Settings();
    CEpromDlg dlg(composites, settings.prommerType, settings.cardType, parent);
    int result = dlg.exec();
    // Closing the dialog stores nothing; for both write and read the settings are saved before the
    // tool runs.
    if (result != CEpromDlg::Write && result != CEpromDlg::Read) return;
    StoreProgrammerSettings(settings, dlg.PrommerType(), dlg.CardType());

    CQtEpromToolRunner runner(parent);
    CEpromDienste services(runner, EpromToolProgram().toStdString(), settings.ReadLptPort());
    CErrorInfo err;
    bool external = dlg.PrommerType() != 0;
    if (result == CEpromDlg::Write) {
        CVerbundListe* composite = nullptr;
        // The chosen text is mapped back to its index by comparing it with the same BaseNameOf
        // strings that filled the combo.
        for (int i = 3; i < 6; ++i)
            if (root->GetComposite(i) && dlg.Composite() == QString::fromStdString(CVerbundListe::BaseNameOf(i)))
                composite = static_cast<CVerbundListe*>(root->GetComposite(i));
        if (!composite) return;
        if (!WriteCardWithoutMissingLists(*root, *composite)) return;
        // An error is reported only when it carries an id; a failure with id 0 stays silent.
        if (!services.WriteCard(*composite, external, dlg.CardType(), err) && err.Id()) err.Report(App().Ui());
        return;
    }
    if (!services.ReadCard(root->GetDirectory(), external, dlg.CardType(), err)) {
        if (err.Id()) err.Report(App().Ui());
        return;
    }
    // After a successful read, the file named by kEpromReadFile in the project directory is loaded
    // and shown.
    ShowCardContent(parent, root->GetDirectory() + kEpromReadFile);
}

void RegisterEpromUiHandlers()
{
    // PAKDAT works on the load composites and ROMGEN on the EPROM composites; both share
    // RunCompositeEditor and differ only in the mode.
    RegisterCommandHandler(CMD_PAKDAT, [](const NodeCommandContext& ctx) {
        RunCompositeEditor(ctx, CVerbundAuswahl::LoadComposites);
    });
    RegisterCommandHandler(CMD_ROMGEN, [](const NodeCommandContext& ctx) {
        RunCompositeEditor(ctx, CVerbundAuswahl::EpromComposites);
    });
    RegisterCommandHandler(CMD_EPROM, [](const NodeCommandContext& ctx) { RunEpromCommand(ctx.parent); });
}
