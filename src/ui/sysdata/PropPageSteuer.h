#pragma once
#include <array>
#include <vector>

#include "sysdata/SdatPage.h"
#include "sysdata/SdatPageRules.h"

class CUpDownEdit;

// Page 151 "Drucker-Steuerzeichen": the eleven control sequences in
// hexadecimal, characters per line, lines per page and the printer presets
// of the settings file.
class CPropPageSteuer : public CSdatPage {
    Q_OBJECT
public:
    CPropPageSteuer(CSystemdatenListe& list, const std::vector<PrinterPreset>& presets, QWidget* parent);
    QString Title() const override { return QStringLiteral("Drucker-Steuerzeichen"); }
    DialogCheck Check() override;
    void Store() override;

    QLineEdit* ControlEdit(int i) const { return m_controls[static_cast<size_t>(i)]; }
    QComboBox* PresetBox() const { return m_preset; }

private:
    void OnPresetChosen(int index);
    SdatSteuerForm Form() const;
    std::vector<PrinterPreset> m_presets;
    std::array<QLineEdit*, kPrinterControlCount> m_controls {};
    CUpDownEdit* m_cpl;
    CUpDownEdit* m_lpp;
    QComboBox* m_preset;
    // The values Check accepted, stored by Store.
    PrinterControls m_parsed;
    int m_parsedCpl = 80, m_parsedLpp = 72;
};
