/*
 * Builds the "Zeichengröße" group box and moves pitch, wide print and underline between a
 * PrintAttributes value and its controls. Pitch is one of three radio buttons in an exclusive
 * button group, and the two flags are check boxes. Attributes overwrites only these three fields
 * of the value it is given, so the other fields pass through unchanged.
 */
#include "protocol/ZeichengroesseBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "protocol/ProtocolDialogRules.h"

CZeichengroesseBox::CZeichengroesseBox(QWidget* parent) : QGroupBox(QStringLiteral("Zeichengröße"), parent)
{
    static const char* const texts[3] = {"Normalschrift 1/10\"", "Schmalschrift 1/12\"", "Schmalschrift 1/17\""};
    auto* l = new QVBoxLayout(this);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_pitch[i] = new QRadioButton(QString::fromUtf8(texts[i]), this);
        // Each button's object name carries its control number, protctl::Pitch0 plus its index.
        m_pitch[i]->setObjectName(QStringLiteral("ctl%1").arg(protctl::Pitch0 + i));
        group->addButton(m_pitch[i], i);
        l->addWidget(m_pitch[i]);
    }
    m_wide = new QCheckBox(QStringLiteral("Breitschrift"), this);
    m_wide->setObjectName(QStringLiteral("ctl%1").arg(protctl::Wide));
    m_underline = new QCheckBox(QStringLiteral("Unterstreichen"), this);
    m_underline->setObjectName(QStringLiteral("ctl%1").arg(protctl::Underline));
    l->addWidget(m_wide);
    l->addWidget(m_underline);
    // A fresh box shows the first pitch until SetAttributes is called.
    m_pitch[0]->setChecked(true);
}

void CZeichengroesseBox::SetAttributes(const PrintAttributes& a)
{
    // A pitch outside 0..2 shows as the first button; for example, 5 checks button 0.
    m_pitch[a.pitch >= 0 && a.pitch <= 2 ? a.pitch : 0]->setChecked(true);
    m_wide->setChecked(a.wide);
    m_underline->setChecked(a.underline);
}

PrintAttributes CZeichengroesseBox::Attributes(PrintAttributes base) const
{
    // The exclusive group keeps at most one button checked, so the loop sets the pitch to that
    // index; with none checked, base.pitch stays as given.
    for (int i = 0; i < 3; ++i)
        if (m_pitch[i]->isChecked()) base.pitch = i;
    base.wide = m_wide->isChecked();
    base.underline = m_underline->isChecked();
    return base;
}
