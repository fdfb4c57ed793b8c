/*
 * Builds the general settings page from a form read out of the system data list, and collects the
 * widgets back into that form. The constructor fills each widget from the form. Form gathers the
 * values again, Check validates them through the shared rules, and Store applies them to the list
 * and records whether the project name changed.
 */
#include "sysdata/PropPageAllg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/QtUserInteraction.h"
#include "sysdata/SystemdatenListe.h"
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

using namespace textdlg;

CPropPageAllg::CPropPageAllg(CSystemdatenListe& list, QWidget* parent) : CSdatPage(list, parent)
{
    SdatAllgForm f = SdatAllgFormFrom(list);
    // The name goes through FromDisplay here and back through ToDisplay in Form, so both
    // directions use the same pair of conversions.
    m_name = Named(new QLineEdit(FromDisplay(f.projectName), this), sdatctl::ProjectName);
    m_name->setMaxLength(32);
    m_name->setMinimumWidth(280);
    m_dpr = Named(new QComboBox(this), sdatctl::Dpr);
    for (const std::string& s : DprItems()) m_dpr->addItem(QString::fromStdString(s));
    // Form reads the current index back unchanged, so the form's index maps straight to the combo
    // item.
    m_dpr->setCurrentIndex(f.dprIndex);
    m_language = Named(new QComboBox(this), sdatctl::Language);
    for (const std::string& s : LanguageItems()) m_language->addItem(QString::fromStdString(s));
    m_language->setCurrentIndex(f.languageIndex);
    m_db = new CUpDownEdit(this);
    Named(m_db->Edit(), sdatctl::Db);
    m_db->SetDigitsOnly();
    // These ranges match the hints shown beside the edits, 0...255 for DB and 20-199 for DW.
    m_db->SetRange(0, 255);
    m_db->Edit()->setText(QString::fromStdString(f.db));
    m_dw = new CUpDownEdit(this);
    Named(m_dw->Edit(), sdatctl::Dw);
    m_dw->SetDigitsOnly();
    m_dw->SetRange(20, 199);
    m_dw->Edit()->setText(QString::fromStdString(f.dw));
    m_db->setMaximumWidth(110);
    m_dw->setMaximumWidth(110);

    auto* formatBox = new QGroupBox(QStringLiteral("Bildformat"), this);
    m_format256 = Named(new QRadioButton(QStringLiteral("256 * 512"), formatBox), sdatctl::Format256);
    m_format512 = Named(new QRadioButton(QStringLiteral("512 * 512"), formatBox), sdatctl::Format512);
    (f.pictureFormat == 2 ? m_format512 : m_format256)->setChecked(true);
    auto* fl = new QVBoxLayout(formatBox);
    fl->addWidget(m_format256);
    fl->addWidget(m_format512);
    m_blink = Named(new QCheckBox(QStringLiteral("Blinken Farbe 8"), this), sdatctl::Blink);
    m_blink->setChecked(f.blink);

    // Each label is given its field. The name spans two columns, and the range hints sit in the
    // third column.
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(Label(QStringLiteral("&Projektname:"), m_name, this), row, 0);
    grid->addWidget(m_name, row++, 1, 1, 2);
    grid->addWidget(Label(QStringLiteral("DPR-&Länge:"), m_dpr, this), row, 0);
    grid->addWidget(m_dpr, row++, 1);
    grid->addWidget(Label(QStringLiteral("&Sprache:"), m_language, this), row, 0);
    grid->addWidget(m_language, row++, 1);
    grid->addWidget(Label(QStringLiteral("&DB-Nr. Übergabebereich:"), m_db->Edit(), this), row, 0);
    grid->addWidget(m_db, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("(0...255)"), this), row++, 2);
    grid->addWidget(Label(QStringLiteral("D&W-Nr.  Übergabebereich:"), m_dw->Edit(), this), row, 0);
    grid->addWidget(m_dw, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("20-199"), this), row++, 2);
    grid->addWidget(formatBox, row, 0);
    grid->addWidget(m_blink, row++, 1, 1, 2, Qt::AlignTop);
    // Stretch on the row after the last keeps the fields at the top when the page is taller than
    // they need.
    grid->setRowStretch(row, 1);
}

SdatAllgForm CPropPageAllg::Form() const
{
    SdatAllgForm f;
    f.projectName = ToDisplay(m_name->text());
    f.dprIndex = m_dpr->currentIndex();
    f.languageIndex = m_language->currentIndex();
    f.db = m_db->Edit()->text().toStdString();
    f.dw = m_dw->Edit()->text().toStdString();
    // Only 1 or 2 come back, so a stored format other than 2 becomes 1 after Store.
    f.pictureFormat = m_format512->isChecked() ? 2 : 1;
    f.blink = m_blink->isChecked();
    return f;
}

// Checks a freshly collected form, so it sees exactly what Store would apply.
DialogCheck CPropPageAllg::Check() { return CheckSdatAllgForm(Form()); }

// m_nameChanged is overwritten by each Store and reflects only the latest call.
void CPropPageAllg::Store() { m_nameChanged = ApplySdatAllgForm(m_list, Form()); }
