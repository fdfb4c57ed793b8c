/*
 * Edits a protocol list's identifier, name, compatibility mode (V3 or V2) and page layout. The
 * fields start from ProtokollListeFormFrom. Commit reads them back into a ProtokollListeForm,
 * checks it with CheckProtokollListeForm against the list and category, and stores it with
 * ApplyProtokollListeForm. Characters per line and page length can be edited only in V2 mode:
 * switching to V3 loads the system data list's layout into them. On the first show, a deferred
 * call offers to take that layout when it differs from the stored one.
 */
#include "protocol/ProtokollListeDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "protocol/ProtocolDialogRules.h"
#include "protocol/ProtokollListe.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"

using namespace textdlg;

namespace {
// String-table ids: the properties title, the note shown when the layout changed, and the question
// about taking the system data layout.
constexpr int kIdsProperties = 63287, kMsgLayoutChanged = 62161, kMsgTakeLayout = 62162;
}

CProtokollListeDlg::CProtokollListeDlg(CProtokollListe& list, CCategory* category, bool isNew, QWidget* parent)
    : CTextDialogBase(parent), m_list(list), m_category(category)
{
    setWindowTitle(isNew ? QStringLiteral("Neue Protokoll-Liste") : LoadQString(kIdsProperties));
    ProtokollListeForm f = ProtokollListeFormFrom(list);
    m_prefix = new QLineEdit(QString::fromStdString(f.prefix), this);
    // The prefix is shown but never editable; Commit still reads it back into the form.
    m_prefix->setEnabled(false);
    m_prefix->setMaxLength(2);
    m_prefix->setMaximumWidth(36);
    m_number = new QLineEdit(QString::fromStdString(f.number), this);
    m_number->setMaxLength(2);
    m_number->setMaximumWidth(40);
    m_name = MakeNameEdit(FromDisplay(f.name));
    m_v3 = new QRadioButton(QStringLiteral("V&3.x (= autom.Seitenform. \"J\"); normal immer diese Einstellung verwenden"), this);
    m_v2 = new QRadioButton(QStringLiteral("V&2.x  (= autom.Seitenform. \"N\"); nur bei alten Protokollen einstellen!"), this);
    (f.v2 ? m_v2 : m_v3)->setChecked(true);
    m_cpl = new QLineEdit(QString::fromStdString(f.charsPerLine), this);
    m_pl = new QLineEdit(QString::fromStdString(f.pageLength), this);
    m_cpl->setMaximumWidth(60);
    m_pl->setMaximumWidth(60);

    auto* grid = new QGridLayout(this);
    auto* idRow = new QHBoxLayout;
    idRow->setSpacing(0);
    idRow->addWidget(m_prefix);
    idRow->addWidget(m_number);
    idRow->addStretch();
    grid->addWidget(Label(QStringLiteral("Protokoll-Listen-&Kennung: "), m_number, this), 0, 0);
    grid->addLayout(idRow, 0, 1);
    grid->addWidget(Label(QStringLiteral("Prot.-Listen-&Bezeichnung:"), m_name, this), 1, 0);
    grid->addWidget(m_name, 1, 1);
    grid->addWidget(m_v3, 2, 0, 1, 2);
    grid->addWidget(m_v2, 3, 0, 1, 2);
    grid->addWidget(Label(QStringLiteral("&Zeichen/Zeile:"), m_cpl, this), 4, 0);
    grid->addWidget(m_cpl, 4, 1);
    grid->addWidget(Label(QStringLiteral("&Seitenlänge:"), m_pl, this), 5, 0);
    grid->addWidget(m_pl, 5, 1);
    AddButtons(grid, 6);
    m_number->setFocus();
    // The layout edits start enabled only in V2 mode, the same rule OnCompatibility applies on
    // every click of the mode buttons.
    m_cpl->setEnabled(f.v2);
    m_pl->setEnabled(f.v2);
    connect(m_v3, &QRadioButton::clicked, this, &CProtokollListeDlg::OnCompatibility);
    connect(m_v2, &QRadioButton::clicked, this, &CProtokollListeDlg::OnCompatibility);
}

void CProtokollListeDlg::showEvent(QShowEvent* event)
{
    CTextDialogBase::showEvent(event);
    // m_offered makes the question come only on the first show; hiding and showing the dialog
    // again asks nothing.
    if (!m_offered) {
        m_offered = true;
        // Asked once the dialog can be seen behind the question.
        QTimer::singleShot(0, this, &CProtokollListeDlg::OfferSystemDataLayout);
    }
}

void CProtokollListeDlg::OfferSystemDataLayout()
{
    // Nothing is asked in V2 mode, when the list has no system data layout, or when both edits
    // already show it as text. For example, cpl 80 compared with the text "80" counts as equal.
    // The edits are overwritten only on Yes.
    if (!m_v3->isChecked()) return;
    int cpl = 0, pl = 0;
    if (!m_list.SystemDataLayout(cpl, pl)) return;
    if (QString::number(cpl) == m_cpl->text() && QString::number(pl) == m_pl->text()) return;
    if (App().Ui().MessageBox(LoadString(kMsgTakeLayout), mb::YESNO | mb::ICONQUESTION) != IDYES) return;
    m_cpl->setText(QString::number(cpl));
    m_pl->setText(QString::number(pl));
}

void CProtokollListeDlg::OnCompatibility()
{
    bool v2 = m_v2->isChecked();
    m_cpl->setEnabled(v2);
    m_pl->setEnabled(v2);
    // V2 keeps the current values and only unlocks the edits; V3 overwrites them with the system
    // data layout without asking, when one exists.
    if (v2) return;
    int cpl = 0, pl = 0;
    if (!m_list.SystemDataLayout(cpl, pl)) return;
    m_cpl->setText(QString::number(cpl));
    m_pl->setText(QString::number(pl));
}

QWidget* CProtokollListeDlg::Control(int id) const
{
    switch (id) {
    case protctl::Prefix: return m_prefix;
    case protctl::Number: return m_number;
    case protctl::Name: return m_name;
    // When a layout edit is disabled, a refusal of that field points at the V3 button instead of
    // the edit.
    case protctl::CharsPerLine: return m_cpl->isEnabled() ? static_cast<QWidget*>(m_cpl) : m_v3;
    case protctl::PageLength: return m_pl->isEnabled() ? static_cast<QWidget*>(m_pl) : m_v3;
    default: return nullptr;
    }
}

bool CProtokollListeDlg::Commit()
{
    // The name is checked for printable device characters before anything else is read; on failure
    // the dialog stays open.
    if (!CheckDeviceCharacters({{m_name->text(), protctl::Name}})) return false;
    ProtokollListeForm f;
    f.prefix = m_prefix->text().toStdString();
    f.number = m_number->text().toStdString();
    f.name = ToDisplay(m_name->text());
    f.v2 = m_v2->isChecked();
    f.charsPerLine = m_cpl->text().toStdString();
    f.pageLength = m_pl->text().toStdString();
    DialogCheck check = CheckProtokollListeForm(f, m_list, m_category);
    if (!check.ok) return Refuse(check);
    // The layout note is informational only: the save goes ahead after it, and Commit returns what
    // ApplyProtokollListeForm returns.
    if (ProtokollLayoutChanged(f, m_list)) App().Ui().MessageBox(LoadString(kMsgLayoutChanged), mb::OK | mb::ICONINFORMATION);
    return ApplyProtokollListeForm(m_list, f, App().Ui());
}
