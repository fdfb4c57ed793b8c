// Undo and redo of a text group: a sequence of edits, a step back after
// saving, the windows inside the group after a step, the end of the history.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "ComfortFixture.h"
#include "support/TestMain.h"
#include "texts/MeldetextDlg.h"
#include "texts/SpaceEdit.h"
#include "views/Commands.h"
#include "views/UndoHistory.h"

class UndoRedoTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ComfortProject> m_p;
    CListNode* m_group = nullptr;

    CListNode* Zulauf() { return static_cast<CListNode*>(m_group->GetChild(0)); }
    QStringList Texts() { return RowTexts(ViewOf(Zulauf()), 5); }
    // Changes the text of one row through its dialog, as a user would.
    void EditText(int row, const QString& text)
    {
        CReportView* view = ViewOf(Zulauf());
        QVERIFY(view);
        m_p->frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame());
        view->SelectRow(row);
        QTimer::singleShot(0, [text] {
            auto* dlg = qobject_cast<CMeldetextDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->TextEdit()->SetText(text);
            dlg->accept();
        });
        m_p->frame->OnCommand(cmd::PROPERTIES);
    }
    void Command(int id)
    {
        QVERIFY2(m_p->frame->IsCommandEnabled(id), qPrintable(QString::number(id)));
        m_p->frame->OnCommand(id);
    }

private slots:
    void init()
    {
        m_p = std::make_unique<ComfortProject>();
        QVERIFY(m_p->ok);
        QVERIFY(m_p->frame->OpenProject(m_p->dir));
        CCategory* groups = m_p->Category(NT_CAT_TEXTGRUPPEN);
        QVERIFY(m_p->Open(m_p->Root(), groups));
        m_group = m_p->List(NT_CAT_TEXTGRUPPEN, "TPMP");
        QVERIFY(m_p->Open(groups, m_group));
        QVERIFY(m_p->Open(m_group, Zulauf()));
    }
    void cleanup() { m_p.reset(); }

    void editsUndoneAndRedoneThenSavedAndSteppedBack()
    {
        QVERIFY(!m_p->frame->IsCommandEnabled(cmd::UNDO));
        EditText(0, "Pumpe 1 EIN");
        EditText(1, "Pumpe 1 GESTÖRT");
        EditText(2, "Schieber ZU");
        QCOMPARE(Texts(), (QStringList {"Pumpe 1 EIN", "Pumpe 1 GESTÖRT", "Schieber ZU"}));
        QVERIFY(!m_p->frame->IsCommandEnabled(cmd::REDO));

        // Two steps back from the text list's window; it stays open and active.
        Command(cmd::UNDO);
        Command(cmd::UNDO);
        QCOMPARE(Texts(), (QStringList {"Pumpe 1 EIN", "Pumpe 1 Störung", "Schieber offen"}));
        QCOMPARE(m_p->frame->ActiveView(), ViewOf(Zulauf()));
        QVERIFY(m_group->m_modified);
        Command(cmd::REDO);
        QCOMPARE(Texts(), (QStringList {"Pumpe 1 EIN", "Pumpe 1 GESTÖRT", "Schieber offen"}));
        QVERIFY(m_p->frame->IsCommandEnabled(cmd::REDO));

        // Saving keeps the history.
        m_p->frame->MdiArea()->setActiveSubWindow(ViewOf(m_group)->Doc()->Frame());
        Command(cmd::SAVE);
        QVERIFY(!m_group->m_modified);
        {
            CProjekt disk(m_p->dir);
            QVERIFY(disk.Load());
            auto* g = disk.GetCategory(NT_CAT_TEXTGRUPPEN)->FindByBaseName("TPMP");
            QVERIFY(g->Load());
            auto* list = static_cast<CListNode*>(g->GetChild(0));
            QCOMPARE(QString::fromStdString(Cp1252ToUtf8(static_cast<CMeldetext*>(list->GetChild(1))->m_text)),
                     QString("Pumpe 1 GESTÖRT"));
        }
        // A step back after the save changes the list again; forward to the
        // saved state it is unchanged once more.
        Command(cmd::UNDO);
        QCOMPARE(Texts(), (QStringList {"Pumpe 1 EIN", "Pumpe 1 Störung", "Schieber offen"}));
        QVERIFY(m_group->m_modified);
        QCOMPARE(ViewOf(m_group)->Doc()->Frame()->windowTitle(), QString("Pumpen & Motoren *"));
        Command(cmd::REDO);
        QVERIFY(!m_group->m_modified);
        QCOMPARE(ViewOf(m_group)->Doc()->Frame()->windowTitle(), QString("Pumpen & Motoren"));

        // A new edit after a step back ends the way forward.
        Command(cmd::UNDO);
        EditText(2, "Schieber halb");
        QVERIFY(!m_p->frame->IsCommandEnabled(cmd::REDO));
        QCOMPARE(Texts(), (QStringList {"Pumpe 1 EIN", "Pumpe 1 Störung", "Schieber halb"}));
    }

    void deletedListComesBackAndItsWindowsStayUsable()
    {
        // Delete the second text list in the group window.
        CReportView* groupView = ViewOf(m_group);
        m_p->frame->MdiArea()->setActiveSubWindow(groupView->Doc()->Frame());
        groupView->SelectRow(1);
        ScriptedUi().m_answers = {IDOK};
        m_p->frame->OnCommand(cmd::DELETE_);
        QCOMPARE(m_group->GetChildCount(), 1);
        Command(cmd::UNDO);
        QCOMPARE(Trimmed(RowTexts(ViewOf(m_group))), (QStringList {"Zulauf", "Ablauf"}));
        // The text list's window shows the restored entries and works on them.
        CReportView* texts = ViewOf(Zulauf());
        QVERIFY(texts);
        QCOMPARE(texts->Node(), Zulauf());
        QCOMPARE(RowTexts(texts, 5), (QStringList {"Pumpe 1 läuft", "Pumpe 1 Störung", "Schieber offen"}));
        EditText(0, "Pumpe 1 AUS");
        QCOMPARE(Texts().first(), QString("Pumpe 1 AUS"));
    }

    void closingTheListsWindowEndsItsHistory()
    {
        EditText(0, "Pumpe 1 EIN");
        auto* list = static_cast<CFileList*>(m_group);
        QVERIFY(CUndoHistory::Instance().CanUndo(list));
        // The text list's window alone closing keeps it.
        ViewOf(Zulauf())->Doc()->CloseFrame();
        QVERIFY(CUndoHistory::Instance().CanUndo(list));
        ScriptedUi().m_answers = {IDNO};  // drop the change
        QVERIFY(ViewOf(m_group)->Doc()->Frame()->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!CUndoHistory::Instance().CanUndo(list));
        CListNode* group = m_p->List(NT_CAT_TEXTGRUPPEN, "TPMP");
        QVERIFY(m_p->Open(m_p->Category(NT_CAT_TEXTGRUPPEN), group));
        QVERIFY(!m_p->frame->IsCommandEnabled(cmd::UNDO));
    }
};

PX920_UI_TEST(UndoRedoTest);
#include "UndoRedoTest.moc"
