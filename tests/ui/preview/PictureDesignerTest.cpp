// Designing a picture on its preview: the palette places each kind through
// its list's "Neu" with the dialog prefilled, Abbrechen leaves nothing, the
// context menu runs the list windows' commands (also across the clipboard
// with a list window and with another picture), several elements move,
// align and spread as one undo step each, positions snap to the cells, and
// the status bar counts what lies beyond the screen.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/StatusBar.h"
#include "pictures/Balken.h"
#include "pictures/BalkenDlg.h"
#include "pictures/BalkenListe.h"
#include "pictures/BildDlg.h"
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
#include "pictures/Symbol.h"
#include "pictures/SymbolDlg.h"
#include "pictures/SymbolListe.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldDlg.h"
#include "pictures/VFeldListe.h"
#include "pictures/VFeldTypDlg.h"
#include "pictures/rules/BalkenRules.h"
#include "pictures/rules/VFeldRules.h"
#include "preview/ElementGeometry.h"
#include "preview/PictureDesigner.h"
#include "preview/PicturePreview.h"
#include "preview/PreviewCanvas.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "support/WhenDialogOpens.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

using DialogStep = std::function<void(QDialog*)>;
Q_DECLARE_METATYPE(QList<DialogStep>)

namespace {
// Three bars to the right, 40 x 8 pixels, apart from each other.
constexpr int kBars[][2] = {{21, 31}, {101, 61}, {301, 151}};
constexpr int kBarCount = 3;

void SendMouse(CPreviewCanvas* canvas, QEvent::Type type, int px, int py, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // Inside the pixel at every zoom (a half at 1:1 would round into the next one).
    int z = canvas->Zoom();
    QPointF at(px * z + z / 2, py * z + z / 2);
    Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, canvas->mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(canvas, &e);
}
void Click(CPreviewCanvas* canvas, int px, int py, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    SendMouse(canvas, QEvent::MouseButtonPress, px, py, Qt::LeftButton, mods);
    SendMouse(canvas, QEvent::MouseButtonRelease, px, py, Qt::NoButton, mods);
}
void Drag(CPreviewCanvas* canvas, int fromX, int fromY, int toX, int toY)
{
    SendMouse(canvas, QEvent::MouseButtonPress, fromX, fromY, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseMove, (fromX + toX) / 2, (fromY + toY) / 2, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseMove, toX, toY, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseButtonRelease, toX, toY, Qt::NoButton);
}

// Answers the modal dialogs that open next, one step per dialog in order;
// a dialog that is not open yet is waited for a while.
void AnswerDialogs(QList<DialogStep> steps, int tries = 300)
{
    if (steps.isEmpty()) return;
    QTimer::singleShot(tries == 300 ? 0 : 10, [steps, tries]() mutable {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg) {
            QVERIFY2(tries > 0, "no dialog opened");
            AnswerDialogs(steps, tries - 1);
            return;
        }
        DialogStep step = steps.takeFirst();
        step(dlg);
        AnswerDialogs(steps);
    });
}
DialogStep Accept() { return [](QDialog* d) { d->accept(); }; }
DialogStep Cancel() { return [](QDialog* d) { d->reject(); }; }
// The V-field type dialog: the comment field.
DialogStep CommentType()
{
    return [](QDialog* d) {
        auto* dlg = qobject_cast<CVFeldTypDlg*>(d);
        QVERIFY(dlg);
        for (QRadioButton* b : dlg->findChildren<QRadioButton*>())
            if (b->text().contains(QStringLiteral("Kommentar"))) b->setChecked(true);
        dlg->accept();
    };
}
DialogStep CommentText(const QString& text)
{
    return [text](QDialog* d) {
        auto* dlg = qobject_cast<CVFeldDlg*>(d);
        QVERIFY(dlg);
        Retype(dlg->Control(vfctl::Comment), text);
        dlg->accept();
    };
}

std::pair<int, int> PositionOf(const CNode* n)
{
    int x = 0, y = 0;
    if (n) preview::ElementPosition(*n, x, y);
    return {x, y};
}
}  // namespace

class PictureDesignerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<CMainFrame> m_frame;
    std::string m_dir;
    CProjekt* m_root = nullptr;
    CCategory* m_cat = nullptr;
    CBild* m_picture = nullptr;

    CPicturePreview* OpenPreview(CBild* picture)
    {
        CPicturePreview* preview = CPicturePreview::Open(*m_frame, *picture);
        if (preview) m_frame->MdiArea()->setActiveSubWindow(preview);
        return preview;
    }
    CBalken* Bar(int row) const { return m_picture->Balken()->At(row); }
    bool CanUndo() { return m_frame->IsCommandEnabled(cmd::UNDO); }
    void Undo(CPicturePreview* preview)
    {
        m_frame->MdiArea()->setActiveSubWindow(preview);
        m_frame->OnCommand(cmd::UNDO);
    }
    // Runs the action of a menu (or of its submenus) by its text.
    static bool Trigger(QMenu* menu, const QString& path)
    {
        QStringList parts = path.split('/');
        for (QAction* a : menu->actions()) {
            if (a->text() != parts.front()) continue;
            if (parts.size() > 1) return a->menu() && Trigger(a->menu(), parts.mid(1).join('/'));
            if (!a->isEnabled()) return false;
            a->trigger();
            return true;
        }
        return false;
    }
    static QStringList Texts(QMenu* menu)
    {
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) texts << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (aus)"));
        return texts;
    }
    void MakeProject(bool withBars)
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = fsx::WithSlash(m_tmp->path().toStdString()) + "prj/";
        QVERIFY(MakeTestProject(m_dir, "Anlage", {}, false));
        CProjekt root(m_dir);
        root.Load();
        CCategory* cat = root.GetCategory(NT_CAT_BILDER);
        for (const char* name : {"DES", "ZWO"}) {
            CBild* b = CBild::CreateNew(cat, root.GetExtension());
            cat->AddChild(b);
            if (withBars && std::string(name) == "DES")
                for (const auto& at : kBars) {
                    auto* bar = new CBalken(b->Balken());
                    bar->m_direction = BR_RECHTS;
                    bar->m_posX = static_cast<uint16_t>(at[0]);
                    bar->m_posY = static_cast<uint16_t>(at[1]);
                    bar->m_width = 8;
                    bar->m_length = 40;
                    bar->m_positive.colours[0] = 3;
                    bar->UpdateRecordLength();
                    b->Balken()->AddChild(bar);
                }
            b->Balken()->ChildChanged(nullptr);
            QVERIFY(b->SetBildProperties(name, name, 0));
        }
    }

private slots:
    void init()
    {
        ScriptedUi().Reset();
        QApplication::clipboard()->clear();
        App().Settings() = CSettings();
        App().Settings().online = false;
        RegisterPictureListKinds();
        MakeProject(true);
        m_frame = std::make_unique<CMainFrame>();
        m_frame->show();
        QVERIFY(m_frame->OpenProject(m_dir));
        m_root = App().Project();
        m_cat = m_root->GetCategory(NT_CAT_BILDER);
        m_picture = static_cast<CBild*>(m_cat->FindByBaseName("BDES"));
        QVERIFY(m_picture);
        QVERIFY(m_frame->OpenNodeInWindow(m_cat));
    }
    void cleanup()
    {
        ScriptedUi().m_default = IDNO;
        m_frame.reset();
        m_tmp.reset();
        App().Settings() = CSettings();
    }

    void paletteDrawsEachKindThroughItsNeuDialog_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QRect>("gesture");  // press at the top left, release at the bottom right
        QTest::addColumn<QList<DialogStep>>("dialogs");
        QTest::addColumn<QRect>("box");  // the new element's pixels
        QTest::addRow("V-field at the click") << int(CBild::kVFelder) << QRect(50, 200, 1, 1)
                                              << QList<DialogStep> {CommentType(), CommentText("Titel")}
                                              << QRect(50, 200, 30, 8);
        QTest::addRow("symbol at the click") << int(CBild::kSymbole) << QRect(400, 10, 1, 1) << QList<DialogStep> {Accept()}
                                             << QRect(400, 10, 6, 8);
        // A window of whole characters and lines: 61 x 23 pixels are 10 x 3.
        QTest::addRow("window drawn") << int(CBild::kFenster) << QRect(10, 100, 61, 23) << QList<DialogStep> {Accept()}
                                      << QRect(10, 100, 60, 24);
        QTest::addRow("window clicked") << int(CBild::kFenster) << QRect(10, 100, 1, 1) << QList<DialogStep> {Accept()}
                                        << QRect(10, 100, 6, 8);
        QTest::addRow("bar drawn upwards") << int(CBild::kBalken) << QRect(450, 100, 12, 60)
                                           << QList<DialogStep> {Accept()} << QRect(450, 100, 12, 60);
        QTest::addRow("bar drawn to the right") << int(CBild::kBalken) << QRect(200, 220, 90, 6)
                                                << QList<DialogStep> {Accept()} << QRect(200, 220, 90, 6);
        // The G-symbol's dialog, then its first single symbol's at the click.
        QTest::addRow("G-symbol") << int(CBild::kGSymbole) << QRect(250, 200, 1, 1)
                                  << QList<DialogStep> {Accept(), Accept()} << QRect(250, 200, 6, 8);
    }
    void paletteDrawsEachKindThroughItsNeuDialog()
    {
        QFETCH(int, tool);
        QFETCH(QRect, gesture);
        QFETCH(QList<DialogStep>, dialogs);
        QFETCH(QRect, box);
        CPicturePreview* preview = OpenPreview(m_picture);
        QVERIFY(preview);
        CElementListe* list = m_picture->List(tool);
        const int before = list->GetChildCount();
        preview->SetTool(tool);
        AnswerDialogs(dialogs);
        Drag(preview->Canvas(), gesture.left(), gesture.top(), gesture.right(), gesture.bottom());
        QTRY_COMPARE(list->GetChildCount(), before + 1);
        CNode* added = list->GetChild(before);
        // The numbering of "Neu": after the last.
        QCOMPARE(list->ElementNumber(*added), before + 1);
        preview::PixelRect b = preview::ElementBounds(*added, preview::RenderSourcesOfProject(*m_root));
        QCOMPARE(QRect(b.x, b.y, b.w, b.h), box);
        // The new element is selected, the palette back at "Auswahl", and
        // no list window opened for it.
        QCOMPARE(preview->CurrentElement(), added);
        QCOMPARE(preview->Tool(), CPicturePreview::kToolSelect);
        QVERIFY(!ViewOf(list));
        // One step of the picture's history.
        QVERIFY(CanUndo());
        Undo(preview);
        QCOMPARE(m_picture->List(tool)->GetChildCount(), before);
    }

    void cancelLeavesNothing_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QList<DialogStep>>("dialogs");
        QTest::addRow("V-field type") << int(CBild::kVFelder) << QList<DialogStep> {Cancel()};
        QTest::addRow("V-field") << int(CBild::kVFelder) << QList<DialogStep> {CommentType(), Cancel()};
        QTest::addRow("bar") << int(CBild::kBalken) << QList<DialogStep> {Cancel()};
        QTest::addRow("G-symbol") << int(CBild::kGSymbole) << QList<DialogStep> {Cancel()};
        // The G-symbol without its first single symbol goes again.
        QTest::addRow("single symbol") << int(CBild::kGSymbole) << QList<DialogStep> {Accept(), Cancel()};
    }
    void cancelLeavesNothing()
    {
        QFETCH(int, tool);
        QFETCH(QList<DialogStep>, dialogs);
        CPicturePreview* preview = OpenPreview(m_picture);
        QVERIFY(preview);
        const int before = m_picture->List(tool)->GetChildCount();
        preview->SetTool(tool);
        AnswerDialogs(dialogs);
        Click(preview->Canvas(), 250, 200);
        QTRY_VERIFY(!QApplication::activeModalWidget() && preview->Tool() == CPicturePreview::kToolSelect);
        QCOMPARE(m_picture->List(tool)->GetChildCount(), before);
        QVERIFY(!CanUndo());
    }

    void contextMenuRunsTheListCommands()
    {
        CPicturePreview* preview = OpenPreview(m_picture);
        QVERIFY(preview);
        // On an element: its commands; a bar has no work functions.
        std::unique_ptr<QMenu> menu(preview->BuildContextMenu(kBars[0][0] + 2, kBars[0][1] + 2));
        QCOMPARE(Texts(menu.get()),
                 QStringList({"Eigenschaften", "Ausschneiden", "Kopieren", "Einfügen (aus)", "Löschen"}));
        QCOMPARE(preview->CurrentElement(), Bar(0));
        QVERIFY(Trigger(menu.get(), "Kopieren"));
        // On the background: "Neu" with each kind, and the paste, whose upper
        // left corner goes under the mouse.
        menu.reset(preview->BuildContextMenu(400, 200));
        QCOMPARE(Texts(menu.get()), QStringList({"Neu", "Einfügen"}));
        QCOMPARE(Texts(menu.get()->actions().front()->menu()),
                 QStringList({"V-Feld", "Balken", "Symbol", "G-Symbol", "Fenster"}));
        QVERIFY(Trigger(menu.get(), "Einfügen"));
        QCOMPARE(m_picture->Balken()->GetChildCount(), kBarCount + 1);
        auto* pasted = dynamic_cast<CBalken*>(preview->CurrentElement());
        QVERIFY(pasted && pasted != Bar(0));
        QCOMPARE(PositionOf(pasted), std::make_pair(401, 201));
        QCOMPARE(int(pasted->m_length), 40);
        // The paste and its move are one step.
        Undo(preview);
        QCOMPARE(m_picture->Balken()->GetChildCount(), kBarCount);
        QVERIFY(!CanUndo());

        // Near the edge the pasted bar stops where its dialog's ranges end.
        menu.reset(preview->BuildContextMenu(600, 250));
        QVERIFY(Trigger(menu.get(), "Einfügen"));
        QCOMPARE(PositionOf(preview->CurrentElement()), std::make_pair(512, 251));
        Undo(preview);

        // "Löschen" asks the list window's question; Abbrechen keeps the bar.
        menu.reset(preview->BuildContextMenu(kBars[1][0] + 2, kBars[1][1] + 2));
        ScriptedUi().m_answers = {IDCANCEL};
        const size_t asked = ScriptedUi().m_texts.size();
        QVERIFY(Trigger(menu.get(), "Löschen"));
        QCOMPARE(m_picture->Balken()->GetChildCount(), kBarCount);
        QCOMPARE(ScriptedUi().m_texts.size(), asked + 1);
        ScriptedUi().m_answers = {IDOK};
        QTest::keyClick(preview->Canvas(), Qt::Key_Delete);
        QCOMPARE(m_picture->Balken()->GetChildCount(), kBarCount - 1);
        QCOMPARE(PositionOf(Bar(1)), std::make_pair(kBars[2][0], kBars[2][1]));
        QVERIFY(!preview->CurrentElement());
    }

    void doubleClickAndMenuOpenTheElementsDialog()
    {
        CPicturePreview* preview = OpenPreview(m_picture);
        QVERIFY(preview);
        // A double click: the bar's own dialog; its OK changes the bar as
        // from the list window, one undo step.
        AnswerDialogs({[](QDialog* d) {
            auto* dlg = qobject_cast<CBalkenDlg*>(d);
            QVERIFY(dlg);
            Retype(dlg->Control(barctl::PosX), QStringLiteral("250"));
            dlg->accept();
        }});
        SendMouse(preview->Canvas(), QEvent::MouseButtonPress, kBars[1][0] + 1, kBars[1][1] + 1, Qt::LeftButton);
        SendMouse(preview->Canvas(), QEvent::MouseButtonRelease, kBars[1][0] + 1, kBars[1][1] + 1, Qt::NoButton);
        SendMouse(preview->Canvas(), QEvent::MouseButtonDblClick, kBars[1][0] + 1, kBars[1][1] + 1, Qt::LeftButton);
        SendMouse(preview->Canvas(), QEvent::MouseButtonRelease, kBars[1][0] + 1, kBars[1][1] + 1, Qt::NoButton);
        QTRY_COMPARE(int(Bar(1)->m_posX), 250);
        Undo(preview);
        QCOMPARE(int(Bar(1)->m_posX), kBars[1][0]);
        // "Eigenschaften" of the menu; Abbrechen changes nothing.
        std::unique_ptr<QMenu> menu(preview->BuildContextMenu(kBars[2][0] + 1, kBars[2][1] + 1));
        AnswerDialogs({Cancel()});
        QVERIFY(Trigger(menu.get(), "Eigenschaften"));
        QCOMPARE(PositionOf(Bar(2)), std::make_pair(kBars[2][0], kBars[2][1]));
        QVERIFY(!CanUndo());
    }

    // The picture's file must stay below 64 KiB: with room for exactly one
    // more bar, a paste of two is refused whole with the picture's message
    // (and no clipboard error after it), a paste of one goes in; the same
    // from the preview and from the list window, which share the paste.
    void pasteBeyondThePicturesLimitIsRefusedWhole_data()
    {
        QTest::addColumn<bool>("fromListWindow");
        QTest::addColumn<int>("copied");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("preview, two") << false << 2 << false;
        QTest::addRow("preview, one") << false << 1 << true;
        QTest::addRow("list window, two") << true << 2 << false;
        QTest::addRow("list window, one") << true << 1 << true;
    }
    void pasteBeyondThePicturesLimitIsRefusedWhole()
    {
        QFETCH(bool, fromListWindow);
        QFETCH(int, copied);
        QFETCH(bool, accepted);
        CPicturePreview* preview = OpenPreview(m_picture);
        QVERIFY(preview);
        CBalkenListe* bars = m_picture->Balken();
        const size_t barLength = Bar(0)->ComputeRecordLength();
        while (m_picture->ComputeTotalLength() + 2 * barLength <= 0xFFFF) {
            auto* bar = new CBalken(bars);
            bar->m_posX = 5;
            bar->m_posY = 5;
            bar->UpdateRecordLength();
            bars->AddChild(bar);
        }
        bars->ChildChanged(nullptr);
        QVERIFY(m_picture->ComputeTotalLength() + barLength <= 0xFFFF);
        CErrorInfo err;
        std::vector<int> rows = copied == 2 ? std::vector<int> {0, 1} : std::vector<int> {0};
        QVERIFY(bars->CopyToClipboard(App().Clipboard(), rows, err));
        const int before = bars->GetChildCount();
        const size_t shown = ScriptedUi().m_texts.size();
        if (fromListWindow) {
            m_frame->OpenNodeInWindow(m_picture);
            m_frame->OpenNodeInWindow(bars);
            CReportView* view = ViewOf(bars);
            QVERIFY(view);
            view->OnPaste();
        } else {
            std::unique_ptr<QMenu> menu(preview->BuildContextMenu(200, 200));
            QVERIFY(Trigger(menu.get(), "Einfügen"));
        }
        if (accepted) {
            QCOMPARE(bars->GetChildCount(), before + 1);
            QCOMPARE(ScriptedUi().m_texts.size(), shown);
        } else {
            QCOMPARE(bars->GetChildCount(), before);
            QCOMPARE(PositionOf(Bar(0)), std::make_pair(kBars[0][0], kBars[0][1]));
            QCOMPARE(ScriptedUi().m_texts.size(), shown + 1);
            QVERIFY(ScriptedUi().m_texts.back().startsWith(QStringLiteral("Fehler 98: Die Liste BDES")));
        }
        QVERIFY(m_picture->ComputeTotalLength() <= 0xFFFF);
    }

    void clipboardIsSharedWithListWindowsAndOtherPictures()
    {
        CPicturePreview* preview = OpenPreview(m_picture);
        QVERIFY(preview);
        // Two bars cut in the preview...
        Click(preview->Canvas(), kBars[0][0] + 1, kBars[0][1] + 1);
        Click(preview->Canvas(), kBars[2][0] + 1, kBars[2][1] + 1, Qt::ControlModifier);
        QCOMPARE(preview->SelectedElements().size(), size_t(2));
        ScriptedUi().m_answers = {IDOK};
        QTest::keyClick(preview->Canvas(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(m_picture->Balken()->GetChildCount(), kBarCount - 2);
        // ...go into the other picture's preview at the mouse, keeping their distance...
        auto* other = static_cast<CBild*>(m_cat->FindByBaseName("BZWO"));
        QVERIFY(other);
        CPicturePreview* second = OpenPreview(other);
        QVERIFY(second);
        std::unique_ptr<QMenu> menu(second->BuildContextMenu(5, 5));
        QVERIFY(Trigger(menu.get(), "Einfügen"));
        QCOMPARE(other->Balken()->GetChildCount(), 2);
        QCOMPARE(PositionOf(other->Balken()->At(0)), std::make_pair(6, 6));
        QCOMPARE(PositionOf(other->Balken()->At(1)), std::make_pair(6 + kBars[2][0] - kBars[0][0], 6 + kBars[2][1] - kBars[0][1]));
        // ...and into a list window, which pastes as it always does.
        CReportView* bars = ViewOf(m_picture->Balken());
        if (!bars) {
            m_frame->OpenNodeInWindow(m_picture);
            m_frame->OpenNodeInWindow(m_picture->Balken());
            bars = ViewOf(m_picture->Balken());
        }
        QVERIFY(bars);
        bars->OnPaste();
        QCOMPARE(m_picture->Balken()->GetChildCount(), kBarCount);
        // A bar copied in a list window pastes in the preview.
        bars->SelectRow(0);
        bars->OnCopy();
        menu.reset(preview->BuildContextMenu(200, 200));
        QVERIFY(Trigger(menu.get(), "Einfügen"));
        QCOMPARE(m_picture->Balken()->GetChildCount(), kBarCount + 1);
        QCOMPARE(PositionOf(preview->CurrentElement()), std::make_pair(201, 201));
    }

    void severalElementsMoveAlignAndSpreadAsOneStep()
    {
        CPicturePreview* preview = OpenPreview(m_picture);
        QVERIFY(preview);
        // A rubber band over the first two bars selects both.
        Drag(preview->Canvas(), 10, 20, 110, 65);
        QCOMPARE(preview->SelectedElements(), std::vector<CNode*>({Bar(0), Bar(1)}));
        // Umschalt+click adds the third; a drag of one moves all three.
        Click(preview->Canvas(), kBars[2][0] + 1, kBars[2][1] + 1, Qt::ShiftModifier);
        QCOMPARE(preview->SelectedElements().size(), size_t(3));
        Drag(preview->Canvas(), kBars[1][0] + 1, kBars[1][1] + 1, kBars[1][0] + 11, kBars[1][1] - 4);
        for (int i = 0; i < kBarCount; ++i) QCOMPARE(PositionOf(Bar(i)), std::make_pair(kBars[i][0] + 10, kBars[i][1] - 5));
        Undo(preview);
        for (int i = 0; i < kBarCount; ++i) QCOMPARE(PositionOf(Bar(i)), std::make_pair(kBars[i][0], kBars[i][1]));
        QVERIFY(!CanUndo());
        // The arrow keys: the outermost bar stops the group at the left edge.
        preview->SelectElements({Bar(0), Bar(1), Bar(2)});
        preview->MoveCurrent(-100, 0);
        for (int i = 0; i < kBarCount; ++i) QCOMPARE(PositionOf(Bar(i)).first, kBars[i][0] - (kBars[0][0] - 1));
        Undo(preview);
        QVERIFY(!CanUndo());

        // Aligned at the top: one step, every bar on the highest one's line.
        preview->SelectElements({Bar(0), Bar(1), Bar(2)});
        preview->Align(preview::Alignment::Top);
        for (int i = 0; i < kBarCount; ++i) QCOMPARE(PositionOf(Bar(i)).second, kBars[0][1]);
        preview->Align(preview::Alignment::Right);
        for (int i = 0; i < kBarCount; ++i) QCOMPARE(PositionOf(Bar(i)).first, kBars[2][0]);
        Undo(preview);
        for (int i = 0; i < kBarCount; ++i) QCOMPARE(PositionOf(Bar(i)).first, kBars[i][0]);
        Undo(preview);
        for (int i = 0; i < kBarCount; ++i) QCOMPARE(PositionOf(Bar(i)), std::make_pair(kBars[i][0], kBars[i][1]));
        // Spread: the middle one halfway between the others' gaps.
        preview->Distribute(true);
        QCOMPARE(PositionOf(Bar(1)).first, 161);
        QCOMPARE(PositionOf(Bar(0)).first, kBars[0][0]);
        QCOMPARE(PositionOf(Bar(2)).first, kBars[2][0]);
        Undo(preview);
        QVERIFY(!CanUndo());
    }

    void handleResizesTheSelectedElement()
    {
        CPicturePreview* preview = OpenPreview(m_picture);
        QVERIFY(preview);
        // The bar's box is 40 x 8 pixels from pixel 20/30: its handle sits on 59/37.
        Click(preview->Canvas(), kBars[0][0] + 1, kBars[0][1] + 1);
        QCOMPARE(preview->Canvas()->Handle(), (preview::PixelRect {57, 35, 5, 5}));
        // Several selected: no handle.
        Click(preview->Canvas(), kBars[1][0] + 1, kBars[1][1] + 1, Qt::ControlModifier);
        QVERIFY(preview->Canvas()->Handle().Empty());
        Click(preview->Canvas(), kBars[0][0] + 1, kBars[0][1] + 1);
        // Dragged by 10/4: longer and wider, the place kept; one undo step.
        Drag(preview->Canvas(), 59, 37, 69, 41);
        QCOMPARE(int(Bar(0)->m_length), 50);
        QCOMPARE(int(Bar(0)->m_width), 12);
        QCOMPARE(PositionOf(Bar(0)), std::make_pair(kBars[0][0], kBars[0][1]));
        QCOMPARE(m_picture->Balken()->GetChildCount(), kBarCount);
        Undo(preview);
        QCOMPARE(int(Bar(0)->m_length), 40);
        QCOMPARE(int(Bar(0)->m_width), 8);
        QVERIFY(!CanUndo());
    }

    void snapPutsPositionsOnTheCells()
    {
        CPicturePreview* preview = OpenPreview(m_picture);
        QVERIFY(preview);
        preview->SetSnap(true);
        preview->SetGridShown(true);
        QCOMPARE(preview->Canvas()->Grid(), QSize(6, 8));
        // The bar at Pos 21/31 dragged by 7/3 lands on the nearest cell: 31/33.
        Drag(preview->Canvas(), kBars[0][0] + 1, kBars[0][1] + 1, kBars[0][0] + 8, kBars[0][1] + 4);
        QCOMPARE(PositionOf(Bar(0)), std::make_pair(31, 33));
        // A V-field of size 2 snaps to 12 x 16 pixels.
        auto* f = new CVFeld(m_picture->VFelder());
        f->m_fieldType = VFT_TAG;
        f->m_foreground = 7;
        f->m_sizeX = 2;
        f->m_sizeY = 2;
        f->m_posX = 300;
        f->m_posY = 30;
        f->UpdateRecordLength();
        m_picture->VFelder()->AddChild(f);
        m_picture->VFelder()->ChildChanged(nullptr);
        Drag(preview->Canvas(), 302, 32, 310, 40);
        QCOMPARE(PositionOf(f), std::make_pair(313, 33));
        preview->SetSnap(false);
        Drag(preview->Canvas(), 315, 35, 316, 36);
        QCOMPARE(PositionOf(f), std::make_pair(314, 34));
    }

    void screenEdgeAndOffScreenCount()
    {
        CPicturePreview* preview = OpenPreview(m_picture);
        QVERIFY(preview);
        QCOMPARE(preview->OffScreenCount(), 0);
        QCOMPARE(preview->Canvas()->Image().size(), QSize(512, 256));
        // A bar moved below the flat screen: the image reaches it, the
        // screen stays marked, and the status bar counts it.
        Bar(2)->m_posY = 300;
        Bar(2)->ParametersChanged();
        QCOMPARE(preview->OffScreenCount(), 1);
        QCOMPARE(preview->Canvas()->Screen(), QSize(512, 256));
        QCOMPARE(preview->Canvas()->Image().size(), QSize(512, 256 + 300 - 1 + 8 - 256));
        QVERIFY(m_frame->findChild<CStatusBar*>());
        QCOMPARE(m_frame->findChild<CStatusBar*>()->PaneText(4), QStringLiteral("1 Element außerhalb des Bildschirms"));
    }

    void settingOpensThePreviewWithThePicture()
    {
        auto* other = static_cast<CBild*>(m_cat->FindByBaseName("BZWO"));
        QVERIFY(other);
        // Off: the picture's window alone.
        m_frame->OpenNodeInWindow(other);
        QVERIFY(ViewOf(other));
        QVERIFY(!CPicturePreview::Of(other));
        // On, from the view menu: the preview opens beside it, once.
        auto* action = m_frame->findChild<QAction*>(QStringLiteral("picturesInPreview"));
        QVERIFY(action);
        action->trigger();
        QVERIFY(App().Settings().picturesInPreview);
        m_frame->OpenNodeInWindow(m_picture);
        CPicturePreview* preview = CPicturePreview::Of(m_picture);
        QVERIFY(preview);
        QVERIFY(ViewOf(m_picture));
        QCOMPARE(m_frame->MdiArea()->activeSubWindow(), preview);
        // The preview command opens no second one.
        QCOMPARE(CPicturePreview::Open(*m_frame, *m_picture), preview);
        int previews = 0;
        for (QMdiSubWindow* w : m_frame->MdiArea()->subWindowList()) previews += qobject_cast<CPicturePreview*>(w) != nullptr;
        QCOMPARE(previews, 1);
    }

    void newPictureDesignedOnThePreviewAlone()
    {
        // A new picture from the list of pictures, then its elements from
        // the palette only: no element list window opens.
        m_frame->MdiArea()->setActiveSubWindow(ViewOf(m_cat)->Doc()->Frame());
        WhenDialogOpens<CBildDlg>([](CBildDlg* dlg) {
            Retype(dlg->IdentifierEdit(), QStringLiteral("NEU"));
            Retype(dlg->DesignationEdit(), QStringLiteral("Entwurf"));
            dlg->accept();
        });
        m_frame->OnCommand(cmd::NEW);
        auto* picture = static_cast<CBild*>(m_cat->FindByBaseName("BNEU"));
        QVERIFY(picture);
        CPicturePreview* preview = OpenPreview(picture);
        QVERIFY(preview);
        struct Step {
            int tool;
            QRect gesture;
            QList<DialogStep> dialogs;
        };
        const Step steps[] = {
            {CBild::kVFelder, QRect(10, 10, 1, 1), {CommentType(), CommentText("Titel")}},
            {CBild::kBalken, QRect(100, 50, 10, 60), {Accept()}},
            {CBild::kSymbole, QRect(200, 60, 1, 1), {Accept()}},
            {CBild::kGSymbole, QRect(250, 60, 1, 1), {Accept(), Accept()}},
            {CBild::kFenster, QRect(300, 100, 60, 24), {Accept()}},
        };
        for (const Step& step : steps) {
            const int before = picture->List(step.tool)->GetChildCount();
            preview->SetTool(step.tool);
            AnswerDialogs(step.dialogs);
            Drag(preview->Canvas(), step.gesture.left(), step.gesture.top(), step.gesture.right(), step.gesture.bottom());
            QTRY_COMPARE(picture->List(step.tool)->GetChildCount(), before + 1);
        }
        for (int i = 0; i < CBild::kListCount; ++i) QVERIFY(!ViewOf(picture->List(i)));
        // Strg+S on the preview saves the picture.
        m_frame->MdiArea()->setActiveSubWindow(preview);
        QVERIFY(picture->m_modified);
        QVERIFY(m_frame->IsCommandEnabled(cmd::SAVE));
        m_frame->OnCommand(cmd::SAVE);
        QVERIFY(!picture->m_modified);

        // The saved lists as the command-line tool reads them from the file.
        auto ls = [this](const QString& node) {
            QProcess px;
            px.start(qEnvironmentVariable("PX920_BIN") + QStringLiteral("/px920"),
                     {QStringLiteral("ls"), QString::fromStdString(m_dir), node});
            px.waitForFinished(60000);
            return QString::fromUtf8(px.readAllStandardOutput());
        };
        const std::pair<const char*, const char*> expected[] = {
            {"VFeld-Liste", "Element\tTyp\tNr.\tX\tY\tDB-Nr\tDWMin\tDWMax\n"
                            "VFeld\tKommentarfeld\t1\t11\t11\tTitel\t\t\n"},
            // Drawn upwards: the position is the rectangle's lower edge.
            {"Balkenliste", "Element\tTyp\tNr.\tX\tY\tDB-Nr\tDWMin\tDWMax\n"
                            "Balken\tstatisch\t1\t101\t110\t\t\t\n"},
            {"Symbolliste", "Element\tTyp\tNr.\tSymbol-Nr.\tX\tY\tDB-Nr\tDWMin\tDWMax\n"
                            "Symbol\tstatisch\t1\t0\t201\t61\t\t\t\n"},
            {"G-Symbolliste", "Element\tTyp\tNr.\tX\tY\tDB-Nr\tDWMin\tDWMax\n"
                              "G-Symbole\tstatisch\t1\t251\t61\t\t\t\n"},
            {"Fensterliste", "Element\tTyp\tNr.\tX\tY\n"
                             "Fenster\tTyp 0 statisch\t1\t301\t101\n"},
        };
        for (const auto& [list, text] : expected)
            QCOMPARE(ls(QStringLiteral("Bilder/BNEU/") + QString::fromUtf8(list)), QString::fromUtf8(text));
        // The sizes drawn are in the file too.
        CProjekt saved(m_dir);
        QVERIFY(saved.Load());
        auto* again = static_cast<CBild*>(saved.GetCategory(NT_CAT_BILDER)->FindByBaseName("BNEU"));
        QVERIFY(again && again->Load());
        QCOMPARE(int(again->Balken()->At(0)->m_length), 60);
        QCOMPARE(int(again->Balken()->At(0)->m_width), 10);
        QCOMPARE(int(again->Fenster()->At(0)->m_width), 60);
        QCOMPARE(int(again->Fenster()->At(0)->m_height), 24);
        QCOMPARE(again->GSymbole()->At(0)->Singles()->GetChildCount(), 1);
    }
};

PX920_UI_TEST(PictureDesignerTest);
#include "PictureDesignerTest.moc"
