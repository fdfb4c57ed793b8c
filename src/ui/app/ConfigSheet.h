#pragma once
#include <QDialog>
#include <functional>
#include <map>
#include <string>

class QComboBox;
class QRadioButton;
class QTabWidget;

// Whether a port can be opened for exclusive reading and writing now
// (lpt false: "COMn", true: "LPTn"); the device paths come from the settings.
using PortProbe = std::function<bool(bool lpt, int number)>;
bool ProbePort(bool lpt, int number);
// The probe of one device path: opened read-write without becoming the
// controlling terminal, refused when another program holds it locked.
bool ProbeDevicePath(const std::string& path);
// Whether a kernel serial port (ttyS*) has hardware behind it: the kernel
// keeps these devices whether or not a port answers.
bool SerialPortAnswers(const std::string& path);
// Where the device chooser looks for "dev/" (tests give a tree of their own)
// and how it asks a ttyS port.
struct SerialDeviceSource {
    std::string root = "/";
    std::function<bool(const std::string& path)> answers = SerialPortAnswers;
};

// The configuration sheet "Konfiguration" with the pages "Allgemein" and
// "Schnittstellen". It edits the settings in memory; OK applies them.
class CConfigSheet : public QDialog {
    Q_OBJECT
public:
    explicit CConfigSheet(QWidget* parent = nullptr, PortProbe probe = ProbePort,
                          SerialDeviceSource devices = SerialDeviceSource());

    // The radio buttons by their resource ids: 1037/1038 extension, 1039/1040
    // on/offline, 1041/1042 character set, 1436/1437 firmware, 1033..1036
    // COM 1..4, 1438..1441 LPT1..4.
    QRadioButton* Button(int id) const;
    QTabWidget* Tabs() const { return m_tabs; }

    // The port a group gives on OK: the highest-numbered button that is
    // enabled and marked, or 0 when there is none.
    int ChosenComPort() const;
    int ChosenLptPort() const;
    // The device of COM n (1..4): a choice of the serial devices that exist,
    // or any path typed in.
    QComboBox* ComDeviceBox(int n) const;
    // The path the box of COM n gives: the device of a chosen entry, else the text as typed.
    QString ComDevicePath(int n) const;

    void accept() override;

private:
    QWidget* CreateGeneralPage();
    QWidget* CreatePortsPage();
    int Chosen(int firstId) const;

    QWidget* CreateDeviceGroup(QWidget* page);

    PortProbe m_probe;
    SerialDeviceSource m_devices;
    QTabWidget* m_tabs;
    std::map<int, QRadioButton*> m_buttons;
    std::map<int, QComboBox*> m_comDevices;
};
