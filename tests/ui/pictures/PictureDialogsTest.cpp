// Pictures as a user builds them: the picture dialog's checks, the V-field
// and bar dialogs with their enable rules and zones, and a picture with a
// V-field and a bar made in the main window, saved and opened again.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "pictures/Balken.h"
#include "pictures/BalkenDlg.h"
#include "pictures/BalkenListe.h"
#include "pictures/Bild.h"
#include "pictures/BildDlg.h"
#include "pictures/FarbzonenDlg.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldDlg.h"
#include "pictures/VFeldListe.h"
#include "pictures/VFeldTypDlg.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/WhenDialogOpens.h"
#include "support/UiTestSupport.h"
#include "util/FileSystem.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
// Builds the exact out-of-range message that the dialogs report, so that it can be compared with
// the last recorded text character for character; for example, Range(1, 11) is the text the
// V-field dialog gives for integer BCD digits.
QString Range(int lo, int hi) { return QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen %1 und %2 ein.").arg(lo).arg(hi); }
}  // namespace

// Each test slot gets a fresh temporary project from init() and has it removed by cleanup(), so no
// test sees files or settings left by another.
class PictureDialogsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    // The project directory inside the temporary directory ends in a slash, so that file names
    // append directly, as in m_dir + "BANL.920".
    std::string m_dir;

private slots:
    void init()
    {
        // Clears the recorded message texts, so that front() and back() in a test see only the
        // messages raised since this point.
        ScriptedUi().Reset();
        // Settings go back to their defaults before each test, with online turned off on the next
        // line.
        App().Settings() = CSettings();
        App().Settings().online = false;
        // The harness puts a stand-in kind under "Bilder"; these tests want pictures.
        RegisterPictureListKinds();
        // A new temporary directory is made per test; resetting it in cleanup() deletes the
        // directory and the project files in it.
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = fsx::WithSlash(m_tmp->path().toStdString()) + "prj/";
        // The project "Anlage" is made with an empty list and the flag false; if this fails, the
        // test slot does not run.
        QVERIFY(MakeTestProject(m_dir, "Anlage", {}, false));
    }
    void cleanup()
    {
        m_tmp.reset();
        // Settings are reset here as well, so that a test changing them leaves nothing for the
        // next one.
        App().Settings() = CSettings();
    }

    // The V-field dialog follows its type and data type: what is enabled,
    // what is emptied, the digits range and "Letztes DW".
    void vfieldDialogFollowsTypeAndDataType()
    {
        // Starting values are an input/output integer field with 5 digits from data word 10, so
        // "Letztes DW" opens at 11, two words.
        VFeldValues v;
        v.fieldType = VFT_EIN_AUSGABE;
        v.dataType = VDT_INTEGER;
        v.digits = 5;
        v.firstDw = 10;
        v.db = 3;
        // The value 255 is passed as given.
        CVFeldDlg dlg(v, 255, nullptr);
        dlg.show();
        QCOMPARE(dlg.LastDwEdit()->text(), QStringLiteral("11"));
        QVERIFY(dlg.DigitsEdit()->Edit()->isEnabled());
        QVERIFY(dlg.DataTypeRadio(0)->isEnabled());
        // Scaled: no alphanumeric button, the value becomes 8 data words.
        dlg.TypeBox()->setCurrentIndex(VFT_EA_NORMIERT - 1);
        QVERIFY(!dlg.DataTypeRadio(0)->isEnabled());
        QCOMPARE(dlg.LastDwEdit()->text(), QStringLiteral("17"));
        // A comment field empties and disables digits and DW.
        dlg.TypeBox()->setCurrentIndex(VFT_KOMMENTAR - 1);
        QVERIFY(!dlg.DigitsEdit()->Edit()->isEnabled());
        QCOMPARE(dlg.DigitsEdit()->Edit()->text(), QString());
        QCOMPARE(dlg.LastDwEdit()->text(), QString());
        // Back to an output field: the digits return, alphanumeric 11 characters take 6 words.
        dlg.TypeBox()->setCurrentIndex(VFT_AUSGABE - 1);
        // The digits box shows the 5 held from before the comment type emptied it, not an empty
        // text.
        QCOMPARE(dlg.DigitsEdit()->Edit()->text(), QStringLiteral("5"));
        QTest::mouseClick(dlg.DataTypeRadio(0), Qt::LeftButton);
        // The dual radio is disabled once alphanumeric is chosen.
        QVERIFY(!dlg.DualRadio()->isEnabled());
        Retype(dlg.DigitsEdit()->Edit(), QStringLiteral("11"));
        // Eleven characters take 6 words from DW 10, so the last DW is 10 + 6 - 1 = 15.
        QCOMPARE(dlg.LastDwEdit()->text(), QStringLiteral("15"));
        // Integer BCD allows 11 digits, 12 is refused and keeps the dialog.
        QTest::mouseClick(dlg.DataTypeRadio(2), Qt::LeftButton);
        Retype(dlg.DigitsEdit()->Edit(), QStringLiteral("12"));
        // accept() is called directly. A failed check leaves the dialog open and records the
        // failing control in LastCheck().
        dlg.accept();
        QVERIFY(dlg.isVisible());
        QCOMPARE(ScriptedUi().m_texts.back(), Range(1, 11));
        QCOMPARE(dlg.LastCheck().control, vfctl::Digits);
        Retype(dlg.DigitsEdit()->Edit(), QStringLiteral("7"));
        dlg.accept();
        // With 7 digits every check passes, and Values() holds what was typed, including the type
        // chosen last.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.Values().fieldType, int(VFT_AUSGABE));
        QCOMPARE(dlg.Values().dataType, int(VDT_INTEGER));
        QCOMPARE(dlg.Values().digits, 7);
    }

    // The colour zones: the count rules the rows, rising percents, and the
    // bar dialog takes the new base colour.
    void zoneDialogRulesAndBarBaseColour()
    {
        BalkenValues v;
        v.direction = 0;
        // The window title checked next shows that this call opens the dialog for a new bar.
        CBalkenDlg bar(v, true, 255, nullptr);
        bar.show();
        QCOMPARE(bar.windowTitle(), QStringLiteral("Neuer Balken"));
        // The first DW box stays disabled until the dynamic box is checked.
        QVERIFY(!bar.FirstDwEdit()->Edit()->isEnabled());
        bar.DynamicBox()->click();
        QVERIFY(bar.FirstDwEdit()->Edit()->isEnabled());
        QCOMPARE(bar.LastDwEdit()->text(), QStringLiteral("2"));  // 100 % value 0: two words
        // The base colour is set before the zones open; the zone dialog then shows it as the
        // colour of its last zone.
        bar.BaseColourBox()->setCurrentIndex(4);

        // The handler must be registered before the click that opens the zone dialog. The checks
        // after the click rely on that dialog having closed by the time click() returns.
        WhenDialogOpens<CFarbzonenDlg>([](CFarbzonenDlg* z) {
            QVERIFY(!z->CountBox(1)->isEnabled());  // "nach oben" has no negative side
            z->CountBox(0)->setCurrentIndex(2);      // three zones
            QCOMPARE(z->ColourBox(0, 2)->currentIndex(), 4);
            // The last zone's percent is fixed at 100 and cannot be edited.
            QVERIFY(!z->PercentEdit(0, 2)->Edit()->isEnabled());
            QCOMPARE(z->PercentEdit(0, 2)->Edit()->text(), QStringLiteral("100"));
            // With a count of three, the row for a fourth zone is disabled.
            QVERIFY(!z->ColourBox(0, 3)->isEnabled());
            Retype(z->PercentEdit(0, 0)->Edit(), QStringLiteral("50"));
            // 50 followed by 50 is not rising, so accept() reports error 84 and the dialog stays
            // open.
            Retype(z->PercentEdit(0, 1)->Edit(), QStringLiteral("50"));
            z->accept();
            QVERIFY(z->isVisible());
            QCOMPARE(ScriptedUi().m_texts.back(),
                     QString::fromUtf8("Fehler 84: Jeder Prozent-Wert muß größer sein als der Vorherige."));
            Retype(z->PercentEdit(0, 1)->Edit(), QStringLiteral("80"));
            // Changing the last zone's colour to 6 is what moves the bar dialog's base colour to
            // 6, as checked after the click.
            z->ColourBox(0, 2)->setCurrentIndex(6);
            z->accept();
            QCOMPARE(z->result(), int(QDialog::Accepted));
        });
        bar.ZonesButton()->click();
        QCOMPARE(bar.BaseColourBox()->currentIndex(), 6);
        // Working() already holds the three zones before the bar dialog is accepted.
        QCOMPARE(bar.Working().positive.count, 3);
        bar.accept();
        QCOMPARE(bar.result(), int(QDialog::Accepted));
        const BalkenValues& out = bar.Values();
        QVERIFY(out.dynamic);
        QCOMPARE(out.positive.percents[0], uint8_t(50));
        QCOMPARE(out.positive.percents[1], uint8_t(80));
        QCOMPARE(out.positive.colours[2], uint8_t(6));
    }

    // A new user makes a picture with a V-field and a bar in the main
    // window, saves it and finds both after opening the project again.
    void buildPictureInTheDesktop()
    {
        // The frame is held by a unique_ptr, so that frame.reset() can destroy the window before
        // the project is read again from disk.
        auto frame = std::make_unique<CMainFrame>();
        frame->show();
        QVERIFY(frame->OpenProject(m_dir));
        CProjekt* root = App().Project();
        CCategory* cat = root->GetCategory(NT_CAT_BILDER);
        QVERIFY(OpenRow(*frame, root, cat));

        // A wrong identifier first, then a good one.
        WhenDialogOpens<CBildDlg>([](CBildDlg* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Neues Bild"));
            // "a.b" contains a character that identifiers refuse. Error 92 is the first message
            // since init, hence front() below.
            QTest::keyClicks(dlg->IdentifierEdit(), QStringLiteral("a.b"));
            dlg->accept();
            QVERIFY(dlg->isVisible());
            Retype(dlg->IdentifierEdit(), QStringLiteral("anl"));
            // The typed background 3 is stored as 2, one less, as the check of m_background shows.
            Retype(dlg->BackgroundEdit()->Edit(), QStringLiteral("3"));
            dlg->DesignationEdit()->setFocus();
            dlg->DesignationEdit()->setText(QString::fromUtf8("Übersicht Kläranlage"));
            // Return in the designation box accepts the dialog with the good values.
            QTest::keyClick(dlg->DesignationEdit(), Qt::Key_Return);
        });
        frame->OnCommand(cmd::NEW);
        QCOMPARE(ScriptedUi().m_texts.front(),
                 QString::fromUtf8("Fehler 92: Listen-Kennung oder -Name enthalten \nein oder mehrere unzulässige Zeichen.."));
        // The identifier "anl" becomes the base name "BANL", and its file exists right after the
        // dialog, before any save.
        auto* picture = static_cast<CBild*>(cat->FindByBaseName("BANL"));
        QVERIFY(picture);
        QVERIFY(fsx::IsRegularFile(m_dir + "BANL.920"));
        QCOMPARE(int(picture->m_background), 2);

        CReportView* pictureView = OpenRow(*frame, cat, picture);
        QVERIFY(pictureView);
        // The picture window lists its five element lists in this order.
        QCOMPARE(RowTexts(pictureView, 0),
                 QStringList({"VFeld-Liste", "Symbolliste", "G-Symbolliste", "Fensterliste", "Balkenliste"}));

        CReportView* vfields = OpenRow(*frame, picture, picture->VFelder());
        QVERIFY(vfields);
        // The type dialog's accept opens the V-field dialog, so the inner handler is registered
        // inside the outer one before typeDlg->accept().
        WhenDialogOpens<CVFeldTypDlg>([](CVFeldTypDlg* typeDlg) {
            QVERIFY(typeDlg->Option(1)->isChecked());  // "01 Ein/Ausgabefeld"
            WhenDialogOpens<CVFeldDlg>([](CVFeldDlg* dlg) {
                QCOMPARE(dlg->TypeBox()->currentIndex(), VFT_EIN_AUSGABE - 1);
                Retype(qobject_cast<QLineEdit*>(dlg->Control(vfctl::PosX)), QStringLiteral("100"));
                Retype(qobject_cast<QLineEdit*>(dlg->Control(vfctl::PosY)), QStringLiteral("50"));
                QTest::mouseClick(dlg->DataTypeRadio(2), Qt::LeftButton);
                Retype(dlg->DigitsEdit()->Edit(), QStringLiteral("5"));
                Retype(qobject_cast<QLineEdit*>(dlg->Control(vfctl::Db)), QStringLiteral("10"));
                Retype(qobject_cast<QLineEdit*>(dlg->Control(vfctl::FirstDw)), QStringLiteral("20"));
                // Five BCD digits from DW 20 end at 21, two words.
                QCOMPARE(dlg->LastDwEdit()->text(), QStringLiteral("21"));
                dlg->accept();
            });
            typeDlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        QCOMPARE(picture->VFelder()->GetChildCount(), 1);
        QStringList row;
        // All eight columns of the first row are read in the order the list window shows them.
        for (int c = 0; c < 8; ++c) row << vfields->topLevelItem(0)->text(c);
        QCOMPARE(row, QStringList({"VFeld", "Ein/Ausgabefeld", "1", "100", "50", "10", "20", "21"}));

        CReportView* bars = OpenRow(*frame, picture, picture->Balken());
        QVERIFY(bars);
        WhenDialogOpens<CBalkenDlg>([](CBalkenDlg* dlg) {
            dlg->DynamicBox()->click();
            Retype(dlg->FirstDwEdit()->Edit(), QStringLiteral("30"));
            Retype(dlg->Value100Edit(), QStringLiteral("1000"));
            // With a 100 % value of 1000 the bar needs one word, so the last DW equals the first,
            // 30; with a value of 0 it was two words.
            QCOMPARE(dlg->LastDwEdit()->text(), QStringLiteral("30"));
            QTest::mouseClick(dlg->DirectionRadio(3), Qt::LeftButton);
            dlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        QCOMPARE(picture->Balken()->GetChildCount(), 1);
        QCOMPARE(bars->topLevelItem(0)->text(1), QStringLiteral("dynamisch"));
        // The new bar marks the picture modified; the save below clears this flag.
        QVERIFY(picture->m_modified);

        // The new bar is one step: undo takes it away, redo brings it back,
        // and the element windows show the restored lists.
        QVERIFY(frame->IsCommandEnabled(cmd::UNDO));
        // Undo removes only the bar. The V-field from the earlier step stays, and the bar list's
        // window stays open, now empty.
        frame->OnCommand(cmd::UNDO);
        QCOMPARE(picture->Balken()->GetChildCount(), 0);
        QCOMPARE(picture->VFelder()->GetChildCount(), 1);
        QVERIFY(ViewOf(picture->Balken()));
        QCOMPARE(ViewOf(picture->Balken())->topLevelItemCount(), 0);
        QVERIFY(frame->IsCommandEnabled(cmd::REDO));
        frame->OnCommand(cmd::REDO);
        QCOMPARE(picture->Balken()->GetChildCount(), 1);
        QCOMPARE(ViewOf(picture->Balken())->topLevelItem(0)->text(1), QStringLiteral("dynamisch"));

        // "Speichern" in an element window saves the picture the list lives in.
        frame->MdiArea()->setActiveSubWindow(ViewOf(picture->Balken())->Doc()->Frame());
        ScriptedUi().Reset();
        frame->OnCommand(cmd::SAVE);
        // A save that succeeds raises no message at all.
        QCOMPARE(ScriptedUi().m_texts.size(), size_t(0));
        QVERIFY(!picture->m_modified);
        // Project and frame are closed before a separate CProjekt reads the directory, so every
        // check below comes from the saved files.
        frame->CloseProject();
        frame.reset();

        CProjekt again(m_dir);
        again.Load();
        auto* b = static_cast<CBild*>(again.GetCategory(NT_CAT_BILDER)->FindByBaseName("BANL"));
        // Finding the picture in the category is not enough; Load() reads its elements.
        QVERIFY(b && b->Load());
        // GetDesignation() returns bytes, so the umlauts are compared in their Latin-1 form.
        QCOMPARE(QByteArray::fromStdString(b->GetDesignation()), QString::fromUtf8("Übersicht Kläranlage").toLatin1());
        QCOMPARE(b->VFelder()->GetChildCount(), 1);
        const CVFeld* f = b->VFelder()->At(0);
        QCOMPARE(int(f->m_fieldType), int(VFT_EIN_AUSGABE));
        QCOMPARE(int(f->m_dataType), int(VDT_INTEGER));
        QCOMPARE(int(f->m_digits), 5);
        // LastDw() is derived again from the loaded field: 5 BCD digits from DW 20 give 21.
        QCOMPARE(f->LastDw(), 21);
        QCOMPARE(b->Balken()->GetChildCount(), 1);
        const CBalken* bar = b->Balken()->At(0);
        QVERIFY(bar->m_dynamic);
        QCOMPARE(int(bar->m_direction), 3);
        QCOMPARE(int(bar->m_firstDw), 30);
        QCOMPARE(int(bar->m_fullValue), 1000);
    }

    // A picture that grew to 65536 bytes or more is refused on save with
    // 62098 and stays in memory as it is, so that elements can be removed.
    void tooLargePictureIsNotSavedAndKeepsItsElements()
    {
        {
            // The block creates BBIG.920 through a CProjekt of its own, which is destroyed before
            // the main frame opens the same directory.
            CProjekt root(m_dir);
            root.Load();
            CCategory* cat = root.GetCategory(NT_CAT_BILDER);
            CBild* b = CBild::CreateNew(cat, root.GetExtension());
            cat->AddChild(b);
            QVERIFY(b->SetBildProperties("BIG", "Gross", 0));
        }
        const std::string file = m_dir + "BBIG.920";
        // Returns an empty array when the file cannot be opened, which is why before must be
        // non-empty.
        auto read = [&file] {
            QFile f(QString::fromStdString(file));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = read();
        QVERIFY(!before.isEmpty());
        auto frame = std::make_unique<CMainFrame>();
        frame->show();
        QVERIFY(frame->OpenProject(m_dir));
        CCategory* cat = App().Project()->GetCategory(NT_CAT_BILDER);
        auto* b = static_cast<CBild*>(cat->FindByBaseName("BBIG"));
        QVERIFY(b);
        CReportView* catView = ViewOf(App().Project());
        frame->MdiArea()->setActiveSubWindow(catView->Doc()->Frame());
        // Selecting the category row and sending OPEN opens the category window, and the same is
        // then done for the picture row inside it.
        catView->SelectRow(App().Project()->IndexOf(cat));
        frame->OnCommand(cmd::OPEN);
        ViewOf(cat)->SelectRow(cat->IndexOf(b));
        frame->OnCommand(cmd::OPEN);
        CReportView* pictureView = ViewOf(b);
        QVERIFY(pictureView);
        int n = 0;
        // Each field gets its record length updated before it is added, so ComputeTotalLength()
        // counts it. The loop stops at the first total of 65536 or more, with n fields added.
        while (b->ComputeTotalLength() < 65536) {
            auto* f = new CVFeld(b->VFelder());
            f->m_comment = std::string(80, 'x');
            f->UpdateRecordLength();
            b->VFelder()->AddChild(f);
            ++n;
        }
        // The fields were added to the list directly, so ChildChanged is called once after the
        // loop.
        b->VFelder()->ChildChanged(nullptr);
        // Saved from the V-field window, the picture's own check refuses it.
        ViewOf(b)->SelectRow(CBild::kVFelder);
        frame->OnCommand(cmd::OPEN);
        QVERIFY(ViewOf(b->VFelder()));
        frame->MdiArea()->setActiveSubWindow(ViewOf(b->VFelder())->Doc()->Frame());
        ScriptedUi().Reset();
        frame->OnCommand(cmd::SAVE);
        QVERIFY(!ScriptedUi().m_texts.empty());
        QCOMPARE(ScriptedUi().m_texts.front(), QString::fromUtf8("Fehler 98: Die Liste BBIG ist zu groß."));
        // The refused save leaves the file byte for byte as before, all n fields stay in memory,
        // and the picture stays modified.
        QCOMPARE(read(), before);
        QCOMPARE(b->VFelder()->GetChildCount(), n);
        QVERIFY(b->m_modified);
        // One field fewer fits again.
        b->VFelder()->DeleteChild(b->VFelder()->GetChild(0));
        b->VFelder()->ChildChanged(nullptr);
        ScriptedUi().Reset();
        frame->OnCommand(cmd::SAVE);
        QCOMPARE(ScriptedUi().m_texts.size(), size_t(0));
        QVERIFY(!b->m_modified);
        // The file on disk now holds the smaller picture.
        QVERIFY(read().size() < 65536);

        // "Eigenschaften" renames the picture's file; its own identifier is no clash.
        frame->MdiArea()->setActiveSubWindow(ViewOf(cat)->Doc()->Frame());
        // PROPERTIES acts on the picture row selected in the category window.
        ViewOf(cat)->SelectRow(cat->IndexOf(b));
        WhenDialogOpens<CBildDlg>([](CBildDlg* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Eigenschaften Bilder"));
            QCOMPARE(dlg->IdentifierEdit()->text(), QStringLiteral("BIG"));
            // Accepting the unchanged identifier BIG succeeds; the picture's own name is not taken
            // as a clash.
            dlg->accept();
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
        });
        frame->OnCommand(cmd::PROPERTIES);
        WhenDialogOpens<CBildDlg>([](CBildDlg* dlg) {
            // "gro" becomes BGRO: the file is renamed to BGRO.920, BBIG.920 is gone, and the base
            // name follows.
            Retype(dlg->IdentifierEdit(), QStringLiteral("gro"));
            dlg->accept();
        });
        frame->OnCommand(cmd::PROPERTIES);
        QVERIFY(fsx::IsRegularFile(m_dir + "BGRO.920"));
        QVERIFY(!fsx::IsRegularFile(file));
        QCOMPARE(b->GetBaseName(), std::string("BGRO"));
        frame->CloseProject();
    }
};

PX920_UI_TEST(PictureDialogsTest);
#include "PictureDialogsTest.moc"
