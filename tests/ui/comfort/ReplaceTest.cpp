// "Ersetzen..." in the texts of one list: the dialog, one step of the
// list's history, refusals that leave every text as it was.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "ComfortFixture.h"
#include "search/ReplaceDialog.h"
#include "support/TestMain.h"
#include "views/Commands.h"
#include "views/UndoHistory.h"

class ReplaceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ComfortProject> m_p;
    CListNode* m_group = nullptr;

    CListNode* ListAt(int i) { return static_cast<CListNode*>(m_group->GetChild(i)); }
    QStringList Texts(int list) { return RowTexts(ViewOf(ListAt(list)), 5); }
    QStringList Messages() const { return QStringList(ScriptedUi().m_texts.begin(), ScriptedUi().m_texts.end()); }
    void Activate(CListNode* node) { m_p->frame->MdiArea()->setActiveSubWindow(ViewOf(node)->Doc()->Frame()); }
    // "Ersetzen..." as a user runs it: the dialog filled in and confirmed.
    void Replace(const QString& find, const QString& by, bool caseSensitive)
    {
        QVERIFY(m_p->frame->IsCommandEnabled(cmd::REPLACE));
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CReplaceDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            shown = true;
            dlg->TextEdit()->setText(find);
            dlg->ReplacementEdit()->setText(by);
            dlg->CaseBox()->setChecked(caseSensitive);
            QTest::keyClick(dlg, Qt::Key_Return);
        });
        m_p->frame->OnCommand(cmd::REPLACE);
        QVERIFY(shown);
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
        QVERIFY(m_p->Open(m_group, ListAt(1)));
        QVERIFY(m_p->Open(m_group, ListAt(0)));
        ScriptedUi().Reset();
    }
    void cleanup() { m_p.reset(); }

    void replaceIsOneStepUndoneAndRedone()
    {
        const QStringList before {"Pumpe 1 läuft", "Pumpe 1 Störung", "Schieber offen"};
        const QStringList after {"Motor 1 läuft", "Motor 1 Störung", "Schieber offen"};
        QCOMPARE(Texts(0), before);
        QVERIFY(!m_p->frame->IsCommandEnabled(cmd::UNDO));
        // Letter case does not count unless asked for.
        Replace("pumpe", "Motor", false);
        QCOMPARE(Messages(), QStringList({"2 Text(e) geändert."}));
        QCOMPARE(Texts(0), after);
        QVERIFY(m_group->m_modified);
        // The other list of the group is not touched.
        QCOMPARE(Texts(1), QStringList({"Niveau hoch"}));

        // Both texts come back with one step, and go again with one.
        m_p->frame->OnCommand(cmd::UNDO);
        QCOMPARE(Texts(0), before);
        QVERIFY(!m_p->frame->IsCommandEnabled(cmd::UNDO));
        m_p->frame->OnCommand(cmd::REDO);
        QCOMPARE(Texts(0), after);
        QVERIFY(!m_p->frame->IsCommandEnabled(cmd::REDO));

        // Saved, the file holds the replaced texts.
        Activate(m_group);
        m_p->frame->OnCommand(cmd::SAVE);
        QVERIFY(!m_group->m_modified);
        CProjekt disk(m_p->dir);
        QVERIFY(disk.Load());
        auto* group = static_cast<CListNode*>(disk.GetCategory(NT_CAT_TEXTGRUPPEN)->FindByBaseName("TPMP"));
        QVERIFY(group && group->Load());
        auto* text = static_cast<CMeldetext*>(static_cast<CListNode*>(group->GetChild(0))->GetChild(1));
        QCOMPARE(QString::fromStdString(Cp1252ToUtf8(text->m_text)), QString("Motor 1 Störung"));
    }

    // What is refused or not found changes nothing and leaves no step.
    void refusedOrNotFound_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("by");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("message");
        QTest::newRow("case counts") << "pumpe" << "Motor" << true
                                     << "„pumpe“ wurde in dieser Liste nicht gefunden.";
        QTest::newRow("character the module cannot show")
            << "Pumpe" << "Pumpe →" << false << QString::fromStdString(CharNotInDeviceSetMessage("→"));
        // The first text fits with 79 characters, the second would have 81: neither changes.
        QTest::newRow("a text too long") << "Pumpe" << QString(71, 'x') << false
                                         << "Zeile 2: Geben Sie bitte nicht mehr als 80 Zeichen ein.";
    }
    void refusedOrNotFound()
    {
        QFETCH(QString, find);
        QFETCH(QString, by);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, message);
        const QStringList before = Texts(0);
        Replace(find, by, caseSensitive);
        QCOMPARE(Messages(), QStringList({message}));
        QCOMPARE(Texts(0), before);
        QVERIFY(!m_group->m_modified);
        QVERIFY(!m_p->frame->IsCommandEnabled(cmd::UNDO));
    }

    // Only a window showing texts offers the command.
    void offeredInTextWindowsOnly()
    {
        QVERIFY(m_p->frame->IsCommandEnabled(cmd::REPLACE));
        Activate(m_group);
        QVERIFY(!m_p->frame->IsCommandEnabled(cmd::REPLACE));
        Activate(m_p->Root());
        QVERIFY(!m_p->frame->IsCommandEnabled(cmd::REPLACE));
    }
};

PX920_UI_TEST(ReplaceTest);
#include "ReplaceTest.moc"
