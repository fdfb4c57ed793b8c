/*
 * Shows the log printer's interface settings as a coupling choice and five combo boxes, and writes
 * the chosen indices back into the list on Store. Each combo starts at the item that InterfaceItem
 * derives from the stored index, the number of items and a per-field fallback. Every value is
 * picked from a fixed choice, so the page has nothing to check.
 */
#include "sysdata/PropPageSchnitt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "sysdata/SdatPageRules.h"
#include "sysdata/SystemdatenListe.h"
#include "texts/TextDialogBase.h"

using namespace textdlg;

namespace {
constexpr int kV24 = 1131, kTty = 1132, kBaud = 1133, kDataBits = 1134, kStopBits = 1135, kParity = 1136, kHandshake = 1118;
constexpr int kHandshakeFallback = 1;  // "XON/XOFF"
}  // namespace

CPropPageSchnitt::CPropPageSchnitt(CSystemdatenListe& list, QWidget* parent) : CSdatPage(list, parent)
{
    auto* coupling = new QGroupBox(QStringLiteral("Kopplungsart"), this);
    m_v24 = Named(new QRadioButton(QStringLiteral("V24"), coupling), kV24);
    m_tty = Named(new QRadioButton(QStringLiteral("TTY"), coupling), kTty);
    (list.m_coupling ? m_tty : m_v24)->setChecked(true);
    auto* cl = new QVBoxLayout(coupling);
    cl->addWidget(m_v24);
    cl->addWidget(m_tty);

    auto combo = [this](int id, const std::vector<std::string>& items, int stored, int fallback) {
        auto* box = Named(new QComboBox(this), id);
        for (const std::string& s : items) box->addItem(QString::fromStdString(s));
        // InterfaceItem chooses the shown index from the stored value, the item count and the
        // fallback. The fallback is the XON/XOFF entry for handshake and 0 for the other fields.
        box->setCurrentIndex(InterfaceItem(stored, items.size(), fallback));
        return box;
    };
    m_baud = combo(kBaud, BaudItems(), list.m_baudIndex, 0);
    m_dataBits = combo(kDataBits, DataBitsItems(), list.m_dataBitsIndex, 0);
    m_stopBits = combo(kStopBits, StopBitsItems(), list.m_stopBitsIndex, 0);
    m_parity = combo(kParity, ParityItems(), list.m_parityIndex, 0);
    m_handshake = combo(kHandshake, HandshakeItems(), list.m_handshakeIndex, kHandshakeFallback);

    auto* grid = new QGridLayout(this);
    grid->addWidget(coupling, 0, 0, 5, 1, Qt::AlignTop);
    int row = 0;
    // Labels and combos fill rows 0 to 4 of columns 1 and 2, beside the coupling group that spans
    // those rows in column 0.
    for (auto [text, box] : {std::pair{"&Baudrate:", m_baud}, std::pair{"&Datenbits:", m_dataBits},
                             std::pair{"&Stop-Bits:", m_stopBits}, std::pair{"&Parität:", m_parity},
                             std::pair{"&Handshake:", m_handshake}}) {
        grid->addWidget(Label(QString::fromUtf8(text), box, this), row, 1);
        grid->addWidget(box, row++, 2);
    }
    grid->setRowStretch(row, 1);
}

void CPropPageSchnitt::Store()
{
    m_list.m_coupling = m_tty->isChecked() ? 1 : 0;
    // Each index is stored as a byte in the order of its item list.
    m_list.m_baudIndex = static_cast<uint8_t>(m_baud->currentIndex());
    m_list.m_dataBitsIndex = static_cast<uint8_t>(m_dataBits->currentIndex());
    m_list.m_stopBitsIndex = static_cast<uint8_t>(m_stopBits->currentIndex());
    m_list.m_parityIndex = static_cast<uint8_t>(m_parity->currentIndex());
    m_list.m_handshakeIndex = static_cast<uint8_t>(m_handshake->currentIndex());
}
