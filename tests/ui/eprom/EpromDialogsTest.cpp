// The composite editor (PAKDAT/ROMGEN) and the Eprom command on the demo
// project: membership through the three-state boxes, and a card written and
// read back through px920epr with the content dialog at the end.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "eprom/EpromDiensteDlg.h"
#include "eprom/EpromDlg.h"
#include "eprom/KaertchenInhaltDlg.h"
#include "eprom/VerbundDlg.h"
#include "project/VerbundListe.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "transfer/SimProcess.h"
#include "util/Strings.h"
#include "views/Commands.h"
#include "views/ChildFrame.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
CFileList* ChildByBase(CListNode* list, const std::string& base)
{
    for (CNode* c : list->m_children)
        if (auto* f = dynamic_cast<CFileList*>(c); f && IEquals(f->GetBaseName(), base)) return f;
    return nullptr;
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Saves a picture of a dialog when PX920_SHOT_DIR names a directory.
void Shot(QWidget* w, const QString& name)
{
    QString dir = qEnvironmentVariable("PX920_SHOT_DIR");
    if (!dir.isEmpty()) w->grab().save(QDir(dir).filePath(name + ".png"));
}
}  // namespace

class EpromDialogsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<QTimer> m_driver;
    QString m_prj;
    // Acts on the modal dialogs as they come up, one step per dialog.
    std::vector<std::function<void(QWidget*)>> m_steps;
    QStringList m_seen;
    bool m_actOnWait = false;

    CProjekt* Root() { return App().Project(); }
    void Select(CReportView* view, const std::vector<int>& rows)
    {
        m_frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame());
        view->clearSelection();
        for (int r : rows) view->topLevelItem(r)->setSelected(true);
    }
    CReportView* OpenChild(CListNode* parent, CNode* child)
    {
        Select(ViewOf(parent), {parent->IndexOf(child)});
        m_frame->OnCommand(cmd::OPEN);
        return ViewOf(child);
    }
    // Runs a command while the steps answer its dialogs; a dialog nobody
    // expected is rejected so that the test fails instead of hanging.
    void Run(int id, std::vector<std::function<void(QWidget*)>> steps)
    {
        m_steps = std::move(steps);
        m_seen.clear();
        m_driver = std::make_unique<QTimer>();
        m_driver->setInterval(30);
        connect(m_driver.get(), &QTimer::timeout, this, [this] {
            auto* modal = QApplication::activeModalWidget();
            // The wait dialog closes itself unless a test wants to act on it.
            if (!modal || (qobject_cast<CEpromDiensteDlg*>(modal) && !m_actOnWait)) return;
            if (m_seen.size() && m_seen.back() == modal->objectName()) return;
            modal->setObjectName(QString::number(reinterpret_cast<quintptr>(modal)));
            m_seen << modal->objectName();
            if (!m_steps.empty()) m_steps.front()(modal);
            // A step that failed, or a dialog nobody expected, is closed here.
            if (auto* d = qobject_cast<QDialog*>(modal); d && d->isVisible()) d->reject();
            if (!m_steps.empty()) m_steps.erase(m_steps.begin());
        });
        m_driver->start();
        m_frame->OnCommand(id);
        m_driver.reset();
    }
    QStringList Messages() const { return QStringList(ScriptedUi().m_texts.begin(), ScriptedUi().m_texts.end()); }
    QString CompositeText(const QString& base) { return QString::fromLatin1(ReadFile(m_prj + base + ".920")); }

private slots:
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        App().Settings().online = false;
        App().Settings().ini.SetString("Prommer", "Tool", BuiltProgram("px920epr").toStdString());
        m_tmp = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", (m_tmp->path() + "/xdg").toUtf8());
        qunsetenv("PX920EPR_FAIL");
        m_prj = m_tmp->path() + "/prj/";
        QVERIFY(MakeDemoProject(m_prj));
        m_frame = std::make_unique<CMainFrame>();
        m_frame->show();
        QVERIFY(m_frame->OpenProject(m_prj.toStdString()));
        // The test kind that stands for pictures here refuses the demo's
        // real pictures, and opening says so: that notice is not under test.
        ScriptedUi().m_texts.clear();
        ScriptedUi().m_styles.clear();
    }
    void cleanup()
    {
        ScriptedUi().m_default = IDNO;
        m_frame.reset();
        m_tmp.reset();
    }

    // ROMGEN... in the project window on a text-group folder and a composite row.
    void romgenFromTheProjectWindow()
    {
        CReportView* rootView = ViewOf(Root());
        int groups = Root()->IndexOf(Root()->GetCategory(NT_CAT_TEXTGRUPPEN));
        int ldat1 = Root()->IndexOf(Root()->GetComposite(0));
        Select(rootView, {groups, ldat1});
        QVERIFY(m_frame->IsCommandEnabled(cmd::ROMGEN));
        QVERIFY(m_frame->IsCommandEnabled(cmd::PAKDAT));
        const QString romgen1 = CompositeText("ROMGEN1");
        bool shown = false;
        Run(cmd::ROMGEN, {[&](QWidget* w) {
                auto* dlg = qobject_cast<CVerbundDlg*>(w);
                QVERIFY(dlg);
                shown = true;
                Shot(dlg, "dialog142");
                QCOMPARE(dlg->windowTitle(), QString("Aufnahme in Lade/Eprom-Verbundverzeichnis"));
                QCOMPARE(dlg->Box(1)->text(), QString("Eprom-Verbund-Verzeichnis 2"));
                // The composite row let go; the folder's lists are the selection.
                QCOMPARE(rootView->SelectedRows(), std::vector<int>({groups}));
                QCOMPARE(dlg->Box(0)->checkState(), Qt::Checked);  // ROMGEN1 holds every text group
                QCOMPARE(dlg->Box(1)->checkState(), Qt::Unchecked);
                // A click goes unchecked, checked, indeterminate, unchecked.
                QList<Qt::CheckState> states;
                for (int i = 0; i < 3; ++i) {
                    dlg->Box(2)->click();
                    states << dlg->Box(2)->checkState();
                }
                QCOMPARE(states, QList<Qt::CheckState>({Qt::Checked, Qt::PartiallyChecked, Qt::Unchecked}));
                dlg->Box(1)->click();
                dlg->accept();
            }});
        QVERIFY(shown);
        QCOMPARE(Messages(), QStringList());
        QCOMPARE(CompositeText("ROMGEN2"), QString("TBELTSLATZUL"));
        QCOMPARE(CompositeText("ROMGEN1"), romgen1);
        QVERIFY(!QFile::exists(m_prj + "ROMGEN3.920"));
        QVERIFY(ChildByBase(Root(), "ROMGEN2"));
    }

    // PAKDAT... in the text-group window: some of the names in LDAT2.
    void pakdatKeepsAnIndeterminateComposite()
    {
        QVERIFY(Root()->AddAllToComposite(1, {"TBEL"}));
        CListNode* groups = Root()->GetCategory(NT_CAT_TEXTGRUPPEN);
        CReportView* view = OpenChild(Root(), groups);
        QVERIFY(view);
        Select(view, {groups->IndexOf(ChildByBase(groups, "TBEL")), groups->IndexOf(ChildByBase(groups, "TSLA"))});
        const QString ldat1 = CompositeText("LDAT1");
        for (bool cancel : {true, false}) {
            Run(cmd::PAKDAT, {[&](QWidget* w) {
                    auto* dlg = qobject_cast<CVerbundDlg*>(w);
                    QVERIFY(dlg);
                    QCOMPARE(dlg->Box(0)->text(), QString("Lade-Verbund-Verzeichnis 1"));
                    QCOMPARE(dlg->Box(0)->checkState(), Qt::Checked);
                    QCOMPARE(dlg->Box(1)->checkState(), Qt::PartiallyChecked);
                    QCOMPARE(dlg->Box(2)->checkState(), Qt::Unchecked);
                    dlg->Box(0)->click();  // checked -> indeterminate: LDAT1 stays as it is
                    if (cancel) {
                        dlg->Box(1)->click();  // would remove them from LDAT2
                        dlg->reject();
                    } else {
                        dlg->accept();
                    }
                }});
            QCOMPARE(CompositeText("LDAT2"), QString("TBEL"));
            QCOMPARE(CompositeText("LDAT1"), ldat1);
        }
    }

    // Eprom...: "Schreiben" on a 64 KB card, then "Lesen" and the content list.
    void writeAndReadACardThroughTheTool()
    {
        CReportView* rootView = ViewOf(Root());
        Select(rootView, {});
        QVERIFY(m_frame->IsCommandEnabled(cmd::EPROM));
        Run(cmd::EPROM, {[&](QWidget* w) {
                auto* dlg = qobject_cast<CEpromDlg*>(w);
                QVERIFY(dlg);
                QCOMPARE(dlg->windowTitle(), QString("Eprom-Kärtchen bearbeiten"));
                QCOMPARE(dlg->CompositeBox()->count(), 1);
                QCOMPARE(dlg->Composite(), QString("ROMGEN1"));
                QCOMPARE(dlg->CardBox()->count(), 6);
                dlg->CardBox()->setCurrentIndex(1);
                Shot(dlg, "dialog168");
                dlg->WriteButton()->click();
            }});
        QCOMPARE(Messages(), QStringList());
        const QByteArray image = ReadFile(m_prj + "ROMGEN1.BIN");
        QCOMPARE(image.size(), 65536);
        QCOMPARE(ReadFile(m_tmp->path() + "/xdg/px920/cards/card-0.bin"), image);
        QCOMPARE(App().Settings().cardType, 1);
        QCOMPARE(App().Settings().prommerType, 0);

        QStringList rows;
        Run(cmd::EPROM, {[&](QWidget* w) {
                             auto* dlg = qobject_cast<CEpromDlg*>(w);
                             QVERIFY(dlg);
                             QCOMPARE(dlg->CardBox()->currentIndex(), 1);  // as last time
                             dlg->ReadButtonWidget()->click();
                         },
                         [&](QWidget* w) {
                             auto* dlg = qobject_cast<CKaertchenInhaltDlg*>(w);
                             QVERIFY(dlg);
                             QCOMPARE(dlg->windowTitle(), QString("Inhalt Eprom-Kärtchen"));
                             QCOMPARE(dlg->List()->headerItem()->text(2), QString("Länge"));
                             for (int i = 0; i < dlg->List()->topLevelItemCount(); ++i)
                                 rows << dlg->List()->topLevelItem(i)->text(0);
                             Shot(dlg, "dialog183");
                             dlg->reject();
                         }});
        QCOMPARE(Messages(), QStringList());
        QCOMPARE(ReadFile(m_prj + "EPROM.BIN"), image);
        QStringList members;
        for (CNode* c : Root()->GetComposite(3)->m_children) members << QString::fromStdString(static_cast<CFileList*>(c)->GetBaseName());
        QCOMPARE(rows, members);
    }

    // A member list that is damaged when the project opens is not on the
    // card: "Schreiben" names it and asks first; "Nein" writes nothing.
    void writingACardWithoutDamagedListsAsks()
    {
        QFile damaged(m_prj + "TSLA.920");
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("kaputt");
        damaged.close();
        QVERIFY(m_frame->OpenProject(m_prj.toStdString()));
        const QString card = m_tmp->path() + "/xdg/px920/cards/card-0.bin";
        const QString question = "Diese Listen aus ROMGEN1 fehlen oder sind beschädigt und kommen nicht auf das "
                                 "Kärtchen:\nTSLA\n\nKärtchen trotzdem schreiben?";
        auto write = [&] {
            Run(cmd::EPROM, {[&](QWidget* w) {
                    auto* dlg = qobject_cast<CEpromDlg*>(w);
                    QVERIFY(dlg);
                    dlg->WriteButton()->click();
                }});
        };
        for (int answer : {IDNO, IDYES}) {
            ScriptedUi().Reset();
            ScriptedUi().m_answers = {answer};
            write();
            QCOMPARE(Messages(), QStringList({question}));
            QCOMPARE(ScriptedUi().m_styles.front(), mb::YESNO | mb::ICONQUESTION);
            QCOMPARE(QFile::exists(card), answer == IDYES);
        }
    }

    // The tool's exit codes become messages; no content dialog follows.
    void toolFailuresAreReported()
    {
        struct Case {
            QByteArray fail;
            QString message;
        };
        const QList<Case> cases = {
            {"27", "Meldung 129: EPROM Dienste : Status 1B: Modul ist leer"},
            {"41", "Fehler 111: EPROM-Dienste beendet mit unbekanntem Code 0x29"},
        };
        for (const Case& c : cases) {
            ScriptedUi().Reset();
            qputenv("PX920EPR_FAIL", c.fail);
            Run(cmd::EPROM, {[&](QWidget* w) {
                    auto* dlg = qobject_cast<CEpromDlg*>(w);
                    QVERIFY(dlg);
                    dlg->ReadButtonWidget()->click();
                }});
            QCOMPARE(Messages(), QStringList({c.message}));
        }
        qunsetenv("PX920EPR_FAIL");
        // A card read back that is not a card of this system.
        ScriptedUi().Reset();
        App().Settings().ini.SetString("Prommer", "Tool", "/bin/true");
        Run(cmd::EPROM, {[&](QWidget* w) {
                auto* dlg = qobject_cast<CEpromDlg*>(w);
                QVERIFY(dlg);
                dlg->ReadButtonWidget()->click();
            }});
        QCOMPARE(Messages(), QStringList({"Meldung 152: Modul ist leer oder enthält keine PX920-Listen"}));
    }

    // "Abbrechen" in the wait dialog: the tool keeps running, nothing is
    // reported and no content is shown as if the card had been read.
    void cancelledWaitIsNoSuccess()
    {
        QString tool = m_tmp->path() + "/slow-tool";
        QString marker = m_tmp->path() + "/finished";
        QFile script(tool);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\nsleep 1\ntouch '" + marker + "'\n").toUtf8());
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        App().Settings().ini.SetString("Prommer", "Tool", tool.toStdString());
        m_actOnWait = true;
        bool waited = false;
        Run(cmd::EPROM, {[&](QWidget* w) {
                             auto* dlg = qobject_cast<CEpromDlg*>(w);
                             QVERIFY(dlg);
                             dlg->ReadButtonWidget()->click();
                         },
                         [&](QWidget* w) {
                             auto* wait = qobject_cast<CEpromDiensteDlg*>(w);
                             QVERIFY(wait);
                             waited = true;
                             QCOMPARE(wait->windowTitle(), QString("Eprom-Dienste"));
                             Shot(wait, "dialog169");
                             auto* cancel = wait->findChild<QPushButton*>();
                             QVERIFY(cancel);
                             QCOMPARE(cancel->text(), QString("Abbrechen"));
                             cancel->click();
                         }});
        m_actOnWait = false;
        QVERIFY(waited);
        QCOMPARE(Messages(), QStringList());
        QVERIFY(!QFile::exists(marker));
        // The tool was left to finish.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
    }
};

PX920_UI_TEST(EpromDialogsTest);
#include "EpromDialogsTest.moc"
