// Work functions while a picture is configured online: the module hears
// nothing of them, however they are made, changed, selected or deleted.
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "OnlinePictureFixture.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/SelectTextDlg.h"
#include "pictures/Symbol.h"
#include "pictures/SymbolDlg.h"
#include "pictures/SymbolListe.h"
#include "pictures/WorkFunctionDlg.h"
#include "support/TestMain.h"
#include "support/WhenDialogOpens.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"

// Runs against a project started online before each test slot and stopped after it, so each slot
// starts with a fresh connection and an empty telegram log.
class WorkFunctionOnlineTest : public OnlinePictureFixture {
    Q_OBJECT

private slots:
    void init() { StartOnlineProject(); }
    void cleanup() { StopOnlineProject(); }

    void workFunctionsAreNeverSent()
    {
        // Saves a text group with one list, which the text selection dialog below offers as its
        // first group (index 0).
        CProjekt* root = App().Project();
        CCategory* groups = root->GetCategory(NT_CAT_TEXTGRUPPEN);
        // Loads the text group category only if it is not loaded yet.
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
        QVERIFY(group->Save());

        CCategory* cat = root->GetCategory(NT_CAT_BILDER);
        auto* picture = static_cast<CBild*>(cat->FindByBaseName("BONL"));
        QVERIFY(picture);
        QVERIFY(OpenRow(root, cat));
        QVERIFY(OpenRow(cat, picture));
        CReportView* symbols = OpenRow(picture, picture->Symbole());
        QVERIFY(symbols);
        // The handler is set up before the command so it answers the symbol dialog that the
        // command opens.
        WhenDialogOpens<CSymbolDlg>([](CSymbolDlg* dlg) { dlg->accept(); });
        m_frame->OnCommand(cmd::NEW);
        QCOMPARE(picture->Symbole()->GetChildCount(), 1);
        CSymbol* symbol = picture->Symbole()->At(0);
        // A new symbol does reach the module, so the silence about work functions later shows they
        // are filtered, not that the link is down.
        QVERIFY(NewTelegrams().contains("element done"));

        Select(symbols, 0);
        m_frame->OnCommand(cmd::WORK_LIST);
        CReportView* functions = ViewOf(symbol);
        QVERIFY(functions);
        // Drains the telegrams collected so far, so the later checks see only what the work
        // function steps send.
        NewTelegrams();

        for (int i = 0; i < 2; ++i) {
            WhenDialogOpens<CWorkFunctionDlg>([](CWorkFunctionDlg* dlg) {
                WhenDialogOpens<CSelectTextDlg>([](CSelectTextDlg* sel) {
                    sel->GroupBox()->setCurrentIndex(0);
                    // Only the user-facing activated signal makes the dialog take the group, and
                    // setCurrentIndex does not emit it, so it is emitted by hand.
                    sel->GroupBox()->activated(0);
                    sel->accept();
                });
                dlg->ChooseListButton()->click();
                dlg->accept();
            });
            m_frame->OnCommand(cmd::NEW);
        }
        QCOMPARE(symbol->GetChildCount(), 2);
        Select(functions, 1);
        WhenDialogOpens<CWorkFunctionDlg>([](CWorkFunctionDlg* dlg) {
            dlg->BackgroundBox()->setCurrentIndex(3);
            dlg->accept();
        });
        m_frame->OnCommand(cmd::PROPERTIES);
        QCOMPARE(int(symbol->Bearbeitungsfunktion(1)->m_background), 3);
        // Copy and paste of the selected function (row 1) adds a third one to the symbol.
        m_frame->OnCommand(cmd::COPY);
        m_frame->OnCommand(cmd::PASTE);
        QCOMPARE(symbol->GetChildCount(), 3);
        Select(functions, 0);
        m_frame->OnCommand(cmd::DELETE_);
        QCOMPARE(symbol->GetChildCount(), 2);
        // The symbol list redraws the symbol's row ("Indirekt") and keeps it
        // selected, which repeats its position; no element is sent.
        QStringList sent = NewTelegrams();
        // The repeated position of the still-selected symbol is the only telegram allowed;
        // whatever is left is printed if the check fails.
        sent.removeAll(QStringLiteral("position x 1 y 1"));
        QVERIFY2(sent.isEmpty(), qPrintable(sent.join('|')));
        QCOMPARE(symbols->topLevelItem(0)->text(1), QStringLiteral("Indirekt"));
        // With no symbol row selected, nothing at all goes out.
        symbols->clearSelection();
        NewTelegrams();
        Select(functions, 0);
        WhenDialogOpens<CWorkFunctionDlg>([](CWorkFunctionDlg* dlg) {
            dlg->ForegroundBox()->setCurrentIndex(5);
            dlg->accept();
        });
        m_frame->OnCommand(cmd::PROPERTIES);
        QCOMPARE(int(symbol->Bearbeitungsfunktion(0)->m_foreground), 5);
        ExpectTelegrams({});
    }
};

PX920_UI_TEST(WorkFunctionOnlineTest);
#include "WorkFunctionOnlineTest.moc"
