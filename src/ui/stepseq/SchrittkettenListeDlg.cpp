/*
 * Builds the list dialog from a form read off the list, showing a prefix letter, an identifier, a
 * type box and a name. The letter follows the type, both at the start and whenever the box
 * changes. Commit checks the identifier and name for device characters and collects a form whose
 * type is the box's index. It has CheckSchrittkettenListeForm judge that form against the list and
 * its group, and applies it only when the check passes.
 */
#include "stepseq/SchrittkettenListeDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "app/Resources.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "stepseq/StepSeqDialogRules.h"
#include "util/Charset.h"

using namespace textdlg;

CSchrittkettenListeDlg::CSchrittkettenListeDlg(CSchrittkettenListe& list, CSchrittkettenGruppe* group, bool isNew,
                                               QWidget* parent)
    : CTextDialogBase(parent), m_node(list), m_group(group)
{
    setWindowTitle(isNew ? QStringLiteral("Neue Schrittkettenliste") : LoadQString(63209));
    SchrittkettenListeForm form = SchrittkettenListeFormFrom(list);
    QHBoxLayout* idRow = MakeIdentifierRow(m_prefix, m_id, FromDisplay(SchrittkettenTypLetter(form.type)),
                                           FromDisplay(form.identifier));
    m_type = new QComboBox(this);
    for (const std::string& item : SchrittkettenTypItems()) m_type->addItem(FromDisplay(item));
    // The type is an index into SchrittkettenTypItems, so form.type doubles as the combo index;
    // the box can be changed only for a new list.
    m_type->setCurrentIndex(form.type);
    m_type->setEnabled(isNew);
    m_name = MakeNameEdit(FromDisplay(form.name));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(QStringLiteral("Schrittk.Listen-Kennung: "), m_id, this), 0, 0);
    grid->addLayout(idRow, 0, 1);
    grid->addWidget(Label(QStringLiteral("Typ:"), m_type, this), 1, 0);
    grid->addWidget(m_type, 1, 1);
    grid->addWidget(Label(QStringLiteral("Schrittk.Listen-Bezeichnung:"), m_name, this), 2, 0);
    grid->addWidget(m_name, 2, 1);
    AddButtons(grid, 3);
    setTabOrder(m_id, m_type);
    setTabOrder(m_type, m_name);
    m_id->setFocus();

    // The letter before the identifier names the chosen type.
    connect(m_type, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_prefix->setText(FromDisplay(SchrittkettenTypLetter(index))); });
}

QWidget* CSchrittkettenListeDlg::Control(int id) const
{
    switch (id) {
    case stepctl::Prefix: return m_prefix;
    case stepctl::Id: return m_id;
    case stepctl::ListType: return m_type;
    case stepctl::Name: return m_name;
    default: return nullptr;
    }
}

bool CSchrittkettenListeDlg::Commit()
{
    if (!CheckDeviceCharacters({{m_id->text(), stepctl::Id}, {m_name->text(), stepctl::Name}})) return false;
    // Only the type, identifier and name are collected; the shown letter is not read back, since
    // the type index stands for it.
    SchrittkettenListeForm form;
    form.type = m_type->currentIndex();
    form.identifier = ToDisplay(m_id->text());
    form.name = ToDisplay(m_name->text());
    DialogCheck check = CheckSchrittkettenListeForm(form, m_node, m_group);
    if (!check.ok) return Refuse(check);
    // Applying returns nothing here, so Commit reports true once the check has passed.
    ApplySchrittkettenListeForm(m_node, m_group, form);
    return true;
}
