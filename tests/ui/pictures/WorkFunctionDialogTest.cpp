// Work functions as a user makes them: the dialog's captions, checks and
// name look-ups, its text-list choice through the text selection dialog,
// and work functions of a symbol and a G-symbol made in the main window,
// copied with their symbol, saved and opened again.
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/Bild.h"
#include "pictures/BildDlg.h"
#include "pictures/Fenster.h"
#include "pictures/FensterListe.h"
#include "pictures/GSymbol.h"
#include "pictures/GSymbolListe.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/SelectTextDlg.h"
#include "pictures/Symbol.h"
#include "pictures/SymbolDlg.h"
#include "pictures/SymbolListe.h"
#include "pictures/TextgruppenLink.h"
#include "pictures/WorkFunctionDlg.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "support/WhenDialogOpens.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
// Saves a look at a dialog when PX920_SCREENSHOTS names a folder.
void Shot(QWidget* w, const char* name)
{
    // An unset or empty variable means no picture is written.
    QString dir = qEnvironmentVariable("PX920_SCREENSHOTS");
    if (!dir.isEmpty()) w->grab().save(dir + "/" + name + ".png");
}

// In the text selection dialog: the group whose entry starts with "T" + id,
// and the list entry at row.
void Choose(CSelectTextDlg* dlg, const QString& group, int row)
{
    // Group entries are found by their start, "T" plus the identifier, which is the group file's
    // base name.
    int g = dlg->GroupBox()->findText("T" + group, Qt::MatchStartsWith);
    QVERIFY(g >= 0);
    dlg->GroupBox()->setCurrentIndex(g);
    // activated is emitted by hand because setCurrentIndex does not emit it, and without it the
    // list box is not filled for the chosen group.
    dlg->GroupBox()->activated(g);
    // In a work function's selection there is no "Alle Listen" entry. Lists appear by identifier,
    // so row 0 is S01 and row 1 is S02.
    dlg->ListBox()->setCurrentIndex(row);
    dlg->accept();
}

// Returns an empty string when no message was shown, so back() is never called on an empty vector.
QString Last() { return ScriptedUi().m_texts.empty() ? QString() : ScriptedUi().m_texts.back(); }
}  // namespace

// Each slot runs on a fresh project in its own temporary folder, made by init and removed by
// cleanup.
class WorkFunctionDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::string m_dir;

    // Text group TMEL "Meldungen" with lists S01 "Pumpen" and S02 "Ventile", saved.
    void AddGroup(CProjekt& root)
    {
        CCategory* groups = root.GetCategory(NT_CAT_TEXTGRUPPEN);
        QVERIFY(groups->m_loaded || groups->Load());
        CTextgruppe* group = CTextgruppe::CreateNew(groups, root.GetExtension());
        group->m_identifier = "MEL";
        group->m_name = "Meldungen";
        group->m_fileName = "TMEL." + root.GetExtension();
        groups->AddChild(group);
        for (auto [id, name] : {std::pair{"S02", "Ventile"}, std::pair{"S01", "Pumpen"}}) {
            auto* list = new CTextliste(group);
            list->m_identifier = id;
            list->m_name = name;
            group->AddChild(list);
        }
        // The group is saved so that its file exists on disk; one test later overwrites that file.
        QVERIFY(group->Save());
    }

private slots:
    // Runs before every slot. Resetting the scripted UI keeps old messages out of Last() and the
    // m_texts comparisons.
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        App().Settings().online = false;
        RegisterPictureListKinds();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = m_tmp->path().toStdString() + "/prj/";
        QVERIFY(MakeTestProject(m_dir, "Anlage", {}, false));
    }
    // Runs after every slot: the temporary project folder is deleted and the settings go back to
    // their defaults.
    void cleanup()
    {
        m_tmp.reset();
        App().Settings() = CSettings();
    }

    // A G-symbol's work function: its caption, no symbol number, OK only
    // with a text group and list, which come from the selection dialog
    // without "Alle Listen".
    void gSymbolWorkFunctionIsBoundThroughTheSelection()
    {
        // The project is loaded without a main window, so the dialog is driven directly.
        CProjekt root(m_dir);
        root.Load();
        AddGroup(root);
        BearbeitungsfunktionValues v;
        // symbolContext false makes this a G-symbol's work function: the caption is as shown, with
        // no symbol number field.
        v.symbolContext = false;
        v.number = 2;
        CWorkFunctionDlg dlg(v, &root, nullptr);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("G-Symbol Bearbeitunsfunktion"));
        QVERIFY(dlg.SymbolNumberEdit()->isHidden());
        // The dialog shows the priority one above the value it holds. The shown default of 1 is
        // held as 0.
        QCOMPARE(dlg.PriorityEdit()->Edit()->text(), QStringLiteral("1"));
        QCOMPARE(dlg.NumberEdit()->text(), QStringLiteral("2"));
        // No group or list is set, so opening the dialog reports nothing.
        QVERIFY(ScriptedUi().m_texts.empty());

        // Without a group and list, accept() keeps the dialog open, shows the request and puts
        // focus on the button that chooses a list.
        dlg.accept();
        QVERIFY(dlg.isVisible());
        QCOMPARE(Last(), QString::fromUtf8("Bitte Textgruppe und Textliste auswählen"));
        QCOMPARE(dlg.LastCheck().control, wfctl::ChooseList);
        QCOMPARE(dlg.focusWidget(), static_cast<QWidget*>(dlg.ChooseListButton()));

        // The handler is set before the click so that it runs on the selection dialog the button
        // opens. Index 1 there is S02.
        WhenDialogOpens<CSelectTextDlg>([](CSelectTextDlg* sel) {
            QCOMPARE(sel->GroupBox()->currentIndex(), -1);
            sel->GroupBox()->setCurrentIndex(0);
            sel->GroupBox()->activated(0);
            QCOMPARE(sel->ListBox()->count(), 2);  // no "Alle Listen"
            QVERIFY(sel->ListBox()->currentText().startsWith("NS01"));
            sel->ListBox()->setCurrentIndex(1);
            sel->accept();
        });
        dlg.ChooseListButton()->click();
        QCOMPARE(dlg.GroupIdEdit()->text(), QStringLiteral("MEL"));
        QCOMPARE(dlg.GroupNameEdit()->text(), QStringLiteral("Meldungen"));
        QCOMPARE(dlg.ListIdEdit()->text(), QStringLiteral("S02"));
        QCOMPARE(dlg.ListNameEdit()->text(), QStringLiteral("Ventile"));

        // Opened again it starts on the chosen list; cancelled it changes nothing.
        WhenDialogOpens<CSelectTextDlg>([](CSelectTextDlg* sel) {
            QVERIFY(sel->ListBox()->currentText().startsWith("NS02"));
            sel->ListBox()->setCurrentIndex(0);
            sel->reject();
        });
        dlg.ChooseListButton()->click();
        QCOMPARE(dlg.ListIdEdit()->text(), QStringLiteral("S02"));

        // A shown priority of 9 fails the check and names the priority field, so the top shown
        // value is 8.
        Retype(dlg.PriorityEdit()->Edit(), QStringLiteral("9"));
        dlg.accept();
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.LastCheck().control, wfctl::Priority);
        Retype(dlg.PriorityEdit()->Edit(), QStringLiteral("8"));
        dlg.ForegroundBox()->setCurrentIndex(4);
        dlg.BackgroundBox()->setCurrentIndex(1);
        // Arrow keys step the priority; Return confirms.
        QTest::keyClick(dlg.PriorityEdit()->Edit(), Qt::Key_Down);
        QCOMPARE(dlg.PriorityEdit()->Edit()->text(), QStringLiteral("7"));
        QTest::keyClick(dlg.PriorityEdit()->Edit(), Qt::Key_Up);
        Shot(&dlg, "work-function-gsymbol");
        QTest::keyClick(dlg.PriorityEdit()->Edit(), Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.Values().priority, 7);
        QCOMPARE(dlg.Values().foreground, 4);
        QCOMPARE(dlg.Values().background, 1);
        QCOMPARE(dlg.Values().textGroup, std::string("MEL"));
        QCOMPARE(dlg.Values().textList, std::string("S02"));
        // A G-symbol's work function carries no symbol number, so 0 is returned.
        QCOMPARE(dlg.Values().symbolNumber, 0);
    }

    // Identifiers whose group or list is gone are reported when the dialog
    // opens; the dialog still confirms them unchanged.
    void missingNamesAreReportedAndKept()
    {
        // The name look-up happens in the constructor, before show(), so each case's message is
        // already there when the constructor returns.
        CProjekt root(m_dir);
        root.Load();
        AddGroup(root);
        struct Case {
            const char* group;
            const char* list;
            QString message;
            QString groupName;
        } cases[] = {
            {"XYZ", "ABC", QStringLiteral("Fehler 88: Angegebene Textgruppe TXYZ nicht gefunden."), QString()},
            {"MEL", "ABC", QStringLiteral("Fehler 89: Angegebene Textliste  ABC, in Textgruppen MEL. nicht gefunden."),
             QStringLiteral("Meldungen")},
        };
        for (const Case& c : cases) {
            ScriptedUi().Reset();
            BearbeitungsfunktionValues v;
            v.symbolNumber = 12;
            v.textGroup = c.group;
            v.textList = c.list;
            CWorkFunctionDlg dlg(v, &root, nullptr);
            QCOMPARE(ScriptedUi().m_texts, std::vector<QString>{c.message});
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Symbol Bearbeitungsfunktion"));
            QCOMPARE(dlg.SymbolNumberEdit()->Edit()->text(), QStringLiteral("12"));
            QCOMPARE(dlg.GroupNameEdit()->text(), c.groupName);
            QCOMPARE(dlg.ListNameEdit()->text(), QString());
            dlg.show();
            // The unknown identifiers do not block OK: they come back unchanged in Values().
            dlg.accept();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(dlg.Values().textGroup, std::string(c.group));
            QCOMPARE(dlg.Values().textList, std::string(c.list));
        }

        // A group that is listed but cannot be read: internal error naming the dialog.
        root.GetCategory(NT_CAT_TEXTGRUPPEN)->FindByBaseName("TMEL")->Unload();
        std::ofstream(m_dir + "TMEL." + root.GetExtension(), std::ios::binary | std::ios::trunc) << '\x02';
        ScriptedUi().Reset();
        BearbeitungsfunktionValues v;
        v.textGroup = "MEL";
        v.textList = "S01";
        CWorkFunctionDlg broken(v, &root, nullptr);
        QCOMPARE(ScriptedUi().m_texts.size(), size_t(1));
        // Exactly one message is shown, an internal error naming the dialog's file. The line
        // number it gives is not checked, since it depends on where the error is raised.
        QVERIFY2(Last().startsWith("Fehler 1: Interner Fehler, Datei WorkFunctionDlg, Zeile "), qPrintable(Last()));
        QCOMPARE(broken.GroupNameEdit()->text(), QString());
    }

    // Without text groups "Textliste..." says so and keeps the identifiers.
    void projectWithoutTextGroups()
    {
        // AddGroup is not called, so this project has no text groups.
        CProjekt root(m_dir);
        root.Load();
        BearbeitungsfunktionValues v;
        v.textGroup = "OLD";
        v.textList = "L01";
        CWorkFunctionDlg dlg(v, &root, nullptr);
        // The reset comes after the constructor, so its look-up messages for OLD and L01 are not
        // counted.
        ScriptedUi().Reset();
        // With no groups, ChooseList shows message 87 and opens no selection dialog, so the
        // identifiers stay as they were.
        dlg.ChooseList();
        QCOMPARE(ScriptedUi().m_texts, std::vector<QString>{QStringLiteral("Fehler 87: Projekt hat keine Textgruppen.")});
        QCOMPARE(dlg.GroupIdEdit()->text(), QStringLiteral("OLD"));
        QCOMPARE(dlg.ListIdEdit()->text(), QStringLiteral("L01"));
        // Esc leaves without a change.
        dlg.show();
        // Esc rejects the dialog and closes it.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
    }

    // In the main window: two symbols, the second with two work functions
    // bound to text lists; its work-function window follows the symbol's
    // renumbering; a copied symbol keeps its work functions; a G-symbol gets
    // one too. Saved and opened again, all are there.
    void workFunctionsInTheDesktop()
    {
        auto frame = std::make_unique<CMainFrame>();
        frame->show();
        QVERIFY(frame->OpenProject(m_dir));
        CProjekt* root = App().Project();
        AddGroup(*root);
        // Commands act on the active view. This makes a report view's frame the active sub-window
        // before selecting and sending commands.
        auto activate = [&](CReportView* view) { frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame()); };
        CCategory* cat = root->GetCategory(NT_CAT_BILDER);
        QVERIFY(OpenRow(*frame, root, cat));
        WhenDialogOpens<CBildDlg>([](CBildDlg* dlg) {
            Retype(dlg->IdentifierEdit(), QStringLiteral("wfk"));
            dlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        auto* picture = static_cast<CBild*>(cat->FindByBaseName("BWFK"));
        QVERIFY(picture);
        QVERIFY(OpenRow(*frame, cat, picture));
        CReportView* symbols = OpenRow(*frame, picture, picture->Symbole());
        QVERIFY(symbols);
        // The numbers are captured by value because each handler runs later, inside OnCommand.
        for (const char* number : {"3", "12"}) {
            WhenDialogOpens<CSymbolDlg>([number](CSymbolDlg* dlg) {
                Retype(dlg->SymbolNumberEdit()->Edit(), QString::fromLatin1(number));
                dlg->accept();
            });
            frame->OnCommand(cmd::NEW);
        }
        QCOMPARE(picture->Symbole()->GetChildCount(), 2);
        // The second symbol, with symbol number 12; the work functions go under it.
        CSymbol* symbol = picture->Symbole()->At(1);

        symbols->SelectRow(1);
        QVERIFY(frame->IsCommandEnabled(cmd::WORK_LIST));
        frame->OnCommand(cmd::WORK_LIST);
        CReportView* functions = ViewOf(symbol);
        QVERIFY(functions);
        // The title names the symbol by its position, S2; after the deletion below it becomes S1.
        QCOMPARE(functions->Doc()->Title(), QString::fromUtf8("Indirekte Symbolansteuerung für Symbol S2"));

        // The first: priority 3, its text list chosen with the keyboard's button.
        WhenDialogOpens<CWorkFunctionDlg>([](CWorkFunctionDlg* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Symbol Bearbeitungsfunktion"));
            QCOMPARE(dlg->SymbolNumberEdit()->Edit()->text(), QStringLiteral("12"));
            // The selection handler is nested so that it is in place before the button opens that
            // dialog. Row 0 is S01.
            WhenDialogOpens<CSelectTextDlg>([](CSelectTextDlg* sel) { Choose(sel, "MEL", 0); });
            dlg->ChooseListButton()->click();
            Retype(dlg->PriorityEdit()->Edit(), QStringLiteral("3"));
            Retype(dlg->SymbolNumberEdit()->Edit(), QStringLiteral("40"));
            dlg->ForegroundBox()->setCurrentIndex(2);
            Shot(dlg, "work-function-symbol");
            dlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        QCOMPARE(symbol->GetChildCount(), 1);
        // The second goes behind the first, bound to the other list.
        functions->SelectRow(0);
        WhenDialogOpens<CWorkFunctionDlg>([](CWorkFunctionDlg* dlg) {
            QCOMPARE(dlg->NumberEdit()->text(), QStringLiteral("2"));
            WhenDialogOpens<CSelectTextDlg>([](CSelectTextDlg* sel) { Choose(sel, "MEL", 1); });
            dlg->ChooseListButton()->click();
            dlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        QCOMPARE(symbol->GetChildCount(), 2);
        QCOMPARE(RowTexts(functions, 1), QStringList({"1", "2"}));
        QStringList first;
        for (int c = 0; c < 8; ++c) first << functions->topLevelItem(0)->text(c);
        // Column 4 shows symbol number 40 and column 5 the priority as shown in the dialog, 3, not
        // the stored 2.
        QCOMPARE(first, QStringList({"Bearbeitungsfunktion Nr.", "1", "1", "3", "40", "3", "MEL", "S01"}));
        QCOMPARE(functions->topLevelItem(1)->text(7), QStringLiteral("S02"));
        // A symbol with work functions is shown as "Indirekt" in its list.
        QCOMPARE(symbols->topLevelItem(1)->text(1), QStringLiteral("Indirekt"));
        // With two work functions the sub-record length is 7 plus 9 for each.
        QCOMPARE(int(symbol->m_subRecordLength), 7 + 2 * 9);

        // "Eigenschaften" on the second: another priority.
        functions->SelectRow(1);
        WhenDialogOpens<CWorkFunctionDlg>([](CWorkFunctionDlg* dlg) {
            QCOMPARE(dlg->ListNameEdit()->text(), QStringLiteral("Ventile"));
            Retype(dlg->PriorityEdit()->Edit(), QStringLiteral("8"));
            dlg->accept();
        });
        frame->OnCommand(cmd::PROPERTIES);
        // Column 5 shows the shown priority 8, which is stored as 7.
        QCOMPARE(functions->topLevelItem(1)->text(5), QStringLiteral("8"));
        // Undone and done again, with the work-function window open: it shows
        // the restored symbol under the same title.
        QVERIFY(frame->IsCommandEnabled(cmd::UNDO));
        // Undo brings back the function's default priority of 0, and redo brings back 7. The
        // symbol and the views are looked up again after each step rather than kept.
        frame->OnCommand(cmd::UNDO);
        symbol = picture->Symbole()->At(1);
        QCOMPARE(int(symbol->Bearbeitungsfunktion(1)->m_priority), 0);
        frame->OnCommand(cmd::REDO);
        symbol = picture->Symbole()->At(1);
        QCOMPARE(int(symbol->Bearbeitungsfunktion(1)->m_priority), 7);
        functions = ViewOf(symbol);
        // The windows inside the picture were opened afresh on the restored elements.
        symbols = ViewOf(picture->Symbole());
        QVERIFY(symbols);
        QVERIFY(functions);
        QCOMPARE(functions->topLevelItem(1)->text(5), QStringLiteral("8"));
        QCOMPARE(functions->Doc()->Title(), QString::fromUtf8("Indirekte Symbolansteuerung für Symbol S2"));

        // The symbol before it goes: the window's title follows the new number.
        activate(symbols);
        symbols->SelectRow(0);
        frame->OnCommand(cmd::DELETE_);
        QCOMPARE(picture->Symbole()->GetChildCount(), 1);
        QCOMPARE(functions->Doc()->Title(), QString::fromUtf8("Indirekte Symbolansteuerung für Symbol S1"));

        // A copy of the symbol keeps its work functions.
        symbols->SelectRow(0);
        // The pasted copy goes to position 2 and brings both work functions with it.
        frame->OnCommand(cmd::COPY);
        frame->OnCommand(cmd::PASTE);
        QCOMPARE(picture->Symbole()->GetChildCount(), 2);
        QCOMPARE(picture->Symbole()->At(1)->GetChildCount(), 2);

        // A G-symbol's work function.
        auto* g = new CGSymbol(picture->GSymbole());
        picture->GSymbole()->AddChild(g);
        picture->GSymbole()->ChildChanged(g);
        CReportView* gsymbols = OpenRow(*frame, picture, picture->GSymbole());
        QVERIFY(gsymbols);
        gsymbols->SelectRow(0);
        frame->OnCommand(cmd::WORK_LIST);
        CReportView* gfunctions = ViewOf(g);
        QVERIFY(gfunctions);
        // Row 1 binds the G-symbol's function to S02. Column 4 shows "-" because there is no
        // symbol number.
        WhenDialogOpens<CWorkFunctionDlg>([](CWorkFunctionDlg* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("G-Symbol Bearbeitunsfunktion"));
            WhenDialogOpens<CSelectTextDlg>([](CSelectTextDlg* sel) { Choose(sel, "MEL", 1); });
            dlg->ChooseListButton()->click();
            dlg->accept();
        });
        frame->OnCommand(cmd::NEW);
        QCOMPARE(g->GetChildCount(), 1);
        QCOMPARE(gfunctions->topLevelItem(0)->text(4), QStringLiteral("-"));

        // A window copied in its list keeps its link, whose names are looked up again.
        auto* window = new CFenster(picture->Fenster());
        picture->Fenster()->AddChild(window);
        auto* link = new CTextgruppenLink(window);
        window->AddChild(link);
        link->Set("MEL", "S01");
        CReportView* windows = OpenRow(*frame, picture, picture->Fenster());
        QVERIFY(windows);
        windows->SelectRow(0);
        frame->OnCommand(cmd::COPY);
        frame->OnCommand(cmd::PASTE);
        QCOMPARE(picture->Fenster()->GetChildCount(), 2);
        QCOMPARE(picture->Fenster()->At(1)->GetChildCount(), 1);
        QCOMPARE(picture->Fenster()->At(1)->Link(0)->m_listName, std::string("Pumpen"));
        // In the pasted window's link list a copied link goes behind itself.
        CFenster* pastedWindow = picture->Fenster()->At(1);
        windows->SelectRow(1);
        frame->OnCommand(cmd::WORK_LIST);
        CReportView* links = ViewOf(pastedWindow);
        QVERIFY(links);
        QCOMPARE(links->Doc()->Title(), QString::fromUtf8("Textgruppen-Verknüpfungen für Fenster F2"));
        links->SelectRow(0);
        frame->OnCommand(cmd::COPY);
        frame->OnCommand(cmd::PASTE);
        QCOMPARE(pastedWindow->GetChildCount(), 2);
        QCOMPARE(RowTexts(links, 0), QStringList({"1", "2"}));
        QCOMPARE(links->topLevelItem(1)->text(4), QStringLiteral("Pumpen"));

        // SAVE acts on the active view, so the picture's view is activated first. The project is
        // then closed and the frame destroyed before the reload.
        activate(ViewOf(picture));
        frame->OnCommand(cmd::SAVE);
        QVERIFY(!picture->m_modified);
        frame->CloseProject();
        frame.reset();

        // A fresh project reads the files back. The first symbol was deleted, so both remaining
        // symbols are the one with number 12 and its copy.
        CProjekt again(m_dir);
        again.Load();
        auto* b = static_cast<CBild*>(again.GetCategory(NT_CAT_BILDER)->FindByBaseName("BWFK"));
        QVERIFY(b && b->Load());
        QCOMPARE(b->Symbole()->GetChildCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const CSymbol* s = b->Symbole()->At(i);
            QCOMPARE(int(s->m_symbolNumber), 12);
            QCOMPARE(s->GetChildCount(), 2);
            const CBearbeitungsfunktion* f1 = s->Bearbeitungsfunktion(0);
            const CBearbeitungsfunktion* f2 = s->Bearbeitungsfunktion(1);
            QCOMPARE(f1->m_textGroup, std::string("MEL"));
            QCOMPARE(f1->m_textList, std::string("S01"));
            // The shown priority 3 is stored as 2.
            QCOMPARE(int(f1->m_priority), 2);
            QCOMPARE(int(f1->m_symbolNumber), 40);
            QCOMPARE(int(f1->m_foreground), 2);
            QCOMPARE(f2->m_textList, std::string("S02"));
            QCOMPARE(int(f2->m_priority), 7);
            // The second function kept the symbol's own number, 12.
            QCOMPARE(int(f2->m_symbolNumber), 12);
            QCOMPARE(int(f2->m_number), 2);
        }
        QCOMPARE(b->GSymbole()->GetChildCount(), 1);
        const CGSymbol* gs = b->GSymbole()->At(0);
        QCOMPARE(gs->GetChildCount(), 1);
        // The G-symbol's function is stored outside symbol context, bound to S02.
        QVERIFY(!gs->Bearbeitungsfunktion(0)->m_symbolContext);
        QCOMPARE(gs->Bearbeitungsfunktion(0)->m_textList, std::string("S02"));
        // The pasted window kept both of its links, the first still bound to S01.
        QCOMPARE(b->Fenster()->GetChildCount(), 2);
        QCOMPARE(b->Fenster()->At(1)->GetChildCount(), 2);
        QCOMPARE(b->Fenster()->At(1)->Link(0)->m_textList, std::string("S01"));
    }
};

PX920_UI_TEST(WorkFunctionDialogTest);
#include "WorkFunctionDialogTest.moc"
