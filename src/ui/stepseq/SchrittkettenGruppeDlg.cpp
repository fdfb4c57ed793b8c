/*
 * Builds the group dialog from a form read off the group and, on OK, writes an edited form back.
 * The constructor fills the prefix, identifier and name edits through the textdlg helpers. Commit
 * first checks the identifier and name for device characters. It then builds a fresh form from the
 * edits and has CheckSchrittkettenGruppeForm judge it against the group and its category. The form
 * is applied only when that check passes.
 */
#include "stepseq/SchrittkettenGruppeDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "app/Resources.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "stepseq/StepSeqDialogRules.h"

using namespace textdlg;

CSchrittkettenGruppeDlg::CSchrittkettenGruppeDlg(CSchrittkettenGruppe& group, CCategory* category, bool isNew,
                                                 QWidget* parent)
    : CTextDialogBase(parent), m_node(group), m_category(category)
{
    // A new group gets a fixed title, while an existing one takes its title from resource string
    // 63208.
    setWindowTitle(isNew ? QStringLiteral("Neue Schrittkettengruppe") : LoadQString(63208));
    SchrittkettenGruppeForm form = SchrittkettenGruppeFormFrom(group);
    QHBoxLayout* idRow = MakeIdentifierRow(m_prefix, m_id, QString::fromStdString(form.prefix), FromDisplay(form.identifier));
    m_name = MakeNameEdit(FromDisplay(form.name));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(QStringLiteral("Schrittk.Gruppen-Kennung: "), m_id, this), 0, 0);
    grid->addLayout(idRow, 0, 1);
    grid->addWidget(Label(QStringLiteral("Schrittk.Gruppen-Bezeichnung:"), m_name, this), 1, 0);
    grid->addWidget(m_name, 1, 1);
    AddButtons(grid, 2);
    setTabOrder(m_id, m_name);
    m_id->setFocus();
}

QWidget* CSchrittkettenGruppeDlg::Control(int id) const
{
    switch (id) {
    case stepctl::Prefix: return m_prefix;
    case stepctl::Id: return m_id;
    case stepctl::Name: return m_name;
    default: return nullptr;
    }
}

bool CSchrittkettenGruppeDlg::Commit()
{
    if (!CheckDeviceCharacters({{m_id->text(), stepctl::Id}, {m_name->text(), stepctl::Name}})) return false;
    SchrittkettenGruppeForm form;
    form.prefix = ToDisplay(m_prefix->text());
    form.identifier = ToDisplay(m_id->text());
    form.name = ToDisplay(m_name->text());
    DialogCheck check = CheckSchrittkettenGruppeForm(form, m_node, m_category);
    if (!check.ok) return Refuse(check);
    // Unlike the list and text dialogs, Commit reports whatever applying the form returns, with
    // the application's Ui passed along.
    return ApplySchrittkettenGruppeForm(m_node, form, App().Ui());
}
