/*
 * Edits firmware V4.0, the hardcopy printer type and format, inverse hardcopy, and the shape and
 * blinking of the field and window cursors. Every other setting is enabled only while the firmware
 * box is checked, and UpdateEnabling keeps this up on each toggle. The list's type and format
 * numbers start at 1 and map to radio index number minus one. Store writes all values back
 * whatever their enabling, so settings shown greyed out are stored too.
 */
#include "sysdata/PropPageSonstiges.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "sysdata/SdatPageRules.h"
#include "sysdata/SystemdatenListe.h"

namespace {
constexpr int kFirmware = 1434, kFirstType = 1218, kFirstFormat = 1221, kInverse = 1433;
constexpr int kFieldOld = 1224, kFieldNew = 1232, kFieldBlink = 1244, kWindowOld = 1043, kWindowNew = 1042,
              kWindowBlink = 1242;
const char* const kTypes[3] = {"01 Lumen-Printer", "02 RQ66", "03 Jetline 550C"};
const char* const kFormats[3] = {"einfache Hohe", "2 doppelte Hohe", "3 Querformat (dopp. Hohe u Breite)"};
}  // namespace

CPropPageSonstiges::CPropPageSonstiges(CSystemdatenListe& list, QWidget* parent) : CSdatPage(list, parent)
{
    m_firmware = Named(new QCheckBox(QStringLiteral("Firmware V4.0"), this), kFirmware);
    // Any non-zero value counts as checked; Store writes back 1 or 0.
    m_firmware->setChecked(list.m_firmwareV40 != 0);

    auto* typeBox = new QGroupBox(QStringLiteral("Hardcopy Drucker-Typ"), this);
    auto* tl = new QVBoxLayout(typeBox);
    auto* formatBox = new QGroupBox(QStringLiteral("Hardcopy Format"), this);
    auto* fl = new QVBoxLayout(formatBox);
    for (int i = 0; i < 3; ++i) {
        m_types[i] = Named(new QRadioButton(QString::fromUtf8(kTypes[i]), typeBox), kFirstType + i);
        tl->addWidget(m_types[i]);
        m_formats[i] = Named(new QRadioButton(QString::fromUtf8(kFormats[i]), formatBox), kFirstFormat + i);
        fl->addWidget(m_formats[i]);
    }
    // HardcopyTypeShown and HardcopyFormatShown give the 1-based number shown. For example, a
    // shown type of 2 checks the second radio, m_types[1].
    m_types[HardcopyTypeShown(list.m_hardcopyType) - 1]->setChecked(true);
    m_formats[HardcopyFormatShown(list.m_hardcopyFormat) - 1]->setChecked(true);
    m_inverse = Named(new QCheckBox(QStringLiteral("Hardcopy Inverse"), this), kInverse);
    m_inverse->setChecked(list.m_hardcopyInverse != 0);

    // Builds one cursor group and hands its widgets back through the reference parameters, so both
    // cursor groups share one construction. A non-zero isNew checks the new-shape radio, and any
    // other value checks the old one.
    auto cursorBox = [this](const QString& title, int oldId, int newId, int blinkId, QRadioButton*& oldB,
                            QRadioButton*& newB, QCheckBox*& blink, int isNew, int blinking) {
        auto* box = new QGroupBox(title, this);
        auto* l = new QVBoxLayout(box);
        oldB = Named(new QRadioButton(QStringLiteral("alt (5*3)"), box), oldId);
        newB = Named(new QRadioButton(QStringLiteral("neu (6*9)"), box), newId);
        blink = Named(new QCheckBox(QStringLiteral("Blinkend"), box), blinkId);
        (isNew ? newB : oldB)->setChecked(true);
        blink->setChecked(blinking != 0);
        l->addWidget(oldB);
        l->addWidget(newB);
        l->addWidget(blink);
        return box;
    };
    QWidget* field = cursorBox(QStringLiteral("Feld-Cursor"), kFieldOld, kFieldNew, kFieldBlink, m_fieldOld, m_fieldNew,
                               m_fieldBlink, list.m_fieldCursorNew, list.m_fieldCursorBlink);
    QWidget* window = cursorBox(QStringLiteral("Fenster-Cursor"), kWindowOld, kWindowNew, kWindowBlink, m_windowOld,
                                m_windowNew, m_windowBlink, list.m_windowCursorNew, list.m_windowCursorBlink);
    // Kept for UpdateEnabling, which switches these four groups together with the inverse box.
    m_groups = {typeBox, formatBox, field, window};

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_firmware, 0, 0, 1, 2);
    grid->addWidget(typeBox, 1, 0);
    grid->addWidget(formatBox, 1, 1);
    grid->addWidget(m_inverse, 2, 0, 1, 2);
    grid->addWidget(field, 3, 0);
    grid->addWidget(window, 3, 1);
    grid->setRowStretch(4, 1);
    // Connected before the first UpdateEnabling call, which sets the initial enabling from the
    // stored firmware flag.
    connect(m_firmware, &QCheckBox::toggled, this, &CPropPageSonstiges::UpdateEnabling);
    UpdateEnabling();
}

void CPropPageSonstiges::UpdateEnabling()
{
    bool on = m_firmware->isChecked();
    for (QWidget* g : m_groups) g->setEnabled(on);
    m_inverse->setEnabled(on);
}

// Type and format are written only when one of their radios is checked; if none is checked, the
// list keeps its old value.
void CPropPageSonstiges::Store()
{
    m_list.m_firmwareV40 = m_firmware->isChecked() ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
        if (m_types[i]->isChecked()) m_list.m_hardcopyType = static_cast<uint8_t>(i + 1);
        if (m_formats[i]->isChecked()) m_list.m_hardcopyFormat = static_cast<uint8_t>(i + 1);
    }
    m_list.m_hardcopyInverse = m_inverse->isChecked() ? 1 : 0;
    // A cursor counts as new exactly when its neu radio is checked; the alt radio is its exclusive
    // partner in the same group and is not read.
    m_list.m_fieldCursorNew = m_fieldNew->isChecked() ? 1 : 0;
    m_list.m_fieldCursorBlink = m_fieldBlink->isChecked() ? 1 : 0;
    m_list.m_windowCursorNew = m_windowNew->isChecked() ? 1 : 0;
    m_list.m_windowCursorBlink = m_windowBlink->isChecked() ? 1 : 0;
}
