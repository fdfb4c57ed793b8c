#pragma once
#include "sysdata/SdatPage.h"

// Page 150 "Drucker-Schnittstelle": coupling, baud rate, data bits, stop
// bits, parity and handshake of the log printer.
class CPropPageSchnitt : public CSdatPage {
    Q_OBJECT
public:
    CPropPageSchnitt(CSystemdatenListe& list, QWidget* parent);
    QString Title() const override { return QStringLiteral("Drucker-Schnittstelle"); }
    DialogCheck Check() override { return DialogCheck::Pass(); }
    void Store() override;

private:
    QRadioButton* m_v24;
    QRadioButton* m_tty;
    QComboBox* m_baud;
    QComboBox* m_dataBits;
    QComboBox* m_stopBits;
    QComboBox* m_parity;
    QComboBox* m_handshake;
};
