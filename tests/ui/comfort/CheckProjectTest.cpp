// "Projekt prüfen...": the findings of a spoiled project in their window, and
// a double click that opens the list and selects the entry a finding names.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "ComfortFixture.h"
#include "check/CheckResults.h"
#include "check/ProjectChecker.h"
#include "support/TestMain.h"
#include "views/Commands.h"

class CheckProjectTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ComfortProject> m_p;

    CCheckResults* Results() { return m_p->frame->CheckResults(); }
    // The row of the first finding of a rule; -1 when there is none.
    int RowOf(const QString& rule)
    {
        QTreeWidget* list = Results()->List();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(1) == rule) return i;
        return -1;
    }
    void DoubleClick(int row)
    {
        QTreeWidget* list = Results()->List();
        QTreeWidgetItem* item = list->topLevelItem(row);
        QApplication::processEvents();
        list->scrollToItem(item);
        QRect rect = list->visualItemRect(item);
        QVERIFY2(list->viewport()->rect().contains(rect.center()), "the finding is not on the screen");
        // A double click is a press, a release, then the double-click event and a release.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    CListNode* ActiveNode() { return m_p->frame->ActiveView() ? m_p->frame->ActiveView()->Node() : nullptr; }

private slots:
    void init()
    {
        m_p = std::make_unique<ComfortProject>();
        QVERIFY(m_p->ok);
        // Two lists of one DB with a text on the same address, one of them empty.
        QVERIFY(WriteTextGroup(m_p->dir, "BAD", "Gestört",
                               {{"L01", "Eins", {{1, 0, "Erster"}, {1, 1, ""}}}, {"L02", "Zwei", {{1, 0, "Zweiter"}}}}));
        QVERIFY(m_p->frame->OpenProject(m_p->dir));
    }
    void cleanup() { m_p.reset(); }

    void findingsListAndDoubleClickGoesToTheEntry()
    {
        // In the project window's "Datei" menu, before the project is closed.
        QStringList items;
        for (QAction* a : m_p->frame->FileMenu()->actions()) items << a->text();
        int check = items.indexOf("Projekt &prüfen...");
        QVERIFY(check >= 0);
        QVERIFY(items.indexOf("Schließen Projekt") == check + 1);
        QVERIFY(m_p->frame->IsCommandEnabled(cmd::CHECK_PROJECT));
        m_p->frame->OnCommand(cmd::CHECK_PROJECT);
        QVERIFY(Results() && Results()->isVisible());
        QCOMPARE(Results()->List()->headerItem()->text(0), QString("Art"));

        int address = RowOf("text-address");
        QVERIFY(address >= 0);
        QTreeWidgetItem* item = Results()->List()->topLevelItem(address);
        QCOMPARE(item->text(0), QString("Fehler"));
        QCOMPARE(item->text(2), QString("Textgruppen/TBAD/NL02/1"));
        QVERIFY(item->text(3).contains("DW 1, Bit 0"));
        QVERIFY(Results()->Summary().startsWith(QString::number(CProjectChecker::CountErrors(Results()->Findings())) +
                                                " Fehler"));

        // The double click opens category, group and text list and selects the text.
        DoubleClick(address);
        CListNode* group = m_p->List(NT_CAT_TEXTGRUPPEN, "TBAD");
        QVERIFY(group->m_document);
        QCOMPARE(ActiveNode(), static_cast<CListNode*>(group->GetChild(1)));
        QCOMPARE(m_p->frame->ActiveView()->SelectedRows(), std::vector<int> {0});

        int empty = RowOf("text-empty");
        QVERIFY(empty >= 0);
        QCOMPARE(Results()->List()->topLevelItem(empty)->text(0), QString("Warnung"));
        DoubleClick(empty);
        QCOMPARE(ActiveNode(), static_cast<CListNode*>(group->GetChild(0)));
        QCOMPARE(m_p->frame->ActiveView()->SelectedRows(), std::vector<int> {1});
    }

    void resultsGoWithTheProject()
    {
        m_p->frame->OnCommand(cmd::CHECK_PROJECT);
        QVERIFY(!Results()->Findings().empty());
        m_p->frame->CloseProject();
        QVERIFY(Results()->Findings().empty());
        QVERIFY(!m_p->frame->IsCommandEnabled(cmd::CHECK_PROJECT));
    }
};

PX920_UI_TEST(CheckProjectTest);
#include "CheckProjectTest.moc"
