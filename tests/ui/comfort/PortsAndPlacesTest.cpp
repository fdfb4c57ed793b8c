// The serial device chooser of the configuration, and the open-project
// dialog with typed paths and its places.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "ComfortFixture.h"
#include "app/ConfigSheet.h"
#include "project/OpenProjectDialog.h"
#include "support/TestMain.h"

class PortsAndPlacesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::string m_base;

    // A /dev tree with one USB adapter (also by its id), one modem and two
    // idle kernel ports, of which ttyS1 answers.
    SerialDeviceSource FakeDev()
    {
        namespace fs = std::filesystem;
        fs::create_directories(m_base + "root/dev/serial/by-id");
        for (const char* name : {"ttyS0", "ttyS1", "ttyUSB0", "ttyACM0", "tty0"})
            fsx::WriteFileAtomic(m_base + "root/dev/" + name, reinterpret_cast<const uint8_t*>(""), 0);
        fs::create_symlink("../../ttyUSB0", m_base + "root/dev/serial/by-id/usb-FTDI_FT232R_A1B2-if00-port0");
        std::string dev = m_base + "root/dev/";
        return {m_base + "root/", [dev](const std::string& path) { return path == dev + "ttyS1"; }};
    }

private slots:
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_base = fsx::WithSlash(m_tmp->path().toStdString());
    }
    void cleanup()
    {
        App().Settings() = CSettings();
        m_tmp.reset();
    }

    void deviceChooserOffersWhatExistsAndTakesATypedPath()
    {
        SerialDeviceSource source = FakeDev();
        const std::string dev = m_base + "root/dev/";
        App().Settings().comPort = 1;
        CConfigSheet sheet(nullptr, [](bool, int) { return true; }, source);
        QComboBox* com1 = sheet.ComDeviceBox(1);
        QVERIFY(com1 && com1->isEditable());
        QStringList labels;
        for (int i = 0; i < com1->count(); ++i) labels << com1->itemText(i);
        QCOMPARE(labels, (QStringList {"usb-FTDI_FT232R_A1B2-if00-port0 (ttyUSB0)", "ttyUSB0", "ttyACM0", "ttyS1"}));
        // Without a [Ports] entry COM 1 is the first kernel port.
        QCOMPARE(com1->currentText(), QString("/dev/ttyS0"));
        if (qEnvironmentVariableIsSet("PX920_SCREENSHOTS")) {
            sheet.Tabs()->setCurrentIndex(1);
            sheet.show();
            sheet.grab().save(qEnvironmentVariable("PX920_SCREENSHOTS") + "/config-ports.png");
        }

        // Choosing the adapter puts its path in the field; the port's button
        // follows whether the device can be opened.
        com1->setCurrentIndex(0);
        emit com1->activated(0);
        QCOMPARE(sheet.ComDevicePath(1), QString::fromStdString(dev + "serial/by-id/usb-FTDI_FT232R_A1B2-if00-port0"));
        QVERIFY(sheet.Button(1033)->isEnabled());
        // COM 2: a path typed in that does not exist disables its button.
        QLineEdit* com2 = sheet.ComDeviceBox(2)->lineEdit();
        com2->selectAll();
        QTest::keyClicks(com2, "/dev/pts/99-not-there");
        QVERIFY(!sheet.Button(1034)->isEnabled());
        // COM 3: a label typed as shown stands for its device.
        sheet.ComDeviceBox(3)->setEditText("ttyACM0");
        QCOMPARE(sheet.ComDevicePath(3), QString::fromStdString(dev + "ttyACM0"));

        sheet.Button(1033)->setChecked(true);
        sheet.accept();
        const CSettings& s = App().Settings();
        QCOMPARE(s.comPort, 1);
        QCOMPARE(s.ComDevice(1), dev + "serial/by-id/usb-FTDI_FT232R_A1B2-if00-port0");
        QCOMPARE(s.ComDevice(2), std::string("/dev/pts/99-not-there"));
        QCOMPARE(s.ComDevice(3), dev + "ttyACM0");
        QCOMPARE(s.ComDevice(4), std::string("/dev/ttyS3"));  // untouched: still the default, no key
        QVERIFY(!s.ini.HasKey("Ports", "COM4"));
    }

    void openDialogTakesATypedPathAndShowsThePlaces()
    {
        const std::string project = m_base + "Kläranlage Nord";
        QVERIFY(MakeTestProject(project, "Nord", {}, false));
        App().Settings().recentFiles = {project + "/Nord"};
        COpenProjectDialog dlg(QString::fromStdString(m_base));
        // The places: the root, the home folder, and the recent project by its name.
        QStringList places;
        for (int i = 0; i < dlg.Places()->count(); ++i) places << dlg.Places()->itemText(i);
        QCOMPARE(places.first(), QString("/"));
        QVERIFY2(places.contains(QString("Zuletzt: Nord (%1/)").arg(QString::fromStdString(project))), qPrintable(places.join("|")));
        int recent = dlg.Places()->findData(QString::fromStdString(project + "/"));
        QVERIFY(recent >= 0);
        emit dlg.Places()->activated(recent);
        QCOMPARE(dlg.ProjectName(), QString("Nord"));

        struct Case {
            std::string typed;
            bool accepted;
            std::string chosen;
        } cases[] = {
            {m_base + "does/not/exist", false, ""},
            {project + "/SDAT.920", true, project + "/"},  // a file of the project: its directory
            {project, true, project + "/"},
            {m_base, false, ""},  // a directory without a project: the dialog goes there and stays
        };
        for (const Case& c : cases) {
            ScriptedUi().Reset();
            COpenProjectDialog d(QString::fromStdString(m_base));
            d.PathEdit()->setText(QString::fromStdString(c.typed));
            d.accept();
            QCOMPARE(d.result() == QDialog::Accepted, c.accepted);
            QCOMPARE(d.ChosenDirectory().toStdString(), c.chosen);
            if (c.typed.find("does/not") != std::string::npos)
                QCOMPARE(ScriptedUi().m_texts, (std::vector<QString> {QString("Das Verzeichnis \"%1\" gibt es nicht oder es ist nicht lesbar.").arg(QString::fromStdString(c.typed))}));
            else
                QVERIFY(ScriptedUi().m_texts.empty());
        }
    }
};

PX920_UI_TEST(PortsAndPlacesTest);
#include "PortsAndPlacesTest.moc"
