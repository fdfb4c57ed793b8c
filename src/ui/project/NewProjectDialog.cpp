/*
 * Collects a new project's name, directory and the optional modules and global lists to create
 * with it, and creates the project on OK. The constructor builds one check box per kBoxes entry,
 * keyed by id in m_boxes. It enables the boxes whose template is found and relabels option boxes
 * with the name from the template's header. accept checks the name's characters, then name and
 * directory together, asks for confirmation, fills a NewProjectRequest from the boxes through Box
 * and calls CreateNewProject. Only on success is the created directory stored and the dialog
 * accepted.
 */
#include "project/NewProjectDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "eprom/OptionsListe.h"
#include "project/NewProject.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"

namespace {
// One check box: id keys m_boxes and is what accept reads back; base is looked up as a template.
struct BoxInfo {
    int id;
    const char* text;  // resource text, shown when the template is missing
    const char* base;  // template base name
    bool option;       // option list: labelled with the template's own name
};
// A null base (the system data list) means no template is looked for, so that box is never
// disabled.
const BoxInfo kBoxes[] = {
    {1015, "Service-Modul ", "CSER", true},
    {1021, "Schrittketten-Diagnose ", "CSKA", true},
    {1018, "Trace 8 Diagnose", "CTR8", true},
    {1027, "Protokollierung ", "CPRO", true},
    {1029, "Rechnerkopplung", "CRKO", true},
    {1439, "Erstellbetrieb", "ERST", true},
    {1437, "Systemdatenliste", nullptr, false},
    {1435, "Anwender-Symboltabelle", "ASYM", false},
    {1436, "Feste-Symboltabelle", "FSYM", false},
    {1438, "Standard-Textliste", "XTEX", false},
};
}  // namespace

CNewProjectDialog::CNewProjectDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Neues Projekt"));
    m_name = new QLineEdit(this);
    m_name->setMaxLength(32);
    m_directory = new QLineEdit(this);
    m_directory->setMaxLength(240);
    // The directory starts at the last project path of the settings.
    m_directory->setText(QString::fromStdString(App().Settings().lastProjectPath));
    auto* browse = new QPushButton(QStringLiteral("Durchsuchen..."), this);
    connect(browse, &QPushButton::clicked, this, &CNewProjectDialog::Browse);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Projektname: "), this), 0, 0);
    fields->addWidget(m_name, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Verzeichnis:"), this), 1, 0);
    fields->addWidget(m_directory, 1, 1);
    fields->addWidget(browse, 1, 2);

    auto* group = new QGroupBox(QStringLiteral("PX920-Optionen und globale Listen"), this);
    auto* grid = new QGridLayout(group);
    std::string templates = App().TemplateDir();
    // Without an install root no template is looked for, so every box with a base is disabled.
    bool haveRoot = !App().InstallRoot().empty();
    int row = 0;
    for (const BoxInfo& b : kBoxes) {
        auto* box = new QCheckBox(QString::fromUtf8(b.text), group);
        box->setObjectName(QStringLiteral("box%1").arg(b.id));
        m_boxes[b.id] = box;
        if (b.base) {
            std::string source = haveRoot ? FindTemplate(templates, b.base) : std::string();
            box->setEnabled(!source.empty());
            OptionHeader h;
            // Only option boxes take the header's name; the resource text stays when the header
            // can't be read or gives an empty name.
            if (b.option && !source.empty() && ReadOptionHeader(source, h)) {
                std::string name = OptionDisplayName(h);
                if (!name.empty()) box->setText(FromDisplay(name));
            }
        }
        // Six rows per column: entries 0 to 5 fill column 0, entries 6 to 9 column 1 (the seventh
        // entry goes to row 0, column 1).
        grid->addWidget(box, row % 6, row / 6);
        ++row;
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(group);
    layout->addWidget(buttons);
    m_name->setFocus();
}

// Null for an id not in kBoxes; accept asks only for ids that are listed there.
QCheckBox* CNewProjectDialog::Box(int id) const
{
    auto it = m_boxes.find(id);
    return it == m_boxes.end() ? nullptr : it->second;
}

void CNewProjectDialog::Browse()
{
    QString dir = QFileDialog::getExistingDirectory(this, LoadQString(63002), m_directory->text(),
                                                    QFileDialog::ShowDirsOnly);
    // A cancelled chooser returns an empty string and leaves the field as it was.
    if (!dir.isEmpty()) m_directory->setText(dir);
}

void CNewProjectDialog::accept()
{
    IUserInteraction& ui = App().Ui();
    // The project name goes into the system data list, which the module shows.
    if (std::string bad = FirstCharNotInDeviceSet(m_name->text().toStdString()); !bad.empty()) {
        ui.MessageBoxUtf8(CharNotInDeviceSetMessage(bad), mb::ICONERROR);
        m_name->setFocus();
        m_name->selectAll();
        return;
    }
    // Converted only after the character check has passed.
    std::string name = ToDisplay(m_name->text());
    std::string directory = m_directory->text().toStdString();
    std::string checked;
    CErrorInfo err;
    // On success, checked holds the directory to use; on failure err's id decides which field gets
    // the correction and the focus.
    if (!CheckNewProject(name, directory, App().InstallRoot(), checked, err)) {
        // A corrected directory is shown even when a later check refuses it.
        if (err.Id() == 63229) m_directory->setText(QString::fromStdString(fsx::WithSlash(CorrectProjectDirectory(directory))));
        // Focus goes to the name field for 62011 and to the directory field for any other error.
        err.Report(ui);
        (err.Id() == 62011 ? m_name : m_directory)->setFocus();
        return;
    }
    // The checked directory replaces what was typed, so the field and the question show the same
    // path.
    m_directory->setText(QString::fromStdString(checked));
    // The path is UTF-8 as the file system has it: the question is built in
    // UTF-8 too, so that "Ü" in a directory name shows as "Ü".
    std::string question = FormatMessageText(Cp1252ToUtf8(LoadString(63230)), checked);
    // Any answer but yes keeps the dialog open, now showing the checked directory.
    if (ui.MessageBoxUtf8(question, mb::YESNO | mb::ICONINFORMATION) != IDYES) return;

    NewProjectRequest r;
    r.name = name;
    r.directory = checked;
    r.newSystemDataList = Box(1437)->isChecked();
    r.service = Box(1015)->isChecked();
    r.stepDiagnosis = Box(1021)->isChecked();
    r.trace8 = Box(1018)->isChecked();
    r.logging = Box(1027)->isChecked();
    r.coupling = Box(1029)->isChecked();
    r.creation = Box(1439)->isChecked();
    r.userSymbols = Box(1435)->isChecked();
    r.fixedSymbols = Box(1436)->isChecked();
    r.standardTexts = Box(1438)->isChecked();
    // A failed creation ends the dialog as rejected; an error with id 0 is not reported.
    if (!CreateNewProject(r, checked, App().InstallRoot(), App().Settings().projectExtension, err)) {
        if (err.Id() != 0) err.Report(ui);
        reject();
        return;
    }
    // m_created is set only here, after a successful creation.
    m_created = checked;
    QDialog::accept();
}
