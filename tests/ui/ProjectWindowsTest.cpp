// Opening a project, categories and lists in windows; closing windows and
// the project; frame sizing.
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/Application.h"
#include "app/DesktopApp.h"
#include "app/MainFrame.h"
#include "app/StatusBar.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "util/FileSystem.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

// Checks how the main frame opens and closes a project and its windows. Init writes a project
// "Testprojekt Ä" with lists BAAA (two entries) and BBBB (empty) and shows a fresh frame, but
// leaves opening to each case so that failed or refused opens can be tested. OpenChild selects a
// child's row in the parent's window and sends Open. Cleanup destroys the frame and requires that
// no project is left open. The file also covers resolving command-line paths and the FrameRowUnits
// rule that sets a list window's height.
class ProjectWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Reset in cleanup; destroying the frame must also close the project.
    std::unique_ptr<CMainFrame> m_frame;
    std::string m_dir;

    CProjekt* Root() { return App().Project(); }
    // Does not activate the parent's window. Tests call it right after that parent was opened,
    // when its window is still active, or activate the window themselves.
    CReportView* OpenChild(CListNode* parent, const std::string& name)
    {
        CReportView* view = ViewOf(parent);
        int row = parent->IndexOf(ChildNamed(parent, name));
        if (!view || row < 0) return nullptr;
        view->SelectRow(row);
        m_frame->OnCommand(cmd::OPEN);
        // Returns nullptr when the child could not be opened, e.g. because its file is missing.
        return ViewOf(ChildNamed(parent, name));
    }

private slots:
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = fsx::WithSlash(m_tmp->path().toStdString()) + "prj/";
        // The project name contains a non-ASCII letter, which the title, status pane and
        // recent-file entry must carry through.
        QVERIFY(MakeTestProject(m_dir, "Testprojekt Ä", {{"BAAA", {"eins", "zwei"}}, {"BBBB", {}}}));
        m_frame = std::make_unique<CMainFrame>();
        m_frame->show();
    }
    void cleanup()
    {
        m_frame.reset();
        // Destroying the frame must also close the project.
        QVERIFY(App().Project() == nullptr);
        m_tmp.reset();
    }

    void openingShowsRootWindowWithItsRows()
    {
        QVERIFY(m_frame->OpenProject(m_dir));
        QVERIFY(Root());
        CReportView* view = ViewOf(Root());
        QVERIFY(view);
        QCOMPARE(RowTexts(view), (QStringList {"Bilder", "Textgruppen", "Schrittketten-Gruppen", "Protokolle",
                                               "Optionen", "Lade-Verbund-Datei 1", "Systemdaten-Liste"}));
        QCOMPARE(view->headerItem()->text(4), QString("Länge"));
        QCOMPARE(m_frame->ActiveView(), view);
        QCOMPARE(m_frame->windowTitle(), QString("PX920Win - Testprojekt Ä"));
        QCOMPARE(m_frame->Status()->PaneText(0), QString("Testprojekt Ä"));
        QVERIFY(m_frame->ProjectMenuShown());
        QCOMPARE(m_frame->menuBar()->actions().first()->menu(), m_frame->FileMenu());
        // The recent-file entry is the directory followed by the project name.
        QCOMPARE(App().Settings().recentFiles.front(), m_dir + "Testprojekt \xC4");
        QCOMPARE(App().Settings().lastProjectPath, m_dir);
    }

    void directoryWithoutProjectOpensNothingSilently()
    {
        QTemporaryDir empty;
        // A directory without a project fails with no message and no project menu.
        QVERIFY(!m_frame->OpenProject(empty.path().toStdString()));
        QVERIFY(!Root());
        QVERIFY(m_frame->MdiArea()->subWindowList().isEmpty());
        QVERIFY(ScriptedUi().m_texts.empty());
        QVERIFY(!m_frame->ProjectMenuShown());
    }

    void openingNamesTheCompositeEntriesItDropped()
    {
        // LDAT1 names the system data list and a list whose file is missing.
        const std::string members = "SDATXZZZ";
        // The composite file is a run of four-character member names: SDAT and XZZZ, which has no
        // list in the project.
        QVERIFY(fsx::WriteFileAtomic(m_dir + "LDAT1.920", reinterpret_cast<const uint8_t*>(members.data()), members.size()));
        QVERIFY(m_frame->OpenProject(m_dir));
        QCOMPARE(ScriptedUi().m_texts.size(), size_t(1));
        QCOMPARE(ScriptedUi().m_texts.front(),
                 QString("Folgende Einträge wurden aus den Verbund-Dateien entfernt, weil ihre Liste fehlt oder "
                         "beschädigt ist:\nLDAT1: XZZZ"));
        std::vector<uint8_t> ldat;
        // Opening rewrote LDAT1.920 without the dropped member.
        QVERIFY(fsx::ReadWholeFile(m_dir + "LDAT1.920", ldat));
        QCOMPARE(std::string(ldat.begin(), ldat.end()), std::string("SDAT"));
        // A sound project opens without a word.
        m_frame->CloseProject();
        ScriptedUi().Reset();
        QVERIFY(m_frame->OpenProject(m_dir));
        QVERIFY(ScriptedUi().m_texts.empty());
    }

    void categoriesAndListsOpenInWindowsOnce()
    {
        QVERIFY(m_frame->OpenProject(m_dir));
        CListNode* pictures = Root()->GetCategory(NT_CAT_BILDER);
        CReportView* catView = OpenChild(Root(), "Bilder");
        QVERIFY(catView);
        QCOMPARE(RowTexts(catView), (QStringList {"Liste BAAA", "Liste BBBB"}));
        // Column 1 holds the lists' base names.
        QCOMPARE(RowTexts(catView, 1), (QStringList {"BAAA", "BBBB"}));
        CReportView* listView = OpenChild(pictures, "Liste BAAA");
        QVERIFY(listView);
        QCOMPARE(RowTexts(listView), (QStringList {"eins", "zwei"}));
        // Three windows: root, category and list.
        QCOMPARE(m_frame->MdiArea()->subWindowList().size(), 3);
        QCOMPARE(m_frame->windowTitle(), QString("PX920Win - Liste BAAA"));
        // Opening a shown node activates its window instead of a second one.
        ViewOf(Root())->SelectRow(0);
        // Makes the root window active so that Open acts on its row 0, "Bilder".
        m_frame->MdiArea()->setActiveSubWindow(ViewOf(Root())->Doc()->Frame());
        m_frame->OnCommand(cmd::OPEN);
        QCOMPARE(m_frame->MdiArea()->subWindowList().size(), 3);
        QCOMPARE(m_frame->ActiveView(), catView);
    }

    void closingAWindowClosesItsChildrenAndUnloads()
    {
        QVERIFY(m_frame->OpenProject(m_dir));
        OpenChild(Root(), "Bilder");
        CListNode* pictures = Root()->GetCategory(NT_CAT_BILDER);
        auto* list = static_cast<CListNode*>(ChildNamed(pictures, "Liste BAAA"));
        QVERIFY(OpenChild(pictures, "Liste BAAA"));
        QVERIFY(list->m_loaded);
        QVERIFY(ViewOf(pictures)->Doc()->Frame()->close());
        // Frames are deleted with deleteLater, so the posted deletions must run before the
        // unloading can be seen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The category is unloaded with its window; its list nodes went with it.
        QVERIFY(!pictures->m_document);
        QVERIFY(!pictures->m_loaded);
        QVERIFY(pictures->m_children.empty());
        // The list's window closed with its category, so only the root window remains.
        QCOMPARE(m_frame->MdiArea()->subWindowList().size(), 1);
    }

    void closingTheRootWindowClosesTheProject()
    {
        QVERIFY(m_frame->OpenProject(m_dir));
        OpenChild(Root(), "Bilder");
        QVERIFY(ViewOf(Root())->Doc()->Frame()->close());
        // The project is closed once the closed root window has been deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Root());
        QVERIFY(m_frame->MdiArea()->subWindowList().isEmpty());
        QCOMPARE(m_frame->Status()->PaneText(0), QString("Kein Projekt geöffnet"));
        QVERIFY(!m_frame->ProjectMenuShown());
        QCOMPARE(m_frame->windowTitle(), QString("PX920Win"));
    }

    void unreadableListReportsAndOpensNoWindow()
    {
        QVERIFY(m_frame->OpenProject(m_dir));
        OpenChild(Root(), "Bilder");
        CListNode* pictures = Root()->GetCategory(NT_CAT_BILDER);
        // The file is removed after the category has already listed BBBB.
        QVERIFY(fsx::RemoveFile(m_dir + "BBBB.920"));
        QVERIFY(!OpenChild(pictures, "Liste BBBB"));
        // The file and the reason under the message.
        QCOMPARE(ScriptedUi().m_texts,
                 (std::vector<QString> {"Fehler 42: Fehler bei Dateizugriff\nBBBB.920: Datei nicht vorhanden"}));
        // Only the root and category windows are open.
        QCOMPARE(m_frame->MdiArea()->subWindowList().size(), 2);
    }

    void openDocumentFileAsksBeforeReplacingTheProject()
    {
        QVERIFY(m_frame->OpenProject(m_dir));
        std::string other = fsx::WithSlash(m_tmp->path().toStdString()) + "other/";
        QVERIFY(MakeTestProject(other, "Zweites", {}));
        // Same directory: nothing happens, nothing is asked.
        m_frame->OpenDocumentFile(m_dir + "Testprojekt");
        QVERIFY(ScriptedUi().m_texts.empty());
        // A project in another directory: the frame asks whether to close the open one, and No
        // keeps it.
        ScriptedUi().m_answers = {IDNO};
        m_frame->OpenDocumentFile(other + "Zweites");
        QCOMPARE(ScriptedUi().m_texts.back(), QString("Es ist bereits ein Projekt in PX920Win geöffnet. Schließen?"));
        QCOMPARE(Root()->GetDirectory(), m_dir);
        ScriptedUi().m_answers = {IDYES};
        m_frame->OpenDocumentFile(other + "Zweites");
        QCOMPARE(Root()->GetDirectory(), other);
        // Without a directory part the path is refused as an internal error.
        m_frame->OpenDocumentFile("Zweites");
        QVERIFY(ScriptedUi().m_texts.back().startsWith("Fehler 1: Interner Fehler, Datei WinPX920"));
    }

    void commandLinePathsAreTakenFromWhereTheProgramStarted()
    {
        // The program works in its own directory; "--open prj" names the
        // project beside the directory the user started it in.
        const QString start = m_tmp->path();
        const QString before = QDir::currentPath();
        // The working directory is moved to the program's directory, so relative arguments must be
        // resolved against start and not against the current directory.
        QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
        QCOMPARE(PathFromCommandLine(start, "prj"), start + "/prj");
        QCOMPARE(PathFromCommandLine(start, "./prj/../prj/"), start + "/prj");
        // An absolute path ignores start and is normalised.
        QCOMPARE(PathFromCommandLine(start, "/srv/a/../b"), QString("/srv/b"));
        bool opened = OpenProjectFromCommandLine(*m_frame, start, "prj");
        QVERIFY(opened);
        QVERIFY(Root());
        QCOMPARE(Root()->GetDirectory(), m_dir);
        QVERIFY(ScriptedUi().m_texts.empty());
        m_frame->CloseProject();
        // A file of the project stands for its directory.
        QVERIFY(OpenProjectFromCommandLine(*m_frame, start, "prj/SDAT.920"));
        QCOMPARE(Root()->GetDirectory(), m_dir);
        m_frame->CloseProject();

        // What cannot be opened is said, never passed over in silence.
        QVERIFY(QDir(start).mkdir("leer"));
        const struct {
            const char* path;
            const char* reason;
        } refused[] = {
            {"fehlt", "Die Datei oder das Verzeichnis gibt es nicht."},
            {"leer", "Das Verzeichnis enthält kein PX920-Projekt (keine Systemdatenliste)."},
        };
        for (const auto& r : refused) {
            ScriptedUi().Reset();
            QVERIFY(!OpenProjectFromCommandLine(*m_frame, start, r.path));
            QVERIFY(!Root());
            QCOMPARE(ScriptedUi().m_texts.size(), size_t(1));
            // The expected path is start joined with the argument. For the existing but empty
            // directory a trailing slash follows.
            QString where = start + "/" + r.path + (QString(r.path) == "leer" ? "/" : "");
            QCOMPARE(ScriptedUi().m_texts.front(),
                     QString("Das Projekt \"%1\" kann nicht geöffnet werden.\n%2").arg(where, QString::fromUtf8(r.reason)));
        }
        // Restores the working directory for later cases.
        QVERIFY(QDir::setCurrent(before));
    }

    void frameRowUnitsFollowTheReportSettings_data()
    {
        // FrameRowUnits gets min 5, max 30 and height 20. In auto mode the child count is clamped
        // to 5 to 30 and 2 is added (2→7, 10→12, 50→32); in fixed mode the result is 20 plus 1
        // (21).
        QTest::addColumn<int>("children");
        QTest::addColumn<bool>("autoSize");
        QTest::addColumn<int>("units");
        QTest::newRow("auto, 2 children: minimum 5 rows") << 2 << true << 7;
        QTest::newRow("auto, 10 children") << 10 << true << 12;
        QTest::newRow("auto, 50 children: maximum 30 rows") << 50 << true << 32;
        QTest::newRow("fixed: Height 20") << 2 << false << 21;
    }
    void frameRowUnitsFollowTheReportSettings()
    {
        QFETCH(int, children);
        QFETCH(bool, autoSize);
        QFETCH(int, units);
        QCOMPARE(FrameRowUnits(children, autoSize, 5, 30, 20), units);
    }

    void frameHeightGivesRoomForTheRows_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("units");
        QTest::newRow("2 entries") << 2 << 7;
        QTest::newRow("50 entries") << 50 << 32;
    }
    void frameHeightGivesRoomForTheRows()
    {
        QFETCH(int, entries);
        QFETCH(int, units);
        std::vector<std::string> names;
        for (int i = 0; i < entries; ++i) names.push_back("E" + std::to_string(i));
        // Adds a third list BCCC with the given number of entries before the project opens.
        QVERIFY(WriteTestList(m_dir, "BCCC", names));
        App().Settings().autoSize = true;
        // Frame and MDI area are made large enough for the full computed height to fit.
        m_frame->resize(1200, 1200);
        m_frame->MdiArea()->resize(1200, 1200);
        QVERIFY(m_frame->OpenProject(m_dir));
        OpenChild(Root(), "Bilder");
        CReportView* view = OpenChild(Root()->GetCategory(NT_CAT_BILDER), "Liste BCCC");
        QVERIFY(view);
        CChildFrame* frame = view->Doc()->Frame();
        QCOMPARE(frame->m_rowHeight, App().Settings().fontHeight + 2);
        // E.g. 2 entries in auto mode give 7 units: 7 rows of m_rowHeight plus the frame's
        // non-client height.
        QCOMPARE(frame->height(), units * frame->m_rowHeight + frame->m_nonClientHeight);
        // The rows area holds exactly that many rows.
        QCOMPARE(view->viewport()->height(), units * frame->m_rowHeight);
    }
};

PX920_UI_TEST(ProjectWindowsTest);
#include "ProjectWindowsTest.moc"
