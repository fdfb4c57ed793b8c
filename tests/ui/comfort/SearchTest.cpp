// Searching the open project: the hits, the jump to an entry, "Weitersuchen".
#include <QApplication>
#include <QCheckBox>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "ComfortFixture.h"
#include "search/SearchDialog.h"
#include "search/SearchResults.h"
#include "support/TestMain.h"
#include "views/Commands.h"

class SearchTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ComfortProject> m_p;

    CSearchResults* Results() { return m_p->frame->SearchResults(); }
    QStringList Column(int column)
    {
        QStringList out;
        QTreeWidget* list = Results()->List();
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(column);
        return out;
    }
    // The node of the active window and its selected rows.
    CListNode* ActiveNode() { return m_p->frame->ActiveView() ? m_p->frame->ActiveView()->Node() : nullptr; }
    std::vector<int> ActiveRows() { return m_p->frame->ActiveView()->SelectedRows(); }

private slots:
    void init()
    {
        m_p = std::make_unique<ComfortProject>();
        QVERIFY(m_p->ok);
        QVERIFY(m_p->frame->OpenProject(m_p->dir));
    }
    void cleanup() { m_p.reset(); }

    void hitsOpenTheirListAndSelectTheEntry()
    {
        QCOMPARE(m_p->frame->Find("pumpe", false), 4);
        QCOMPARE(Results()->Summary(), QString("4 Fundstellen für „pumpe“"));
        QCOMPARE(Column(0), (QStringList {"TPMP  Pumpen & Motoren", "TPMP  Pumpen & Motoren", "TPMP  Pumpen & Motoren",
                                          "TVEN  Ventile"}));
        QCOMPARE(Column(1), (QStringList {"", "Zulauf / 1", "Zulauf / 2", "Belüftung / 2"}));
        QCOMPARE(Column(2), (QStringList {"Bezeichnung", "Text", "Text", "Text"}));
        QCOMPARE(Column(3), (QStringList {"Pumpen & Motoren", "Pumpe 1 läuft", "Pumpe 1 Störung", "Pumpensumpf voll"}));
        if (qEnvironmentVariableIsSet("PX920_SCREENSHOTS"))
            m_p->frame->grab().save(qEnvironmentVariable("PX920_SCREENSHOTS") + "/search-results.png");
        // Nothing was opened by the search itself, and nothing stayed in memory.
        QCOMPARE(m_p->frame->MdiArea()->subWindowList().size(), 1);
        QVERIFY(!m_p->List(NT_CAT_TEXTGRUPPEN, "TPMP")->m_loaded);

        // Activating the second row opens category, group and text list, and selects the text.
        QTreeWidget* list = Results()->List();
        emit list->itemActivated(list->topLevelItem(1), 0);
        CListNode* pumps = m_p->List(NT_CAT_TEXTGRUPPEN, "TPMP");
        QVERIFY(pumps->m_document);
        QCOMPARE(ActiveNode(), static_cast<CListNode*>(pumps->GetChild(0)));
        QCOMPARE(ActiveRows(), std::vector<int> {0});
        QCOMPARE(m_p->frame->MdiArea()->subWindowList().size(), 4);

        // "Weitersuchen" walks on from the current row and comes round again.
        struct Step {
            const char* base;
            int depth;  // 0: the category window, 2: a text list window
            int row;
        } steps[] = {{"TPMP", 2, 1}, {"TVEN", 2, 1}, {"TPMP", 0, 0}};
        for (const Step& s : steps) {
            m_p->frame->OnCommand(cmd::FIND_NEXT);
            CListNode* group = m_p->List(NT_CAT_TEXTGRUPPEN, s.base);
            CListNode* expected = s.depth == 0 ? m_p->Category(NT_CAT_TEXTGRUPPEN) : static_cast<CListNode*>(group->GetChild(0));
            QCOMPARE(ActiveNode(), expected);
            int row = s.depth == 0 ? m_p->Category(NT_CAT_TEXTGRUPPEN)->IndexOf(group) : s.row;
            QCOMPARE(ActiveRows(), std::vector<int> {row});
        }
    }

    void lettersFoldWithTheirCaseUnlessAskedNotTo()
    {
        struct Case {
            const char* text;
            bool caseSensitive;
            int hits;
        } cases[] = {
            {"LÄUFT", false, 1},   // umlauts fold too
            {"läuft", true, 1},
            {"LÄUFT", true, 0},
            {"pumpe", true, 0},
            {"Pumpe", true, 4},
            {"Belüftung", false, 1},  // a text list's name
            {"NL02", false, 1},       // an identifier as its window shows it
        };
        for (const Case& c : cases) {
            ScriptedUi().Reset();
            QCOMPARE(m_p->frame->Find(QString::fromUtf8(c.text), c.caseSensitive), c.hits);
            // No hit is said in a message; hits are not.
            QCOMPARE(int(ScriptedUi().m_texts.size()), c.hits == 0 ? 1 : 0);
            if (c.hits == 0)
                QCOMPARE(ScriptedUi().m_texts.back(), QString("0 Fundstellen für „%1“").arg(QString::fromUtf8(c.text)));
        }
    }

    void unsavedChangesAreFoundWhereTheyAre()
    {
        CCategory* groups = m_p->Category(NT_CAT_TEXTGRUPPEN);
        QVERIFY(m_p->Open(m_p->Root(), groups));
        CListNode* vent = m_p->List(NT_CAT_TEXTGRUPPEN, "TVEN");
        QVERIFY(m_p->Open(groups, vent));
        auto* text = static_cast<CMeldetext*>(static_cast<CListNode*>(vent->GetChild(0))->GetChild(0));
        text->m_text = "Pumpe 7 Drehzahl";
        vent->m_modified = 1;
        QCOMPARE(m_p->frame->Find("drehzahl", false), 1);
        emit Results()->List()->itemActivated(Results()->List()->topLevelItem(0), 0);
        QCOMPARE(ActiveNode(), static_cast<CListNode*>(vent->GetChild(0)));
        QCOMPARE(ActiveRows(), std::vector<int> {0});
        QVERIFY(vent->m_modified);
    }

    void searchDialogByKeyboard()
    {
        m_p->frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_p->frame.get()));
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<CSearchDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QVERIFY(!dlg->SearchButton()->isEnabled());  // nothing to look for yet
            QTest::keyClicks(dlg->TextEdit(), QStringLiteral("schieber"));
            QVERIFY(dlg->SearchButton()->isEnabled());
            QTest::keyClick(dlg->TextEdit(), Qt::Key_Return);
        });
        // Ctrl+F from the project window.
        QTest::keyClick(m_p->frame->ActiveView(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(Results());
        QCOMPARE(Results()->Summary(), QString("1 Fundstelle für „schieber“"));
        // F3 goes to the hit; the dialog comes back with the last text.
        // (The main window is active again once the dialog is gone; the
        // result list has the focus.)
        m_p->frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_p->frame.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Results()->List()));
        QTest::keyClick(Results()->List(), Qt::Key_F3);
        QCOMPARE(ActiveRows(), std::vector<int> {2});
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<CSearchDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QCOMPARE(dlg->TextEdit()->text(), QStringLiteral("schieber"));
            dlg->reject();
        });
        m_p->frame->OnCommand(cmd::FIND);
    }

    void resultsGoWithTheProject()
    {
        QCOMPARE(m_p->frame->Find("Pumpe", false), 4);
        m_p->frame->CloseProject();
        QVERIFY(!Results()->HasHits());
        QVERIFY(!m_p->frame->IsCommandEnabled(cmd::FIND));
    }
};

PX920_UI_TEST(SearchTest);
#include "SearchTest.moc"
