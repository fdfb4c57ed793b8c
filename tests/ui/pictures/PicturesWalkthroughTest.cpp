// The demo project as a new user meets it: the overview picture gains a
// symbol with two work functions, a G-symbol with three single symbols and a
// window with two links; then the text group they name gets a new identifier
// from its properties dialog. "Ja" replaces it in every picture; "Nein" and
// "Abbrechen" leave the pictures as they were, whether the picture was
// closed, open and saved, or open with changes not yet saved.
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/Bild.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolDlg.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/Fenster.h"
#include "pictures/FensterDlg.h"
#include "pictures/FensterListe.h"
#include "pictures/GSymbol.h"
#include "pictures/GSymbolDlg.h"
#include "pictures/GSymbolListe.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/SelectTextDlg.h"
#include "pictures/Symbol.h"
#include "pictures/SymbolDlg.h"
#include "pictures/SymbolListe.h"
#include "pictures/TextgruppenLink.h"
#include "pictures/WorkFunctionDlg.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "support/WhenDialogOpens.h"
#include "texts/TextgruppeDlg.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"
#include "whereused/KennungLoeschenDlg.h"

namespace {
// Saves a look at a window when PX920_SCREENSHOTS names a folder.
void Shot(QWidget* w, const char* name)
{
    // When the variable is unset or empty nothing is grabbed, so ordinary runs cost nothing.
    // Otherwise the file gets a "walk-" prefix: folder /tmp/s and name "overview" give
    // /tmp/s/walk-overview.png.
    QString dir = qEnvironmentVariable("PX920_SCREENSHOTS");
    if (!dir.isEmpty()) w->grab().save(dir + "/walk-" + name + ".png");
}

std::vector<char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes, so two reads compare exactly. A file that cannot be
    // opened yields an empty vector, which is why renameAnswersKeepOrReplace rejects empty
    // snapshots before comparing.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// In the text selection dialog: the group "T" + id and the entry at row of
// the list box (for links row 0 is "Alle Listen").
void Choose(CSelectTextDlg* dlg, const QString& group, int row)
{
    // The entry only has to begin with "T" plus the id, so "BEL" finds the group TBEL whatever
    // text follows the name in the combo entry.
    int g = dlg->GroupBox()->findText("T" + group, Qt::MatchStartsWith);
    QVERIFY(g >= 0);
    dlg->GroupBox()->setCurrentIndex(g);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user interaction. The
    // signal is emitted by hand so that whatever the dialog connects to it runs as if the group
    // had been picked.
    emit dlg->GroupBox()->activated(g);
    // The row is set after the group, so it indexes the entries shown for the chosen group.
    dlg->ListBox()->setCurrentIndex(row);
    dlg->accept();
}

// Every text-group identifier a picture holds, in the order of its elements.
QStringList GroupsNamed(const CBild& b)
{
    // Tests use this list both ways: that the new identifier is present and that the old one is
    // gone.
    QStringList out;
    // Three element kinds are walked, symbols and G-symbols through their work functions and
    // windows through their links. Child index j addresses one work function or link.
    for (int i = 0; i < b.Symbole()->GetChildCount(); ++i)
        for (int j = 0; j < b.Symbole()->At(i)->GetChildCount(); ++j)
            out << QString::fromStdString(b.Symbole()->At(i)->Bearbeitungsfunktion(j)->m_textGroup);
    for (int i = 0; i < b.GSymbole()->GetChildCount(); ++i)
        for (int j = 0; j < b.GSymbole()->At(i)->GetChildCount(); ++j)
            out << QString::fromStdString(b.GSymbole()->At(i)->Bearbeitungsfunktion(j)->m_textGroup);
    for (int i = 0; i < b.Fenster()->GetChildCount(); ++i)
        for (int j = 0; j < b.Fenster()->At(i)->GetChildCount(); ++j)
            out << QString::fromStdString(b.Fenster()->At(i)->Link(j)->m_textGroup);
    return out;
}

// Both enums travel through the QTest data columns as int and are cast back in the test slot.
enum class Answer { ja, nein, abbrechen };
enum class PictureState { closed, openSaved, openModified };
}  // namespace

// Each test slot starts from a freshly generated demo project in a temporary folder, opened in a
// new main frame. init builds this state and cleanup tears it down, so slots share nothing on
// disk.
class PicturesWalkthroughTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Ends in a slash, so PathOf and CProjekt can append a file name or use it as the folder.
    std::string m_dir;
    // Reset in cleanup before m_tmp, so the window and project go away before their folder is
    // deleted.
    std::unique_ptr<CMainFrame> m_frame;

    // Needs parent's window to be open already and returns null otherwise. It also returns null
    // when the command opened no window for child.
    CReportView* OpenRow(CListNode* parent, CNode* child)
    {
        CReportView* view = ViewOf(parent);
        if (!view) return nullptr;
        // OnCommand is given no target, so the parent's window is made active before the row is
        // selected and the command sent.
        m_frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame());
        view->SelectRow(parent->IndexOf(child));
        m_frame->OnCommand(cmd::OPEN);
        return ViewOf(child);
    }
    void Activate(CReportView* view) { m_frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame()); }
    CCategory* Pictures() { return App().Project()->GetCategory(NT_CAT_BILDER); }
    // A miss in FindByBaseName gives null, which the static_cast keeps as null for the callers'
    // checks.
    CBild* Picture(const std::string& base) { return static_cast<CBild*>(Pictures()->FindByBaseName(base)); }
    // Folder plus base plus "." plus the project's own extension; the same naming the demo
    // generator wrote.
    std::string PathOf(const std::string& base) { return m_dir + base + "." + App().Project()->GetExtension(); }

    // The overview picture in its window, from the project tree down.
    CBild* OpenOverview()
    {
        CProjekt* root = App().Project();
        // The pictures list is opened from the tree only when not already shown. This lets
        // OpenOverview be called again after the picture was closed, as the walkthrough does after
        // the rename.
        if (!ViewOf(Pictures()) && !OpenRow(root, Pictures())) return nullptr;
        CBild* b = Picture("BANL");
        if (!b || !OpenRow(Pictures(), b)) return nullptr;
        return b;
    }

    // "Eigenschaften" on the text group base in the project tree, the
    // identifier changed to newId; usages answers the where-used dialog
    // (false: "Abbrechen") and question the question that follows it.
    void RenameGroup(const std::string& base, const QString& newId, bool usages, int question,
                     const char* shots = nullptr)
    {
        CProjekt* root = App().Project();
        CCategory* groups = root->GetCategory(NT_CAT_TEXTGRUPPEN);
        // The group list window is reused when already open, so repeated renames do not stack
        // windows.
        CReportView* view = ViewOf(groups) ? ViewOf(groups) : OpenRow(root, groups);
        QVERIFY(view);
        Activate(view);
        CListNode* group = groups->FindByBaseName(base);
        QVERIFY(group);
        view->SelectRow(groups->IndexOf(group));
        // The answer for the question is queued on the scripted UI before the command runs. When
        // the where-used dialog is to be cancelled, nothing is queued.
        if (usages) ScriptedUi().m_answers.push_back(question);
        bool sawUsages = false;
        // The handler is registered before the command that opens the dialog and runs while
        // OnCommand below is still executing, so sawUsages can be captured by reference. The
        // where-used handler is armed inside it, after the new identifier is typed, because
        // accepting the properties dialog is what opens it.
        WhenDialogOpens<CTextgruppeDlg>([&sawUsages, base, newId, usages, shots](CTextgruppeDlg* dlg) {
            Retype(dlg->IdEdit(), newId);
            if (shots) Shot(dlg, "textgroup-properties");
            WhenDialogOpens<CKennungLoeschenDlg>([&sawUsages, base, usages, shots](CKennungLoeschenDlg* k) {
                sawUsages = true;
                // The title is built from the base name, e.g. "TBEL" gives "Textgruppen TBEL
                // umbenennen".
                QCOMPARE(k->windowTitle(), QString::fromStdString("Textgruppen " + base + " umbenennen"));
                // The demo pictures name the group, so the where-used list must show at least one
                // usage.
                QVERIFY(k->List()->topLevelItemCount() > 0);
                if (shots) Shot(k, "rename-usages");
                if (usages) k->accept();
                else k->reject();
            });
            // Accepting with a changed identifier is what brings up the where-used dialog handled
            // above.
            dlg->accept();
            // Not renamed: the dialog stays open on the identifier.
            if (!usages) {
                // Rejecting here closes the properties dialog with the old identifier kept, which
                // is the "Abbrechen" case the callers check.
                QVERIFY(dlg->isVisible());
                dlg->reject();
            }
        });
        m_frame->OnCommand(cmd::PROPERTIES);
        // Fails when the where-used dialog never appeared, for instance if the identifier was not
        // taken as changed.
        QVERIFY(sawUsages);
    }

private slots:
    // The picture list kinds are registered once for all slots of this class.
    void initTestCase() { RegisterPictureListKinds(); }
    void init()
    {
        // Scripted answers, recorded question texts and settings are reset, so no answer queued by
        // an earlier slot leaks into this one.
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        App().Settings().online = false;
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = m_tmp->path().toStdString() + "/prj/";
        QProcess p;
        // The project is generated by the built program's "demo" command into m_dir. A timeout
        // after 30 s or a non-zero exit code fails the slot before any window exists.
        p.start(BuiltPx920(), {"demo", QString::fromStdString(m_dir)});
        QVERIFY(p.waitForFinished(30000) && p.exitCode() == 0);
        m_frame = std::make_unique<CMainFrame>();
        // A fixed size keeps the screenshots comparable between runs.
        m_frame->resize(1100, 760);
        m_frame->show();
        QVERIFY(m_frame->OpenProject(m_dir));
    }
    void cleanup()
    {
        // Any question asked while the frame is destroyed gets IDNO.
        ScriptedUi().m_default = IDNO;
        m_frame.reset();
        m_tmp.reset();
        // The default settings are restored, so later test classes see no trace of this one.
        App().Settings() = CSettings();
    }

    void newElementsFollowTheRenamedGroup()
    {
        CBild* picture = OpenOverview();
        QVERIFY(picture);
        // The counts are taken first because every new element is added after the last existing
        // one and is then found at index "before". For example, with 5 symbols, row 4 is selected
        // and the new symbol becomes At(5).
        const int symbolsBefore = picture->Symbole()->GetChildCount();
        const int gsymbolsBefore = picture->GSymbole()->GetChildCount();
        const int windowsBefore = picture->Fenster()->GetChildCount();
        Shot(m_frame.get(), "overview");

        // A static pump symbol whose state comes from two texts of the biology group.
        CReportView* symbols = OpenRow(picture, picture->Symbole());
        QVERIFY(symbols);
        // Selecting the last row makes NEW insert at the end. The demo overview must already have
        // at least one symbol, or the row would be -1.
        symbols->SelectRow(symbolsBefore - 1);
        WhenDialogOpens<CSymbolDlg>([](CSymbolDlg* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Neues Symbol"));
            // Symbol number 12 is checked again after reloading from disk.
            Retype(dlg->SymbolNumberEdit()->Edit(), QStringLiteral("12"));
            Shot(dlg, "symbol-new");
            dlg->accept();
        });
        m_frame->OnCommand(cmd::NEW);
        QCOMPARE(picture->Symbole()->GetChildCount(), symbolsBefore + 1);
        CSymbol* symbol = picture->Symbole()->At(symbolsBefore);
        symbols->SelectRow(symbolsBefore);
        // WORK_LIST on the selected symbol opens the window of its work functions, found through
        // ViewOf(symbol).
        m_frame->OnCommand(cmd::WORK_LIST);
        CReportView* functions = ViewOf(symbol);
        QVERIFY(functions);
        // Row 0 adds to the empty list; row 1 first selects the function just made so the second
        // goes after it. The row is also the entry chosen in BEL (read back as BB1 and BB2), and
        // priorities become 2 and 3.
        for (int row : {0, 1}) {
            if (row) functions->SelectRow(0);
            WhenDialogOpens<CWorkFunctionDlg>([row](CWorkFunctionDlg* dlg) {
                QCOMPARE(dlg->windowTitle(), QStringLiteral("Symbol Bearbeitungsfunktion"));
                WhenDialogOpens<CSelectTextDlg>([row](CSelectTextDlg* sel) {
                    if (row == 0) Shot(sel, "text-selection");
                    Choose(sel, "BEL", row);
                });
                // The list button opens the text selection dialog, whose handler was armed just
                // before the click.
                dlg->ChooseListButton()->click();
                Retype(dlg->PriorityEdit()->Edit(), QString::number(row + 2));
                if (row == 0) Shot(dlg, "work-function");
                dlg->accept();
            });
            m_frame->OnCommand(cmd::NEW);
        }
        QCOMPARE(symbol->GetChildCount(), 2);
        Shot(m_frame.get(), "work-functions");

        // A G-symbol: a box of two pieces with a label.
        CReportView* gsymbols = OpenRow(picture, picture->GSymbole());
        QVERIFY(gsymbols);
        gsymbols->SelectRow(gsymbolsBefore - 1);
        WhenDialogOpens<CGSymbolDlg>([](CGSymbolDlg* dlg) {
            Shot(dlg, "gsymbol-new");
            dlg->accept();
        });
        m_frame->OnCommand(cmd::NEW);
        QCOMPARE(picture->GSymbole()->GetChildCount(), gsymbolsBefore + 1);
        CGSymbol* g = picture->GSymbole()->At(gsymbolsBefore);
        OpenRow(picture->GSymbole(), g);
        CReportView* singles = ViewOf(g->Singles());
        QVERIFY(singles);
        struct Piece {
            const char* number;
            bool ascii;
            int x, y;
        };
        // Two pieces with character number 20 stacked 8 points apart at x 300, and an ASCII "T"
        // beside them. The reload checks 'T' on the third piece and y 158 on the second.
        const Piece pieces[] = {{"20", false, 300, 150}, {"20", false, 300, 158}, {"T", true, 310, 150}};
        for (int i = 0; i < 3; ++i) {
            // Each piece after the first is inserted after the previous one, so the list order
            // matches the pieces array.
            if (i) singles->SelectRow(i - 1);
            const Piece p = pieces[i];
            WhenDialogOpens<CEinzelSymbolDlg>([p, i](CEinzelSymbolDlg* dlg) {
                // With the ASCII choice the number field takes a character, so "T" is stored as
                // its character code.
                if (p.ascii) dlg->AsciiRadio()->click();
                Retype(dlg->NumberEdit(), QString::fromLatin1(p.number));
                Retype(qobject_cast<QLineEdit*>(dlg->Control(singlectl::PosX)), QString::number(p.x));
                Retype(qobject_cast<QLineEdit*>(dlg->Control(singlectl::PosY)), QString::number(p.y));
                if (i == 2) Shot(dlg, "single-symbol");
                dlg->accept();
            });
            m_frame->OnCommand(cmd::NEW);
        }
        QCOMPARE(g->Singles()->GetChildCount(), 3);
        Shot(m_frame.get(), "single-symbols");

        // A message window with two links into the group.
        CReportView* windows = OpenRow(picture, picture->Fenster());
        QVERIFY(windows);
        windows->SelectRow(windowsBefore - 1);
        WhenDialogOpens<CFensterDlg>([](CFensterDlg* dlg) {
            // The window is 20 wide and 3 high.
            Retype(qobject_cast<QLineEdit*>(dlg->Control(winctl::Width)), QStringLiteral("20"));
            Retype(qobject_cast<QLineEdit*>(dlg->Control(winctl::Height)), QStringLiteral("3"));
            Shot(dlg, "window-new");
            dlg->accept();
        });
        m_frame->OnCommand(cmd::NEW);
        QCOMPARE(picture->Fenster()->GetChildCount(), windowsBefore + 1);
        CFenster* window = picture->Fenster()->At(windowsBefore);
        windows->SelectRow(windowsBefore);
        m_frame->OnCommand(cmd::WORK_LIST);
        CReportView* links = ViewOf(window);
        QVERIFY(links);
        // Rows 1 and 3 skip row 0, "Alle Listen", and are read back after reload as the lists BB1
        // and NKB. Before the second link the first is selected so the new one follows it.
        for (int row : {1, 3}) {
            if (row == 3) links->SelectRow(0);
            // For a link NEW opens the text selection dialog directly; there is no separate link
            // dialog.
            WhenDialogOpens<CSelectTextDlg>([row](CSelectTextDlg* sel) { Choose(sel, "BEL", row); });
            m_frame->OnCommand(cmd::NEW);
        }
        QCOMPARE(window->GetChildCount(), 2);
        // Column 1 of the links window shows the group each link names.
        QCOMPARE(RowTexts(links, 1), QStringList({"BEL", "BEL"}));
        Shot(m_frame.get(), "links");

        Activate(ViewOf(picture));
        // Saved before closing, so the new elements are in the file and the rename has to change
        // the file itself.
        m_frame->OnCommand(cmd::SAVE);
        QVERIFY(!picture->m_modified);
        // The picture closes; only the tree stays.
        ViewOf(picture)->Doc()->CloseFrame();
        // The picture is now in the closed state for the rename.
        QVERIFY(!ViewOf(picture));

        // Where-used accepted and IDYES is the "Ja" path; the non-null shots name turns on its
        // screenshots.
        RenameGroup("TBEL", QStringLiteral("BIO"), true, IDYES, "shots");
        // m_texts records every question text the scripted UI was asked, so this shows the
        // replacement question was actually posed.
        const std::vector<QString>& asked = ScriptedUi().m_texts;
        QVERIFY(std::find(asked.begin(), asked.end(),
                          QString::fromUtf8("Wollen Sie die Kennung in allen Bildlisten\naustauschen?")) != asked.end());
        CCategory* groups = App().Project()->GetCategory(NT_CAT_TEXTGRUPPEN);
        QVERIFY(groups->FindByBaseName("TBIO"));
        QVERIFY(!groups->FindByBaseName("TBEL"));

        // Opened again: the links name the new identifier.
        picture = OpenOverview();
        QVERIFY(picture);
        // Reopened from its file and not modified, which shows the rename wrote the file rather
        // than a loaded copy.
        QVERIFY(!picture->m_modified);
        windows = OpenRow(picture, picture->Fenster());
        QVERIFY(windows);
        windows->SelectRow(windowsBefore);
        m_frame->OnCommand(cmd::WORK_LIST);
        links = ViewOf(picture->Fenster()->At(windowsBefore));
        QVERIFY(links);
        QCOMPARE(RowTexts(links, 1), QStringList({"BIO", "BIO"}));
        Shot(m_frame.get(), "links-renamed");
        m_frame->CloseProject();
        // Closing the project and destroying the frame lets the check below read only what reached
        // the disk.
        m_frame.reset();

        // The files say the same.
        CProjekt again(m_dir);
        again.Load();
        auto* b = static_cast<CBild*>(again.GetCategory(NT_CAT_BILDER)->FindByBaseName("BANL"));
        QVERIFY(b && b->Load());
        QCOMPARE(b->Symbole()->GetChildCount(), symbolsBefore + 1);
        const CSymbol* s = b->Symbole()->At(symbolsBefore);
        QCOMPARE(int(s->m_symbolNumber), 12);
        QCOMPARE(s->GetChildCount(), 2);
        QCOMPARE(s->Bearbeitungsfunktion(0)->m_textGroup, std::string("BIO"));
        QCOMPARE(s->Bearbeitungsfunktion(1)->m_textGroup, std::string("BIO"));
        QCOMPARE(s->Bearbeitungsfunktion(0)->m_textList, std::string("BB1"));
        QCOMPARE(s->Bearbeitungsfunktion(1)->m_textList, std::string("BB2"));
        QCOMPARE(b->GSymbole()->GetChildCount(), gsymbolsBefore + 1);
        const CGSymbol* gs = b->GSymbole()->At(gsymbolsBefore);
        QCOMPARE(gs->Singles()->GetChildCount(), 3);
        QCOMPARE(int(gs->Singles()->At(2)->m_character), int('T'));
        QCOMPARE(int(gs->Singles()->At(1)->m_posY), 158);
        QCOMPARE(b->Fenster()->GetChildCount(), windowsBefore + 1);
        const CFenster* w = b->Fenster()->At(windowsBefore);
        QCOMPARE(w->GetChildCount(), 2);
        QCOMPARE(w->Link(0)->m_textGroup, std::string("BIO"));
        QCOMPARE(w->Link(1)->m_textGroup, std::string("BIO"));
        QCOMPARE(w->Link(0)->m_textList, std::string("BB1"));
        QCOMPARE(w->Link(1)->m_textList, std::string("NKB"));
        // No element anywhere still names the old identifier.
        QVERIFY(!GroupsNamed(*b).contains("BEL"));
        // BBB1 was never opened in this test, yet its file must also name BIO.
        auto* aeration = static_cast<CBild*>(again.GetCategory(NT_CAT_BILDER)->FindByBaseName("BBB1"));
        QVERIFY(aeration && aeration->Load());
        QVERIFY(GroupsNamed(*aeration).contains("BIO"));
        QVERIFY(!GroupsNamed(*aeration).contains("BEL"));
    }

    // Three answers by three states give nine rows, named like "Ja, closed" or "Nein, open and
    // modified".
    void renameAnswersKeepOrReplace_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("state");
        const std::pair<const char*, Answer> answers[] = {
            {"Ja", Answer::ja}, {"Nein", Answer::nein}, {"Abbrechen", Answer::abbrechen}};
        const std::pair<const char*, PictureState> states[] = {{"closed", PictureState::closed},
                                                                {"open and saved", PictureState::openSaved},
                                                                {"open and modified", PictureState::openModified}};
        for (auto [an, a] : answers)
            for (auto [sn, s] : states)
                QTest::addRow("%s, %s", an, sn) << int(a) << int(s);
    }

    // The overview (BANL) and the aeration tank (BBB1, never opened) both
    // name the group BEL. Whatever the answer, a picture on screen keeps its
    // unsaved work and its file; a picture that is not shown is written only
    // when the user agreed to the replacement.
    void renameAnswersKeepOrReplace()
    {
        QFETCH(int, answer);
        QFETCH(int, state);
        const auto a = Answer(answer);
        const auto st = PictureState(state);
        // Snapshots are taken before anything is opened, so they hold the files as the generator
        // wrote them.
        const std::vector<char> overviewFile = FileBytes(PathOf("BANL"));
        const std::vector<char> aerationFile = FileBytes(PathOf("BBB1"));
        QVERIFY(!overviewFile.empty() && !aerationFile.empty());

        CBild* picture = nullptr;
        int symbolsShown = 0;
        if (st != PictureState::closed) {
            picture = OpenOverview();
            QVERIFY(picture);
            symbolsShown = picture->Symbole()->GetChildCount();
            if (st == PictureState::openModified) {
                CReportView* symbols = OpenRow(picture, picture->Symbole());
                QVERIFY(symbols);
                symbols->SelectRow(0);
                // The symbol is accepted with the dialog's defaults and not saved, which leaves
                // the picture modified.
                WhenDialogOpens<CSymbolDlg>([](CSymbolDlg* dlg) { dlg->accept(); });
                m_frame->OnCommand(cmd::NEW);
                QVERIFY(picture->m_modified);
                ++symbolsShown;
            }
            QCOMPARE(picture->Symbole()->GetChildCount(), symbolsShown);
        }

        // "Abbrechen" cancels the where-used dialog, so its IDNO is never queued. "Ja" and "Nein"
        // accept it and are answered IDYES and IDNO.
        RenameGroup("TBEL", QStringLiteral("BIO"), a != Answer::abbrechen, a == Answer::ja ? IDYES : IDNO);
        CCategory* groups = App().Project()->GetCategory(NT_CAT_TEXTGRUPPEN);
        // The group is renamed for "Ja" and "Nein" and kept for "Abbrechen". With "Nein" the group
        // becomes TBIO while the pictures keep BEL.
        QCOMPARE(groups->FindByBaseName("TBIO") != nullptr, a != Answer::abbrechen);
        QCOMPARE(groups->FindByBaseName("TBEL") != nullptr, a == Answer::abbrechen);

        // The picture nobody shows: written with the new identifier, or left alone.
        QVERIFY(!Picture("BBB1")->m_loaded);
        if (a == Answer::ja) QVERIFY(FileBytes(PathOf("BBB1")) != aerationFile);
        else QVERIFY(FileBytes(PathOf("BBB1")) == aerationFile);

        if (st == PictureState::closed) {
            // A closed overview behaves like BBB1: its file changes only for "Ja".
            QVERIFY(!Picture("BANL")->m_loaded);
            if (a == Answer::ja) QVERIFY(FileBytes(PathOf("BANL")) != overviewFile);
            else QVERIFY(FileBytes(PathOf("BANL")) == overviewFile);
        } else {
            // The shown picture: changed on screen only, its file as it was
            // until the user saves; nothing of the unsaved work is lost.
            QCOMPARE(Picture("BANL"), picture);
            QVERIFY(ViewOf(picture));
            QCOMPARE(picture->Symbole()->GetChildCount(), symbolsShown);
            // Even with "Ja" the shown picture's file is untouched until the save below.
            QVERIFY(FileBytes(PathOf("BANL")) == overviewFile);
            const QStringList named = GroupsNamed(*picture);
            QCOMPARE(named.contains("BIO"), a == Answer::ja);
            QCOMPARE(named.contains("BEL"), a != Answer::ja);
            // Modified when the rename changed it in memory or when the unsaved symbol exists. For
            // example, "Nein" with the picture open and saved gives false, and "Abbrechen" with it
            // open and modified gives true.
            QCOMPARE(bool(picture->m_modified), a == Answer::ja || st == PictureState::openModified);
            if (picture->m_modified) {
                Activate(ViewOf(picture));
                // Saving here makes the final check see on disk what was on screen.
                m_frame->OnCommand(cmd::SAVE);
                QVERIFY(!picture->m_modified);
            }
        }
        m_frame->CloseProject();
        m_frame.reset();

        // On disk at the end: the group's identifier and the pictures agree
        // exactly when the answer was "Ja" or "Abbrechen".
        CProjekt again(m_dir);
        again.Load();
        // Both pictures must name BIO only after "Ja". With "Nein" they still name BEL while the
        // group is TBIO, so the two disagree.
        for (const char* base : {"BANL", "BBB1"}) {
            auto* b = static_cast<CBild*>(again.GetCategory(NT_CAT_BILDER)->FindByBaseName(base));
            QVERIFY(b && b->Load());
            const QStringList named = GroupsNamed(*b);
            QCOMPARE(named.contains("BIO"), a == Answer::ja);
            QCOMPARE(named.contains("BEL"), a != Answer::ja);
            // The unsaved symbol of the open-and-modified case was saved above and must still be
            // counted.
            if (std::string(base) == "BANL" && st != PictureState::closed)
                QCOMPARE(b->Symbole()->GetChildCount(), symbolsShown);
        }
    }
};

PX920_UI_TEST(PicturesWalkthroughTest);
#include "PicturesWalkthroughTest.moc"
