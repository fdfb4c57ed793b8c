// The windows follow the project directory: changes from outside, F5, and
// the program's own saves (which must not read a list again).
#include <fcntl.h>
#include <unistd.h>

#include <QMdiArea>
#include <QTest>

#include "ComfortFixture.h"
#include "support/TestMain.h"
#include "views/Commands.h"
#include "views/ProjectRefresh.h"

class RefreshTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ComfortProject> m_p;
    CReportView* m_pictures = nullptr;

    CListNode* Pictures() { return m_p->Category(NT_CAT_BILDER); }
    CListNode* Picture(const char* base) { return m_p->List(NT_CAT_BILDER, base); }

private slots:
    void init()
    {
        m_p = std::make_unique<ComfortProject>();
        QVERIFY(m_p->ok);
        QVERIFY(m_p->frame->OpenProject(m_p->dir));
        m_pictures = m_p->Open(m_p->Root(), Pictures());
        QVERIFY(m_pictures);
    }
    void cleanup() { m_p.reset(); }

    void outsideChangesShowAfterF5()
    {
        CReportView* baaa = m_p->Open(Pictures(), Picture("BAAA"));
        QVERIFY(baaa);
        QCOMPARE(RowTexts(baaa), (QStringList {"eins", "zwei"}));
        // Another program adds a list, changes an open one and removes one that is not open.
        QVERIFY(WriteTestList(m_p->dir, "BCCC", {"neu"}));
        QVERIFY(WriteTestList(m_p->dir, "BAAA", {"eins", "zwei", "drei"}));
        QVERIFY(fsx::RemoveFile(m_p->dir + "BBBB.920"));
        m_p->frame->MdiArea()->setActiveSubWindow(baaa->Doc()->Frame());
        m_p->frame->OnCommand(cmd::REFRESH);
        QCOMPARE(RowTexts(m_pictures), (QStringList {"Liste BAAA", "Liste BCCC"}));
        baaa = ViewOf(Picture("BAAA"));
        QVERIFY(baaa);
        QCOMPARE(RowTexts(baaa), (QStringList {"eins", "zwei", "drei"}));
        QVERIFY(ScriptedUi().m_texts.empty());
    }

    void unsavedChangesWinOverTheFile()
    {
        CListNode* list = Picture("BAAA");
        CReportView* view = m_p->Open(Pictures(), list);
        view->SelectRow(1);
        ScriptedUi().m_answers = {IDOK};
        m_p->frame->OnCommand(cmd::DELETE_);
        QVERIFY(list->m_modified);
        QVERIFY(WriteTestList(m_p->dir, "BAAA", {"von", "aussen", "geschrieben"}));
        m_p->frame->RefreshFromDisk();
        // The edit is kept in the window; saving it writes it over the file.
        QCOMPARE(RowTexts(ViewOf(list)), (QStringList {"eins"}));
        QCOMPARE(ViewOf(list)->Doc()->Frame()->windowTitle(), QString("Liste BAAA *"));
    }

    void ownSavesDoNotReadTheListAgain()
    {
        CListNode* list = Picture("BAAA");
        CReportView* view = m_p->Open(Pictures(), list);
        view->SelectRow(1);
        CNode* second = list->GetChild(1);
        list->m_modified = 1;
        m_p->frame->OnCommand(cmd::SAVE);
        QVERIFY(!list->m_modified);
        int before = m_p->frame->ProjectRefresh()->RefreshCount();
        m_p->frame->RefreshFromDisk();
        QCOMPARE(m_p->frame->ProjectRefresh()->RefreshCount(), before + 1);
        // Same entries, same selection: the list was not read again.
        QCOMPARE(list->GetChild(1), second);
        QCOMPARE(ViewOf(list)->SelectedRows(), std::vector<int> {1});
    }

    void openTextGroupIsReadAgainWithItsSubWindow()
    {
        CCategory* groups = m_p->Category(NT_CAT_TEXTGRUPPEN);
        QVERIFY(m_p->Open(m_p->Root(), groups));
        CListNode* vent = m_p->List(NT_CAT_TEXTGRUPPEN, "TVEN");
        QVERIFY(m_p->Open(groups, vent));
        QVERIFY(m_p->Open(vent, vent->GetChild(0)));
        // The group file is replaced from outside (a second list, another text).
        QVERIFY(fsx::RemoveFile(m_p->dir + "TVEN.920"));
        QVERIFY(WriteTextGroup(m_p->dir, "VEN", "Ventile neu",
                               {{"L01", "Belüftung", {{5, 2, "Gebläse an"}}}, {"L02", "Rücklauf", {{6, 0, "Klappe zu"}}}}));
        m_p->frame->RefreshFromDisk();
        vent = m_p->List(NT_CAT_TEXTGRUPPEN, "TVEN");
        QCOMPARE(Trimmed(RowTexts(ViewOf(vent))), (QStringList {"Belüftung", "Rücklauf"}));
        QCOMPARE(ViewOf(vent)->Doc()->Frame()->windowTitle(), QString("Ventile neu"));
        // The text list's window is there again, with the new text.
        CReportView* texts = ViewOf(vent->GetChild(0));
        QVERIFY(texts);
        QCOMPARE(RowTexts(texts, 5), (QStringList {"Gebläse an"}));
        QCOMPARE(Trimmed(RowTexts(ViewOf(groups))), (QStringList {"Pumpen & Motoren", "Ventile neu"}));
    }

    void watcherNoticesWithoutF5()
    {
        QVERIFY(WriteTestList(m_p->dir, "BDDD", {"x"}));
        QTRY_VERIFY_WITH_TIMEOUT(RowTexts(m_pictures).contains("Liste BDDD"), 5000);
    }

    // Without F5: a file written in place, a removed file and the program's
    // own save, each noticed by the directory's watch alone.
    void watcherFollowsSingleFilesAndKnowsOwnSaves()
    {
        CListNode* list = Picture("BAAA");
        CReportView* baaa = m_p->Open(Pictures(), list);
        QVERIFY(baaa);
        // Written in place: no rename tells the directory.
        std::string text = "TESTLIST\nListe BAAA\neins\nzwei\ndrei\n";
        int fd = ::open((m_p->dir + "BAAA.920").c_str(), O_WRONLY | O_TRUNC);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(fd);
        QTRY_COMPARE_WITH_TIMEOUT(RowTexts(ViewOf(Picture("BAAA"))), (QStringList {"eins", "zwei", "drei"}), 5000);

        QVERIFY(fsx::RemoveFile(m_p->dir + "BBBB.920"));
        QTRY_COMPARE_WITH_TIMEOUT(RowTexts(m_pictures), (QStringList {"Liste BAAA"}), 5000);

        list = Picture("BAAA");
        baaa = ViewOf(list);
        baaa->SelectRow(1);
        CNode* second = list->GetChild(1);
        list->m_modified = 1;
        int before = m_p->frame->ProjectRefresh()->RefreshCount();
        m_p->frame->MdiArea()->setActiveSubWindow(baaa->Doc()->Frame());
        m_p->frame->OnCommand(cmd::SAVE);
        QVERIFY(!list->m_modified);
        QTRY_VERIFY_WITH_TIMEOUT(m_p->frame->ProjectRefresh()->RefreshCount() > before, 5000);
        QCOMPARE(list->GetChild(1), second);
        QCOMPARE(ViewOf(list)->SelectedRows(), std::vector<int> {1});
        QVERIFY(ScriptedUi().m_texts.empty());
    }
};

PX920_UI_TEST(RefreshTest);
#include "RefreshTest.moc"
