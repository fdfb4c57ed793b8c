#pragma once
#include <array>

#include "sysdata/SdatPage.h"
#include "sysdata/SdatPageRules.h"

class CUpDownEdit;

// Page 149 "Farbeinstellungen": red, green and blue of the chosen colour in
// percent, eight swatches that follow the edits, and the two presets.
class CPropPageFarbein : public CSdatPage {
    Q_OBJECT
public:
    CPropPageFarbein(CSystemdatenListe& list, QWidget* parent);
    QString Title() const override { return QStringLiteral("Farbeinstellungen"); }
    DialogCheck Check() override;
    void Store() override;

    // Chooses colour k (0 to 7) as its radio button does.
    void ChooseColour(int k);
    // Replaces the eight colours shown with a preset ("Farbe" or "S/W").
    void ApplyPreset(bool colour);
    // The screen colour of swatch k as painted.
    QColor SwatchColour(int k) const;
    const ColourPercents& Percents() const { return m_percents; }

private:
    void ShowChosen();
    void OnEdited(int channel);
    void PaintSwatch(int k);
    ColourPercents m_percents;
    int m_chosen = 0;
    bool m_showing = false;
    std::array<QRadioButton*, 8> m_radios {};
    std::array<QLabel*, 8> m_swatches {};
    std::array<CUpDownEdit*, 3> m_edits {};
};
