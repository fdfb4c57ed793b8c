// The symbol window as a user works it: the icon grid, the pixel editor
// with mouse and keyboard, save, copy and paste; and the icon pictures.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "listfile/ByteStream.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "symbols/AnwenderSymbolDlg.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/SymbolEintrag.h"
#include "symbols/SymbolIcon.h"
#include "symbols/SymbolView.h"
#include "util/FileSystem.h"
#include "views/Commands.h"

namespace {
template <class Dialog>
void WhenDialogOpens(std::function<void(Dialog*)> f)
{
    QTimer::singleShot(0, [f] {
        auto* dlg = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        f(dlg);
    });
}

// A user table of project "AB" with the given patterns, and a fixed table.
void WriteTables(const std::string& dir, const std::vector<SymbolPattern>& user)
{
    CByteWriter w;
    w.WriteU8(129);
    w.WriteU16(static_cast<uint16_t>(2 + 6 * user.size() + 5));
    w.WriteU8(3);
    w.WriteChars("AB");
    w.WriteU8(static_cast<uint8_t>(user.size()));
    for (const auto& p : user) w.WriteBytes(p);
    fsx::WriteFileAtomic(dir + "ASYM.920", w.Data().data(), w.Size());
    // The installation's fixed table, as the build tree holds it.
    const char* bin = std::getenv("PX920_BIN");
    QVERIFY(bin && fsx::CopyFile(std::string(bin) + "/../920/FSYM.920", dir + "FSYM.920"));
}

QPoint CellCentre(int column, int row)
{
    return QPoint(CSymbolPixel::kLeft + 20 * column + 10, CSymbolPixel::kTop + 20 * row + 10);
}

CSymbolView* SymbolViewOf(CMainFrame& frame)
{
    QMdiSubWindow* sub = frame.MdiArea()->currentSubWindow();
    return sub ? qobject_cast<CSymbolView*>(sub->widget()) : nullptr;
}
}  // namespace

class SymbolViewTest : public QObject {
    Q_OBJECT

private slots:
    void iconsDrawPixelsOutsideTheFoldAndLinesOnlyWhenDrawn()
    {
        using namespace symbolicon;
        CSymbolEintrag sym(nullptr, 128);
        QCOMPARE(Build(sym, false), UndefinedPicture());
        QCOMPARE(Build(sym, true), DefinedPicture());
        // Only (5, 0): under the fold, so neither a blue cell nor the lines.
        sym.SetPixel(5, 0, true);
        QCOMPARE(Build(sym, true), DefinedPicture());
        QVERIFY(Build(sym, false) == UndefinedPicture());
        // (0, 0) and (5, 7): blue 2 x 2 cells at x = 7 + 3c, y = 4 + 3r, and the white lines.
        sym.SetPixel(0, 0, true);
        sym.SetPixel(5, 7, true);
        QImage icon = Build(sym, true);
        const QRgb blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
        for (QPoint p : {QPoint(7, 4), QPoint(8, 5), QPoint(22, 25), QPoint(23, 26)}) QCOMPARE(icon.pixel(p), blue);
        QVERIFY(icon.pixel(10, 4) != blue);  // pixel (1, 0) is clear
        QVERIFY(icon.pixel(22, 4) != blue);  // (5, 0) stays under the fold
        for (QPoint p : {QPoint(17, 3), QPoint(6, 3), QPoint(6, 27), QPoint(24, 27), QPoint(24, 10)}) QCOMPARE(icon.pixel(p), white);
        QVERIFY(DefinedPicture().pixel(6, 27) != white);
        // The picture's grid: teal ring, white inner cells, light grey between.
        QCOMPARE(DefinedPicture().pixel(4, 1), qRgb(0, 128, 128));
        QCOMPARE(DefinedPicture().pixel(7, 4), white);
        QCOMPARE(DefinedPicture().pixel(9, 4), qRgb(192, 192, 192));
        QCOMPARE(UndefinedPicture().pixel(7, 4), qRgb(128, 128, 128));
    }

    void editorCellGeometry()
    {
        struct Case {
            QPoint at;
            int cell;
        } cases[] = {
            {{75, 55}, 0},    {{94, 74}, 0},     {{95, 55}, 8},     {{75, 75}, 1},
            {{194, 214}, 47}, {{195, 100}, -1},  {{100, 215}, -1},  {{74, 60}, -1}, {{80, 54}, -1},
        };
        for (const Case& c : cases) QCOMPARE(CAnwenderSymbolDlg::CellAt(c.at), c.cell);
        CSymbolEintrag sym(nullptr, 128);
        CAnwenderSymbolDlg dlg(&sym);
        QCOMPARE(dlg.Cell(5, 7).Rect(), QRect(175, 195, 20, 20));
    }

    void editorWritesOnlyOnOkAndKnowsTheKeyboard()
    {
        CAnwenderSymboltabelle table(nullptr, "ASYM.920");
        table.MakeEmpty();
        table.SetSymbolCount(1);
        table.m_modified = 0;
        CSymbolEintrag* sym = table.Symbol(0);
        sym->m_pattern = {0xff, 0xa5, 0x99, 0x99, 0xa5, 0xff};
        {
            CAnwenderSymbolDlg dlg(sym);
            dlg.show();
            QTest::mouseClick(&dlg, Qt::LeftButton, {}, CellCentre(1, 1));
            QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(195, 100));  // on the edge: nothing
            QVERIFY(dlg.Cell(1, 1).IsOn());
            dlg.reject();
        }
        QCOMPARE(sym->m_pattern, (SymbolPattern {0xff, 0xa5, 0x99, 0x99, 0xa5, 0xff}));
        QCOMPARE(table.m_modified, 0);
        {
            // The same pixel twice: the pattern is unchanged, the table still modified.
            CAnwenderSymbolDlg dlg(sym);
            dlg.show();
            QTest::mouseClick(&dlg, Qt::LeftButton, {}, CellCentre(2, 2));
            QTest::mouseClick(&dlg, Qt::LeftButton, {}, CellCentre(2, 2));
            dlg.findChild<QPushButton*>("ok")->click();
        }
        QCOMPARE(sym->m_pattern, (SymbolPattern {0xff, 0xa5, 0x99, 0x99, 0xa5, 0xff}));
        QCOMPARE(table.m_modified, 1);
        {
            // Arrow keys move the cell cursor; Space toggles the cell under it.
            CAnwenderSymbolDlg dlg(sym);
            dlg.show();
            dlg.setFocus();
            QTest::keyClick(&dlg, Qt::Key_Right);
            QTest::keyClick(&dlg, Qt::Key_Down);
            QTest::keyClick(&dlg, Qt::Key_Space);
            QTest::keyClick(&dlg, Qt::Key_Left);
            QTest::keyClick(&dlg, Qt::Key_Left);  // stops at column 0
            QCOMPARE(dlg.CursorCell(), QPoint(0, 1));
            dlg.accept();
        }
        QCOMPARE(sym->m_pattern[1], uint8_t(0xa5 | 0x40));
    }

    void userOpensDrawsSavesAndCopiesASymbol()
    {
        QTemporaryDir tmp;
        std::string dir = tmp.path().toStdString() + "/";
        QVERIFY(MakeTestProject(dir, "AB", {}, false));
        WriteTables(dir, {{0x10, 0x10, 0x10, 0x10, 0x10, 0x10}, {0x18, 0x3c, 0x7e, 0x7e, 0x3c, 0x18}});
        auto frame = std::make_unique<CMainFrame>();
        frame->resize(900, 700);
        frame->show();
        QVERIFY(frame->OpenProject(dir));
        CProjekt* root = App().Project();
        auto* user = static_cast<CAnwenderSymboltabelle*>(root->FindFixedList(NT_USER_SYMBOLS));
        QVERIFY(user && root->FindFixedList(NT_FIXED_SYMBOLS));
        QVERIFY(frame->OpenNodeInWindow(user));
        CSymbolView* view = SymbolViewOf(*frame);
        QVERIFY(view);
        QCOMPARE(view->count(), 128);
        QCOMPARE(view->item(3)->text(), QString("131"));
        QVERIFY(frame->grab().save("/tmp/px920-symbol-grid.png"));

        // Symbol 131 is undefined: opening it defines 130 and 131; the user draws an L.
        view->clearSelection();
        view->item(3)->setSelected(true);
        bool editorSeen = false;
        WhenDialogOpens<CAnwenderSymbolDlg>([&](CAnwenderSymbolDlg* dlg) {
            editorSeen = true;
            for (int r = 0; r < 8; ++r) QTest::mouseClick(dlg, Qt::LeftButton, {}, CellCentre(0, r));
            for (int c = 1; c < 6; ++c) QTest::mouseClick(dlg, Qt::LeftButton, {}, CellCentre(c, 7));
            dlg->grab().save("/tmp/px920-symbol-editor.png");
            dlg->findChild<QPushButton*>("ok")->click();
        });
        view->OnOpen();
        QVERIFY(editorSeen);
        QCOMPARE(user->SymbolCount(), 4);
        QVERIFY(user->Symbol(2)->m_valid && user->Symbol(2)->IsEmpty());
        QCOMPARE(user->Symbol(3)->m_pattern, (SymbolPattern {0xff, 0x01, 0x01, 0x01, 0x01, 0x01}));
        QCOMPARE(view->item(3)->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32),
                 symbolicon::Build(*user->Symbol(3), true));

        view->OnSave();
        QCOMPARE(user->m_modified, 0);
        std::vector<uint8_t> saved;
        QVERIFY(fsx::ReadWholeFile(dir + "ASYM.920", saved));
        // Header (type, length, name), count 4, then symbol 131 as the fourth pattern.
        const size_t name = root->GetProjectName().size();
        QCOMPARE(saved.size(), name + 6 * 4 + 5);
        QCOMPARE(saved[name + 4], uint8_t(4));
        QCOMPARE(saved[name + 5 + 18], uint8_t(0xff));

        // Copy 131 onto 137: the count grows to 10 and 137 shows the L.
        QVERIFY(view->IsCodeEnabled(CMD_COPY));
        view->OnCopy();
        view->clearSelection();
        view->item(9)->setSelected(true);
        QVERIFY(view->IsCodeEnabled(CMD_PASTE));
        view->OnPaste();
        QCOMPARE(user->SymbolCount(), 10);
        QCOMPARE(user->Symbol(9)->m_pattern, user->Symbol(3)->m_pattern);
        QCOMPARE(view->item(9)->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32),
                 symbolicon::Build(*user->Symbol(9), true));

        // Deleting (through the main window's menu) clears the selection's
        // patterns and keeps the count; asked once.
        ScriptedUi().Reset();
        view->item(3)->setSelected(true);
        QVERIFY(frame->IsCommandEnabled(cmd::DELETE_));
        QVERIFY(!frame->IsCommandEnabled(cmd::NEW));
        QVERIFY(!frame->IsCommandEnabled(cmd::PRINT));
        frame->OnCommand(cmd::DELETE_);
        QCOMPARE(ScriptedUi().m_texts.size(), size_t(1));
        QCOMPARE(user->SymbolCount(), 10);
        QVERIFY(user->Symbol(3)->IsEmpty() && user->Symbol(9)->IsEmpty());
        view->OnSave();

        // The fixed table: a grid of its own; open does nothing there.
        auto* fixed = static_cast<CListNode*>(root->FindFixedList(NT_FIXED_SYMBOLS));
        QVERIFY(frame->OpenNodeInWindow(fixed));
        CSymbolView* fixedView = SymbolViewOf(*frame);
        QVERIFY(fixedView && fixedView != view);
        QCOMPARE(fixedView->count(), 128);
        fixedView->item(0)->setSelected(true);
        QVERIFY(frame->grab().save("/tmp/px920-fixed-grid.png"));
        QVERIFY(!fixedView->IsCodeEnabled(CMD_OPEN));
        fixedView->OnOpen();
        QVERIFY(!QApplication::activeModalWidget());
        frame->CloseProject();
        frame.reset();
    }
};

PX920_UI_TEST(SymbolViewTest);
#include "SymbolViewTest.moc"
