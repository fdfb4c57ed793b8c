// "Rückgängig" and "Wiederherstellen" for changes made in the windows inside
// a picture's element lists: a G-symbol's single symbols, a symbol's work
// functions and a window's links. Each command of each window is undone and
// done again; the picture returns to its exact state, and the window the
// change was made in is open on the restored elements.
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "pictures/Bild.h"
#include "pictures/EinzelSymbolDlg.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/Fenster.h"
#include "pictures/FensterListe.h"
#include "pictures/GSymbol.h"
#include "pictures/GSymbolListe.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/SelectTextDlg.h"
#include "pictures/Symbol.h"
#include "pictures/SymbolListe.h"
#include "pictures/WorkFunctionDlg.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "support/WhenDialogOpens.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
// The group "T" + id in the text selection dialog, and the row of its list box.
void Choose(CSelectTextDlg* dlg, const QString& group, int row)
{
    int g = dlg->GroupBox()->findText("T" + group, Qt::MatchStartsWith);
    QVERIFY(g >= 0);
    dlg->GroupBox()->setCurrentIndex(g);
    // Qt does not emit activated for a programmatic setCurrentIndex, so it is emitted here for the
    // dialog to react as to a user's pick.
    emit dlg->GroupBox()->activated(g);
    // The row refers to the entries of the group just chosen, so it is set after the group.
    dlg->ListBox()->setCurrentIndex(row);
    dlg->accept();
}

// Carried through the QTest data columns as int and cast back in the test slot.
enum class Window { singles, workFunctions, links };
enum class Command { create, properties, remove, paste };

// The symbol of the demo overview that has work functions (a pump).
CSymbol* PumpOf(CBild& b)
{
    // The first symbol with at least one child is used. Null when there is none, and OpenWindow
    // then returns null.
    for (int i = 0; i < b.Symbole()->GetChildCount(); ++i)
        if (b.Symbole()->At(i)->GetChildCount() > 0) return b.Symbole()->At(i);
    return nullptr;
}
}  // namespace

class SubListUndoTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::string m_dir;
    std::unique_ptr<CMainFrame> m_frame;

    // command is OPEN for lists and WORK_LIST for a symbol's or window's own elements. The
    // parent's window must already be open.
    CReportView* OpenRow(CListNode* parent, CNode* child, int command = cmd::OPEN)
    {
        CReportView* view = ViewOf(parent);
        if (!view) return nullptr;
        m_frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame());
        view->SelectRow(parent->IndexOf(child));
        m_frame->OnCommand(command);
        return ViewOf(child);
    }

    // Set by OpenWindow for the work-functions window and read by Shown. Shown must not be used
    // for that window before OpenWindow has run.
    int m_pumpRow = 0;

    // The list the window shows, found afresh (a restore replaces the elements).
    CListNode* Shown(CBild& b, Window w) const
    {
        // Single symbols and links are always taken from element 0 of their list, so OpenWindow
        // and Shown agree without storing anything.
        switch (w) {
        case Window::singles: return b.GSymbole()->At(0)->Singles();
        case Window::workFunctions: return b.Symbole()->At(m_pumpRow);
        case Window::links: return b.Fenster()->At(0);
        }
        return nullptr;
    }

    // Opens the window of w the way a user does, from the picture down.
    CReportView* OpenWindow(CBild& b, Window w)
    {
        switch (w) {
        case Window::singles:
            if (!OpenRow(&b, b.GSymbole())) return nullptr;
            // Opening a G-symbol shows its single symbols, so the returned view belongs to the
            // Singles list, not to the G-symbol.
            OpenRow(b.GSymbole(), b.GSymbole()->At(0));
            return ViewOf(Shown(b, w));
        case Window::workFunctions:
            if (!OpenRow(&b, b.Symbole()) || !PumpOf(b)) return nullptr;
            // The position is kept rather than searching again. After Löschen the pump may have no
            // work functions left, and PumpOf would then pick another symbol or none.
            m_pumpRow = b.Symbole()->IndexOf(PumpOf(b));
            return OpenRow(b.Symbole(), PumpOf(b), cmd::WORK_LIST);
        case Window::links:
            if (!OpenRow(&b, b.Fenster())) return nullptr;
            return OpenRow(b.Fenster(), b.Fenster()->At(0), cmd::WORK_LIST);
        }
        return nullptr;
    }

    // Fills the dialog that "Neu" or "Eigenschaften" opens in the window of w.
    static void AnswerDialog(Window w, bool isNew)
    {
        switch (w) {
        case Window::singles:
            // "Neu" creates an ASCII "K" at (458, 60). "Eigenschaften" only retypes X as 458 on
            // the selected piece.
            WhenDialogOpens<CEinzelSymbolDlg>([isNew](CEinzelSymbolDlg* dlg) {
                if (isNew) {
                    dlg->AsciiRadio()->click();
                    Retype(dlg->NumberEdit(), QStringLiteral("K"));
                    Retype(qobject_cast<QLineEdit*>(dlg->Control(singlectl::PosY)), QStringLiteral("60"));
                }
                Retype(qobject_cast<QLineEdit*>(dlg->Control(singlectl::PosX)), QStringLiteral("458"));
                dlg->accept();
            });
            break;
        case Window::workFunctions:
            WhenDialogOpens<CWorkFunctionDlg>([isNew](CWorkFunctionDlg* dlg) {
                if (isNew) {
                    // A new work function needs a text list, chosen as row 1 of group BEL through
                    // the list button.
                    WhenDialogOpens<CSelectTextDlg>([](CSelectTextDlg* sel) { Choose(sel, "BEL", 1); });
                    dlg->ChooseListButton()->click();
                }
                Retype(dlg->PriorityEdit()->Edit(), QStringLiteral("5"));
                dlg->accept();
            });
            break;
        case Window::links:
            // Links have no dialog of their own; both commands open the text selection dialog.
            // "Neu" picks row 1 and "Eigenschaften" row 2, so the changed link names another list.
            WhenDialogOpens<CSelectTextDlg>([isNew](CSelectTextDlg* sel) { Choose(sel, "BEL", isNew ? 1 : 2); });
            break;
        }
    }

private slots:
    void initTestCase() { RegisterPictureListKinds(); }
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        App().Settings().online = false;
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = m_tmp->path().toStdString() + "/prj/";
        QProcess p;
        p.start(BuiltPx920(), {"demo", QString::fromStdString(m_dir)});
        QVERIFY(p.waitForFinished(30000) && p.exitCode() == 0);
        m_frame = std::make_unique<CMainFrame>();
        m_frame->show();
        QVERIFY(m_frame->OpenProject(m_dir));
    }
    void cleanup()
    {
        ScriptedUi().m_default = IDNO;
        m_frame.reset();
        m_tmp.reset();
        App().Settings() = CSettings();
    }

    // Three windows by four commands give twelve rows, named like "links, Löschen".
    void undoAndRedoInsideElements_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("command");
        const std::pair<const char*, Window> windows[] = {
            {"single symbols", Window::singles}, {"work functions", Window::workFunctions}, {"links", Window::links}};
        const std::pair<const char*, Command> commands[] = {{"Neu", Command::create},
                                                             {"Eigenschaften", Command::properties},
                                                             {"Löschen", Command::remove},
                                                             {"Einfügen", Command::paste}};
        for (auto [wn, w] : windows)
            for (auto [cn, c] : commands) QTest::addRow("%s, %s", wn, cn) << int(w) << int(c);
    }

    void undoAndRedoInsideElements()
    {
        QFETCH(int, window);
        QFETCH(int, command);
        const auto w = Window(window);
        const auto c = Command(command);
        CProjekt* root = App().Project();
        CCategory* pictures = root->GetCategory(NT_CAT_BILDER);
        QVERIFY(OpenRow(root, pictures));
        auto* picture = static_cast<CBild*>(pictures->FindByBaseName("BANL"));
        QVERIFY(picture && OpenRow(pictures, picture));
        CReportView* view = OpenWindow(*picture, w);
        QVERIFY(view);
        // The whole picture is captured as bytes, so undo must restore it exactly and not just the
        // row count.
        const std::vector<uint8_t> saved = picture->Serialize();
        const int rowsBefore = Shown(*picture, w)->GetChildCount();

        m_frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame());
        // Every command acts on the first element; "Einfügen" copies it and pastes the copy.
        view->SelectRow(0);
        switch (c) {
        case Command::create:
            AnswerDialog(w, true);
            m_frame->OnCommand(cmd::NEW);
            break;
        case Command::properties:
            AnswerDialog(w, false);
            m_frame->OnCommand(cmd::PROPERTIES);
            break;
        case Command::remove: m_frame->OnCommand(cmd::DELETE_); break;
        case Command::paste:
            m_frame->OnCommand(cmd::COPY);
            m_frame->OnCommand(cmd::PASTE);
            break;
        }
        const std::vector<uint8_t> changed = picture->Serialize();
        // Fails when the command changed nothing, since undo would then prove nothing.
        QVERIFY(changed != saved);
        QVERIFY(picture->m_modified);
        // One more row after Neu or Einfügen, one fewer after Löschen, the same after
        // Eigenschaften.
        const int rowsChanged = Shown(*picture, w)->GetChildCount();

        // Back and forth twice: each step shows the window again on the
        // restored elements, active, with their rows.
        for (int round = 0; round < 2; ++round) {
            for (bool undo : {true, false}) {
                const int id = undo ? cmd::UNDO : cmd::REDO;
                QVERIFY(m_frame->IsCommandEnabled(id));
                m_frame->OnCommand(id);
                QVERIFY(picture->Serialize() == (undo ? saved : changed));
                // Undo must also clear the modified flag, since the picture was unmodified when it
                // was captured.
                QCOMPARE(bool(picture->m_modified), !undo);
                // Looked up again after each step, because a restore replaces the elements and
                // earlier pointers may no longer be valid.
                CListNode* shown = Shown(*picture, w);
                QCOMPARE(shown->GetChildCount(), undo ? rowsBefore : rowsChanged);
                CReportView* again = ViewOf(shown);
                QVERIFY(again);
                QCOMPARE(m_frame->ActiveView(), again);
                // The view shows one top-level row per element of the restored list.
                QCOMPARE(again->topLevelItemCount(), shown->GetChildCount());
            }
        }
        // The window still works on the restored elements.
        CReportView* last = ViewOf(Shown(*picture, w));
        last->SelectRow(0);
        m_frame->OnCommand(cmd::DELETE_);
        // Deleting row 0 after the last redo removes one of the restored elements.
        QCOMPARE(Shown(*picture, w)->GetChildCount(), rowsChanged - 1);
        m_frame->OnCommand(cmd::UNDO);
        // Undoing that delete returns the picture to the changed state, so the undo history still
        // works after the restores.
        QVERIFY(picture->Serialize() == changed);
    }
};

PX920_UI_TEST(SubListUndoTest);
#include "SubListUndoTest.moc"
