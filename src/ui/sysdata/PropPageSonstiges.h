/*
 * Declares the "Sonstiges" page with a firmware checkbox, two groups of three radio buttons, an
 * inversion checkbox and old/new/blink choices for the field and window cursor. Check always
 * passes, so this page never stops the sheet's OK.
 */
#pragma once
#include <array>

#include "sysdata/SdatPage.h"

// Page 153 "Sonstiges": firmware V4.0 and, only with it, the hardcopy
// printer and the cursor shapes.
class CPropPageSonstiges : public CSdatPage {
    Q_OBJECT
public:
    CPropPageSonstiges(CSystemdatenListe& list, QWidget* parent);
    QString Title() const override { return QStringLiteral("Sonstiges"); }
    DialogCheck Check() override { return DialogCheck::Pass(); }
    void Store() override;

private:
    void UpdateEnabling();
    QCheckBox* m_firmware;
    std::array<QRadioButton*, 3> m_types {};
    std::array<QRadioButton*, 3> m_formats {};
    QCheckBox* m_inverse;
    QRadioButton* m_fieldOld;
    QRadioButton* m_fieldNew;
    QCheckBox* m_fieldBlink;
    QRadioButton* m_windowOld;
    QRadioButton* m_windowNew;
    QCheckBox* m_windowBlink;
    std::array<QWidget*, 4> m_groups {};
};
