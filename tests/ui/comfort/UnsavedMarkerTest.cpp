// The unsaved markers in the window titles, and list names with "&" in the window menu.
#include <QMenu>
#include <QMdiArea>
#include <QTest>

#include "ComfortFixture.h"
#include "support/TestMain.h"
#include "views/Commands.h"

class UnsavedMarkerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ComfortProject> m_p;

    QString TitleOf(CNode* node) { return ViewOf(node)->Doc()->Frame()->windowTitle(); }

private slots:
    void init()
    {
        m_p = std::make_unique<ComfortProject>();
        QVERIFY(m_p->ok);
        QVERIFY(m_p->frame->OpenProject(m_p->dir));
    }
    void cleanup() { m_p.reset(); }

    void markerFollowsTheListFromEditToSave()
    {
        CCategory* groups = m_p->Category(NT_CAT_TEXTGRUPPEN);
        QVERIFY(m_p->Open(m_p->Root(), groups));
        CListNode* pumps = m_p->List(NT_CAT_TEXTGRUPPEN, "TPMP");
        QVERIFY(m_p->Open(groups, pumps));
        CListNode* zulauf = static_cast<CListNode*>(pumps->GetChild(0));
        CReportView* texts = m_p->Open(pumps, zulauf);
        QVERIFY(texts);
        CListNode* vent = m_p->List(NT_CAT_TEXTGRUPPEN, "TVEN");
        QCOMPARE(TitleOf(zulauf), QString("Zulauf"));
        QCOMPARE(TitleOf(pumps), QString("Pumpen & Motoren"));
        QCOMPARE(m_p->frame->windowTitle(), QString("PX920Win - Zulauf"));

        // Deleting a text changes the group: every window of it shows the marker,
        // the main window too; the category and the root do not belong to a list.
        texts->SelectRow(0);
        ScriptedUi().m_answers = {IDOK};
        m_p->frame->OnCommand(cmd::DELETE_);
        QCOMPARE(zulauf->GetChildCount(), 2);
        QCOMPARE(TitleOf(zulauf), QString("Zulauf *"));
        QCOMPARE(TitleOf(pumps), QString("Pumpen & Motoren *"));
        QCOMPARE(TitleOf(groups), QString("Textgruppen"));
        QCOMPARE(TitleOf(m_p->Root()), QString("Kläranlage"));
        QCOMPARE(m_p->frame->windowTitle(), QString("PX920Win - Zulauf *"));
        // Another list's window stays as it is, while the main window keeps the
        // marker as long as any list is modified.
        QVERIFY(m_p->Open(groups, vent));
        QCOMPARE(TitleOf(vent), QString("Ventile"));
        QCOMPARE(m_p->frame->windowTitle(), QString("PX920Win - Ventile *"));

        // Saving the group clears the marker everywhere.
        m_p->frame->MdiArea()->setActiveSubWindow(ViewOf(pumps)->Doc()->Frame());
        m_p->frame->OnCommand(cmd::SAVE);
        QVERIFY(!pumps->m_modified);
        QCOMPARE(TitleOf(zulauf), QString("Zulauf"));
        QCOMPARE(TitleOf(pumps), QString("Pumpen & Motoren"));
        QCOMPARE(m_p->frame->windowTitle(), QString("PX920Win - Pumpen & Motoren"));
    }

    void changeWithoutACommandShowsAtTheNextUpdate()
    {
        // Dialogs and other parts of the program set the flag directly.
        CListNode* pictures = m_p->Category(NT_CAT_BILDER);
        QVERIFY(m_p->Open(m_p->Root(), pictures));
        CListNode* list = m_p->List(NT_CAT_BILDER, "BAAA");
        QVERIFY(m_p->Open(pictures, list));
        list->m_modified = 1;
        m_p->frame->UpdateCommandUi();
        QCOMPARE(TitleOf(list), QString("Liste BAAA *"));
        list->m_modified = 0;
        m_p->frame->UpdateCommandUi();
        QCOMPARE(TitleOf(list), QString("Liste BAAA"));
        QCOMPARE(m_p->frame->windowTitle(), QString("PX920Win - Liste BAAA"));
    }

    void ampersandInAListNameIsALetterInTheWindowMenu()
    {
        CCategory* groups = m_p->Category(NT_CAT_TEXTGRUPPEN);
        QVERIFY(m_p->Open(m_p->Root(), groups));
        QVERIFY(m_p->Open(groups, m_p->List(NT_CAT_TEXTGRUPPEN, "TPMP")));
        QMenu* menu = m_p->frame->WindowMenu();
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) texts << a->text();
        // "&&" is how a menu shows one "&"; the number stays the mnemonic.
        QVERIFY2(texts.contains("&3 Pumpen && Motoren"), qPrintable(texts.join(" | ")));
        emit menu->aboutToHide();
    }
};

PX920_UI_TEST(UnsavedMarkerTest);
#include "UnsavedMarkerTest.moc"
