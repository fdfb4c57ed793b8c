// The system data list's property sheet as a user works it: each page's
// controls and rules, a failing page keeping the sheet open on it, and the
// whole round of opening, changing, confirming and reopening a project's list.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include <sys/stat.h>

#include "app/Application.h"
#include "model/DocumentLink.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "sysdata/PropPageAllg.h"
#include "sysdata/PropPageFarbein.h"
#include "sysdata/PropPageSchnitt.h"
#include "sysdata/PropPageSonstiges.h"
#include "sysdata/PropPageSteuer.h"
#include "sysdata/SdatPropertySheet.h"
#include "sysdata/SystemdatenListe.h"
#include "util/Charset.h"
#include "util/FileSystem.h"
#include "util/Strings.h"

namespace {
// Finds a page control by the object name "ctl" plus its id; 1141 looks for "ctl1141". Returns
// null when there is no such child or it has another widget type.
template <class W>
W* Ctl(QWidget* page, int id)
{
    return page->findChild<W*>(QStringLiteral("ctl%1").arg(id));
}

// With PX920_SCREENSHOTS set to a directory, each page is saved there as it is shown.
void Shot(QWidget* w, const QString& name)
{
    QByteArray dir = qgetenv("PX920_SCREENSHOTS");
    if (dir.isEmpty()) return;
    // The picture is saved as <dir>/<name>.png.
    w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
}

// Records the project window's title.
class CTitleLink : public IDocumentLink {
public:
    // Only the last title is kept; view refreshes are ignored.
    void RefreshViews(int) override {}
    void SetTitle(const std::string& title) override { m_title = title; }
    std::string m_title;
};
}  // namespace

// QtTest runs init before and cleanup after each test function, so every function works on a fresh
// project in a new temporary directory.
class SdatSheetTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::string m_dir;
    // Owns the project; m_list points into it and is valid only until cleanup resets m_root.
    std::unique_ptr<CProjekt> m_root;
    CSystemdatenListe* m_list = nullptr;

private slots:
    void init()
    {
        ScriptedUi().Reset();
        // Settings are reset so values changed by one test function do not reach the next.
        App().Settings() = CSettings();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = fsx::WithSlash(m_tmp->path().toStdString()) + "prj/";
        QVERIFY(MakeTestProject(m_dir, "Anlage", {}, false));
        m_root = std::make_unique<CProjekt>(m_dir);
        QVERIFY(m_root->m_valid);
        // The list's own Load is checked just below; the page tests need it loaded.
        m_root->Load();
        m_list = static_cast<CSystemdatenListe*>(m_root->FindFixedList(NT_SYSDATA));
        QVERIFY(m_list);
        QVERIFY(m_list->Load());
    }
    void cleanup()
    {
        // The project is released before its temporary directory is removed.
        m_root.reset();
        m_tmp.reset();
        App().Settings() = CSettings();
    }

    void generalPage()
    {
        // 100 makes a refused OK visible: the field keeps 100 after the refusal and becomes 128
        // only after the accepted OK.
        m_list->m_dprLength = 100;
        CSdatPropertySheet sheet(*m_list, {});
        sheet.show();
        QCOMPARE(sheet.windowTitle(), QStringLiteral("Systemdaten-Liste"));
        QCOMPARE(sheet.Tabs()->count(), 5);
        QWidget* page = sheet.Page(0);
        Shot(&sheet, QStringLiteral("sdat-1-allgemein"));
        QCOMPARE(Ctl<QLineEdit>(page, 1141)->text(), QStringLiteral("Anlage"));
        auto* dpr = Ctl<QComboBox>(page, 1120);
        QCOMPARE(dpr->currentText(), QStringLiteral("256 Byte"));
        dpr->setCurrentIndex(2);
        // DB 0 with DW 5: refused, the sheet stays on the page with the focus on DW.
        sheet.Tabs()->setCurrentIndex(3);
        Retype(Ctl<QLineEdit>(page, 1142), QStringLiteral("0"));
        Retype(Ctl<QLineEdit>(page, 1126), QStringLiteral("5"));
        // DB 0 with DW 5 is refused: the sheet stays open, LastCheck names DW's control, and the
        // message box text is recorded.
        sheet.accept();
        QVERIFY(sheet.isVisible());
        QCOMPARE(sheet.Tabs()->currentIndex(), 0);
        QCOMPARE(sheet.LastCheck().control, 1126);
        QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen 20 und 199 ein."));
        QCOMPARE(m_list->m_dprLength, uint16_t(100));
        Retype(Ctl<QLineEdit>(page, 1126), QStringLiteral("50"));
        Ctl<QLineEdit>(page, 1141)->setText(QStringLiteral("Klärwerk"));
        Ctl<QRadioButton>(page, 1125)->click();
        sheet.accept();
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        // After the accepted OK: the length from combo index 2, zero transfer DB and DW, and
        // picture format 2 from radio 1125.
        QCOMPARE(m_list->m_dprLength, uint16_t(128));
        QCOMPARE(m_list->m_transferDb, uint8_t(0));
        QCOMPARE(m_list->m_transferDw, uint16_t(0));
        QCOMPARE(m_list->m_pictureFormat, uint8_t(2));
        // The name change is reported separately, and the name is stored in Windows-1252, padded
        // to 32 characters.
        QVERIFY(sheet.ProjectNameChanged());
        QCOMPARE(m_list->m_projectName, PadRight(Utf8ToCp1252("Klärwerk"), 32));
    }

    void colourPage()
    {
        CSdatPropertySheet sheet(*m_list, {});
        // Cast to the page's own class to read its swatch colours.
        auto* page = static_cast<CPropPageFarbein*>(sheet.Page(1));
        sheet.Tabs()->setCurrentIndex(1);
        sheet.show();
        Shot(&sheet, QStringLiteral("sdat-2-farben"));
        Ctl<QRadioButton>(page, 1103)->click();
        QCOMPARE(Ctl<QLineEdit>(page, 1113)->text(), QStringLiteral("100"));
        // Typing repaints the chosen colour's swatch at once.
        Retype(Ctl<QLineEdit>(page, 1111), QStringLiteral("55"));
        QCOMPARE(page->SwatchColour(2), QColor(140, 255, 0));
        QCOMPARE(Ctl<QLabel>(page, 2203)->palette().color(QPalette::Window), QColor(140, 255, 0));
        // The monochrome preset replaces all eight; the colour chosen shows its values.
        Ctl<QPushButton>(page, 1129)->click();
        QCOMPARE(page->SwatchColour(1), QColor(0, 102, 0));
        QCOMPARE(Ctl<QLineEdit>(page, 1111)->text(), QStringLiteral("0"));
        Ctl<QPushButton>(page, 1130)->click();
        // The arrow keys move a percentage in steps of ten.
        QTest::keyClick(Ctl<QLineEdit>(page, 1111), Qt::Key_Up);
        QCOMPARE(Ctl<QLineEdit>(page, 1111)->text(), QStringLiteral("10"));
        Retype(Ctl<QLineEdit>(page, 1111), QStringLiteral("55"));
        // 101 is out of range, so OK is refused with LastCheck on 1109; entering 0 then lets OK
        // through.
        Retype(Ctl<QLineEdit>(page, 1109), QStringLiteral("101"));
        sheet.accept();
        QCOMPARE(sheet.LastCheck().control, 1109);
        Retype(Ctl<QLineEdit>(page, 1109), QStringLiteral("0"));
        sheet.accept();
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        // The stored colours are compared with values built by MakeColour, not with the on-screen
        // swatches.
        QCOMPARE(m_list->m_colours[2], CSystemdatenListe::MakeColour(5, 10, 0));
        QCOMPARE(m_list->m_colours[1], CSystemdatenListe::MakeColour(0, 0, 10));
    }

    void interfacePage()
    {
        m_list->m_parityIndex = 3;
        m_list->m_handshakeIndex = 7;
        CSdatPropertySheet sheet(*m_list, {});
        QWidget* page = sheet.Page(2);
        sheet.Tabs()->setCurrentIndex(2);
        sheet.show();
        Shot(&sheet, QStringLiteral("sdat-3-schnittstelle"));
        QCOMPARE(Ctl<QComboBox>(page, 1136)->currentText(), QStringLiteral("keine"));
        QCOMPARE(Ctl<QComboBox>(page, 1118)->currentText(), QStringLiteral("XON/XOFF"));
        QCOMPARE(Ctl<QComboBox>(page, 1133)->currentText(), QStringLiteral("9600"));
        // OK stores coupling 1 and data-bits index 1; the parity and handshake indices set before
        // opening come back as 0 and 1.
        Ctl<QRadioButton>(page, 1132)->click();
        Ctl<QComboBox>(page, 1134)->setCurrentIndex(1);
        sheet.accept();
        QCOMPARE(m_list->m_coupling, uint8_t(1));
        QCOMPARE(m_list->m_dataBitsIndex, uint8_t(1));
        QCOMPARE(m_list->m_parityIndex, uint8_t(0));
        QCOMPARE(m_list->m_handshakeIndex, uint8_t(1));
    }

    void controlPage()
    {
        // Two presets: "Laser" with "1B 40" for every sequence, and "Standard" holding the default
        // controls as hex text.
        PrinterPreset laser;
        laser.name = "Laser";
        laser.texts.fill("1B 40");
        PrinterPreset standard;
        standard.name = "Standard";
        for (size_t i = 0; i < standard.texts.size(); ++i) standard.texts[i] = FormatControlHex(DefaultPrinterControls()[i]);
        CSdatPropertySheet sheet(*m_list, {laser, standard});
        auto* page = static_cast<CPropPageSteuer*>(sheet.Page(3));
        sheet.Tabs()->setCurrentIndex(3);
        sheet.show();
        Shot(&sheet, QStringLiteral("sdat-4-steuerzeichen"));
        // Sequences are shown as hex bytes, each followed by a space.
        QCOMPARE(page->ControlEdit(0)->text(), QStringLiteral("1B 45 "));
        // The page opens on the preset whose sequences the list holds.
        QCOMPARE(page->PresetBox()->currentText(), QStringLiteral("Standard"));
        QCOMPARE(page->PresetBox()->count(), 3);
        // "1B,45" is invalid. OK pressed from page 0 is refused with error 160, the sheet moves to
        // page 3, and the focus goes to that edit.
        Retype(page->ControlEdit(4), QStringLiteral("1B,45"));
        sheet.Tabs()->setCurrentIndex(0);
        sheet.accept();
        QVERIFY(sheet.isVisible());
        QCOMPARE(sheet.Tabs()->currentIndex(), 3);
        QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Fehler 160: Ungültige Drucker-Steuerzeichen."));
        QCOMPARE(sheet.focusWidget(), static_cast<QWidget*>(page->ControlEdit(4)));
        // Choosing a preset fills the edits; the list changes only on OK.
        page->PresetBox()->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is emitted here the way a user's pick would send it.
        emit page->PresetBox()->activated(1);
        QCOMPARE(page->ControlEdit(10)->text(), QStringLiteral("1B 40"));
        // The list still holds its old sequence until OK.
        QCOMPARE(m_list->m_controls[10], std::string("\x1B\x26\x6B\x32\x53"));
        // An emptied edit is accepted and stored as an empty sequence.
        Retype(page->ControlEdit(3), QString());
        sheet.accept();
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QCOMPARE(m_list->m_controls[10], std::string("\x1B\x40"));
        QCOMPARE(m_list->m_controls[3], std::string());
    }

    void otherPage()
    {
        // With the firmware flag at 0, radio 1219 is checked but disabled and checkbox 1433 is
        // disabled; clicking 1434 enables the dependent controls.
        m_list->m_firmwareV40 = 0;
        m_list->m_hardcopyType = 9;
        CSdatPropertySheet sheet(*m_list, {});
        QWidget* page = sheet.Page(4);
        sheet.Tabs()->setCurrentIndex(4);
        sheet.show();
        QVERIFY(Ctl<QRadioButton>(page, 1219)->isChecked());
        QVERIFY(!Ctl<QRadioButton>(page, 1219)->isEnabled());
        QVERIFY(!Ctl<QCheckBox>(page, 1433)->isEnabled());
        Ctl<QCheckBox>(page, 1434)->click();
        QVERIFY(Ctl<QRadioButton>(page, 1219)->isEnabled());
        QVERIFY(Ctl<QCheckBox>(page, 1242)->isEnabled());
        Shot(&sheet, QStringLiteral("sdat-5-sonstiges"));
        Ctl<QRadioButton>(page, 1220)->click();
        Ctl<QRadioButton>(page, 1043)->click();
        // OK stores firmwareV40 1, hardcopy type 3 from radio 1220, and window cursor flag 0 after
        // radio 1043.
        sheet.accept();
        QCOMPARE(m_list->m_firmwareV40, 1);
        QCOMPARE(m_list->m_hardcopyType, uint8_t(3));
        QCOMPARE(m_list->m_windowCursorNew, 0);
    }

    void propertiesSavedAndShownAgain()
    {
        CTitleLink title;
        // The link records the title set when the project name changes. It is detached after the
        // edit so m_root does not keep a pointer to this local object.
        m_root->m_document = &title;
        // A zero timer fires inside the modal sheet's event loop that EditSystemDataList starts,
        // and does the user's edits and OK there.
        QTimer::singleShot(0, [] {
            auto* sheet = qobject_cast<CSdatPropertySheet*>(QApplication::activeModalWidget());
            QVERIFY(sheet);
            Retype(Ctl<QLineEdit>(sheet->Page(0), 1141), QStringLiteral("Nordwerk"));
            sheet->Tabs()->setCurrentIndex(1);
            Ctl<QRadioButton>(sheet->Page(1), 1108)->click();
            Retype(Ctl<QLineEdit>(sheet->Page(1), 1113), QStringLiteral("30"));
            sheet->Tabs()->setCurrentIndex(3);
            Retype(static_cast<CPropPageSteuer*>(sheet->Page(3))->ControlEdit(0), QStringLiteral("1b 40 0d"));
            sheet->accept();
        });
        // Unloaded first, so EditSystemDataList reads the list from the file itself.
        m_list->Unload();
        EditSystemDataList(*m_list, nullptr);
        m_root->m_document = nullptr;
        QCOMPARE(title.m_title, PadRight("Nordwerk", 32));
        QCOMPARE(m_root->m_name, PadRight("Nordwerk", 32));

        // A second project read from the same directory shows that the changes reached the file.
        CProjekt reopened(m_dir);
        QVERIFY(reopened.m_valid);
        reopened.Load();
        auto& again = *static_cast<CSystemdatenListe*>(reopened.FindFixedList(NT_SYSDATA));
        QVERIFY(again.Load());
        QCOMPARE(again.m_colours[7], CSystemdatenListe::MakeColour(10, 3, 10));
        QCOMPARE(again.m_controls[0], std::string("\x1B\x40\x0D"));
        QCOMPARE(again.m_projectName, PadRight("Nordwerk", 32));
        CSdatPropertySheet sheet(again, {});
        // The control sequence typed in lower case reads back as upper-case hex with a trailing
        // space.
        QCOMPARE(static_cast<CPropPageSteuer*>(sheet.Page(3))->ControlEdit(0)->text(), QStringLiteral("1B 40 0D "));
    }

    // A list that cannot be loaded is never opened for editing: its values
    // would be defaults and OK would write them over the file. The error
    // names the file and the reason, and the file stays as it is.
    void damagedListIsReportedAndKept()
    {
        const std::string path = m_dir + "SDAT.920";
        std::vector<uint8_t> good;
        QVERIFY(fsx::ReadWholeFile(path, good));
        // The first 40 bytes only. The length in bytes 1 and 2 is set to 40, low byte first, so
        // the header agrees with the file size while the body is short.
        std::vector<uint8_t> cut(good.begin(), good.begin() + 40);
        cut[1] = 40;  // the header states the cut size, so the probe took it
        cut[2] = 0;
        std::vector<uint8_t> longer = good;
        // One extra byte while the header keeps the old length; the message names both sizes.
        longer.push_back(0);
        const QString failed = QStringLiteral("Fehler 42: Fehler bei Dateizugriff\nSDAT.920: ");
        struct Case {
            const char* what;
            std::vector<uint8_t> bytes;  // empty: a FIFO
            QString message;
        } cases[] = {
            {"body cut short", cut, failed + QStringLiteral("Inhalt beschädigt")},
            {"grown since the probe", longer,
             failed + QStringLiteral("Länge im Kopf %1, Dateigröße %2").arg(good.size()).arg(good.size() + 1)},
            {"a FIFO since the probe", {}, failed + QStringLiteral("keine gewöhnliche Datei")},
        };
        for (const Case& c : cases) {
            ScriptedUi().Reset();
            // Unloaded for each case, so every call reads the damaged file afresh.
            m_list->Unload();
            QVERIFY(fsx::RemoveFile(path));
            // mkfifo puts a named pipe at the path, so the path exists but is not a regular file.
            if (c.bytes.empty()) QVERIFY(::mkfifo(path.c_str(), 0600) == 0);
            else QVERIFY(fsx::WriteFileAtomic(path, c.bytes.data(), c.bytes.size()));
            bool opened = false;
            // If a sheet did open, the guard records it and accepts it so the test cannot hang. If
            // none opens, the timer is destroyed at the end of the iteration without firing.
            QTimer guard;
            guard.setSingleShot(true);
            connect(&guard, &QTimer::timeout, [&opened] {
                if (auto* sheet = qobject_cast<CSdatPropertySheet*>(QApplication::activeModalWidget())) {
                    opened = true;
                    sheet->accept();
                }
            });
            guard.start(0);
            EditSystemDataList(*m_list, nullptr);
            // No sheet opened, the list stays unloaded, and exactly one message names the file and
            // the reason.
            QVERIFY2(!opened, c.what);
            QVERIFY2(!m_list->m_loaded, c.what);
            QCOMPARE(ScriptedUi().m_texts.size(), size_t(1));
            QCOMPARE(ScriptedUi().m_texts[0], c.message);
            // A regular file must keep exactly the bytes written; the FIFO must still not be a
            // regular file.
            if (!c.bytes.empty()) {
                std::vector<uint8_t> after;
                QVERIFY(fsx::ReadWholeFile(path, after));
                QVERIFY2(after == c.bytes, c.what);
            } else {
                QVERIFY2(!fsx::IsRegularFile(path), c.what);
            }
        }
    }
};

PX920_UI_TEST(SdatSheetTest);
#include "SdatSheetTest.moc"
