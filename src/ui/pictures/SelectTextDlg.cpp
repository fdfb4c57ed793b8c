/*
 * Lets the user pick a group and one of its lists in two editable combo boxes, while m_choice
 * holds the names and the current selection. The constructor opens m_choice with the starting
 * group and list. It then fills the group box, and the list box for the selected group. Picking a
 * group tells m_choice and refills the lists. Commit turns the typed texts into item indices and
 * asks m_choice to confirm them.
 */
#include "pictures/SelectTextDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "app/Application.h"

using namespace textdlg;

namespace {
// The entries carry names as stored in the group files.
QString Entry(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

QComboBox* MakeBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    // NoInsert keeps typed text out of the item list, so a name counts as chosen only when it
    // exactly matches an entry.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(320);
    return box;
}
}  // namespace

CSelectTextDlg::CSelectTextDlg(CProjekt* project, const std::string& group, const std::string& list, bool allLists,
                               QWidget* parent)
    : CTextDialogBase(parent), m_choice(project, allLists, App().Ui())
{
    setWindowTitle(QStringLiteral("Textgruppen-Verknüpfung festlegen"));
    m_groupBox = MakeBox(this);
    m_listBox = MakeBox(this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(QStringLiteral("Text&gruppe:"), m_groupBox, this), 0, 0);
    grid->addWidget(m_groupBox, 0, 1);
    grid->addWidget(Label(QStringLiteral("Text&liste:"), m_listBox, this), 1, 0);
    grid->addWidget(m_listBox, 1, 1);
    AddButtons(grid, 2);

    m_opened = m_choice.Open(group, list);
    for (const std::string& g : m_choice.Groups()) m_groupBox->addItem(Entry(g));
    m_groupBox->setCurrentIndex(m_choice.GroupSelection());
    FillLists();
    m_groupBox->setFocus();

    // activated is emitted only for user choices, so the setCurrentIndex calls above never reach
    // ChooseGroup.
    connect(m_groupBox, &QComboBox::activated, this, [this](int index) {
        m_choice.ChooseGroup(index);
        FillLists();
    });
}

void CSelectTextDlg::FillLists()
{
    m_listBox->clear();
    for (const std::string& l : m_choice.Lists()) m_listBox->addItem(Entry(l));
    m_listBox->setCurrentIndex(m_choice.ListSelection());
}

int CSelectTextDlg::Chosen(const QComboBox* box)
{
    return box->currentText().isEmpty() ? -1 : box->findText(box->currentText(), Qt::MatchExactly);
}

QWidget* CSelectTextDlg::Control(int id) const
{
    switch (id) {
    case selctl::Group: return m_groupBox;
    case selctl::List: return m_listBox;
    default: return nullptr;
    }
}

bool CSelectTextDlg::Commit()
{
    std::string group, list;
    DialogCheck check = m_choice.Confirm(Chosen(m_groupBox), Chosen(m_listBox), group, list);
    if (!check.ok) return Refuse(check);
    // Group and List change only after a passed check; a refused OK keeps the earlier values.
    m_group = group;
    m_list = list;
    return true;
}
