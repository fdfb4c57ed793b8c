#pragma once
#include "sysdata/SdatPage.h"
#include "sysdata/SdatPageRules.h"

class CUpDownEdit;

// Page 148 "Allgemeine Einstellungen": project name, DPR length, language,
// transfer area, picture format, blinking of colour 8.
class CPropPageAllg : public CSdatPage {
    Q_OBJECT
public:
    CPropPageAllg(CSystemdatenListe& list, QWidget* parent);
    QString Title() const override { return QStringLiteral("Allgemeine Einstellungen"); }
    DialogCheck Check() override;
    void Store() override;
    // Whether the last Store changed the project name.
    bool ProjectNameChanged() const { return m_nameChanged; }

private:
    SdatAllgForm Form() const;
    QLineEdit* m_name;
    QComboBox* m_dpr;
    QComboBox* m_language;
    CUpDownEdit* m_db;
    CUpDownEdit* m_dw;
    QRadioButton* m_format256;
    QRadioButton* m_format512;
    QCheckBox* m_blink;
    bool m_nameChanged = false;
};
