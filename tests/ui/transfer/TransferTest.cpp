// The module commands against the module simulator on a pseudo-terminal:
// the directory window, loading and reading with the transfer dialog,
// cancel, the module's refusals, delete in the module and a busy link.
#include <QComboBox>
#include <QRadioButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QProcess>
#include <QProgressBar>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/ConfigSheet.h"
#include "app/Application.h"
#include "app/MainFrame.h"
#include "comm/Link.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"
#include "support/UiTestSupport.h"
#include "symbols/SymbolView.h"
#include "transfer/DeviceSession.h"
#include "transfer/ModuleComparisonDialog.h"
#include "support/WhenDialogOpens.h"
#include "transfer/ModuleDirectory.h"
#include "transfer/TransferDialog.h"
#include "transfer/SimProcess.h"
#include "util/FileSystem.h"
#include "util/Strings.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/NodeCommands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
CFileList* ChildByBase(CListNode* list, const std::string& base)
{
    if (!list) return nullptr;
    for (CNode* c : list->m_children)
        if (auto* f = dynamic_cast<CFileList*>(c); f && IEquals(f->GetBaseName(), base)) return f;
    return nullptr;
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TransferTest : public QObject {
    Q_OBJECT
    // How long a dialog may stay open, and how long the test waits for what
    // follows a transfer (the directory refreshed, the link closed).
    static constexpr int kWatchdogMs = 60000;
    static constexpr int kTransferWaitMs = 30000;
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CSimProcess> m_sim;
    std::unique_ptr<QObject> m_watchdogs;
    QString m_prj;

    CProjekt* Root() { return App().Project(); }
    CLink& Link() { return CDeviceSession::Current()->Link(); }
    CCategory* Category(int type) { return Root()->GetCategory(type); }
    void Activate(CReportView* view) { m_frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame()); }
    void Select(CReportView* view, const std::vector<int>& rows)
    {
        Activate(view);
        view->clearSelection();
        for (int r : rows) view->topLevelItem(r)->setSelected(true);
    }
    CReportView* OpenChild(CListNode* parent, CNode* child)
    {
        CReportView* view = ViewOf(parent);
        if (!view || !child) return nullptr;
        Select(view, {parent->IndexOf(child)});
        m_frame->OnCommand(cmd::OPEN);
        return ViewOf(child);
    }
    bool StartSim(const QStringList& extra = {})
    {
        m_sim = std::make_unique<CSimProcess>(m_tmp->path());
        if (!m_sim->Start(extra)) return false;
        App().Settings().ini.SetString("Ports", "COM1", m_sim->Link().toStdString());
        return true;
    }
    // Seeds the module with lists of the demo project before the simulator starts.
    void Seed(const QStringList& bases)
    {
        QDir().mkpath(m_tmp->path() + "/store");
        for (const QString& b : bases)
            QVERIFY(QFile::copy(m_prj + b + ".920", m_tmp->path() + "/store/" + b + ".LST"));
    }
    // Ends a modal dialog that is still open after ms, so that a fault
    // shows as a failure rather than a hanging test. Generous: under a full
    // parallel run with the sanitizers a transfer at the line's real speed
    // takes many times as long as alone.
    QTimer* Watchdog(int ms = kWatchdogMs)
    {
        auto* timer = new QTimer(m_watchdogs.get());
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->done(QDialog::Rejected);
        });
        timer->start(ms);
        return timer;
    }
    // The watchdog belongs to the command: once it has returned, the timer
    // must not end the dialog of a later command.
    void RunCommand(int id)
    {
        std::unique_ptr<QTimer> watchdog(Watchdog());
        m_frame->OnCommand(id);
    }
    QStringList Messages() const { return QStringList(ScriptedUi().m_texts.begin(), ScriptedUi().m_texts.end()); }
    // Opens the text group TBEL and renames its first text list without
    // saving, as editing in its window would; returns the group.
    CListNode* EditTbelWithoutSaving(const std::string& newName)
    {
        CListNode* groups = Category(NT_CAT_TEXTGRUPPEN);
        CNode* group = ChildByBase(groups, "TBEL");
        if (!OpenChild(Root(), groups) || !OpenChild(groups, group)) return nullptr;
        auto* tbel = static_cast<CListNode*>(group);
        auto* list = static_cast<CListNode*>(tbel->GetChild(0));
        list->m_name = PadRight(newName, 32);
        tbel->ChildChanged(list);
        return tbel;
    }
    static constexpr const char* kTbelPrompt = "Datei TBEL.920 wurde geändert.\nMöchten Sie die Änderungen speichern?";

private slots:
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        App().Settings().online = true;
        App().Settings().comPort = 1;
        m_watchdogs = std::make_unique<QObject>();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_prj = m_tmp->path() + "/prj/";
        QVERIFY(MakeDemoProject(m_prj));
        m_frame = std::make_unique<CMainFrame>();
        m_frame->show();
        QVERIFY(m_frame->OpenProject(m_prj.toStdString()));
        // The test kind that stands for pictures here refuses the demo's
        // real pictures, and opening says so: that notice is not under test.
        ScriptedUi().m_texts.clear();
        ScriptedUi().m_styles.clear();
        // The line's real waits unless a test shortens them for itself.
        Link().SetTiming(C3964RTiming());
        QVERIFY(CDeviceSession::Current());
    }
    void cleanup()
    {
        // What the module saw tells why a transfer failed.
        if (QTest::currentTestFailed() && m_sim) qWarning("simulator log:\n%s", qPrintable(m_sim->Log().right(4000)));
        m_watchdogs.reset();
        ScriptedUi().m_default = IDNO;
        m_frame.reset();
        QVERIFY(!CDeviceSession::Current());
        m_sim.reset();
        m_tmp.reset();
    }

    // ---- the link and the directory live as long as the project

    void sessionFollowsTheProject()
    {
        CInhaltsverzeichnis* dir = &CDeviceSession::Current()->Directory();
        QCOMPARE(App().LinkState(), static_cast<const ILinkState*>(&Link()));
        m_frame->CloseProject();
        QVERIFY(!CDeviceSession::Current());
        QVERIFY(!App().LinkState());
        QVERIFY(m_frame->OpenProject(m_prj.toStdString()));
        QVERIFY(CDeviceSession::Current());
        Q_UNUSED(dir);
    }

    void commandsFollowOnlineModeAndLink()
    {
        CReportView* root = ViewOf(Root());
        Select(root, {Root()->IndexOf(Category(NT_CAT_TEXTGRUPPEN))});
        for (int id : {cmd::DEVICE_DIRECTORY, cmd::DEVICE_LOAD, cmd::DEVICE_READ, cmd::DEVICE_DELETE, cmd::KEYBOARD})
            QVERIFY2(m_frame->IsCommandEnabled(id), qPrintable(QString::number(id)));
        root->clearSelection();
        QVERIFY(!m_frame->IsCommandEnabled(cmd::DEVICE_LOAD));
        QVERIFY(m_frame->IsCommandEnabled(cmd::DEVICE_DIRECTORY));
        App().Settings().online = false;
        QVERIFY(!m_frame->IsCommandEnabled(cmd::DEVICE_DIRECTORY));
        QVERIFY(!m_frame->IsCommandEnabled(cmd::KEYBOARD));
    }

    // A symbol window answers the application-wide commands too: the
    // directory opened from it is the same as from a list window.
    void symbolWindowOffersTheDeviceCommands()
    {
        Seed({"TBEL"});
        QVERIFY(StartSim());
        auto* user = static_cast<CListNode*>(Root()->FindFixedList(NT_USER_SYMBOLS));
        QVERIFY(user && m_frame->OpenNodeInWindow(user));
        auto* symbols = qobject_cast<CSymbolView*>(m_frame->MdiArea()->currentSubWindow()->widget());
        QVERIFY(symbols);
        for (int id : {cmd::DEVICE_DIRECTORY, cmd::KEYBOARD, cmd::PRINT_SETUP})
            QVERIFY2(m_frame->IsCommandEnabled(id), qPrintable(QString::number(id)));
        // TEVOWIN only where the tool is installed.
        QCOMPARE(m_frame->IsCommandEnabled(cmd::TEVOWIN), m_frame->IsTevowinInstalled());
        // Printing and the display switch are not for a symbol table without a picture link.
        for (int id : {cmd::PRINT, cmd::ONLINE_PICTURE, cmd::ONLINE_SYMBOLS})
            QVERIFY2(!m_frame->IsCommandEnabled(id), qPrintable(QString::number(id)));
        RunCommand(cmd::DEVICE_DIRECTORY);
        QCOMPARE(Messages(), QStringList());
        CReportView* dirView = ViewOf(&CDeviceSession::Current()->Directory());
        QVERIFY(dirView);
        QCOMPARE(RowTexts(dirView, 0).mid(0, 2), QStringList({"Bilder", "Textgruppen"}));
        App().Settings().online = false;
        QVERIFY(m_frame->OpenNodeInWindow(user));
        QCOMPARE(m_frame->MdiArea()->currentSubWindow()->widget(), static_cast<QWidget*>(symbols));
        QVERIFY(!m_frame->IsCommandEnabled(cmd::DEVICE_DIRECTORY));
        QVERIFY(!m_frame->IsCommandEnabled(cmd::KEYBOARD));
        QCOMPARE(m_frame->IsCommandEnabled(cmd::TEVOWIN), m_frame->IsTevowinInstalled());
    }

    // ---- directory

    void directoryWindow_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("directRows");  // rows after the five sections
        QTest::addColumn<QStringList>("textGroups");
        QTest::newRow("standard lists and groups")
            << QStringList {"TBEL", "TZUL", "SDAT", "XTEX", "ERST"} << QStringList {"SDAT", "XTEX"}
            << QStringList {"TBEL", "TZUL"};
        QTest::newRow("no standard lists") << QStringList {"TSLA"} << QStringList {} << QStringList {"TSLA"};
    }
    void directoryWindow()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, directRows);
        QFETCH(QStringList, textGroups);
        Seed(stored);
        QVERIFY(StartSim());
        Activate(ViewOf(Root()));
        RunCommand(cmd::DEVICE_DIRECTORY);
        QCOMPARE(Messages(), QStringList());
        CInhaltsverzeichnis& dir = CDeviceSession::Current()->Directory();
        CReportView* view = ViewOf(&dir);
        QVERIFY(view);
        QCOMPARE(view->Doc()->Title(), QString("Inhaltsverzeichnis PX920"));
        QStringList rows = RowTexts(view, 0);
        QCOMPARE(rows.mid(0, 5), QStringList({"Bilder", "Textgruppen", "Schrittketten-Gruppen", "Protokolle", "Optionen"}));
        QCOMPARE(RowTexts(view, 1).mid(5), directRows);
        // The link is closed again after reading.
        QCOMPARE(Link().State(), LinkState::Closed);
        QVERIFY(m_sim->Log().contains("closing telegram"));

        // A section window lists the module's lists of its kind with their lengths.
        auto* section = static_cast<CListNode*>(dir.GetChild(1));
        CReportView* sectionView = OpenChild(&dir, section);
        QVERIFY(sectionView);
        QCOMPARE(sectionView->Doc()->Title(), QString("Inhaltsverzeichnis PX920 Textgruppen"));
        QCOMPARE(RowTexts(sectionView, 1), textGroups);
        for (int i = 0; i < textGroups.size(); ++i) {
            qint64 size = QFileInfo(m_prj + textGroups[i] + ".920").size();
            QCOMPARE(sectionView->topLevelItem(i)->text(4), QString::number(size));
        }
        // The command again only activates the window; the module is not asked again.
        int closings = m_sim->Log().count("closing telegram");
        Activate(ViewOf(Root()));
        RunCommand(cmd::DEVICE_DIRECTORY);
        QCOMPARE(m_frame->ActiveView(), view);
        QCOMPARE(m_sim->Log().count("closing telegram"), closings);
    }

    void directoryWithoutModule()
    {
        // Nobody answers on the line: the error, and no window.
        QVERIFY(StartSim({"--fault", "no-enq-answer"}));
        Link().SetTiming(C3964RTiming::Scaled(0.05));
        Activate(ViewOf(Root()));
        RunCommand(cmd::DEVICE_DIRECTORY);
        QCOMPARE(Messages(), QStringList({"Fehler 62: PX920 antwortet nicht."}));
        QVERIFY(!CDeviceSession::Current()->Directory().m_document);
        QCOMPARE(Link().State(), LinkState::Closed);
    }

    void directoryFollowsLoadsAndDeletes()
    {
        Seed({"TBEL"});
        QVERIFY(StartSim());
        Activate(ViewOf(Root()));
        RunCommand(cmd::DEVICE_DIRECTORY);
        CInhaltsverzeichnis& dir = CDeviceSession::Current()->Directory();
        CReportView* dirView = ViewOf(&dir);
        QVERIFY(dirView);
        CReportView* sectionView = OpenChild(&dir, dir.GetChild(1));
        QVERIFY(sectionView);
        QCOMPARE(RowTexts(sectionView, 1), QStringList({"TBEL"}));
        // A section window closed and opened again shows its entries.
        delete sectionView->Doc()->Frame();
        sectionView = OpenChild(&dir, dir.GetChild(1));
        QVERIFY(sectionView);
        QCOMPARE(Messages(), QStringList());
        QCOMPARE(RowTexts(sectionView, 1), QStringList({"TBEL"}));

        // Loading from the project: the open directory and section show the new list.
        CListNode* groups = Category(NT_CAT_TEXTGRUPPEN);
        CReportView* groupsView = OpenChild(Root(), groups);
        Select(groupsView, {groups->IndexOf(ChildByBase(groups, "TZUL"))});
        RunCommand(cmd::DEVICE_LOAD);
        QCOMPARE(Messages(), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(ViewOf(dir.GetChild(1)) && RowTexts(ViewOf(dir.GetChild(1)), 1) == QStringList({"TBEL", "TZUL"}), kTransferWaitMs);
        QCOMPARE(ViewOf(&dir), dirView);
        QCOMPARE(dirView->topLevelItem(1)->text(4), QString::number(QFileInfo(m_prj + "TBEL.920").size() +
                                                                     QFileInfo(m_prj + "TZUL.920").size()));

        // Deleting in the module from the project window: gone from the directory too.
        Select(groupsView, {groups->IndexOf(ChildByBase(groups, "TBEL"))});
        RunCommand(cmd::DEVICE_DELETE);
        QCOMPARE(Messages(), QStringList({"Soll(en) das (die) selektierte(n) Objekt(e) wirklich gelöscht werden?"}));
        QTRY_VERIFY_WITH_TIMEOUT(ViewOf(dir.GetChild(1)) && RowTexts(ViewOf(dir.GetChild(1)), 1) == QStringList({"TZUL"}), kTransferWaitMs);
        QCOMPARE(Link().State(), LinkState::Closed);

        // With the directory window closed, the next command reads it afresh.
        delete dirView->Doc()->Frame();
        QVERIFY(!ViewOf(&dir));
        Select(groupsView, {groups->IndexOf(ChildByBase(groups, "TSLA"))});
        RunCommand(cmd::DEVICE_LOAD);
        QTest::qWait(20);
        Activate(ViewOf(Root()));
        RunCommand(cmd::DEVICE_DIRECTORY);
        QVERIFY(ViewOf(&dir));
        CReportView* again = OpenChild(&dir, dir.GetChild(1));
        QCOMPARE(RowTexts(again, 1), QStringList({"TSLA", "TZUL"}));
    }

    void directoryRefreshWaitsForABusyLink()
    {
        // The refresh after a load runs from the event loop; a transfer that
        // opened the link in between must not be disturbed by it.
        Seed({"TBEL"});
        QVERIFY(StartSim());
        Activate(ViewOf(Root()));
        RunCommand(cmd::DEVICE_DIRECTORY);
        CInhaltsverzeichnis& dir = CDeviceSession::Current()->Directory();
        CReportView* dirView = ViewOf(&dir);
        QVERIFY(dirView);
        QVERIFY(OpenChild(&dir, dir.GetChild(1)));
        CListNode* groups = Category(NT_CAT_TEXTGRUPPEN);
        CReportView* groupsView = OpenChild(Root(), groups);
        Select(groupsView, {groups->IndexOf(ChildByBase(groups, "TZUL"))});
        RunCommand(cmd::DEVICE_LOAD);
        QCOMPARE(Messages(), QStringList());
        // The next connection opens before the event loop runs the refresh.
        Link().Configure(LinkSettingsOf(App().Settings()));
        QVERIFY(Link().Open(1));
        QTest::qWait(300);
        QCOMPARE(Messages(), QStringList());
        QCOMPARE(ViewOf(&dir), dirView);
        QVERIFY(ViewOf(dir.GetChild(1)));
        QCOMPARE(RowTexts(ViewOf(dir.GetChild(1)), 1), QStringList({"TBEL"}));
        QCOMPARE(Link().State(), LinkState::Raw);
        // Nor while a dialog is open whose command may own a section window.
        Link().Close();
        bool refreshedUnderTheDialog = true;
        {
            QDialog dialog(m_frame.get());
            QTimer::singleShot(500, &dialog, [&] {
                CReportView* section = ViewOf(dir.GetChild(1));
                refreshedUnderTheDialog = !section || RowTexts(section, 1) != QStringList({"TBEL"});
                dialog.reject();
            });
            dialog.exec();
        }
        QVERIFY(!refreshedUnderTheDialog);
        // Once both are gone the directory shows the loaded list.
        QTRY_VERIFY_WITH_TIMEOUT(ViewOf(dir.GetChild(1)) && RowTexts(ViewOf(dir.GetChild(1)), 1) == QStringList({"TBEL", "TZUL"}), kTransferWaitMs);
        QCOMPARE(ViewOf(&dir), dirView);
        QCOMPARE(Messages(), QStringList());
        QCOMPARE(Link().State(), LinkState::Closed);
    }

    // ---- load

    void loadCategoryAndComposite()
    {
        QVERIFY(StartSim());
        CReportView* root = ViewOf(Root());
        int options = Root()->IndexOf(Category(NT_CAT_OPTIONEN));
        int composite = Root()->IndexOf(ChildByBase(Root(), "LDAT1"));
        QVERIFY(options >= 0 && composite >= 0);
        Select(root, {options, composite});
        RunCommand(cmd::DEVICE_LOAD);
        QCOMPARE(Messages(), QStringList());
        // Every list of the category and of the composite, unchanged.
        for (const char* b : {"CPRO", "CSKA", "ERST", "SDAT", "TBEL", "TSLA", "TZUL", "XTEX"}) {
            QByteArray stored = ReadFile(m_tmp->path() + "/store/" + b + ".LST");
            QVERIFY2(!stored.isEmpty(), b);
            QCOMPARE(stored, ReadFile(m_prj + b + ".920"));
        }
        // Finished rows are deselected; the link is closed with the dialog.
        QVERIFY(root->SelectedRows().empty());
        QCOMPARE(Link().State(), LinkState::Closed);
        QVERIFY(m_sim->Log().contains("closing telegram"));
    }

    void nothingSelectedOpensAndClosesTheLink()
    {
        QVERIFY(StartSim());
        CReportView* root = ViewOf(Root());
        root->clearSelection();
        Watchdog();
        QCOMPARE(CTransferDialog::Run(root, Link(), CDeviceSession::Current()->Services(), CTransferDialog::Mode::Load),
                 int(QDialog::Accepted));
        QCOMPARE(Messages(), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(m_sim->Log().contains("closing telegram"), kTransferWaitMs);
        QVERIFY(m_sim->Log().contains("ENQ -> ACK"));
        QVERIFY(!m_sim->Log().contains("load request"));
    }

    void cancelLetsTheRunningListFinish()
    {
        QVERIFY(StartSim());
        CListNode* groups = Category(NT_CAT_TEXTGRUPPEN);
        CReportView* view = OpenChild(Root(), groups);
        QVERIFY(view);
        QCOMPARE(groups->GetChildCount(), 3);
        Select(view, {0, 1, 2});
        // Cancel as soon as the first list is under way.
        auto* poll = new QTimer(m_watchdogs.get());
        QString shown;
        connect(poll, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<CTransferDialog*>(QApplication::activeModalWidget());
            if (!dlg || dlg->IdentifierEdit()->text().isEmpty()) return;
            shown = dlg->IdentifierEdit()->text();
            QTest::mouseClick(dlg->CancelButton(), Qt::LeftButton);
            poll->stop();
        });
        poll->start(0);
        RunCommand(cmd::DEVICE_LOAD);
        QCOMPARE(Messages(), QStringList());
        QCOMPARE(shown, QString("TBEL"));
        QCOMPARE(ReadFile(m_tmp->path() + "/store/TBEL.LST"), ReadFile(m_prj + "TBEL.920"));
        QVERIFY(!QFile::exists(m_tmp->path() + "/store/TSLA.LST"));
        QVERIFY(!QFile::exists(m_tmp->path() + "/store/TZUL.LST"));
        QCOMPARE(view->SelectedRows(), std::vector<int>({1, 2}));
        QCOMPARE(Link().State(), LinkState::Closed);
    }

    // ---- the module's refusals end the dialog with their message

    void moduleErrors_data()
    {
        QTest::addColumn<QStringList>("simArgs");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("message");
        QTest::newRow("no answer") << QStringList {"--fault", "no-enq-answer"} << QStringList {} << false
                                   << "Fehler 62: PX920 antwortet nicht.";
        QTest::newRow("253 already in module") << QStringList {} << QStringList {"TBEL"} << false
                                               << "Fehler 54: Liste TBEL.920 bereits in der PX920 vorhanden";
        QTest::newRow("254 in EPROM") << QStringList {"--eprom", "TBEL"} << QStringList {} << false
                                      << "Fehler 53: Liste TBEL.920 bereits im EPROM vorhanden.";
        QTest::newRow("255 no memory") << QStringList {"--memory", "100"} << QStringList {} << false
                                       << "Fehler 52: Kein Speicher in PX920 zum Laden der Liste TBEL.920.";
        QTest::newRow("read of a missing list") << QStringList {} << QStringList {} << true
                                                << "Fehler 50: Liste TBEL.920 nicht in PX920 vorhanden";
    }
    void moduleErrors()
    {
        QFETCH(QStringList, simArgs);
        QFETCH(QStringList, stored);
        QFETCH(bool, read);
        QFETCH(QString, message);
        Seed(stored);
        QVERIFY(StartSim(simArgs));
        // Only the silent module needs shortened waits; a module that answers
        // gets the line's real ones, which a busy machine still meets (a 5 ms
        // first-DLE wait lost the race against the simulator process).
        if (simArgs.contains("no-enq-answer")) Link().SetTiming(C3964RTiming::Scaled(0.05));
        CListNode* groups = Category(NT_CAT_TEXTGRUPPEN);
        CReportView* view = OpenChild(Root(), groups);
        QVERIFY(view);
        QByteArray before = ReadFile(m_prj + "TBEL.920");
        Select(view, {0, 1});
        RunCommand(read ? cmd::DEVICE_READ : cmd::DEVICE_LOAD);
        QCOMPARE(Messages(), QStringList({message}));
        // The dialog ended at the first list: the second was not touched.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!QFile::exists(m_tmp->path() + "/store/TSLA.LST"));
        QCOMPARE(view->SelectedRows(), std::vector<int>({0, 1}));
        QCOMPARE(ReadFile(m_prj + "TBEL.920"), before);
        QCOMPARE(Link().State(), LinkState::Closed);
    }

    // ---- unsaved changes before a load

    void loadOffersUnsavedListsForSaving_data()
    {
        QTest::addColumn<bool>("viaComposite");  // else the text group in its category window
        QTest::addColumn<bool>("loaded");        // TBEL open in a window
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("moduleGets");  // "edited", "saved file" or "nothing"
        QTest::newRow("modified, Ja saves and loads") << false << true << true << int(IDYES) << "edited";
        QTest::newRow("modified, Nein loads the file") << false << true << true << int(IDNO) << "saved file";
        QTest::newRow("modified, Abbrechen stops") << false << true << true << int(IDCANCEL) << "nothing";
        QTest::newRow("saved, no prompt") << false << true << false << int(IDCANCEL) << "saved file";
        QTest::newRow("not loaded, no prompt") << false << false << false << int(IDCANCEL) << "saved file";
        QTest::newRow("modified without a window, Ja") << false << true << true << int(IDYES) << "edited";
        QTest::newRow("composite member, Ja") << true << true << true << int(IDYES) << "edited";
        QTest::newRow("composite member, Abbrechen") << true << true << true << int(IDCANCEL) << "nothing";
    }
    void loadOffersUnsavedListsForSaving()
    {
        QFETCH(bool, viaComposite);
        QFETCH(bool, loaded);
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(QString, moduleGets);
        QVERIFY(StartSim());
        QByteArray onDisk = ReadFile(m_prj + "TBEL.920");
        CListNode* groups = Category(NT_CAT_TEXTGRUPPEN);
        CListNode* tbel = nullptr;
        if (loaded) {
            tbel = EditTbelWithoutSaving("Geaendert");
            QVERIFY(tbel);
            if (!modified) tbel->m_modified = 0;  // as after a save of the unchanged file
        }
        if (QString(QTest::currentDataTag()).contains("without a window")) {
            // Loaded and changed by other work (as a search loads lists), no window of its own.
            static_cast<CReportDoc*>(tbel->m_document)->CloseFrame();
            QVERIFY(!tbel->m_loaded);
            QVERIFY(tbel->Load());
            auto* first = static_cast<CListNode*>(tbel->GetChild(0));
            first->m_name = PadRight("Geaendert", 32);
            tbel->ChildChanged(first);
            QVERIFY(tbel->m_modified && !tbel->m_document);
        }
        CReportView* view = viaComposite ? ViewOf(Root()) : OpenChild(Root(), groups);
        QVERIFY(view);
        if (viaComposite)
            Select(view, {Root()->IndexOf(ChildByBase(Root(), "LDAT1"))});
        else
            Select(view, {groups->IndexOf(ChildByBase(groups, "TBEL"))});
        ScriptedUi().m_answers = {answer};
        RunCommand(cmd::DEVICE_LOAD);

        QStringList expected;
        if (modified) expected << kTbelPrompt;
        QCOMPARE(Messages(), expected);
        QByteArray stored = ReadFile(m_tmp->path() + "/store/TBEL.LST");
        if (moduleGets == "nothing") {
            // Nothing went over the line; the changes are still in the window.
            QVERIFY(stored.isEmpty());
            QVERIFY(!m_sim->Log().contains("ENQ"));
            QVERIFY(tbel->m_modified);
            QCOMPARE(ReadFile(m_prj + "TBEL.920"), onDisk);
            QVERIFY(!view->SelectedRows().empty());
        } else if (moduleGets == "edited") {
            QVERIFY(stored.contains("Geaendert"));
            QCOMPARE(ReadFile(m_prj + "TBEL.920"), stored);
            QVERIFY(!tbel->m_modified);
        } else {
            QCOMPARE(stored, onDisk);
            QCOMPARE(ReadFile(m_prj + "TBEL.920"), onDisk);
            if (tbel) QCOMPARE(bool(tbel->m_modified), modified);
        }
        QCOMPARE(Link().State(), LinkState::Closed);
    }

    void loadStopsWhenTheSaveFails()
    {
        // Ja, but the list does not pass its checks: the error, and nothing is loaded.
        QVERIFY(StartSim());
        CListNode* tbel = EditTbelWithoutSaving("Geaendert");
        QVERIFY(tbel);
        // Two text lists with one identifier cannot be saved.
        auto* first = static_cast<CTextliste*>(tbel->GetChild(0));
        auto* second = static_cast<CTextliste*>(tbel->GetChild(1));
        second->m_identifier = first->m_identifier;
        CListNode* groups = Category(NT_CAT_TEXTGRUPPEN);
        Select(ViewOf(groups), {groups->IndexOf(tbel)});
        ScriptedUi().m_answers = {IDYES};
        QByteArray onDisk = ReadFile(m_prj + "TBEL.920");
        RunCommand(cmd::DEVICE_LOAD);
        QCOMPARE(Messages().size(), 2);
        QCOMPARE(Messages().front(), QString(kTbelPrompt));
        QVERIFY(Messages().back().startsWith("Fehler"));
        QVERIFY(!QFile::exists(m_tmp->path() + "/store/TBEL.LST"));
        QCOMPARE(ReadFile(m_prj + "TBEL.920"), onDisk);
        QVERIFY(!m_sim->Log().contains("ENQ"));
    }

    // ---- reading over a list that is open

    void readAsksBeforeReplacingUnsavedList_data()
    {
        QTest::addColumn<int>("answer");  // 0: the open list has no unsaved changes
        QTest::newRow("saved list: no question, the window shows what was read") << 0;
        QTest::newRow("Ja reads and shows the module's list") << int(IDYES);
        QTest::newRow("Nein keeps the list, reads the others") << int(IDNO);
        QTest::newRow("Abbrechen reads nothing") << int(IDCANCEL);
    }
    void readAsksBeforeReplacingUnsavedList()
    {
        QFETCH(int, answer);
        // The module has the demo's TBEL and TSLA; the project's TBEL was
        // saved with another name since, and is open with a further change.
        Seed({"TBEL", "TSLA"});
        QByteArray moduleTbel = ReadFile(m_tmp->path() + "/store/TBEL.LST");
        QVERIFY(StartSim());
        CListNode* tbel = EditTbelWithoutSaving("Gespeichert");
        QVERIFY(tbel);
        QVERIFY(tbel->Save());
        auto* textList = static_cast<CListNode*>(tbel->GetChild(0));
        QString textListName = RowTexts(ViewOf(tbel), 0).front();
        QVERIFY(textListName.startsWith("Gespeichert"));
        CReportView* listView = OpenChild(tbel, textList);
        QVERIFY(listView);
        QStringList listRows = RowTexts(listView, 5);
        if (answer != 0) {
            textList->m_name = PadRight("Ungespeichert", 32);
            tbel->ChildChanged(textList);
        }
        QByteArray savedTbel = ReadFile(m_prj + "TBEL.920");
        QVERIFY(QFile::remove(m_prj + "TSLA.920"));

        CListNode* groups = Category(NT_CAT_TEXTGRUPPEN);
        CReportView* groupsView = ViewOf(groups);
        Select(groupsView, {groups->IndexOf(tbel), groups->IndexOf(ChildByBase(groups, "TSLA"))});
        ScriptedUi().m_answers = {answer};
        RunCommand(cmd::DEVICE_READ);
        if (answer == 0) {
            QCOMPARE(Messages(), QStringList());
        } else {
            QCOMPARE(Messages().size(), 1);
            QVERIFY2(Messages().front().startsWith("Datei TBEL.920 wurde geändert.\n"), qPrintable(Messages().front()));
            QCOMPARE(ScriptedUi().m_styles.front(), unsigned(mb::YESNOCANCEL | mb::ICONQUESTION));
        }
        CReportView* tbelView = ViewOf(tbel);
        QVERIFY(tbelView);
        if (answer == IDYES || answer == 0) {
            QCOMPARE(ReadFile(m_prj + "TBEL.920"), moduleTbel);
            // The open windows show the list as read: the group's and the
            // text list's, which was reopened.
            QVERIFY(!tbel->m_modified);
            QVERIFY(!RowTexts(tbelView, 0).front().startsWith("Gespeichert"));
            QVERIFY(!RowTexts(tbelView, 0).front().startsWith("Ungespeichert"));
            CReportView* reopened = ViewOf(tbel->GetChild(0));
            QVERIFY(reopened);
            QCOMPARE(RowTexts(reopened, 5), listRows);
        } else {
            // The changes are still there and the file was not replaced.
            QVERIFY(tbel->m_modified);
            QVERIFY(RowTexts(tbelView, 0).front().startsWith("Ungespeichert"));
            QCOMPARE(ReadFile(m_prj + "TBEL.920"), savedTbel);
            QCOMPARE(ViewOf(textList), listView);
        }
        // The other list is read unless the user cancelled.
        QCOMPARE(QFile::exists(m_prj + "TSLA.920"), answer != IDCANCEL);
        if (answer == IDCANCEL) QVERIFY(!m_sim->Log().contains("ENQ"));
        QCOMPARE(Link().State(), LinkState::Closed);
    }

    // ---- rows that show a list's file follow it

    void rowsFollowSavesAndDeletes()
    {
        CListNode* groups = Category(NT_CAT_TEXTGRUPPEN);
        CReportView* rootView = ViewOf(Root());
        CNode* composite = ChildByBase(Root(), "LDAT1");
        CReportView* compositeView = OpenChild(Root(), composite);
        QVERIFY(compositeView);
        auto* tbel = static_cast<CListNode*>(ChildByBase(groups, "TBEL"));
        CReportView* groupsView = OpenChild(Root(), groups);
        QVERIFY(OpenChild(groups, tbel));
        // A longer file: one more text in the first text list, then "Speichern".
        auto* list = static_cast<CListNode*>(tbel->GetChild(0));
        auto* text = new CMeldetext(list);
        text->m_dw = 250;
        text->m_text = "Ein neuer Meldetext";
        list->AddChild(text);
        list->ChildChanged(text);
        Activate(ViewOf(tbel));
        m_frame->OnCommand(cmd::SAVE);
        QCOMPARE(Messages(), QStringList());
        QVERIFY(!tbel->m_modified);

        auto size = [this](const char* b) { return QFileInfo(m_prj + b + ".920").size(); };
        const qint64 tbelSize = size("TBEL");
        auto rowOf = [](CReportView* v, int column, const QString& text) {
            for (int i = 0; i < v->topLevelItemCount(); ++i)
                if (v->topLevelItem(i)->text(column).trimmed() == text) return v->topLevelItem(i);
            return static_cast<QTreeWidgetItem*>(nullptr);
        };
        QCOMPARE(rowOf(groupsView, 1, "TBEL")->text(4), QString::number(tbelSize));
        // The category's total in the project window and the composite's member row.
        QCOMPARE(rowOf(rootView, 0, "Textgruppen")->text(4), QString::number(tbelSize + size("TSLA") + size("TZUL")));
        QTreeWidgetItem* member = rowOf(compositeView, 0, "TBEL");
        QVERIFY(member);
        QCOMPARE(member->text(5), QString::number(tbelSize));
        QCOMPARE(member->text(4), rowOf(groupsView, 1, "TBEL")->text(3));
        qint64 compositeTotal = 0;
        for (int i = 0; i < compositeView->topLevelItemCount(); ++i)
            compositeTotal += compositeView->topLevelItem(i)->text(5).toLongLong();
        QCOMPARE(rowOf(rootView, 1, "LDAT1")->text(4), QString::number(compositeTotal));

        // Deleting a text group: the total in the project window follows.
        Select(groupsView, {groups->IndexOf(ChildByBase(groups, "TZUL"))});
        ScriptedUi().m_answers = {IDOK};
        m_frame->OnCommand(cmd::DELETE_);
        QVERIFY(!ChildByBase(groups, "TZUL"));
        QCOMPARE(rowOf(rootView, 0, "Textgruppen")->text(4), QString::number(tbelSize + size("TSLA")));
        QVERIFY(!rowOf(compositeView, 0, "TZUL"));
    }

    // ---- read

    void readIntoTheProject()
    {
        // TZUL is only in the module; TBEL is in both, the module's differs.
        Seed({"TZUL", "TBEL"});
        QByteArray moduleTbel = ReadFile(m_tmp->path() + "/store/TBEL.LST");
        QVERIFY(QFile::remove(m_prj + "TZUL.920"));
        QVERIFY(m_frame->OpenProject(m_prj.toStdString()));
        // The composite lists that named TZUL let it go, and the user is told.
        QCOMPARE(Messages().size(), 1);
        QVERIFY(Messages().front().endsWith("LDAT1: TZUL\nROMGEN1: TZUL"));
        ScriptedUi().Reset();
        QVERIFY(StartSim());
        CListNode* groups = Category(NT_CAT_TEXTGRUPPEN);
        CReportView* groupsView = OpenChild(Root(), groups);
        QCOMPARE(RowTexts(groupsView, 1), QStringList({"TBEL", "TSLA"}));

        // From the directory's text group section: both lists.
        Activate(ViewOf(Root()));
        RunCommand(cmd::DEVICE_DIRECTORY);
        CInhaltsverzeichnis& dir = CDeviceSession::Current()->Directory();
        CReportView* sectionView = OpenChild(&dir, dir.GetChild(1));
        QVERIFY(sectionView);
        QCOMPARE(RowTexts(sectionView, 1), QStringList({"TBEL", "TZUL"}));
        Select(sectionView, {0, 1});
        RunCommand(cmd::DEVICE_READ);
        QCOMPARE(Messages(), QStringList());
        QCOMPARE(ReadFile(m_prj + "TZUL.920"), ReadFile(m_tmp->path() + "/store/TZUL.LST"));
        QCOMPARE(ReadFile(m_prj + "TBEL.920"), moduleTbel);
        // The category window shows the list that came in.
        QCOMPARE(RowTexts(groupsView, 1), QStringList({"TBEL", "TSLA", "TZUL"}));
        QVERIFY(sectionView->SelectedRows().empty());
    }

    void readListUnderTheRootShowsItsNewFile()
    {
        // The project's system data list is older than the module's.
        Seed({"SDAT"});
        QFile sdat(m_prj + "SDAT.920");
        QVERIFY(sdat.open(QIODevice::ReadWrite));
        QVERIFY(sdat.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), QFileDevice::FileModificationTime));
        sdat.close();
        QVERIFY(m_frame->OpenProject(m_prj.toStdString()));
        ScriptedUi().m_texts.clear();  // the notice on the stand-in picture kind, as in init
        ScriptedUi().m_styles.clear();
        QVERIFY(StartSim());
        CReportView* root = ViewOf(Root());
        CFileList* node = ChildByBase(Root(), "SDAT");
        QVERIFY(node && !node->m_loaded);
        int row = Root()->IndexOf(node);
        QString oldDate = root->topLevelItem(row)->text(3);
        Select(root, {row});
        RunCommand(cmd::DEVICE_READ);
        QCOMPARE(Messages(), QStringList());
        QCOMPARE(ReadFile(m_prj + "SDAT.920"), ReadFile(m_tmp->path() + "/store/SDAT.LST"));
        row = Root()->IndexOf(ChildByBase(Root(), "SDAT"));
        QVERIFY(root->topLevelItem(row)->text(3) != oldDate);
        QCOMPARE(root->topLevelItem(row)->text(3), QString::fromStdString(ChildByBase(Root(), "SDAT")->m_fileDate));
        QCOMPARE(root->topLevelItem(row)->text(4), QString::number(QFileInfo(m_prj + "SDAT.920").size()));
    }

    void readInTheCategoryWindowKeepsTheWalk()
    {
        // Reading rebuilds the rows of the category's window; the rows still
        // to come are read all the same.
        Seed({"TBEL", "TSLA", "TZUL"});
        QVERIFY(StartSim());
        CListNode* groups = Category(NT_CAT_TEXTGRUPPEN);
        CReportView* view = OpenChild(Root(), groups);
        for (const char* b : {"TBEL", "TSLA", "TZUL"}) QVERIFY(QFile::remove(m_prj + b + ".920"));
        Select(view, {0, 1, 2});
        RunCommand(cmd::DEVICE_READ);
        QCOMPARE(Messages(), QStringList());
        for (const char* b : {"TBEL", "TSLA", "TZUL"})
            QCOMPARE(ReadFile(m_prj + b + ".920"), ReadFile(m_tmp->path() + "/store/" + b + ".LST"));
        QCOMPARE(RowTexts(view, 1), QStringList({"TBEL", "TSLA", "TZUL"}));
        QVERIFY(view->SelectedRows().empty());
    }

    // ---- delete

    void deleteGoesOnAfterAFailure()
    {
        Seed({"TBEL", "TZUL"});
        QVERIFY(StartSim());
        CListNode* groups = Category(NT_CAT_TEXTGRUPPEN);
        CReportView* view = OpenChild(Root(), groups);
        Select(view, {0, 1, 2});
        RunCommand(cmd::DEVICE_DELETE);
        QCOMPARE(Messages(), QStringList({"Soll(en) das (die) selektierte(n) Objekt(e) wirklich gelöscht werden?",
                                          "Fehler 50: Liste TSLA nicht in PX920 vorhanden"}));
        QVERIFY(!QFile::exists(m_tmp->path() + "/store/TBEL.LST"));
        QVERIFY(!QFile::exists(m_tmp->path() + "/store/TZUL.LST"));
        // The project keeps its lists.
        QCOMPARE(groups->GetChildCount(), 3);
        QCOMPARE(Link().State(), LinkState::Closed);
    }

    void deleteInTheDirectoryRemovesEntries()
    {
        Seed({"TBEL", "TZUL", "SDAT"});
        QVERIFY(StartSim());
        Activate(ViewOf(Root()));
        RunCommand(cmd::DEVICE_DIRECTORY);
        CInhaltsverzeichnis& dir = CDeviceSession::Current()->Directory();
        CReportView* dirView = ViewOf(&dir);
        auto* section = static_cast<CListNode*>(dir.GetChild(1));
        CReportView* sectionView = OpenChild(&dir, section);
        QVERIFY(sectionView);
        // In the section window: one entry; Cancel first leaves everything.
        ScriptedUi().m_answers = {IDCANCEL};
        Select(sectionView, {1});
        RunCommand(cmd::DEVICE_DELETE);
        QVERIFY(QFile::exists(m_tmp->path() + "/store/TZUL.LST"));
        QCOMPARE(RowTexts(sectionView, 1), QStringList({"TBEL", "TZUL"}));
        Select(sectionView, {1});
        RunCommand(cmd::DEVICE_DELETE);
        QCOMPARE(RowTexts(sectionView, 1), QStringList({"TBEL"}));
        QVERIFY(!QFile::exists(m_tmp->path() + "/store/TZUL.LST"));
        // The directory's row of the section shows the length that is left.
        QCOMPARE(dirView->topLevelItem(1)->text(4), QString::number(QFileInfo(m_prj + "TBEL.920").size()));
        // In the directory window: the section (a folder) and SDAT.
        Select(dirView, {1, 5});
        RunCommand(cmd::DEVICE_DELETE);
        QCOMPARE(ScriptedUi().m_texts.size(), size_t(3));  // one question per command
        QCOMPARE(section->GetChildCount(), 0);
        QCOMPARE(RowTexts(sectionView, 1), QStringList());
        QCOMPARE(RowTexts(dirView, 1).mid(5), QStringList());
        QVERIFY(QDir(m_tmp->path() + "/store").entryList(QDir::Files).isEmpty());
    }

    void deleteWithNothingDeletableAsksNothing()
    {
        QVERIFY(StartSim());
        CReportView* root = ViewOf(Root());
        // The composite list's entries are not lists of the module's kinds.
        Select(root, {Root()->IndexOf(ChildByBase(Root(), "LDAT1"))});
        RunCommand(cmd::DEVICE_DELETE);
        QCOMPARE(Messages(), QStringList());
        QTest::qWait(50);
        QVERIFY(!m_sim->Log().contains("ENQ"));
    }

    // ---- another connection is active

    void busyLink_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("directory") << int(cmd::DEVICE_DIRECTORY);
        QTest::newRow("load") << int(cmd::DEVICE_LOAD);
        QTest::newRow("read") << int(cmd::DEVICE_READ);
        QTest::newRow("delete") << int(cmd::DEVICE_DELETE);
        QTest::newRow("keyboard") << int(cmd::KEYBOARD);
    }
    void busyLink()
    {
        QFETCH(int, command);
        QVERIFY(StartSim());
        CReportView* root = ViewOf(Root());
        Select(root, {Root()->IndexOf(ChildByBase(Root(), "SDAT"))});
        // The commands are disabled while the link is open; their handlers
        // still refuse when reached by another way.
        Link().Configure(LinkSettingsOf(App().Settings()));
        QVERIFY(Link().Open(1));
        QVERIFY(!m_frame->IsCommandEnabled(command));
        const ViewCommand* vc = FindViewCommand(command);
        QVERIFY(vc);
        Watchdog();
        (*FindCommandHandler(vc->code))(NodeCommandContext {root, Root(), root->SelectedRows()});
        QStringList expected {"Fehler 61: Eine andere Online-Verbindung ist bereits aktiv"};
        if (command == cmd::DEVICE_DELETE)
            expected.prepend("Soll(en) das (die) selektierte(n) Objekt(e) wirklich gelöscht werden?");
        QCOMPARE(Messages(), expected);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(Link().State(), LinkState::Raw);
        Link().Close();
    }

    // ---- progress (paced line)

    void progressFollowsTheListImage()
    {
        QVERIFY(StartSim({"--pace"}));
        CListNode* options = Category(NT_CAT_OPTIONEN);
        CReportView* view = OpenChild(Root(), options);
        int row = options->IndexOf(ChildByBase(options, "CSKA"));
        Select(view, {row});
        std::vector<int> values;
        int ticks = 0;
        auto* sampler = new QTimer(m_watchdogs.get());
        connect(sampler, &QTimer::timeout, [&] {
            ++ticks;
            if (auto* dlg = qobject_cast<CTransferDialog*>(QApplication::activeModalWidget()))
                if (values.empty() || values.back() != dlg->ProgressBar()->value())
                    values.push_back(dlg->ProgressBar()->value());
        });
        sampler->start(20);
        QElapsedTimer clock;
        clock.start();
        RunCommand(cmd::DEVICE_LOAD);
        sampler->stop();
        QCOMPARE(Messages(), QStringList());
        // 1812 bytes at 9600 baud 8E1 take about two seconds; meanwhile the
        // window kept handling events and the bar rose from 0 step by step.
        QVERIFY(clock.elapsed() > 1500);
        QVERIFY2(ticks > 40, qPrintable(QString::number(ticks)));
        QVERIFY(!values.empty());
        QCOMPARE(values.front(), 0);
        QVERIFY2(values.size() >= 4, qPrintable(QString::number(values.size())));
        for (size_t i = 1; i < values.size(); ++i) QVERIFY(values[i] > values[i - 1]);
        QVERIFY(values.back() <= CTransferDialog::kProgressRange);
        QCOMPARE(ReadFile(m_tmp->path() + "/store/CSKA.LST"), ReadFile(m_prj + "CSKA.920"));
    }

    // A device path chosen for COM 1 in the configuration (here the
    // simulator's pseudo-terminal, as it would be /dev/ttyUSB0) carries a load.
    void deviceChosenInTheConfigurationCarriesALoad()
    {
        QVERIFY(StartSim());
        App().Settings().ini.DeleteKey("Ports", "COM1");
        App().Settings().comPort = 2;
        {
            // The device chooser looks into an empty tree, not at the machine's ports.
            SerialDeviceSource noDevices {m_tmp->path().toStdString() + "/", [](const std::string&) { return false; }};
            CConfigSheet sheet(nullptr, [](bool, int) { return false; }, noDevices);
            QVERIFY(!sheet.Button(1033)->isEnabled());
            sheet.ComDeviceBox(1)->setEditText(m_sim->Link());
            QVERIFY(sheet.Button(1033)->isEnabled());  // the device answers the probe now
            sheet.Button(1033)->setChecked(true);
            sheet.accept();
        }
        QCOMPARE(App().Settings().comPort, 1);
        QCOMPARE(QString::fromStdString(App().Settings().ComDevice(1)), m_sim->Link());
        CReportView* root = ViewOf(Root());
        Select(root, {Root()->IndexOf(ChildByBase(Root(), "SDAT"))});
        RunCommand(cmd::DEVICE_LOAD);
        QCOMPARE(Messages(), QStringList());
        QCOMPARE(ReadFile(m_tmp->path() + "/store/SDAT.LST"), ReadFile(m_prj + "SDAT.920"));
    }

    // ---- comparing with the module

    void compareWithTheModuleShowsEachListAndChangesNothing()
    {
        Seed({"TBEL", "TZUL", "XTEX"});
        QVERIFY(StartSim());
        // TBEL changed and saved in the project after it went into the module.
        CListNode* tbel = EditTbelWithoutSaving("Anders benannt");
        QVERIFY(tbel);
        QVERIFY(static_cast<CFileList*>(tbel)->Save());
        QByteArray saved = ReadFile(m_prj + "TBEL.920");
        QByteArray stored = ReadFile(m_tmp->path() + "/store/TBEL.LST");

        // Beside the other module commands, enabled as the directory is.
        QMenu* file = m_frame->FileMenu();
        QVERIFY(file);
        auto actions = file->actions();
        int remove = -1;
        for (int i = 0; i < actions.size(); ++i)
            if (actions[i]->text() == QStringLiteral("Löschen PX920...")) remove = i;
        QVERIFY(remove >= 0 && remove + 1 < actions.size());
        QCOMPARE(actions[remove + 1]->text(), QStringLiteral("Vergleichen mit PX920..."));
        App().Settings().online = false;
        QVERIFY(!m_frame->IsCommandEnabled(cmd::DEVICE_VERIFY));
        App().Settings().online = true;
        QVERIFY(m_frame->IsCommandEnabled(cmd::DEVICE_VERIFY));

        CReportView* root = ViewOf(Root());
        Activate(root);
        root->clearSelection();
        QStringList rows, results, details;
        QString summary;
        WhenDialogOpens<CModuleComparisonDialog>([&](CModuleComparisonDialog* dlg) {
            QTreeWidget* tree = dlg->Tree();
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = tree->topLevelItem(i);
                rows << item->text(0) + " " + item->text(2);
                for (int c = 0; c < item->childCount(); ++c) details << item->text(0) + ": " + item->child(c)->text(1);
            }
            summary = dlg->Summary()->text();
            dlg->reject();
        });
        RunCommand(cmd::DEVICE_VERIFY);
        QCOMPARE(Messages(), QStringList());
        QVERIFY2(rows.contains("TBEL Unterschiedlich"), qPrintable(rows.join("; ")));
        QVERIFY2(rows.contains("TZUL Gleich"), qPrintable(rows.join("; ")));
        QVERIFY2(rows.contains("XTEX Gleich"), qPrintable(rows.join("; ")));
        QVERIFY2(rows.contains("TSLA Nur im Projekt"), qPrintable(rows.join("; ")));
        QCOMPARE(details.size(), 1);
        QVERIFY2(details[0].startsWith("TBEL: ") && details[0].contains("\"Anders benannt\" -> \"Belebungsbecken 1\""),
                 qPrintable(details.join("; ")));
        QVERIFY2(summary.startsWith(QString::number(rows.size() - 2) + " von " + QString::number(rows.size())),
                 qPrintable(summary));
        // Neither side changed, and the link is free again.
        QCOMPARE(ReadFile(m_prj + "TBEL.920"), saved);
        QCOMPARE(ReadFile(m_tmp->path() + "/store/TBEL.LST"), stored);
        QCOMPARE(Link().State(), LinkState::Closed);

        // A selected category: its lists only.
        Select(root, {Root()->IndexOf(Category(NT_CAT_TEXTGRUPPEN))});
        rows.clear();
        WhenDialogOpens<CModuleComparisonDialog>([&](CModuleComparisonDialog* dlg) {
            for (int i = 0; i < dlg->Tree()->topLevelItemCount(); ++i) rows << dlg->Tree()->topLevelItem(i)->text(0);
            dlg->reject();
        });
        RunCommand(cmd::DEVICE_VERIFY);
        QCOMPARE(rows, QStringList({"TBEL", "TSLA", "TZUL"}));
    }
};

PX920_UI_TEST(TransferTest);
#include "TransferTest.moc"
