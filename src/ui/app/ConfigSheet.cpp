/*
 * Builds the modal configuration dialog with a general page and a ports page, and on OK writes the
 * user's choices back into the application settings. Every radio button is made through MakeGroup
 * and kept in one map keyed by its id, so both pages must be built before Button, Chosen or accept
 * look an id up. The four device boxes sit in a second map keyed by port number. A port button is
 * enabled only when a probe can open and lock its device, and an open link freezes its own port.
 * The free functions do the probing with plain POSIX calls.
 */
#include "app/ConfigSheet.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "app/SerialDevices.h"
#include "serial/DeviceOpenGate.h"
#include "util/ErrorInfo.h"

// Opens the path without making it the controlling terminal and without blocking, then tries a
// non-blocking exclusive flock. The lock is dropped at once, so probing never keeps the port.
// Returns false when the gate refuses the path, when open fails or when the lock is already taken.
bool ProbeDevicePath(const std::string& path)
{
    if (!DeviceOpenAllowed(path)) return false;
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // Another program that holds the port keeps it locked.
    bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (free) ::flock(fd, LOCK_UN);
    ::close(fd);
    return free;
}

// Asks the kernel's serial driver to describe the port. A ttyS device whose driver reports
// PORT_UNKNOWN has no UART behind it, and a failing ioctl counts as absent too. The descriptor
// serves only this query and is closed right away.
bool SerialPortAnswers(const std::string& path)
{
    if (!DeviceOpenAllowed(path)) return false;
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    serial_struct info {};
    bool present = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return present;
}

// The default probe looks up the device path the settings give for COMn or LPTn and probes that
// path. For example, ProbePort(true, 2) probes s.LptDevice(2).
bool ProbePort(bool lpt, int number)
{
    const CSettings& s = App().Settings();
    return ProbeDevicePath(lpt ? s.LptDevice(number) : s.ComDevice(number));
}

namespace {
// Creates a titled box with one radio button per (id, text) pair, in order, and records each
// button under its id in out. An id already in out is overwritten. The button group is a child of
// the box, so it lives and dies with it.
QGroupBox* MakeGroup(const QString& title, const std::vector<std::pair<int, QString>>& buttons,
                     std::map<int, QRadioButton*>& out, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    // A group of radio buttons: marking one clears the others.
    auto* group = new QButtonGroup(box);
    for (const auto& [id, text] : buttons) {
        auto* b = new QRadioButton(text, box);
        // The name "button<id>" lets a button be found by name, for example button1034 for COM 2.
        b->setObjectName(QStringLiteral("button%1").arg(id));
        group->addButton(b, id);
        layout->addWidget(b);
        out[id] = b;
    }
    return box;
}
}  // namespace

// The probe and the device source are stored before the pages are built, because CreatePortsPage
// and CreateDeviceGroup call them.
CConfigSheet::CConfigSheet(QWidget* parent, PortProbe probe, SerialDeviceSource devices)
    : QDialog(parent), m_probe(std::move(probe)), m_devices(std::move(devices))
{
    setWindowTitle(LoadQString(63013));
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(CreateGeneralPage(), QStringLiteral("Allgemein"));
    m_tabs->addTab(CreatePortsPage(), QStringLiteral("Schnittstellen"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

// Returns nullptr for an id that no page created. Callers that dereference the result rely on the
// id being one that MakeGroup registered.
QRadioButton* CConfigSheet::Button(int id) const
{
    auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

QWidget* CConfigSheet::CreateGeneralPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(MakeGroup(QStringLiteral("Datei-Extension für PX920 Dateien"),
                                {{1037, QStringLiteral("\".SYS\"")}, {1038, QStringLiteral("\".920\"")}}, m_buttons, page));
    layout->addWidget(MakeGroup(QStringLiteral("On/Offline"),
                                {{1039, QStringLiteral("Online PX920")}, {1040, QStringLiteral("Offline PX920")}},
                                m_buttons, page));
    layout->addWidget(MakeGroup(QStringLiteral("PX920 Zeichensatz"),
                                {{1041, QStringLiteral("Standard")}, {1042, QStringLiteral("Kyrillisch")}}, m_buttons, page));
    layout->addWidget(MakeGroup(QStringLiteral("PX920 Firmware-Version"),
                                {{1436, QStringLiteral("< V 3.6")}, {1437, QStringLiteral(">= V 3.6")}}, m_buttons, page));
    layout->addStretch(1);

    // Each pair of buttons is exclusive, so marking one from the settings leaves the other
    // unmarked.
    const CSettings& s = App().Settings();
    // The extension index is 1 only for exactly "920".
    Button(s.projectExtension == "920" ? 1038 : 1037)->setChecked(true);
    Button(s.online ? 1039 : 1040)->setChecked(true);
    Button(s.cyrillic ? 1042 : 1041)->setChecked(true);
    Button(s.oldFirmware ? 1436 : 1437)->setChecked(true);

    bool projectOpen = App().Project() != nullptr;
    bool linkClosed = !App().IsLinkOpen();
    // Extension and character set must not change under an open project.
    for (int id : {1037, 1038, 1041, 1042}) Button(id)->setEnabled(!projectOpen);
    // Online mode and firmware stay editable under an open project as long as the link is closed.
    for (int id : {1039, 1040, 1436, 1437}) Button(id)->setEnabled(!projectOpen || linkClosed);
    return page;
}

QWidget* CConfigSheet::CreatePortsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    std::vector<std::pair<int, QString>> com, lpt;
    // COM n gets id 1032+n (1033..1036) and LPTn gets 1437+n (1438..1441). Chosen and accept rely
    // on these ranges.
    for (int i = 1; i <= 4; ++i) {
        com.emplace_back(1032 + i, QStringLiteral("COM %1").arg(i));
        lpt.emplace_back(1437 + i, QStringLiteral("LPT%1").arg(i));
    }
    layout->addWidget(MakeGroup(QStringLiteral("COM-Schnittstelle"), com, m_buttons, page));
    // The device boxes come after the COM buttons exist, because their edit handlers enable
    // Button(1032+n).
    layout->addWidget(CreateDeviceGroup(page));
    layout->addWidget(MakeGroup(QStringLiteral("Externer Prommer an"), lpt, m_buttons, page));
    layout->addStretch(1);

    const CSettings& s = App().Settings();
    bool linkBusy = App().IsLinkOpen();
    for (int i = 1; i <= 4; ++i) {
        // The link's own port cannot change while the link is open.
        Button(1032 + i)->setEnabled(!linkBusy && m_probe(false, i));
        Button(1437 + i)->setEnabled(m_probe(true, i));
    }
    // A stored port outside 1..4 marks nothing, which leaves Chosen at 0, and accept then keeps
    // the stored port. For example, comPort 3 checks button 1035.
    if (s.comPort >= 1 && s.comPort <= 4) Button(1032 + s.comPort)->setChecked(true);
    int lptPort = s.ReadLptPort();
    if (lptPort >= 1 && lptPort <= 4) Button(1437 + lptPort)->setChecked(true);
    return page;
}

QWidget* CConfigSheet::CreateDeviceGroup(QWidget* page)
{
    // Linux names its serial ports by device path: each COM port stands for
    // one, chosen from the devices there are or typed in.
    auto* box = new QGroupBox(QStringLiteral("Geräte der COM-Schnittstellen"), page);
    auto* grid = new QGridLayout(box);
    // The list of existing devices is read once and shared by all four boxes.
    const std::vector<SerialDeviceChoice> choices = ListSerialDevices(m_devices.root, m_devices.answers);
    const CSettings& s = App().Settings();
    const bool linkBusy = App().IsLinkOpen();
    for (int n = 1; n <= 4; ++n) {
        auto* combo = new QComboBox(box);
        combo->setObjectName(QStringLiteral("comDevice%1").arg(n));
        combo->setEditable(true);
        // Typed text is never added as a new item; it is only read back through ComDevicePath.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumContentsLength(32);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        for (const SerialDeviceChoice& c : choices)
            combo->addItem(QString::fromStdString(c.label), QString::fromStdString(c.path));
        // The stored path is set before the handlers below are connected, so filling it in does
        // not re-probe. The first enabling is left to CreatePortsPage.
        combo->setEditText(QString::fromStdString(s.ComDevice(n)));
        combo->lineEdit()->setToolTip(QStringLiteral("Gerätepfad, z. B. /dev/ttyUSB0"));
        // The link's own device cannot change while the link is open.
        combo->setEnabled(!linkBusy);
        // A device taken from the list shows as its path; the button of the
        // port follows whether that device can be opened.
        connect(combo, &QComboBox::activated, this, [combo](int index) {
            QString path = combo->itemData(index).toString();
            // An item with no path in its data leaves the label in the edit field. Replacing the
            // text fires editTextChanged, which probes again.
            if (!path.isEmpty()) combo->setEditText(path);
        });
        connect(combo, &QComboBox::editTextChanged, this, [this, n, linkBusy](const QString&) {
            // On every change of the text, the path the box now resolves to is probed with
            // ProbeDevicePath.
            if (QRadioButton* b = Button(1032 + n)) b->setEnabled(!linkBusy && ProbeDevicePath(ComDevicePath(n).toStdString()));
        });
        auto* label = new QLabel(QStringLiteral("COM &%1:").arg(n), box);
        label->setBuddy(combo);
        grid->addWidget(label, n - 1, 0);
        grid->addWidget(combo, n - 1, 1);
        m_comDevices[n] = combo;
    }
    grid->setColumnStretch(1, 1);
    return box;
}

QComboBox* CConfigSheet::ComDeviceBox(int n) const
{
    auto it = m_comDevices.find(n);
    return it == m_comDevices.end() ? nullptr : it->second;
}

// Returns an empty string for an n without a box. Blanks around the text are trimmed first.
QString CConfigSheet::ComDevicePath(int n) const
{
    QComboBox* combo = ComDeviceBox(n);
    if (!combo) return {};
    QString text = combo->currentText().trimmed();
    // A label of the list stands for its device.
    int index = combo->findText(text, Qt::MatchExactly);
    // Only an item whose label matches exactly and carries a non-empty path is translated.
    // Anything else is returned as typed.
    if (index >= 0 && !combo->itemData(index).toString().isEmpty()) return combo->itemData(index).toString();
    return text;
}

// Walks the ids from firstId+3 down to firstId and returns the 1-based port of the first button
// that is both enabled and checked. For example, with firstId 1033 and COM 3 checked but disabled
// by the probe, the result is 0.
int CConfigSheet::Chosen(int firstId) const
{
    for (int i = 4; i >= 1; --i) {
        QRadioButton* b = Button(firstId + i - 1);
        if (b && b->isEnabled() && b->isChecked()) return i;
    }
    return 0;
}

int CConfigSheet::ChosenComPort() const { return Chosen(1033); }
int CConfigSheet::ChosenLptPort() const { return Chosen(1438); }

void CConfigSheet::accept()
{
    CSettings& s = App().Settings();
    // Any choice other than 920 is saved as SYS. The settings change in memory in
    // App().Settings().
    s.projectExtension = Button(1038)->isChecked() ? "920" : "SYS";
    s.online = Button(1039)->isChecked();
    s.oldFirmware = Button(1436)->isChecked();
    s.cyrillic = Button(1042)->isChecked();
    for (int n = 1; n <= 4; ++n) {
        QComboBox* combo = ComDeviceBox(n);
        std::string device = ComDevicePath(n).toStdString();
        // A box is written only when it is enabled (the link is closed) and its path differs from
        // the stored one.
        if (combo && combo->isEnabled() && device != s.ComDevice(n)) s.SetComDevice(n, device);
    }
    // A result of 0 (no usable button) keeps the stored COM port.
    if (int com = ChosenComPort()) s.comPort = com;
    int lpt = ChosenLptPort();
    // The LPT port is written only when it changes. WriteLptPort returns a non-zero message id on
    // failure; that message is reported, and the dialog still closes.
    if (lpt && lpt != s.ReadLptPort()) {
        if (int id = s.WriteLptPort(lpt)) {
            CErrorInfo err;
            err.Set(id);
            err.Report(App().Ui());
        }
    }
    QDialog::accept();
}
