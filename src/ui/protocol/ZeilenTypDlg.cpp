/*
 * Offers the protocol line kinds as radio buttons, one per entry of LineKindChoices, and reports
 * the chosen kind as a node type. A button is disabled when LineKindAvailable refuses its kind for
 * the given list. ChosenType maps the checked index back through the same LineKindChoices table,
 * so the text table, the button order and that table must stay in step.
 */
#include "protocol/ZeilenTypDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "protocol/ProtokollListe.h"

CZeilenTypDlg::CZeilenTypDlg(const CProtokollListe& list, QWidget* parent) : QDialog(parent)
{
    static const char* const texts[kLineKindCount] = {"&V-Feld Zeile",     "&Meldeprotokoll-Überschrift",
                                                      "&Schrittkettenprotokoll-Überschrift", "Protokoll-&Kopf",
                                                      "Protokoll-&Fuß",    "&Trennzeile",
                                                      "&Organisationszeile"};
    setWindowTitle(QStringLiteral("Protokollzeilen-Typauswahl"));
    auto* box = new QGroupBox(QStringLiteral("Protokoll-Zeilen-Typ"), this);
    auto* bl = new QVBoxLayout(box);
    for (int i = 0; i < kLineKindCount; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(texts[i]), box);
        b->setObjectName(QStringLiteral("ctl%1").arg(protctl::FirstKind + i));
        // Availability is decided per kind against the list passed in, once, when the dialog is
        // built.
        b->setEnabled(LineKindAvailable(list, LineKindChoices()[static_cast<size_t>(i)]));
        bl->addWidget(b);
        m_buttons[static_cast<size_t>(i)] = b;
    }
    // The first button starts checked, so ChosenType has an answer even if the user changes
    // nothing.
    m_buttons[0]->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* l = new QVBoxLayout(this);
    l->addWidget(box);
    l->addWidget(buttons);
}

int CZeilenTypDlg::ChosenType() const
{
    for (int i = 0; i < kLineKindCount; ++i)
        if (m_buttons[static_cast<size_t>(i)]->isChecked()) return LineKindChoices()[static_cast<size_t>(i)];
    // Reached only when no button is checked; the V-field line kind is returned then.
    return NT_PROT_VFELD_LINE;
}
