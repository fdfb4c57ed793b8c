// The new-project and open-project dialogs, the configuration sheet, the
// root's new-list dialog, help and the page-setup conversions.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/Application.h"
#include "app/ConfigSheet.h"
#include "app/MainFrame.h"
#include "app/PrinterSupport.h"
#include "project/NewProjectDialog.h"
#include "project/OpenProjectDialog.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "util/FileSystem.h"
#include "project/ListKinds.h"
#include "views/Commands.h"
#include "views/NewListDialog.h"

// Each test gets a fresh temporary directory and default settings; cleanup closes any project and
// restores the executable directory, which some tests point at a fake installation.
class DialogsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    // The temporary directory, ending in a slash.
    std::string m_base;

    // The device chooser looks into an empty tree, not at the machine's ports.
    SerialDeviceSource NoSerialDevices() const { return {m_base, [](const std::string&) { return false; }}; }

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
        App().SetProject(nullptr);
        App().SetExecutableDir(QCoreApplication::applicationDirPath().toStdString());
        m_tmp.reset();
    }

    // ---- new project

    void newProjectRefusals_data()
    {
        // Each row is a project name, a directory below the temporary directory and the one
        // message the dialog must show; "INST" marks the fake installation.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank name") << "   " << "p1" << "Fehler 11: Bitte geben Sie einen Projektnamen ein.";
        QTest::newRow("below the installation")
            << "X" << "INST/work" << "Fehler 13: Im PX920WIN Verzeichnis oder darunter darf kein Projekt angelegt werden.";
        // Several trailing slashes on a directory that already holds a project.
        QTest::newRow("existing project")
            << "X" << "old///" << "Im ausgewählten Verzeichnis ist bereits das Projekt \"Altprojekt\" vorhanden,\nbitte wählen Sie ein anderes Verzeichnis!";
        // The name goes to the module with the system data list.
        QTest::newRow("character the module cannot show")
            << QString::fromUtf8("Druck \u03A9") << "p2"
            << QString::fromUtf8("Das Zeichen \u201E\u03A9\u201C kann auf dem PX920 nicht dargestellt werden.");
    }
    void newProjectRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, dir);
        QFETCH(QString, message);
        // An installation in <tmp>/inst/bin: its root is <tmp>/inst/.
        fsx::MakeDirectories(m_base + "inst/bin");
        App().SetExecutableDir(m_base + "inst/bin/");
        QVERIFY(MakeTestProject(m_base + "old", "Altprojekt", {}, false));
        CNewProjectDialog dlg;
        dlg.NameEdit()->setText(name);
        // "INST" becomes the lower-case directory created above.
        dlg.DirectoryEdit()->setText(QString::fromStdString(m_base) + dir.replace("INST", "inst"));
        dlg.accept();
        // Every row is refused: the dialog stays rejected, creates no directory and shows exactly
        // its one message.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(dlg.CreatedDirectory().empty());
        QCOMPARE(ScriptedUi().m_texts, (std::vector<QString> {message}));
        if (message.startsWith("Im ausgew"))  // the corrected directory keeps one slash
            QCOMPARE(dlg.DirectoryEdit()->text(), QString::fromStdString(m_base + "old/"));
    }

    void newProjectCreatesTheDirectoryAfterConfirmation()
    {
        CNewProjectDialog dlg;
        // The build tree's installation ships every template, the option
        // lists included; an option box shows the option's name and version.
        const std::pair<int, const char*> boxes[] = {
            {1015, "Service Module V 2.50"}, {1021, "Schrittk.-Diagnose V 3.20"}, {1018, "Trace8 V 3.00"},
            {1027, "Protokollierung V 3.1"}, {1029, "Rechnerkopplung V 2.40"},   {1439, "Erstellbetrieb V 4.00"},
            {1435, nullptr}, {1436, nullptr}, {1437, nullptr}, {1438, nullptr}};
        // Every listed box is enabled; only those with a text have it compared.
        for (const auto& [id, text] : boxes) {
            QVERIFY2(dlg.Box(id)->isEnabled(), qPrintable(QString::number(id)));
            if (text) QCOMPARE(dlg.Box(id)->text(), QString(text));
        }
        dlg.NameEdit()->setText("Neue Anlage Ü");
        // The trailing double slash is reduced to one, both in the question and in the edit.
        dlg.DirectoryEdit()->setText(QString::fromStdString(m_base + "a/b/c//"));
        // The first confirmation is answered No: no directory is created, but the edit keeps the
        // corrected path.
        ScriptedUi().m_answers = {IDNO};
        dlg.accept();
        QCOMPARE(ScriptedUi().m_texts.back(),
                 QString::fromStdString("Das Projekt wird im Verzeichnis \"" + m_base + "a/b/c/\" erstellt."));
        QVERIFY(!fsx::IsDirectory(m_base + "a"));
        QCOMPARE(dlg.DirectoryEdit()->text(), QString::fromStdString(m_base + "a/b/c/"));
        ScriptedUi().m_answers = {IDYES};
        // Yes creates a/b/c/ with its parents and accepts the dialog.
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.CreatedDirectory(), m_base + "a/b/c/");
        std::string name;
        QVERIFY(TestProject(m_base + "a/b/c/", name));
        // The name is stored in Windows-1252, where Ü is the single byte DC.
        QCOMPARE(name, std::string("Neue Anlage \xDC"));
    }

    void newProjectConfirmationShowsNonAsciiPaths()
    {
        // A directory name as the file system holds it (UTF-8): the question
        // must show the same letters, not their bytes one by one.
        CNewProjectDialog dlg;
        dlg.NameEdit()->setText("Anlage");
        const QString dir = QString::fromStdString(m_base) + QString::fromUtf8("Kläranlage Süd/Stufe \u00DF");
        dlg.DirectoryEdit()->setText(dir);
        ScriptedUi().m_answers = {IDNO};
        dlg.accept();
        // The question shows the directory with a trailing slash added and its letters unchanged.
        QCOMPARE(ScriptedUi().m_texts.back(), QString("Das Projekt wird im Verzeichnis \"%1/\" erstellt.").arg(dir));
    }

    void newProjectFromTheMainWindowOpensIt()
    {
        CMainFrame frame;
        // The new-project dialog is modal inside OnCommand; the zero timer fills it in and
        // confirms, and afterwards the new project is the application's project.
        QTimer::singleShot(0, [this] {
            auto* dlg = qobject_cast<CNewProjectDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->NameEdit()->setText("Per Menü");
            dlg->DirectoryEdit()->setText(QString::fromStdString(m_base + "menu"));
            ScriptedUi().m_answers = {IDYES};
            dlg->accept();
        });
        frame.OnCommand(cmd::NEW_PROJECT);
        QVERIFY(App().Project());
        QCOMPARE(App().Project()->GetDirectory(), m_base + "menu/");
    }

    // ---- open project

    void openDialogWalksAndAcceptsOnlyProjects()
    {
        QVERIFY(MakeTestProject(m_base + "plant/p1", "Erstes", {}, false));
        fsx::MakeDirectories(m_base + "plant/empty");
        // The dialog starts in plant/, which holds no project, so no name is shown.
        COpenProjectDialog dlg(QString::fromStdString(m_base + "plant"));
        QCOMPARE(dlg.CurrentDirectory(), QString::fromStdString(m_base + "plant/"));
        QCOMPARE(dlg.PathText(), dlg.CurrentDirectory());
        QVERIFY(dlg.ProjectName().isEmpty());
        // OK on a directory without a project only goes into the selection.
        auto items = dlg.DirectoryList()->findItems("empty", Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        dlg.DirectoryList()->setCurrentItem(items.front());
        // Accept on a selected directory without a project moves into it and leaves the dialog
        // rejected.
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(dlg.CurrentDirectory(), QString::fromStdString(m_base + "plant/empty/"));
        QVERIFY(dlg.ChosenDirectory().isEmpty());
        // Walking shows the project name of the directory reached.
        QVERIFY(dlg.SetDirectory(QString::fromStdString(m_base + "plant/p1")));
        QCOMPARE(dlg.ProjectName(), QString("Erstes"));
        // With the selection cleared, accept takes the current directory, which holds a project.
        dlg.DirectoryList()->clearSelection();
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.ChosenDirectory(), QString::fromStdString(m_base + "plant/p1/"));
    }

    void openDialogStartsAboveAMissingDirectory()
    {
        COpenProjectDialog dlg(QString::fromStdString(m_base + "gone/deeper"));
        // Neither gone nor gone/deeper exists, so the dialog falls back to the nearest existing
        // parent, the temporary directory.
        QCOMPARE(dlg.CurrentDirectory(), QString::fromStdString(m_base));
    }

    // ---- configuration

    void configurationWithoutProject()
    {
        App().Settings().projectExtension = "sys";
        App().Settings().comPort = 2;
        std::vector<std::pair<bool, int>> probed;
        // The probe is asked once per port, eight times in all; reporting COM 2 as busy leaves the
        // configured port 2 without a usable button.
        CConfigSheet sheet(nullptr, [&](bool lpt, int n) {
            probed.emplace_back(lpt, n);
            return !(lpt == false && n == 2);  // COM 2 is in use elsewhere
        }, NoSerialDevices());
        QCOMPARE(int(probed.size()), 8);
        for (int id : {1037, 1038, 1039, 1040, 1041, 1042, 1436, 1437}) QVERIFY(sheet.Button(id)->isEnabled());
        // Not exactly "920": the .SYS button.
        QVERIFY(sheet.Button(1037)->isChecked());
        QVERIFY(!sheet.Button(1034)->isEnabled());
        // No port button is marked, since the configured port's button is unusable.
        QCOMPARE(sheet.ChosenComPort(), 0);
        sheet.Button(1040)->setChecked(true);
        sheet.Button(1042)->setChecked(true);
        sheet.Button(1440)->setChecked(true);
        QVERIFY(!sheet.Button(1438)->isChecked());  // one mark per group
        sheet.accept();
        const CSettings& s = App().Settings();
        // The lower-case extension "sys" is stored in upper case.
        QCOMPARE(s.projectExtension, std::string("SYS"));
        QCOMPARE(s.comPort, 2);  // no usable button marked: unchanged
        QVERIFY(!s.online);
        QVERIFY(s.cyrillic);
        QVERIFY(!s.oldFirmware);
        QCOMPARE(s.lptPort, 3);
    }

    void configurationWithProjectOpen()
    {
        QVERIFY(MakeTestProject(m_base + "p", "Offen", {}, false));
        App().SetProject(std::make_unique<CProjekt>(m_base + "p/"));
        // Every port probes as free here.
        CConfigSheet sheet(nullptr, [](bool, int) { return true; }, NoSerialDevices());
        for (int id : {1037, 1038, 1041, 1042}) QVERIFY(!sheet.Button(id)->isEnabled());
        // The link is closed: on/offline and firmware stay changeable.
        for (int id : {1039, 1040, 1436, 1437}) QVERIFY(sheet.Button(id)->isEnabled());
        QVERIFY(sheet.Button(1033)->isChecked());
        sheet.Button(1036)->setChecked(true);
        sheet.accept();
        // Marking button 1036 ends as COM port 4 after accept.
        QCOMPARE(App().Settings().comPort, 4);
        QCOMPARE(App().Settings().projectExtension, std::string("920"));
    }

    void portProbeOnDevicePaths()
    {
        // A missing path under the temporary directory probes as absent; /dev/null, present on any
        // POSIX system, probes as present.
        QVERIFY(!ProbeDevicePath(m_base + "no-such-tty"));
        QVERIFY(ProbeDevicePath("/dev/null"));
    }

    // ---- root: new list

    void newListDialogOffersOnlyWhatIsMissing()
    {
        QVERIFY(MakeTestProject(m_base + "p", "Offen", {}, false));
        CProjekt root(m_base + "p/");
        QVERIFY(root.Load());
        CNewListDialog dlg(root);
        // Creatable only when the list kind exists in this build and the list does not.
        bool textsBuilt = FixedListFactory(NT_STANDARD_TEXTS) != nullptr;
        QCOMPARE(dlg.StandardTextsButton()->isEnabled(), textsBuilt);
        if (!textsBuilt) return;
        dlg.StandardTextsButton()->setChecked(true);
        QCOMPARE(dlg.ChosenType(), int(NT_STANDARD_TEXTS));
        QVERIFY(CreateFixedList(root, NT_STANDARD_TEXTS));
        QVERIFY(root.FindFixedList(NT_STANDARD_TEXTS));
        // Creating the list writes XTEX.920 into the project directory, looked up without regard
        // to case.
        QVERIFY(fsx::ExistsIgnoreCase(m_base + "p/", "XTEX.920"));
        // A second dialog over the same root no longer offers the list.
        CNewListDialog again(root);
        QVERIFY(!again.StandardTextsButton()->isEnabled());
    }

    // ---- help

    void helpRequest()
    {
        CMainFrame frame;
        QString opened;
        // The shell call is replaced, so nothing is launched; the path it receives is kept for the
        // check.
        frame.m_openWithShell = [&](const QString& path) {
            opened = path;
            return false;  // nothing handles the extension
        };
        App().Settings().helpFileName = "Fehlt.htm";
        frame.HelpRequest(2);  // quit: nothing
        QVERIFY(ScriptedUi().m_texts.empty());
        // A missing help file gives error 43 with its full path in the help directory.
        frame.HelpRequest(11);
        QCOMPARE(ScriptedUi().m_texts.back(),
                 QString::fromStdString("Fehler 43: Datei \"" + App().HelpDir() + "Fehlt.htm\" nicht gefunden."));
        fsx::MakeDirectories(App().HelpDir());
        std::string path = App().HelpDir() + "Probe.xyz";
        // A one-byte file whose extension no program handles; the shell stub refuses it, which
        // gives error 5.
        QVERIFY(fsx::WriteFileAtomic(path, reinterpret_cast<const uint8_t*>("x"), 1));
        App().Settings().helpFileName = "Probe.xyz";
        frame.HelpRequest(257);
        QCOMPARE(opened, QString::fromStdString(path));
        QCOMPARE(ScriptedUi().m_texts.back(), QString("Fehler 5: Mit dieser Datei-Extension ist keine Anwendung verknüpft."));
        fsx::RemoveFile(path);
    }

    // ---- page setup units

    void pageSetupConversions_data()
    {
        // Twips are 1440 per inch; since 1440 twips give 2540, metric units are hundredths of a
        // millimetre, and since 1800 twips give 1250, the other units are thousandths of an inch.
        QTest::addColumn<int>("twips");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("rounded");
        QTest::addColumn<int>("back");
        // 1800 twips = 31.75 mm = 3175, rounded to 3180, and 3180 * 1440 / 2540 = 1802.8 gives
        // 1803 back.
        QTest::newRow("1800 twips metric") << 1800 << true << 3175 << 3180 << 1803;
        QTest::newRow("1440 twips metric") << 1440 << true << 2540 << 2540 << 1440;
        QTest::newRow("1800 twips inches") << 1800 << false << 1250 << 1250 << 1800;
        // One twip is 1.76 hundredths of a millimetre, rounded to 2, which rounds to 0 at tens.
        QTest::newRow("1 twip metric rounds half up") << 1 << true << 2 << 0 << 0;
        // Negative values round away from zero, mirroring the first row.
        QTest::newRow("negative away from zero") << -1800 << true << -3175 << -3180 << -1803;
    }
    void pageSetupConversions()
    {
        QFETCH(int, twips);
        QFETCH(bool, metric);
        QFETCH(int, units);
        QFETCH(int, rounded);
        QFETCH(int, back);
        // Each row converts twips to dialog units, then to the nearest ten, then back to twips.
        QCOMPARE(prn::TwipsToDialogUnits(twips, metric), units);
        QCOMPARE(prn::RoundToTen(units), rounded);
        QCOMPARE(prn::DialogUnitsToTwips(rounded, metric), back);
    }
};

PX920_UI_TEST(DialogsTest);
#include "DialogsTest.moc"
