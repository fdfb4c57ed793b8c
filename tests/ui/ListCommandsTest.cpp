// The list view's commands: enabling, the context menu, save prompts,
// delete, copy and paste between two windows through the system clipboard,
// and the shortening rule of the cell texts.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/QtClipboard.h"
#include "app/StatusBar.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "util/FileSystem.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/NodeCommands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
// Drives the main frame's list-window commands against a scratch project. Each case writes a
// project "Anlage" with lists BAAA (three entries) and BBBB (one) into a temporary directory,
// opens it, and sends commands through OnCommand. It then checks IsCommandEnabled, row texts, the
// system clipboard and the messages and answers recorded by ScriptedUi. The helpers make a view's
// subwindow active and set its selection before each command, because the commands work on the
// active window's selected rows. MenuTexts flattens a menu into its action texts, with "-" for
// each separator, so that menu contents and their order can be compared as strings.
QStringList MenuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QString("-") : a->text());
    return texts;
}
}  // namespace

class ListCommandsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Cleanup resets the frame before the temporary directory, so the frame and its windows go
    // away while the project directory still exists.
    std::unique_ptr<CMainFrame> m_frame;
    // Project directory with a trailing slash, e.g. "<tmp>/prj/". File paths such as m_dir +
    // "BAAA.920" are built by plain concatenation, so the slash must stay.
    std::string m_dir;

    CProjekt* Root() { return App().Project(); }
    // Root() is null once the project has been closed, so call this only while a project is open.
    CCategory* Pictures() { return Root()->GetCategory(NT_CAT_BILDER); }
    // Opens a child the way a user would. The child's row is selected in the parent's window, that
    // window is made active, and cmd::OPEN runs. Returns the child's view, or nullptr when the
    // parent has no window, has no child of that name (row below zero), or the child could not be
    // opened.
    CReportView* Open(CListNode* parent, const std::string& name)
    {
        CReportView* view = ViewOf(parent);
        int row = parent->IndexOf(ChildNamed(parent, name));
        if (!view || row < 0) return nullptr;
        // The parent's subwindow must be active, because after an earlier Open another window is
        // active and the command would act on that window instead.
        m_frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame());
        view->SelectRow(row);
        m_frame->OnCommand(cmd::OPEN);
        return ViewOf(ChildNamed(parent, name));
    }
    // Finds the picture list by base name, e.g. "BAAA" for the row "Liste BAAA", or returns
    // nullptr. Every child is cast without a check, so the category must contain only CTestList
    // nodes.
    CTestList* List(const std::string& base)
    {
        for (CNode* c : Pictures()->m_children)
            if (static_cast<CFileList*>(c)->GetBaseName() == base) return static_cast<CTestList*>(c);
        return nullptr;
    }
    void Activate(CReportView* view) { m_frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame()); }
    // Makes the view active and replaces its selection with exactly the given top-level rows. The
    // selection is cleared first so that earlier selections do not add up, and an empty list
    // leaves nothing selected.
    void Select(CReportView* view, std::initializer_list<int> rows)
    {
        Activate(view);
        view->clearSelection();
        for (int r : rows) view->topLevelItem(r)->setSelected(true);
    }
    // Runs the deletions queued with deleteLater. Closed frames are destroyed only then, so checks
    // on what a closed window leaves behind, such as m_document, must come after this call.
    void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    // Every case starts from a fresh state: scripted answers and recorded texts, default settings,
    // the per-list test controls and the clipboard are all reset. Then the project is written and
    // opened, and the picture category's window is opened.
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        // The controls carry validateOk, saveOk and the save count. Clearing them stops results
        // and counts from an earlier case leaking into this one.
        CTestList::AllControls().clear();
        // The system clipboard outlives the case, so data left there would otherwise enable Paste
        // in the next case.
        QGuiApplication::clipboard()->clear();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = fsx::WithSlash(m_tmp->path().toStdString()) + "prj/";
        QVERIFY(MakeTestProject(m_dir, "Anlage", {{"BAAA", {"eins", "zwei", "drei"}}, {"BBBB", {"vier"}}}));
        m_frame = std::make_unique<CMainFrame>();
        m_frame->show();
        QVERIFY(m_frame->OpenProject(m_dir));
        QVERIFY(Open(Root(), "Bilder"));
    }
    void cleanup()
    {
        ScriptedUi().m_default = IDNO;  // unsaved test changes are dropped
        m_frame.reset();
        m_tmp.reset();
    }

    // ---- enabling

    void rootWindowEnabling()
    {
        CReportView* view = ViewOf(Root());
        Activate(view);
        view->clearSelection();
        // Nothing selected: no Open, Delete, Properties; never Save or Paste.
        QVERIFY(!m_frame->IsCommandEnabled(cmd::OPEN));
        QVERIFY(!m_frame->IsCommandEnabled(cmd::DELETE_));
        QVERIFY(!m_frame->IsCommandEnabled(cmd::SAVE));
        QVERIFY(!m_frame->IsCommandEnabled(cmd::PASTE));
        QVERIFY(m_frame->IsCommandEnabled(cmd::CLOSE_PROJECT));
        QVERIFY(m_frame->IsCommandEnabled(cmd::CLOSE));
        // A category selected: Open; Delete only for symbol tables and the standard text list.
        view->SelectRow(0);
        QVERIFY(m_frame->IsCommandEnabled(cmd::OPEN));
        QVERIFY(!m_frame->IsCommandEnabled(cmd::DELETE_));
        // Printing is built: a selected row enables it.
        QVERIFY(m_frame->IsCommandEnabled(cmd::PRINT));
        // The EPROM part is built: the node's answer decides.
        QVERIFY(m_frame->IsCommandEnabled(cmd::EPROM));
        QVERIFY(m_frame->IsCommandEnabled(cmd::PAKDAT));
        QVERIFY(m_frame->IsCommandEnabled(cmd::ROMGEN));
        // With no row selected PAKDAT goes off again, so it depends on the selection and not only
        // on the window.
        view->clearSelection();
        QVERIFY(!m_frame->IsCommandEnabled(cmd::PAKDAT));
        // Row 0 is selected again so that Open is enabled when the actions are refreshed.
        view->SelectRow(0);
        // The actions follow.
        m_frame->UpdateCommandUi();
        // The frame's QAction states are checked only after UpdateCommandUi has copied the command
        // answers onto them.
        QVERIFY(m_frame->Action(cmd::OPEN)->isEnabled());
        QVERIFY(!m_frame->Action(cmd::SAVE)->isEnabled());
    }

    void listWindowEnablingFollowsSelectionAndClipboard()
    {
        CReportView* view = Open(Pictures(), "Liste BAAA");
        Select(view, {});
        QVERIFY(!m_frame->IsCommandEnabled(cmd::COPY));
        QVERIFY(!m_frame->IsCommandEnabled(cmd::PASTE));
        // Save depends on the list window being active, not on a selection.
        QVERIFY(m_frame->IsCommandEnabled(cmd::SAVE));
        Select(view, {0, 2});
        QVERIFY(m_frame->IsCommandEnabled(cmd::COPY));
        QVERIFY(m_frame->IsCommandEnabled(cmd::CUT));
        QVERIFY(m_frame->IsCommandEnabled(cmd::DELETE_));
        // Open of an entry means Properties; without a registered dialog it stays off.
        QVERIFY(!m_frame->IsCommandEnabled(cmd::PROPERTIES));
        // Paste is enabled by data present under the MIME type that CQtClipboard::MimeType derives
        // from the list's format name. A block under another format name leaves Paste off, as
        // checked next.
        auto* mime = new QMimeData;
        mime->setData(CQtClipboard::MimeType(kTestClipFormat), QByteArray("\x00\x00", 2));
        // QClipboard::setMimeData takes ownership, so the object is not deleted here.
        QGuiApplication::clipboard()->setMimeData(mime);
        QVERIFY(m_frame->IsCommandEnabled(cmd::PASTE));
        // Another format name is not offered.
        auto* other = new QMimeData;
        other->setData(CQtClipboard::MimeType("PX920_VFELD"), QByteArray("\x02\x00", 2));
        QGuiApplication::clipboard()->setMimeData(other);
        QVERIFY(!m_frame->IsCommandEnabled(cmd::PASTE));
    }

    void registeredHandlersEnableAndReceiveTheSelection()
    {
        CReportView* view = Open(Pictures(), "Liste BAAA");
        std::vector<int> seen;
        // The handler records the rows it receives and checks that it got the BAAA list node. It
        // then renames the first selected entry and reports the change through ChildChanged, so
        // the view's row text follows.
        RegisterPropertiesHandler(kTestEntryType, [&](const NodeCommandContext& ctx) {
            seen = ctx.selectedRows;
            QCOMPARE(ctx.list, static_cast<CListNode*>(List("BAAA")));
            ctx.list->GetChild(ctx.selectedRows.front())->m_name = "ge\xE4ndert";  // display bytes
            ctx.list->ChildChanged(nullptr);
        });
        Select(view, {1, 2});
        QVERIFY(!m_frame->IsCommandEnabled(cmd::PROPERTIES));  // the node wants one row
        Select(view, {1});
        QVERIFY(m_frame->IsCommandEnabled(cmd::PROPERTIES));
        // With the handler registered and one row selected, Open on an entry reaches the
        // Properties handler with that row.
        m_frame->OnCommand(cmd::OPEN);  // an entry opens its dialog
        QCOMPARE(seen, std::vector<int> {1});
        QCOMPARE(RowTexts(view)[1], QString("geändert"));
        // Registering nullptr removes the handler, and Properties goes off again.
        RegisterPropertiesHandler(kTestEntryType, nullptr);
        QVERIFY(!m_frame->IsCommandEnabled(cmd::PROPERTIES));
    }

    void newSelectsTheCreatedChild()
    {
        CReportView* view = Open(Pictures(), "Liste BAAA");
        RegisterNewHandler(NT_BILD, [](const NodeCommandContext& ctx) {
            // Inserts after the first selected row, or passes -1 when nothing is selected. With
            // row 0 selected, "neu" lands at row 1.
            ctx.list->InsertChildAfter(new CTestEntry(ctx.list, "neu"), ctx.selectedRows.empty() ? -1 : ctx.selectedRows[0]);
            ctx.list->ChildChanged(nullptr);
        });
        Select(view, {0});
        m_frame->OnCommand(cmd::NEW);
        QCOMPARE(RowTexts(view), (QStringList {"eins", "neu", "zwei", "drei"}));
        // After New the created child is the only selection.
        QCOMPARE(view->SelectedRows(), std::vector<int> {1});
        RegisterNewHandler(NT_BILD, nullptr);
        // Without a registered New handler the command is disabled.
        QVERIFY(!m_frame->IsCommandEnabled(cmd::NEW));
    }

    // ---- context menu

    void contextMenuOfACategoryWindow()
    {
        CReportView* view = ViewOf(Pictures());
        Select(view, {0});
        std::unique_ptr<QMenu> menu(view->BuildContextMenu());
        QStringList texts = MenuTexts(menu.get());
        // The entries the node enables, in menu order; never printer setup, no separators.
        QVERIFY(texts.contains("Ö&ffnen...\tStrg+O"));
        QVERIFY(texts.contains("Löschen"));
        QVERIFY(texts.contains("Schließen Projekt"));
        QVERIFY(!texts.contains("Drucker&einrichtung..."));
        QVERIFY(!texts.contains("-"));
        // The clipboard was cleared in init, so Paste has nothing to offer here.
        QVERIFY(!texts.contains("E&infügen\tStrg+V"));
        // Only the relative order is checked, so other enabled entries may sit between Open and
        // Delete.
        QVERIFY(texts.indexOf("Ö&ffnen...\tStrg+O") < texts.indexOf("Löschen"));
    }

    void contextMenuOfTheRootNeverOffersPaste()
    {
        CReportView* view = ViewOf(Root());
        Select(view, {0});
        std::unique_ptr<QMenu> menu(view->BuildContextMenu());
        QStringList texts = MenuTexts(menu.get());
        QVERIFY(!texts.contains("E&infügen\tStrg+V"));
        QVERIFY(!texts.contains("-"));
        QVERIFY(texts.contains("Ö&ffnen...\tStrg+O"));
    }

    void contextMenuOfAListWithSelectionAndClipboard()
    {
        CReportView* view = Open(Pictures(), "Liste BAAA");
        Select(view, {0});
        // Copying row 0 fills the clipboard, so Paste is enabled and appears among the edit
        // entries.
        m_frame->OnCommand(cmd::COPY);
        std::unique_ptr<QMenu> menu(view->BuildContextMenu());
        QStringList texts = MenuTexts(menu.get());
        // One separator, then the edit entries the node enables.
        QCOMPARE(texts.count("-"), 1);
        // Everything after the single separator must be exactly these four entries, in this order.
        QStringList edit = texts.mid(texts.indexOf("-") + 1);
        QCOMPARE(edit, (QStringList {"&Kopieren\tStrg+C", "E&infügen\tStrg+V", "&Ausschneiden\tStrg+X",
                                     "&Bearbeitungsliste\tStrg+W"}));
    }

    // ---- clipboard

    void copyAndPasteBetweenTwoWindows()
    {
        CReportView* a = Open(Pictures(), "Liste BAAA");
        CReportView* b = Open(Pictures(), "Liste BBBB");
        // Rows 0 and 2 of BAAA are "eins" and "drei".
        Select(a, {0, 2});
        m_frame->OnCommand(cmd::COPY);
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        // The type is spelled out in the form Qt uses for a named Windows clipboard format, so the
        // exact string the clipboard carries is fixed.
        QVERIFY(mime->hasFormat("application/x-qt-windows-mime;value=\"PX920_TESTENTRY\""));
        QByteArray block = mime->data("application/x-qt-windows-mime;value=\"PX920_TESTENTRY\"");
        // count 2; record "eins" (size 6), nested 0; record "drei", nested 0
        QCOMPARE(block, QByteArray("\x02\x00\x06\x00" "eins" "\x00\x00\x06\x00" "drei" "\x00\x00", 18));
        Select(b, {0});
        // In BBBB, row 0 ("vier") is selected, so the two copied rows are inserted after it. Here
        // the selection then moves to row 2, the last pasted row.
        m_frame->OnCommand(cmd::PASTE);
        QCOMPARE(RowTexts(b), (QStringList {"vier", "eins", "drei"}));
        QCOMPARE(b->SelectedRows(), std::vector<int> {2});
        // Paste marks the target list modified and shows no message.
        QVERIFY(List("BBBB")->m_modified);
        QVERIFY(ScriptedUi().m_texts.empty());
    }

    void pasteOfADamagedBlockReportsAndKeepsTheList()
    {
        CReportView* b = Open(Pictures(), "Liste BBBB");
        auto* mime = new QMimeData;
        // Claims 3 entries, the first record claims 200 bytes.
        mime->setData(CQtClipboard::MimeType(kTestClipFormat), QByteArray("\x03\x00\xC8\x00xy", 6));
        QGuiApplication::clipboard()->setMimeData(mime);
        // Nothing is selected in BBBB.
        Select(b, {});
        m_frame->OnCommand(cmd::PASTE);
        // The list keeps its single entry: the block that fails to read inserts nothing, not even
        // its first record.
        QCOMPARE(RowTexts(b), (QStringList {"vier"}));
        QCOMPARE(ScriptedUi().m_texts, (std::vector<QString> {"Fehler 7: Fehler in der Zwischenablage."}));
    }

    void cutAsksAndCancelKeepsTheRows()
    {
        CReportView* a = Open(Pictures(), "Liste BAAA");
        Select(a, {0, 1});
        // Cut puts the rows on the clipboard before it asks. Cancelling the question keeps the
        // rows, but the clipboard already holds them.
        ScriptedUi().m_answers = {IDCANCEL};
        m_frame->OnCommand(cmd::CUT);
        QCOMPARE(ScriptedUi().m_texts.back(),
                 QString("Soll(en) das (die) selektierte(n) Objekt(e) wirklich gelöscht werden?"));
        QCOMPARE(RowTexts(a), (QStringList {"eins", "zwei", "drei"}));
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(CQtClipboard::MimeType(kTestClipFormat)));
        // Confirmed this time: the selected rows 0 and 1 are removed, leaving only "drei".
        ScriptedUi().m_answers = {IDOK};
        m_frame->OnCommand(cmd::CUT);
        QCOMPARE(RowTexts(a), (QStringList {"drei"}));
    }

    void deletingAListClosesItsWindow()
    {
        QVERIFY(Open(Pictures(), "Liste BAAA"));
        CReportView* cat = ViewOf(Pictures());
        // Row 0 of the category window is the list BAAA, whose window is open.
        Select(cat, {0});
        ScriptedUi().m_answers = {IDOK};
        m_frame->OnCommand(cmd::DELETE_);
        QCOMPARE(RowTexts(cat), (QStringList {"Liste BBBB"}));
        // Deleting the list also removes its file from the project directory.
        QVERIFY(!fsx::IsRegularFile(m_dir + "BAAA.920"));
        // Only the root and category windows remain, because the deleted list's window closed with
        // it.
        QCOMPARE(m_frame->MdiArea()->subWindowList().size(), 2);
    }

    // ---- save prompts

    void savePromptAnswers_data()
    {
        // Each row gives the answer to the save prompt, whether validation passes, whether the
        // window closes, how many saves happen and how many messages appear. A Yes with failed
        // validation adds a second message, the error 12 report, and keeps the window open.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("validateOk");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("messages");
        QTest::newRow("Yes saves and closes") << int(IDYES) << true << true << 1 << 1;
        QTest::newRow("No drops and closes") << int(IDNO) << true << true << 0 << 1;
        QTest::newRow("Cancel keeps the window") << int(IDCANCEL) << true << false << 0 << 1;
        QTest::newRow("Yes with failed validation keeps it") << int(IDYES) << false << false << 0 << 2;
    }
    void savePromptAnswers()
    {
        QFETCH(int, answer);
        QFETCH(bool, validateOk);
        QFETCH(bool, closed);
        QFETCH(int, saves);
        QFETCH(int, messages);
        CReportView* a = Open(Pictures(), "Liste BAAA");
        CTestList* list = List("BAAA");
        // Marks the list changed so that closing asks.
        list->m_modified = 1;
        list->Ctl().validateOk = validateOk;
        ScriptedUi().m_answers = {answer};
        // QWidget::close returns false when the frame refuses to close.
        bool ok = a->Doc()->Frame()->close();
        Flush();
        QCOMPARE(ok, closed);
        QCOMPARE(ScriptedUi().m_texts.front(),
                 QString("Datei BAAA.920 wurde geändert.\nMöchten Sie die Änderungen speichern?"));
        QCOMPARE(int(ScriptedUi().m_texts.size()), messages);
        if (!validateOk) QVERIFY(ScriptedUi().m_texts.back().startsWith("Fehler 12:"));
        QCOMPARE(list->Ctl().saves, saves);
        // A closed window drops the list's document; a window kept open still has it.
        QCOMPARE(list->m_document != nullptr, !closed);
    }

    void failedSaveReportsAndKeepsTheWindow()
    {
        CReportView* a = Open(Pictures(), "Liste BAAA");
        CTestList* list = List("BAAA");
        list->m_modified = 1;
        // The save itself fails after a Yes: error 42 is reported and close returns false.
        list->Ctl().saveOk = false;
        ScriptedUi().m_answers = {IDYES};
        QVERIFY(!a->Doc()->Frame()->close());
        QCOMPARE(ScriptedUi().m_texts.back(), QString("Fehler 42: Fehler bei Dateizugriff"));
    }

    void unmodifiedListWithFailingValidationAsks()
    {
        CReportView* a = Open(Pictures(), "Liste BAAA");
        // The list is unmodified and only validation fails. The frame still asks, as a yes/no
        // question, whether to close anyway; No keeps the window and Yes closes it.
        List("BAAA")->Ctl().validateOk = false;
        ScriptedUi().m_answers = {IDNO};
        QVERIFY(!a->Doc()->Frame()->close());
        QVERIFY(ScriptedUi().m_texts.back().endsWith("\nMöchten Sie das Fenster dennoch schließen?"));
        QCOMPARE(ScriptedUi().m_styles.back(), unsigned(mb::YESNO));
        ScriptedUi().m_answers = {IDYES};
        QVERIFY(a->Doc()->Frame()->close());
    }

    void closingTheProjectAsksOncePerModifiedList()
    {
        QVERIFY(Open(Pictures(), "Liste BAAA"));
        QVERIFY(Open(Pictures(), "Liste BBBB"));
        List("BAAA")->m_modified = 1;
        List("BBBB")->m_modified = 1;
        // Answers are used in prompt order. Yes for BAAA saves it, then Cancel for BBBB stops the
        // whole project close.
        ScriptedUi().m_answers = {IDYES, IDCANCEL};
        QVERIFY(!m_frame->CloseProjectIfAgreed());
        QCOMPARE(int(ScriptedUi().m_texts.size()), 2);
        // The first list is saved already, every window is still open.
        QCOMPARE(List("BAAA")->Ctl().saves, 1);
        QVERIFY(!List("BAAA")->m_modified);
        QVERIFY(List("BBBB")->m_modified);
        // Four windows stay open: the root, the category and both lists.
        QCOMPARE(m_frame->MdiArea()->subWindowList().size(), 4);
        // Only BBBB is still modified, so one No answers the single remaining prompt and the
        // project closes.
        ScriptedUi().m_answers = {IDNO};
        QVERIFY(m_frame->CloseProjectIfAgreed());
        QVERIFY(!Root());
        QVERIFY(m_frame->MdiArea()->subWindowList().isEmpty());
    }

    void saveCommandValidatesFirst()
    {
        Open(Pictures(), "Liste BAAA");
        List("BAAA")->Ctl().validateOk = false;
        // Save validates before writing. Failed validation reports error 12 and the save count
        // stays 0.
        m_frame->OnCommand(cmd::SAVE);
        QCOMPARE(List("BAAA")->Ctl().saves, 0);
        QVERIFY(ScriptedUi().m_texts.back().startsWith("Fehler 12:"));
        List("BAAA")->Ctl().validateOk = true;
        m_frame->OnCommand(cmd::SAVE);
        QCOMPARE(List("BAAA")->Ctl().saves, 1);
    }

    // ---- drawing

    void shorteningRule_data()
    {
        // With margin 12, a 70-wide cell shows 8 characters whole. A 9-character text keeps 7
        // characters and ends in two dots, room for one character shows only the dots, and no room
        // shows nothing. Margin 4 leaves room for one character more.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QString>("shown");
        QTest::newRow("8 characters fit in 70 px") << "ABCDEFGH" << 70 << 12 << "ABCDEFGH";
        QTest::newRow("9 characters are cut") << "ABCDEFGHI" << 70 << 12 << "ABCDEFG..";
        QTest::newRow("room for one character") << "ABC" << 20 << 12 << "..";
        QTest::newRow("no room") << "ABC" << 15 << 12 << "";
        QTest::newRow("first column margin") << "ABCDEFGHI" << 70 << 4 << "ABCDEFGHI";
        QTest::newRow("first column cut") << "ABCDEFGHIJ" << 70 << 4 << "ABCDEFGH..";
    }
    void shorteningRule()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, margin);
        QFETCH(QString, shown);
        QCOMPARE(ShortenText(text, width, margin, 7), shown);
    }

    void statusBarShowsTheActiveListAndKeepsTextsThroughMenuMode()
    {
        Open(Pictures(), "Liste BAAA");
        CStatusBar* bar = m_frame->Status();
        // Pane 0 shows the project name, pane 1 the active list's base name and pane 2 its row
        // text.
        QCOMPARE(bar->PaneText(0), QString("Anlage"));
        QCOMPARE(bar->PaneText(1), QString("BAAA"));
        QCOMPARE(bar->PaneText(2), QString("Liste BAAA"));
        QVERIFY(bar->IsPaneVisible(1));
        QVERIFY(!bar->IsPaneVisible(3));  // empty panes take no room
        QCOMPARE(bar->PaneWidth(3), 0);
        // In menu mode pane 1 is hidden. Text set meanwhile is kept and shows again when menu mode
        // ends.
        bar->SetMenuMode(true);
        QVERIFY(!bar->IsPaneVisible(1));
        bar->SetPaneText(1, "NEU");
        QVERIFY(!bar->IsPaneVisible(1));
        bar->SetMenuMode(false);
        QVERIFY(bar->IsPaneVisible(1));
        QCOMPARE(bar->PaneText(1), QString("NEU"));
        QVERIFY(bar->PaneWidth(0) >= 32 * bar->fontMetrics().averageCharWidth());
    }
};

PX920_UI_TEST(ListCommandsTest);
#include "ListCommandsTest.moc"
