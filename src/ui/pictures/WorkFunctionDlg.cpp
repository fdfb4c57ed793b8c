/*
 * Edits one work function. The constructor fills the controls from BearbeitungsfunktionFormFrom.
 * The text group and list live in m_textGroup and m_textList rather than in editable controls, and
 * ChooseList replaces them through the text selection dialog, then shows the identifiers and the
 * looked-up names again. Form gathers the controls and those two strings into a form. Commit
 * checks the form against the values the dialog opened with and stores the result in m_values only
 * when the check passes.
 */
#include "pictures/WorkFunctionDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "pictures/SelectTextDlg.h"
#include "pictures/TextNameLookup.h"
#include "pictures/rules/ElementRanges.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"

using namespace textdlg;

namespace {
// The source the internal error names when the text groups cannot be read.
constexpr const char* kSource = "WorkFunctionDlg";

// Converts the identifier byte for byte as Latin-1, passing the string's own length rather than
// relying on a terminator.
QString Id(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

// m_textGroup and m_textList start from the incoming values and are the only copies ChooseList
// changes. m_before stays as opened, for the check in Commit.
CWorkFunctionDlg::CWorkFunctionDlg(const BearbeitungsfunktionValues& values, CProjekt* project, QWidget* parent)
    : CTextDialogBase(parent), m_before(values), m_values(values), m_project(project), m_textGroup(values.textGroup),
      m_textList(values.textList)
{
    setWindowTitle(QString::fromUtf8(BearbeitungsfunktionCaption(values.symbolContext)));
    BearbeitungsfunktionForm f = BearbeitungsfunktionFormFrom(values);

    m_number = MakeReadOnly(60);
    m_number->setText(QString::fromStdString(f.number));
    // Both colour boxes get the same entries, one per colour index from 0 to kColourCount - 1. A
    // form's colour value is therefore used directly as the combo index.
    QComboBox** boxes[] = {&m_foreground, &m_background};
    for (QComboBox** box : boxes) {
        *box = new QComboBox(this);
        for (int i = 0; i < picrange::kColourCount; ++i) (*box)->addItem(QString::fromStdString(pic::ColourName(i)));
    }
    m_foreground->setCurrentIndex(f.foreground);
    m_background->setCurrentIndex(f.background);
    // Priority and symbol number accept digits only and are bounded by the rule constants. Their
    // text comes from the form's strings, and Form reads it back as text without parsing.
    m_priority = new CUpDownEdit(this);
    m_priority->SetDigitsOnly();
    m_priority->SetRange(kMinWorkPriority, kMaxWorkPriority);
    m_priority->setMaximumWidth(90);
    m_priority->Edit()->setText(QString::fromStdString(f.priority));
    m_symbolNumber = new CUpDownEdit(this);
    m_symbolNumber->SetDigitsOnly();
    m_symbolNumber->SetRange(0, kMaxWorkSymbolNumber);
    m_symbolNumber->setMaximumWidth(90);
    m_symbolNumber->Edit()->setText(QString::fromStdString(f.symbolNumber));
    m_groupId = MakeReadOnly(50);
    m_groupName = MakeReadOnly(280);
    m_listId = MakeReadOnly(50);
    m_listName = MakeReadOnly(280);
    // Caps the identifier fields and the number at 60 pixels, after MakeReadOnly gave them their
    // minimum widths. The name fields keep growing with the layout.
    for (QLineEdit* e : {m_number, m_groupId, m_listId}) e->setMaximumWidth(60);
    for (QLineEdit* name : {m_groupName, m_listName}) name->setFont(TextFont());
    m_chooseList = new QPushButton(QStringLiteral("Text&liste..."), this);
    m_chooseList->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    // Puts an identifier beside its name. The name takes the stretch, so it absorbs any extra
    // width.
    auto pair = [this](QLineEdit* id, QLineEdit* name) {
        auto* row = new QHBoxLayout;
        row->addWidget(id);
        row->addWidget(name, 1);
        return row;
    };
    grid->addWidget(Label(QStringLiteral("Nummer:"), m_number, this), 0, 0);
    grid->addWidget(m_number, 0, 1, Qt::AlignLeft);
    grid->addWidget(Label(QStringLiteral("&Vordergrundfarbe"), m_foreground, this), 1, 0);
    grid->addWidget(m_foreground, 1, 1, Qt::AlignLeft);
    grid->addWidget(Label(QStringLiteral("&Hintergrundfarbe"), m_background, this), 2, 0);
    grid->addWidget(m_background, 2, 1, Qt::AlignLeft);
    grid->addWidget(Label(QStringLiteral("&Priorität"), m_priority->Edit(), this), 3, 0);
    grid->addWidget(m_priority, 3, 1, Qt::AlignLeft);
    QLabel* symbolLabel = Label(QStringLiteral("&Symbolnummer"), m_symbolNumber->Edit(), this);
    grid->addWidget(symbolLabel, 4, 0);
    grid->addWidget(m_symbolNumber, 4, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Textgruppe:"), this), 5, 0);
    grid->addLayout(pair(m_groupId, m_groupName), 5, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Textliste"), this), 6, 0);
    grid->addLayout(pair(m_listId, m_listName), 6, 1, 1, 2);
    grid->addWidget(m_chooseList, 7, 2, Qt::AlignRight);
    AddButtons(grid, 8);
    // The symbol number row is hidden for contexts that do not show it. Form still reads the
    // hidden edit's text.
    bool symbol = BearbeitungsfunktionShowsSymbolNumber(values.symbolContext);
    symbolLabel->setVisible(symbol);
    m_symbolNumber->setVisible(symbol);

    // The names need the project's text groups.
    CCategory* groups = m_project ? m_project->GetCategory(NT_CAT_TEXTGRUPPEN) : nullptr;
    // Loads the text group category only when it is not loaded yet. A failed load is reported as
    // an internal error naming this source and line, and the constructor still goes on to show the
    // identifiers and names.
    if (groups && !groups->m_loaded && !groups->Load()) {
        CErrorInfo err;
        err.Set(IDS_INTERNAL_ERROR, kSource, __LINE__);
        err.Report(App().Ui());
    }
    ShowIdentifiers();
    LookUpNames();
    m_foreground->setFocus();

    connect(m_chooseList, &QPushButton::clicked, this, &CWorkFunctionDlg::ChooseList);
}

QLineEdit* CWorkFunctionDlg::MakeReadOnly(int width)
{
    auto* e = new QLineEdit(this);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(width);
    return e;
}

void CWorkFunctionDlg::ShowIdentifiers()
{
    m_groupId->setText(Id(m_textGroup));
    m_listId->setText(Id(m_textList));
}

void CWorkFunctionDlg::LookUpNames()
{
    m_groupName->clear();
    m_listName->clear();
    // The lookup gets the source and line so its own reports name this dialog. Both results are
    // converted to the display charset, Cyrillic when the application is set that way, before they
    // reach the fields.
    TextNames names = LookUpTextNames(m_project, m_textGroup, m_textList, kSource, __LINE__, App().Ui());
    bool cyr = App().IsCyrillic();
    m_groupName->setText(FromDisplay(ToDisplayCharset(names.group, cyr)));
    m_listName->setText(FromDisplay(ToDisplayCharset(names.list, cyr)));
}

void CWorkFunctionDlg::ChooseList()
{
    CSelectTextDlg dlg(m_project, m_textGroup, m_textList, false, this);
    // Without text groups the selection dialog has said so already.
    if (!dlg.Opened() || dlg.exec() != QDialog::Accepted) return;
    // A choice changes only the dialog's copies. Nothing reaches m_values until Commit accepts the
    // form.
    m_textGroup = dlg.Group();
    m_textList = dlg.List();
    ShowIdentifiers();
    LookUpNames();
    // Focus goes back to the button, since the fields just updated take no focus.
    m_chooseList->setFocus();
}

BearbeitungsfunktionForm CWorkFunctionDlg::Form() const
{
    BearbeitungsfunktionForm f;
    f.number = m_number->text().toStdString();
    f.priority = m_priority->Edit()->text().toStdString();
    f.symbolNumber = m_symbolNumber->Edit()->text().toStdString();
    f.foreground = m_foreground->currentIndex();
    f.background = m_background->currentIndex();
    f.textGroup = m_textGroup;
    f.textList = m_textList;
    return f;
}

// Maps wfctl ids to widgets. An up-down edit is represented by its inner line edit. Any other id,
// including those of the read-only fields, gives null.
QWidget* CWorkFunctionDlg::Control(int id) const
{
    switch (id) {
    case wfctl::Foreground: return m_foreground;
    case wfctl::Background: return m_background;
    case wfctl::Priority: return m_priority->Edit();
    case wfctl::SymbolNumber: return m_symbolNumber->Edit();
    case wfctl::ChooseList: return m_chooseList;
    default: return nullptr;
    }
}

bool CWorkFunctionDlg::Commit()
{
    BearbeitungsfunktionValues out;
    // The check builds the new values into a local from the form and m_before, so a refused form
    // leaves m_values as it was. Commit's result is then Refuse's.
    DialogCheck check = CheckBearbeitungsfunktionForm(Form(), m_before, out);
    if (!check.ok) return Refuse(check);
    m_values = out;
    return true;
}
