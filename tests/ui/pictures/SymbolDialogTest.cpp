// Symbols as a user makes them: the symbol dialog's enable rules for plain
// symbols and support points, its range checks, and a symbol made in the
// main window, saved and opened again.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "pictures/Bild.h"
#include "pictures/Fenster.h"
#include "pictures/FensterDlg.h"
#include "pictures/FensterListe.h"
#include "pictures/SelectTextDlg.h"
#include "pictures/TextgruppenLink.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"
#include "pictures/BildDlg.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/Symbol.h"
#include "pictures/SymbolDlg.h"
#include "pictures/SymbolListe.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/WhenDialogOpens.h"
#include "support/UiTestSupport.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
// Saves a look at a dialog when PX920_SHOTS names a folder.
void Shot(QWidget* w, const char* name)
{
    // An unset or empty variable gives an empty folder name, so no picture is written and the test
    // runs the same either way.
    QString dir = qEnvironmentVariable("PX920_SHOTS");
    if (!dir.isEmpty()) w->grab().save(dir + "/" + name + ".png");
}
}  // namespace

// Each test slot runs against a fresh project in its own temporary folder, made by init and
// removed by cleanup.
class SymbolDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Project folder with a trailing slash, so file names can be appended to it directly and a
    // second CProjekt can be opened on it.
    std::string m_dir;

private slots:
    // Qt Test runs this before every slot. The scripted UI is reset first so that messages left by
    // an earlier test never turn up in the m_texts.back() comparisons.
    void init()
    {
        ScriptedUi().Reset();
        // Settings go back to their defaults so that nothing a previous test changed carries over.
        App().Settings() = CSettings();
        App().Settings().online = false;
        // Picture list kinds are registered before the project is made and opened, which is when
        // they are needed.
        RegisterPictureListKinds();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = m_tmp->path().toStdString() + "/prj/";
        // A failing project setup ends the test here rather than letting it go on without a
        // project.
        QVERIFY(MakeTestProject(m_dir, "Anlage", {}, false));
    }
    // Runs after every slot: dropping the QTemporaryDir deletes the project folder, and the
    // settings are reset again for whatever runs next.
    void cleanup()
    {
        m_tmp.reset();
        App().Settings() = CSettings();
    }

    // A plain symbol becomes a curve support point when its number reaches
    // 240: exchange and shift lock, the axes rule the data words.
    void supportPointControlsFollowTheNumber()
    {
        // Defaults apart from symbol number 12, which is below 240 and so plain, and background 3,
        // which later sets both axes.
        SymbolValues v;
        v.symbolNumber = 12;
        v.background = 3;
        // Passing true makes this a new symbol, captioned "Neues Symbol"; the existing symbol
        // opened with false below gets "Symbol-Parametrierung".
        CSymbolDlg dlg(v, true, 2047, {}, nullptr);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Neues Symbol"));
        // Below 240 the kind is fixed at plain, so every kind radio is disabled.
        QVERIFY(dlg.KindRadio(SymbolKind::plain)->isChecked());
        QVERIFY(!dlg.KindRadio(SymbolKind::plain)->isEnabled());
        QVERIFY(!dlg.KindRadio(SymbolKind::curveSupport)->isEnabled());
        // Without shift there is no data block, so the DB field stays disabled and the last data
        // word stays at 1.
        QVERIFY(!dlg.DbEdit()->Edit()->isEnabled());
        QCOMPARE(dlg.LastDwEdit()->text(), QStringLiteral("1"));
        // Shift: two data words.
        dlg.ShiftBox()->click();
        QVERIFY(dlg.DbEdit()->Edit()->isEnabled());
        // With shift on, a plain symbol takes two data words: first 40 gives last 41.
        Retype(dlg.FirstDwEdit()->Edit(), QStringLiteral("40"));
        QCOMPARE(dlg.LastDwEdit()->text(), QStringLiteral("41"));

        // 245 is at least 240, so the kind switches to curve support on its own. Exchange is then
        // locked, shift is forced on, SizeY and background are locked, and the axes are taken from
        // background 3.
        Retype(dlg.SymbolNumberEdit()->Edit(), QStringLiteral("245"));
        QVERIFY(dlg.KindRadio(SymbolKind::curveSupport)->isChecked());
        QVERIFY(dlg.KindRadio(SymbolKind::scalingSupport)->isEnabled());
        QVERIFY(!dlg.ExchangeBox()->isEnabled());
        QVERIFY(dlg.ShiftBox()->isChecked());
        QVERIFY(!dlg.SizeYEdit()->Edit()->isEnabled());
        QVERIFY(!dlg.BackgroundBox()->isEnabled());
        QVERIFY(dlg.AxisXBox()->isChecked() && dlg.AxisYBox()->isChecked());  // from background 3
        // Index 1 means 11 points. With both axes that is 11 × 2 = 22 data words, so first 100
        // gives last 100 + 22 − 1 = 121.
        dlg.PointCountBox()->setCurrentIndex(1);  // 11 points
        Retype(dlg.FirstDwEdit()->Edit(), QStringLiteral("100"));
        QCOMPARE(dlg.LastDwEdit()->text(), QStringLiteral("121"));
        Shot(&dlg, "symbol-curve-support");
        // With only the X axis left there are 11 words, so the last becomes 110.
        dlg.AxisYBox()->click();
        QCOMPARE(dlg.LastDwEdit()->text(), QStringLiteral("110"));
        // With no axis there is nothing to address: the first data word is disabled and put back
        // to 1.
        dlg.AxisXBox()->click();
        QVERIFY(!dlg.FirstDwEdit()->Edit()->isEnabled());
        QCOMPARE(dlg.FirstDwEdit()->Edit()->text(), QStringLiteral("1"));

        // A scaling support point takes no axes, so the axis boxes lock and the first data word
        // opens again. It spans four words, so 7 gives 10, and it sets background index 4.
        QTest::mouseClick(dlg.KindRadio(SymbolKind::scalingSupport), Qt::LeftButton);
        QVERIFY(!dlg.AxisXBox()->isEnabled());
        QVERIFY(dlg.FirstDwEdit()->Edit()->isEnabled());
        Retype(dlg.FirstDwEdit()->Edit(), QStringLiteral("7"));
        QCOMPARE(dlg.LastDwEdit()->text(), QStringLiteral("10"));
        QCOMPARE(dlg.BackgroundBox()->currentIndex(), 4);

        // A range error keeps the dialog open on the field.
        Retype(qobject_cast<QLineEdit*>(dlg.Control(symctl::PosX)), QStringLiteral("600"));
        dlg.accept();
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.LastCheck().control, symctl::PosX);
        // With 60 the same accept() goes through, and Values() carries what the dialog settled on,
        // including the background of 4 that the kind forced.
        Retype(qobject_cast<QLineEdit*>(dlg.Control(symctl::PosX)), QStringLiteral("60"));
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.Values().symbolNumber, 245);
        QCOMPARE(dlg.Values().background, 4);
        QCOMPARE(dlg.Values().firstDw, 7);
        QVERIFY(dlg.Values().shift);
        QCOMPARE(dlg.Values().posX, 60);
    }

    // A symbol with work functions opens with its dynamic parameters
    // cleared and cannot be made dynamic.
    void workFunctionsLockDynamicParameters()
    {
        // Work functions together with shift and DB 5 is a state the dialog refuses. Opened as an
        // existing symbol (false), it reports Repaired(): shift is cleared, DB goes back to 1 and
        // both dynamic boxes are locked.
        SymbolValues v;
        v.hasBearbeitungsfunktionen = true;
        v.shift = true;
        v.db = 5;
        CSymbolDlg dlg(v, false, 2047, {}, nullptr);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Symbol-Parametrierung"));
        QVERIFY(dlg.Repaired());
        QVERIFY(!dlg.ShiftBox()->isChecked());
        QVERIFY(!dlg.ShiftBox()->isEnabled());
        QVERIFY(!dlg.ExchangeBox()->isEnabled());
        QCOMPARE(dlg.DbEdit()->Edit()->text(), QStringLiteral("1"));
    }

    // A static symbol and a support point made in the main window, saved
    // and read again; a user pattern the table lacks is only noted.
    void symbolsInTheDesktop()
    {
        // The frame sits in a unique_ptr so the test can destroy it after closing the project and
        // before reading the files back.
        auto frame = std::make_unique<CMainFrame>();
        frame->show();
        QVERIFY(frame->OpenProject(m_dir));
        CProjekt* root = App().Project();
        CCategory* cat = root->GetCategory(NT_CAT_BILDER);
        QVERIFY(OpenRow(*frame, root, cat));
        // The handler is registered before the command that opens the dialog, because it acts on
        // the dialog once that appears during OnCommand.
        WhenDialogOpens<CBildDlg>([](CBildDlg* dlg) {
            Retype(dlg->IdentifierEdit(), QStringLiteral("sym"));
            dlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        // The identifier "sym" yields the base name "BSYM", the form this lookup expects.
        auto* picture = static_cast<CBild*>(cat->FindByBaseName("BSYM"));
        QVERIFY(picture);
        QVERIFY(OpenRow(*frame, cat, picture));
        // OpenRow returns the view it opened, here the picture's symbol list, which later
        // selections and row checks use.
        CReportView* symbols = OpenRow(*frame, picture, picture->Symbole());
        QVERIFY(symbols);

        WhenDialogOpens<CSymbolDlg>([](CSymbolDlg* dlg) {
            Retype(dlg->SymbolNumberEdit()->Edit(), QStringLiteral("200"));
            Retype(qobject_cast<QLineEdit*>(dlg->Control(symctl::PosX)), QStringLiteral("30"));
            Retype(qobject_cast<QLineEdit*>(dlg->Control(symctl::PosY)), QStringLiteral("40"));
            // Exchange makes the symbol dynamic and locks its number. Clicking it a second time
            // undoes that, so the symbol is static again when it is saved.
            dlg->ExchangeBox()->click();
            QVERIFY(!dlg->SymbolNumberEdit()->Edit()->isEnabled());
            dlg->ExchangeBox()->click();
            Shot(dlg, "symbol-new");
            dlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        // Symbol 200 is missing from the user symbol table, yet the symbol is still added: the
        // last message only notes the missing entry.
        QCOMPARE(picture->Symbole()->GetChildCount(), 1);
        QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Meldung 93: Symbol 200 nicht in Anwender-Symboltabelle vorhanden."));

        // The second goes behind the selected first one as a scaling support point.
        symbols->SelectRow(0);
        // 250 is at least 240, so support kinds can be chosen. As a scaling support point from
        // data word 20 it covers four words, so the row shows last word 23.
        WhenDialogOpens<CSymbolDlg>([](CSymbolDlg* dlg) {
            Retype(dlg->SymbolNumberEdit()->Edit(), QStringLiteral("250"));
            QTest::mouseClick(dlg->KindRadio(SymbolKind::scalingSupport), Qt::LeftButton);
            Retype(dlg->DbEdit()->Edit(), QStringLiteral("12"));
            Retype(dlg->FirstDwEdit()->Edit(), QStringLiteral("20"));
            dlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        QCOMPARE(picture->Symbole()->GetChildCount(), 2);
        QStringList row;
        // The nine columns include element number 2, symbol 250, DB 12 and data words 20 to 23.
        for (int c = 0; c < 9; ++c) row << symbols->topLevelItem(1)->text(c);
        QCOMPARE(row, QStringList({"Symbol", QString::fromUtf8("Normierungstützpunkt"), "2", "250", "1", "1", "12",
                                   "20", "23"}));

        // "Eigenschaften" on the first: the caption of an existing symbol.
        symbols->SelectRow(0);
        WhenDialogOpens<CSymbolDlg>([](CSymbolDlg* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Symbol-Parametrierung"));
            QCOMPARE(dlg->SymbolNumberEdit()->Edit()->text(), QStringLiteral("200"));
            Retype(dlg->SymbolNumberEdit()->Edit(), QStringLiteral("17"));
            dlg->accept();
        });
        // PROPERTIES edits the selected symbol in place, so the child count stays at 2 and only
        // the number changes to 17.
        frame->OnCommand(cmd::PROPERTIES);
        QCOMPARE(int(picture->Symbole()->At(0)->m_symbolNumber), 17);

        // A window of 20 characters x 5 lines showing step-sequence diagnoses.
        CReportView* windows = OpenRow(*frame, picture, picture->Fenster());
        QVERIFY(windows);
        WhenDialogOpens<CFensterDlg>([](CFensterDlg* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Neues Fenster"));
            QVERIFY(dlg->TextForegroundBox()->isEnabled());
            // Width and height are entered in characters and lines. The saved file holds 120 and
            // 40, which is 6 × 20 and 8 × 5.
            Retype(qobject_cast<QLineEdit*>(dlg->Control(winctl::Width)), QStringLiteral("20"));
            Retype(qobject_cast<QLineEdit*>(dlg->Control(winctl::Height)), QStringLiteral("5"));
            Retype(qobject_cast<QLineEdit*>(dlg->Control(winctl::SizeY)), QStringLiteral("2"));
            Retype(qobject_cast<QLineEdit*>(dlg->Control(winctl::PosY)), QStringLiteral("100"));
            // Display type 2 has no text foreground, so that box is locked.
            QTest::mouseClick(dlg->TypeRadio(2), Qt::LeftButton);
            QVERIFY(!dlg->TextForegroundBox()->isEnabled());
            Shot(dlg, "window-new");
            // A width of 81 fails the range check and keeps the dialog on that field; 20 is then
            // accepted.
            Retype(qobject_cast<QLineEdit*>(dlg->Control(winctl::Width)), QStringLiteral("81"));
            dlg->accept();
            QVERIFY(dlg->isVisible());
            QCOMPARE(dlg->LastCheck().control, winctl::Width);
            Retype(qobject_cast<QLineEdit*>(dlg->Control(winctl::Width)), QStringLiteral("20"));
            dlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        QCOMPARE(picture->Fenster()->GetChildCount(), 1);
        windows->SelectRow(0);
        // Reopened on the saved window, the dialog shows the stored width and type, and reject()
        // leaves it unchanged.
        WhenDialogOpens<CFensterDlg>([](CFensterDlg* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Fenster-Parametrierung"));
            QCOMPARE(qobject_cast<QLineEdit*>(dlg->Control(winctl::Width))->text(), QStringLiteral("20"));
            QVERIFY(dlg->TypeRadio(2)->isChecked());
            dlg->reject();
        });
        frame->OnCommand(cmd::PROPERTIES);

        // A link of the window to a text group and one of its lists.
        CCategory* groups = root->GetCategory(NT_CAT_TEXTGRUPPEN);
        // The group category is loaded only if it isn't loaded yet. The group file name is "T"
        // plus the identifier plus the project extension.
        QVERIFY(groups->m_loaded || groups->Load());
        CTextgruppe* group = CTextgruppe::CreateNew(groups, root->GetExtension());
        group->m_identifier = "MEL";
        group->m_name = "Meldungen";
        group->m_fileName = "TMEL." + root->GetExtension();
        groups->AddChild(group);
        auto* list = new CTextliste(group);
        list->m_identifier = "S01";
        list->m_name = "Pumpen";
        group->AddChild(list);
        CFenster* window = picture->Fenster()->At(0);
        // The windows view is made active so that WORK_LIST acts on the window selected there.
        frame->MdiArea()->setActiveSubWindow(windows->Doc()->Frame());
        windows->SelectRow(0);
        frame->OnCommand(cmd::WORK_LIST);
        CReportView* links = ViewOf(window);
        QVERIFY(links);
        // No group is selected at first, so accept() asks for one and the dialog stays open.
        WhenDialogOpens<CSelectTextDlg>([](CSelectTextDlg* dlg) {
            QCOMPARE(dlg->GroupBox()->currentIndex(), -1);
            dlg->accept();  // no group: asked for one
            QVERIFY(dlg->isVisible());
            QCOMPARE(ScriptedUi().m_texts.back(), QString::fromUtf8("Bitte Textgruppe und Textliste auswählen"));
            dlg->GroupBox()->setCurrentIndex(0);
            // setCurrentIndex does not emit activated, so it is emitted by hand to fill the list
            // box. The box then shows "Alle Listen" plus list S01, and index 1 picks S01.
            dlg->GroupBox()->activated(0);
            QCOMPARE(dlg->ListBox()->count(), 2);
            QCOMPARE(dlg->ListBox()->currentText(), QStringLiteral("Alle Listen"));
            dlg->ListBox()->setCurrentIndex(1);
            Shot(dlg, "text-selection");
            dlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        QCOMPARE(window->GetChildCount(), 1);
        // The link row shows the group identifier in column 1, the list identifier in column 3 and
        // the list name in column 4.
        QCOMPARE(links->topLevelItem(0)->text(1), QStringLiteral("MEL"));
        QCOMPARE(links->topLevelItem(0)->text(3), QStringLiteral("S01"));
        QCOMPARE(links->topLevelItem(0)->text(4), QStringLiteral("Pumpen"));

        // SAVE acts on the active view, so the picture's own view is activated first.
        frame->MdiArea()->setActiveSubWindow(ViewOf(picture)->Doc()->Frame());
        frame->OnCommand(cmd::SAVE);
        QVERIFY(!picture->m_modified);
        // The project is closed and the frame destroyed so that the reload below reads only what
        // is on disk.
        frame->CloseProject();
        frame.reset();

        // A separate CProjekt on the same folder reads back the saved picture.
        CProjekt again(m_dir);
        again.Load();
        auto* b = static_cast<CBild*>(again.GetCategory(NT_CAT_BILDER)->FindByBaseName("BSYM"));
        QVERIFY(b && b->Load());
        QCOMPARE(b->Symbole()->GetChildCount(), 2);
        const CSymbol* s = b->Symbole()->At(0);
        QCOMPARE(int(s->m_symbolNumber), 17);
        QCOMPARE(int(s->m_posX), 30);
        QCOMPARE(int(s->m_posY), 40);
        // The exchange box was clicked twice, so the symbol came back static.
        QVERIFY(!s->IsDynamic());
        const CSymbol* p = b->Symbole()->At(1);
        QCOMPARE(int(p->m_number), 2);
        QVERIFY(p->m_name.ends_with("Symbol S2"));
        QCOMPARE(p->Kind(), SymbolKind::scalingSupport);
        QVERIFY(p->m_shift);
        QCOMPARE(int(p->m_db), 12);
        QCOMPARE(int(p->m_firstDw), 20);
        // Data words 20 to 23 again, now worked out from the stored kind.
        QCOMPARE(p->LastDw(SymbolKind::scalingSupport), 23);
        QCOMPARE(b->Fenster()->GetChildCount(), 1);
        const CFenster* w = b->Fenster()->At(0);
        // The window is stored as 6 × 20 and 8 × 5, as set in the window dialog.
        QCOMPARE(int(w->m_width), 120);
        QCOMPARE(int(w->m_height), 40);
        QCOMPARE(int(w->m_posY), 100);
        QCOMPARE(int(w->m_sizeY), 2);
        QCOMPARE(int(w->m_displayType), 2);
        QCOMPARE(w->GetChildCount(), 1);
        QCOMPARE(w->Link(0)->m_textGroup, std::string("MEL"));
        QCOMPARE(w->Link(0)->m_textList, std::string("S01"));
    }
};

PX920_UI_TEST(SymbolDialogTest);
#include "SymbolDialogTest.moc"
