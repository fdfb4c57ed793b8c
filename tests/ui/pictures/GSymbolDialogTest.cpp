// G-symbols as a user makes them: the G-symbol dialog's data words and
// checks, a G-symbol built from three single symbols in the main window,
// copied, renumbered, saved and read again.
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/Bild.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolDlg.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/GSymbol.h"
#include "pictures/GSymbolDlg.h"
#include "pictures/GSymbolListe.h"
#include "pictures/PicturesRegistration.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "support/WhenDialogOpens.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
// Casts the numbered control to a line edit; qobject_cast gives null when that control is not a
// QLineEdit, so pass only the numbers of text fields.
QLineEdit* Edit(CTextDialogBase* dlg, int control) { return qobject_cast<QLineEdit*>(dlg->Control(control)); }

// Saves a look at a dialog when PX920_SCREENSHOTS names a folder.
void Shot(QWidget* w, const char* name)
{
    // An unset or empty variable leaves the dialog unsaved, so normal runs write no files.
    QString dir = qEnvironmentVariable("PX920_SCREENSHOTS");
    // The widget is drawn into a pixmap and saved as "<folder>/<name>.png", with any file of that
    // name overwritten.
    if (!dir.isEmpty()) w->grab().save(dir + "/" + name + ".png");
}
// Goes through the view's document to the MDI frame that shows it; the checks compare only its
// start, because the title holds more after the G-symbol number.
QString Title(CReportView* view) { return view->Doc()->Frame()->windowTitle(); }
}  // namespace

// Qt Test calls init before and cleanup after each private slot, so each test gets its own fresh
// project folder.
class GSymbolDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Project folder inside the temporary directory, kept with a trailing slash ("…/prj/").
    std::string m_dir;

private slots:
    void init()
    {
        // The scripted UI and the settings are reset first, so messages and options left by an
        // earlier test cannot leak in.
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        App().Settings().online = false;
        // Registered before the project is made and loaded.
        RegisterPictureListKinds();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = m_tmp->path().toStdString() + "/prj/";
        QVERIFY(MakeTestProject(m_dir, "Anlage", {}, false));
        // A local project object that exists only to add one picture; the desktop test opens the
        // same folder again through the main frame.
        CProjekt root(m_dir);
        root.Load();
        CCategory* cat = root.GetCategory(NT_CAT_BILDER);
        CBild* b = CBild::CreateNew(cat, root.GetExtension());
        cat->AddChild(b);
        // The desktop test finds this picture under the base name "BTNK".
        QVERIFY(b->SetBildProperties("TNK", "Tank", 0));
    }
    void cleanup()
    {
        // Dropping the QTemporaryDir removes the folder and everything the test saved in it.
        m_tmp.reset();
        App().Settings() = CSettings();
    }

    // The keyboard way through the dialog: the boxes rule the data fields
    // and "Letztes DW"; a bad DB keeps the dialog open on its field.
    void dataWordsFollowTheBoxes()
    {
        GSymbolValues v;
        v.number = 3;
        v.posX = 100;
        v.posY = 50;
        // The title checked below shows that the dialog opens as a new G-symbol; the position
        // comes from v and cannot be edited.
        CGSymbolDlg dlg(v, true, 2047);
        dlg.show();
        dlg.activateWindow();
        // The focus checks that follow work only once the dialog is the active window.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Neues Groß-Symbol"));
        QCOMPARE(dlg.PosXEdit()->text(), QStringLiteral("100"));
        QVERIFY(dlg.PosXEdit()->isReadOnly());
        QVERIFY(!dlg.IndirectBox()->isEnabled());
        QVERIFY(!dlg.DbEdit()->Edit()->isEnabled());
        // With neither box ticked, "Letztes DW" reads 1.
        QCOMPARE(dlg.LastDwEdit()->text(), QStringLiteral("1"));
        QVERIFY(dlg.ExchangeBox()->hasFocus());
        // Space ticks the exchange box, and that enables the DB field.
        QTest::keyClick(dlg.ExchangeBox(), Qt::Key_Space);
        QVERIFY(dlg.DbEdit()->Edit()->isEnabled());
        QTest::keyClick(dlg.ExchangeBox(), Qt::Key_Tab);
        QVERIFY(dlg.ShiftBox()->hasFocus());
        QTest::keyClick(dlg.ShiftBox(), Qt::Key_Space);
        QVERIFY(dlg.ShiftBox()->isChecked());
        Retype(dlg.FirstDwEdit()->Edit(), QStringLiteral("40"));
        // First DW 40 with both boxes ticked gives last DW 42; unticking exchange below drops it
        // to 41.
        QCOMPARE(dlg.LastDwEdit()->text(), QStringLiteral("42"));
        dlg.ExchangeBox()->click();
        QCOMPARE(dlg.LastDwEdit()->text(), QStringLiteral("41"));
        // DB 0 fails the check. Return leaves the dialog open, LastCheck names the DB control, and
        // the focus goes back to that field.
        Retype(dlg.DbEdit()->Edit(), QStringLiteral("0"));
        QTest::keyClick(dlg.DbEdit()->Edit(), Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.LastCheck().control, gsymctl::Db);
        QVERIFY(dlg.DbEdit()->Edit()->hasFocus());
        Retype(dlg.DbEdit()->Edit(), QStringLiteral("6"));
        QTest::keyClick(dlg.DbEdit()->Edit(), Qt::Key_Return);
        // DB 6 passes, so the same Return now accepts the dialog. Values holds the box states, DB
        // and first DW as typed, and the number passed in.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(dlg.Values().shift && !dlg.Values().exchange);
        QCOMPARE(dlg.Values().db, 6);
        QCOMPARE(dlg.Values().firstDw, 40);
        QCOMPARE(dlg.Values().number, 3);
    }

    void gsymbolWithThreeSingleSymbolsInTheDesktop()
    {
        auto frame = std::make_unique<CMainFrame>();
        frame->show();
        // Reopens through the main frame the folder that init built, so App().Project() is the
        // frame's project from here on.
        QVERIFY(frame->OpenProject(m_dir));
        CProjekt* root = App().Project();
        CCategory* cat = root->GetCategory(NT_CAT_BILDER);
        QVERIFY(OpenRow(*frame, root, cat));
        auto* picture = static_cast<CBild*>(cat->FindByBaseName("BTNK"));
        QVERIFY(picture);
        QVERIFY(OpenRow(*frame, cat, picture));
        CGSymbolListe* list = picture->GSymbole();
        CReportView* gview = OpenRow(*frame, picture, list);
        QVERIFY(gview);

        // The handler is registered before the command that opens the dialog, and it fills in and
        // accepts that dialog.
        WhenDialogOpens<CGSymbolDlg>([](CGSymbolDlg* dlg) {
            QCOMPARE(dlg->windowTitle(), QString::fromUtf8("Neues Groß-Symbol"));
            // A new G-symbol has no single symbols yet, so its position field shows 0.
            QCOMPARE(dlg->PosXEdit()->text(), QStringLiteral("0"));
            dlg->ShiftBox()->click();
            Retype(dlg->DbEdit()->Edit(), QStringLiteral("6"));
            Retype(dlg->FirstDwEdit()->Edit(), QStringLiteral("40"));
            Shot(dlg, "gsymbol-new");
            dlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        QCOMPARE(list->GetChildCount(), 1);
        CGSymbol* g = list->At(0);

        // Opening the row shows its single symbols under the G-symbol's title.
        OpenRow(*frame, list, g);
        // Opening the G-symbol row brings up the view of its single-symbol list, named after
        // G-symbol number 1.
        CReportView* singlesView = ViewOf(g->Singles());
        QVERIFY(singlesView);
        QVERIFY(Title(singlesView).startsWith(QString::fromUtf8("Einzel-Symbolliste für Groß-Symbol GS1")));
        CEinzelSymbolListe* singles = g->Singles();

        // A character typed as two: the first counts.
        WhenDialogOpens<CEinzelSymbolDlg>([](CEinzelSymbolDlg* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Neues Einzelsymbol"));
            QVERIFY(dlg->SymbolRadio()->isChecked());
            dlg->AsciiRadio()->click();
            QVERIFY(dlg->AsciiRadio()->isChecked());
            Retype(dlg->NumberEdit(), QStringLiteral("ABCD"));
            QCOMPARE(dlg->NumberEdit()->text(), QStringLiteral("ABC"));  // at most 3 characters
            Retype(Edit(dlg, singlectl::PosX), QStringLiteral("10"));
            Retype(Edit(dlg, singlectl::PosY), QStringLiteral("20"));
            // Foreground index 3 is read back as foreground 3 after the reload at the end.
            dlg->ForegroundBox()->setCurrentIndex(3);
            Shot(dlg, "single-symbol-new");
            dlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        // A user pattern without a user table: noted, and kept.
        singlesView->SelectRow(0);
        WhenDialogOpens<CEinzelSymbolDlg>([](CEinzelSymbolDlg* dlg) {
            Retype(dlg->NumberEdit(), QStringLiteral("300"));
            Retype(Edit(dlg, singlectl::PosX), QStringLiteral("18"));
            Retype(Edit(dlg, singlectl::PosY), QStringLiteral("20"));
            dlg->accept();
            // Pattern 300 fails the check, so accept leaves the dialog open on the number field
            // until 130 is typed.
            QVERIFY(dlg->isVisible());
            QCOMPARE(dlg->LastCheck().control, singlectl::Number);
            Retype(dlg->NumberEdit(), QStringLiteral("130"));
            dlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Meldung 93: Symbol 130 nicht in Anwender-Symboltabelle vorhanden."));
        // Behind the first again: it becomes the second.
        singlesView->SelectRow(0);
        WhenDialogOpens<CEinzelSymbolDlg>([](CEinzelSymbolDlg* dlg) {
            dlg->AsciiRadio()->click();
            Retype(dlg->NumberEdit(), QStringLiteral("C"));
            Retype(Edit(dlg, singlectl::PosX), QStringLiteral("10"));
            Retype(Edit(dlg, singlectl::PosY), QStringLiteral("30"));
            Retype(Edit(dlg, singlectl::SizeX), QStringLiteral("2"));
            dlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        // The rows are inserted behind the selected row. A comes first, 130 goes behind it, and
        // then C goes behind A, which pushes 130 to the third row.
        QCOMPARE(singles->GetChildCount(), 3);
        QCOMPARE(RowTexts(singlesView, 2), QStringList({"A", "C", "130"}));
        QCOMPARE(RowTexts(singlesView, 1), QStringList({"1", "2", "3"}));
        // Column 5 shows size X: 1, 2, 1, with the 2 coming from the C entry.
        QCOMPARE(RowTexts(singlesView, 5), QStringList({"1", "2", "1"}));

        // The pattern's properties: its kind and number as stored.
        singlesView->SelectRow(2);
        WhenDialogOpens<CEinzelSymbolDlg>([](CEinzelSymbolDlg* dlg) {
            // Opened for an existing entry, the dialog shows the pattern kind and number that were
            // stored.
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Einzelsymbol Parametrierung"));
            QVERIFY(dlg->SymbolRadio()->isChecked());
            QCOMPARE(dlg->NumberEdit()->text(), QStringLiteral("130"));
            Retype(dlg->NumberEdit(), QStringLiteral("7"));
            dlg->accept();
        });
        frame->OnCommand(cmd::PROPERTIES);
        QCOMPARE(int(singles->At(2)->m_symbolNumber), 7);
        Shot(frame.get(), "gsymbol-desktop");

        // The G-symbol's row shows the first single symbol's place.
        QCOMPARE(RowTexts(gview, 3), QStringList({"10"}));
        QCOMPARE(RowTexts(gview, 4), QStringList({"20"}));
        // The record length after three single symbols, checked as the sum 31.
        QCOMPARE(g->m_recordLength, 9 + 7 + 7 + 8);
        // The singles window is active after the NEW commands, so the G-symbol list's frame is
        // made active before selecting its row for PROPERTIES.
        frame->MdiArea()->setActiveSubWindow(gview->Doc()->Frame());
        gview->SelectRow(0);
        WhenDialogOpens<CGSymbolDlg>([](CGSymbolDlg* dlg) {
            QCOMPARE(dlg->windowTitle(), QString::fromUtf8("Groß-Symbol Parametrierung"));
            QCOMPARE(dlg->PosYEdit()->text(), QStringLiteral("20"));
            // 41 follows from first DW 40 with shift ticked and exchange not ticked.
            QCOMPARE(dlg->LastDwEdit()->text(), QStringLiteral("41"));
            dlg->reject();
        });
        frame->OnCommand(cmd::PROPERTIES);

        // A copy keeps its single symbols and work functions; deleting the
        // original renumbers the copy, and its open window follows.
        auto* wf = new CBearbeitungsfunktion(g, false);
        wf->m_textGroup = "ZUL";
        g->m_shift = false;
        g->AddChild(wf);
        g->ParametersChanged();
        gview->SelectRow(0);
        frame->OnCommand(cmd::COPY);
        frame->OnCommand(cmd::PASTE);
        QCOMPARE(list->GetChildCount(), 2);
        CGSymbol* copy = list->At(1);
        QCOMPARE(copy->Singles()->GetChildCount(), 3);
        // The copy carries three single symbols in its own list and one child, the copied work
        // function.
        QCOMPARE(copy->GetChildCount(), 1);
        OpenRow(*frame, list, copy);
        CReportView* copyView = ViewOf(copy->Singles());
        QVERIFY(copyView);
        QVERIFY(Title(copyView).startsWith(QString::fromUtf8("Einzel-Symbolliste für Groß-Symbol GS2")));
        frame->MdiArea()->setActiveSubWindow(gview->Doc()->Frame());
        gview->SelectRow(0);
        // Deleting row 0, the original, moves the copy to index 0, and its open singles window
        // retitles from GS2 to GS1.
        frame->OnCommand(cmd::DELETE_);
        QCOMPARE(list->GetChildCount(), 1);
        QCOMPARE(list->At(0), copy);
        QVERIFY(Title(copyView).startsWith(QString::fromUtf8("Einzel-Symbolliste für Groß-Symbol GS1")));

        // Work functions and shift together (as a foreign file may have
        // them): the dialog says so and the shift goes at once, even on Cancel.
        copy->m_shift = true;
        // Set directly on the object, not through the dialog, together with the work function the
        // copy already has.
        copy->m_db = 9;
        gview->SelectRow(0);
        WhenDialogOpens<CGSymbolDlg>([](CGSymbolDlg* dlg) {
            QVERIFY(!dlg->ShiftBox()->isChecked());
            QVERIFY(!dlg->ShiftBox()->isEnabled());
            QVERIFY(dlg->IndirectBox()->isChecked());
            // The dialog shows DB 1, not the 9 set above; after Cancel the object holds 1 as well.
            QCOMPARE(dlg->DbEdit()->Edit()->text(), QStringLiteral("1"));
            dlg->reject();
        });
        frame->OnCommand(cmd::PROPERTIES);
        QCOMPARE(ScriptedUi().m_texts.back(),
                 QStringLiteral("Fehler 81: Das Symbol wird in der indirekten Symbolansteuerung verwendet,\n"
                                "deshalb sind keine dynamischen Parameter erlaubt."));
        QVERIFY(!copy->IsDynamic());
        QCOMPARE(int(copy->m_db), 1);

        // SAVE is sent with the picture's own window active.
        frame->MdiArea()->setActiveSubWindow(ViewOf(picture)->Doc()->Frame());
        frame->OnCommand(cmd::SAVE);
        QVERIFY(!picture->m_modified);
        // The project is closed and the frame destroyed before a fresh project object reads the
        // saved folder.
        frame->CloseProject();
        frame.reset();

        CProjekt again(m_dir);
        again.Load();
        auto* b = static_cast<CBild*>(again.GetCategory(NT_CAT_BILDER)->FindByBaseName("BTNK"));
        // Load reads the picture's contents, including its G-symbols and their single symbols.
        QVERIFY(b && b->Load());
        QCOMPARE(b->GSymbole()->GetChildCount(), 1);
        const CGSymbol* read = b->GSymbole()->At(0);
        // The renumbered copy is saved as number 1.
        QCOMPARE(int(read->m_number), 1);
        QVERIFY(!read->IsDynamic());
        QCOMPARE(read->GetChildCount(), 1);
        QCOMPARE(read->Bearbeitungsfunktion(0)->m_textGroup, std::string("ZUL"));
        struct Expected {
            int character, number, x, y, sizeX, foreground;
        } expected[] = {{'A', 0, 10, 20, 1, 3}, {'C', 0, 10, 30, 2, 0}, {0x83, 7, 18, 20, 1, 0}};
        QCOMPARE(read->Singles()->GetChildCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const CEinzelSymbol* s = read->Singles()->At(i);
            const Expected& e = expected[i];
            QCOMPARE(int(s->m_character), e.character);
            QCOMPARE(int(s->m_symbolNumber), e.number);
            QCOMPARE(int(s->m_posX), e.x);
            QCOMPARE(int(s->m_posY), e.y);
            QCOMPARE(int(s->m_sizeX), e.sizeX);
            QCOMPARE(int(s->m_foreground), e.foreground);
        }
    }
};

PX920_UI_TEST(GSymbolDialogTest);
#include "GSymbolDialogTest.moc"
