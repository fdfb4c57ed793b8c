// "Bildvorschau": the command's enabling, the window that follows every
// change of the picture, zoom and the pixel in the status bar, a click that
// selects the element's row, the frames around selected elements, and
// moves by the mouse and the arrow keys that take the element's own change
// path (modified picture, list rows, undo), clamped to the dialogs' ranges.
#include <QMdiArea>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <array>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/StatusBar.h"
#include "pictures/Balken.h"
#include "pictures/BalkenListe.h"
#include "pictures/Bild.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/GSymbol.h"
#include "pictures/GSymbolListe.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldListe.h"
#include "preview/ElementGeometry.h"
#include "preview/PicturePreview.h"
#include "preview/PreviewCanvas.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "util/FileSystem.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
constexpr int kBarX = 200, kBarY = 50;      // Pos X/Y: pixel (199, 49)
constexpr int kFieldX = 100, kFieldY = 100;  // "+000" at pixel (99, 99)
constexpr int kBarColour = 3, kFieldBackground = 5;
constexpr int kGroupX = 300, kGroupY = 150;  // a G-symbol of "A" and "B" side by side
// The bars by row: the first one above, then two more well apart from every other element.
constexpr int kBars[][2] = {{kBarX, kBarY}, {20, 200}, {420, 20}};
constexpr int kBarCount = 3;

// A mouse event at the centre of a screen pixel.
void SendMouse(CPreviewCanvas* canvas, QEvent::Type type, int px, int py, Qt::MouseButtons held)
{
    int z = canvas->Zoom();
    QPointF at(px * z + z / 2.0, py * z + z / 2.0);
    Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &e);
}
void Click(CPreviewCanvas* canvas, int px, int py)
{
    SendMouse(canvas, QEvent::MouseButtonPress, px, py, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseButtonRelease, px, py, Qt::NoButton);
}
void Drag(CPreviewCanvas* canvas, int fromX, int fromY, int toX, int toY)
{
    SendMouse(canvas, QEvent::MouseButtonPress, fromX, fromY, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseMove, (fromX + toX) / 2, (fromY + toY) / 2, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseMove, toX, toY, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseButtonRelease, toX, toY, Qt::NoButton);
}
}  // namespace

class PicturePreviewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<CMainFrame> m_frame;
    CProjekt* m_root = nullptr;
    CCategory* m_cat = nullptr;
    CBild* m_picture = nullptr;

    CReportView* OpenRow(CListNode* parent, CNode* child)
    {
        CReportView* view = ViewOf(parent);
        m_frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame());
        view->SelectRow(parent->IndexOf(child));
        m_frame->OnCommand(cmd::OPEN);
        return ViewOf(child);
    }
    void Activate(CReportView* view) { m_frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame()); }
    CPicturePreview* OpenPreview()
    {
        CReportView* pictures = ViewOf(m_cat);
        Activate(pictures);
        pictures->SelectRow(m_cat->IndexOf(m_picture));
        m_frame->OnCommand(cmd::PICTURE_PREVIEW);
        return CPicturePreview::Of(m_picture);
    }
    preview::Rgb Shown(CPicturePreview* p, int x, int y)
    {
        QRgb c = p->Canvas()->Image().pixel(x, y);
        return {static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)), static_cast<uint8_t>(qBlue(c))};
    }
    preview::Rgb Colour(int index)
    {
        return preview::RenderSourcesOfProject(*App().Project()).Colour(index);
    }
    CBalken* Bar() const { return m_picture->Balken()->At(0); }
    CVFeld* Field() const { return m_picture->VFelder()->At(0); }
    bool Framed(CPicturePreview* p, const CNode* element)
    {
        preview::PixelRect box = preview::ElementBounds(*element, preview::RenderSourcesOfProject(*App().Project()));
        const auto& frames = p->Canvas()->Highlights();
        return std::find(frames.begin(), frames.end(), box) != frames.end();
    }

    // Where every element of the picture stands, by list and row (a
    // G-symbol by its singles): what a key or a drag must change and what not.
    using Places = std::vector<std::array<int, 4>>;
    Places PlacesOfAll() const
    {
        Places places;
        for (int i = 0; i < CBild::kListCount; ++i) {
            CElementListe* list = m_picture->List(i);
            for (int row = 0; row < list->GetChildCount(); ++row) {
                std::vector<CNode*> carriers {list->GetChild(row)};
                if (auto* g = dynamic_cast<CGSymbol*>(carriers.front()))
                    carriers.assign(g->Singles()->m_children.begin(), g->Singles()->m_children.end());
                for (CNode* c : carriers) {
                    int x = 0, y = 0;
                    preview::ElementPosition(*c, x, y);
                    places.push_back({i, row, x, y});
                }
            }
        }
        return places;
    }
    // The places with the bar in row moved by (dx, dy).
    static Places WithBarMoved(Places places, int row, int dx, int dy)
    {
        for (auto& p : places)
            if (p[0] == CBild::kBalken && p[1] == row) {
                p[2] += dx;
                p[3] += dy;
            }
        return places;
    }
    void PressRight(CPicturePreview* preview)
    {
        m_frame->MdiArea()->setActiveSubWindow(preview);
        preview->Canvas()->setFocus();
        QTest::keyClick(preview->Canvas(), Qt::Key_Right);
    }
    // Writes the picture's file as another program would: the bar in row
    // elsewhere and one V-field more, so that the file's length changes too.
    void RewriteOutside(int row, int dy)
    {
        CProjekt other(m_root->GetDirectory());
        QVERIFY(other.Load());
        auto* picture = static_cast<CBild*>(other.GetCategory(NT_CAT_BILDER)->FindByBaseName("BPRV"));
        QVERIFY(picture && picture->Load());
        CBalken* bar = picture->Balken()->At(row);
        bar->m_posY = static_cast<uint16_t>(bar->m_posY + dy);
        auto* f = new CVFeld(picture->VFelder());
        f->m_fieldType = VFT_AUSGABE;
        f->m_dataType = VDT_INTEGER;
        f->m_digits = 3;
        f->m_posX = 100;
        f->m_posY = 240;
        f->UpdateRecordLength();
        picture->VFelder()->AddChild(f);
        picture->VFelder()->ChildChanged(nullptr);
        QVERIFY(picture->Save());
    }

private slots:
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        // Offline: these tests never talk to a module (nor wait for one on a real port).
        App().Settings().online = false;
        RegisterPictureListKinds();
        m_tmp = std::make_unique<QTemporaryDir>();
        std::string dir = fsx::WithSlash(m_tmp->path().toStdString()) + "prj/";
        QVERIFY(MakeTestProject(dir, "Anlage", {}, false));
        {
            CProjekt root(dir);
            root.Load();
            CCategory* cat = root.GetCategory(NT_CAT_BILDER);
            CBild* b = CBild::CreateNew(cat, root.GetExtension());
            cat->AddChild(b);
            auto* f = new CVFeld(b->VFelder());
            f->m_fieldType = VFT_AUSGABE;
            f->m_dataType = VDT_INTEGER;
            f->m_digits = 3;
            f->m_posX = kFieldX;
            f->m_posY = kFieldY;
            f->m_foreground = 7;
            f->m_background = kFieldBackground;
            f->UpdateRecordLength();
            b->VFelder()->AddChild(f);
            for (const auto& at : kBars) {
                auto* bar = new CBalken(b->Balken());
                bar->m_direction = BR_RECHTS;
                bar->m_posX = static_cast<uint16_t>(at[0]);
                bar->m_posY = static_cast<uint16_t>(at[1]);
                bar->m_width = 8;
                bar->m_length = 40;
                bar->m_positive.colours[0] = kBarColour;
                bar->UpdateRecordLength();
                b->Balken()->AddChild(bar);
            }
            auto* g = new CGSymbol(b->GSymbole());
            for (int i = 0; i < 2; ++i) {
                auto* e = new CEinzelSymbol(g->Singles());
                e->m_character = static_cast<uint8_t>('A' + i);
                e->m_posX = static_cast<uint16_t>(kGroupX + 6 * i);
                e->m_posY = kGroupY;
                e->m_foreground = 7;
                g->Singles()->AddChild(e);
            }
            g->UpdateRecordLength();
            b->GSymbole()->AddChild(g);
            b->VFelder()->ChildChanged(nullptr);
            b->Balken()->ChildChanged(nullptr);
            b->GSymbole()->ChildChanged(nullptr);
            QVERIFY(b->SetBildProperties("PRV", "Vorschau", 0));
        }
        m_frame = std::make_unique<CMainFrame>();
        m_frame->show();
        QVERIFY(m_frame->OpenProject(dir));
        m_root = App().Project();
        m_cat = m_root->GetCategory(NT_CAT_BILDER);
        m_picture = static_cast<CBild*>(m_cat->FindByBaseName("BPRV"));
        QVERIFY(m_picture);
        QVERIFY(OpenRow(m_root, m_cat));
    }
    void cleanup()
    {
        ScriptedUi().m_default = IDNO;
        m_frame.reset();
        m_tmp.reset();
        App().Settings() = CSettings();
    }

    void commandOpensOnePreviewPerPicture()
    {
        // Not for the project window, nor for the list of pictures without a picture selected.
        Activate(ViewOf(m_root));
        QVERIFY(!m_frame->IsCommandEnabled(cmd::PICTURE_PREVIEW));
        Activate(ViewOf(m_cat));
        ViewOf(m_cat)->clearSelection();
        QVERIFY(!m_frame->IsCommandEnabled(cmd::PICTURE_PREVIEW));

        CPicturePreview* preview = OpenPreview();
        QVERIFY(preview);
        QCOMPARE(m_frame->MdiArea()->activeSubWindow(), preview);
        QCOMPARE(preview->windowTitle(), QStringLiteral("Bildvorschau - BPRV (Vorschau)"));
        // The picture's own window opened with it.
        QVERIFY(ViewOf(m_picture));

        // Its window and the windows of its lists offer the command too; it
        // brings the open preview to the front instead of a second one.
        CReportView* bars = OpenRow(m_picture, m_picture->Balken());
        QVERIFY(bars);
        for (CReportView* v : {ViewOf(m_picture), bars}) {
            Activate(v);
            QVERIFY(m_frame->IsCommandEnabled(cmd::PICTURE_PREVIEW));
        }
        m_frame->OnCommand(cmd::PICTURE_PREVIEW);
        QCOMPARE(m_frame->MdiArea()->activeSubWindow(), preview);
        // The project menus stay, but their list commands have no list here
        // ("Neu" must not fall through to a new project).
        QVERIFY(m_frame->ProjectMenuShown());
        for (int id : {cmd::NEW, cmd::OPEN, cmd::PROPERTIES, cmd::PICTURE_PREVIEW})
            QVERIFY(!m_frame->IsCommandEnabled(id));
        // "Speichern" saves the picture, as in its own window.
        QCOMPARE(m_frame->IsCommandEnabled(cmd::SAVE), ViewOf(m_picture)->IsCommandIdEnabled(cmd::SAVE));
        int previews = 0;
        for (QMdiSubWindow* w : m_frame->MdiArea()->subWindowList()) previews += qobject_cast<CPicturePreview*>(w) != nullptr;
        QCOMPARE(previews, 1);

        // The preview goes with the picture's window.
        QPointer<CPicturePreview> guard(preview);
        ViewOf(m_picture)->Doc()->Frame()->close();
        QTRY_VERIFY(guard.isNull());
        QVERIFY(!CPicturePreview::Of(m_picture));
    }

    void previewFollowsEveryChange()
    {
        CPicturePreview* preview = OpenPreview();
        QVERIFY(preview);
        QCOMPARE(preview->Canvas()->Image().size(), QSize(512, 256));
        QCOMPARE(Shown(preview, kBarX - 1, kBarY - 1), Colour(kBarColour));
        QCOMPARE(Shown(preview, kFieldX - 1, kFieldY - 1), Colour(kFieldBackground));
        // A change anywhere (here as a dialog's OK makes it) shows at once.
        Bar()->m_posY = 150;
        Bar()->ParametersChanged();
        QCOMPARE(Shown(preview, kBarX - 1, kBarY - 1), Colour(0));
        QCOMPARE(Shown(preview, kBarX - 1, 149), Colour(kBarColour));
        // So does a new colour of the picture's background.
        QVERIFY(m_picture->SetBildProperties("PRV", "Vorschau", 6));
        m_picture->ChildChanged(nullptr);
        QCOMPARE(Shown(preview, 500, 250), Colour(6));
    }

    void clickSelectsTheRowAndSelectedRowsAreFramed()
    {
        CPicturePreview* preview = OpenPreview();
        QVERIFY(preview);
        QVERIFY(!ViewOf(m_picture->Balken()));
        // A click on the bar opens the bar list with the bar's row selected;
        // the preview stays in front.
        Click(preview->Canvas(), kBarX + 5, kBarY + 2);
        CReportView* bars = ViewOf(m_picture->Balken());
        QVERIFY(bars);
        QCOMPARE(bars->SelectedRows(), std::vector<int>({0}));
        QCOMPARE(m_frame->MdiArea()->activeSubWindow(), preview);
        QCOMPARE(preview->CurrentElement(), static_cast<CNode*>(Bar()));
        QVERIFY(Framed(preview, Bar()));

        // A row chosen in a list window is framed and becomes the element the keys move.
        CReportView* fields = OpenRow(m_picture, m_picture->VFelder());
        QVERIFY(fields);
        fields->SelectRow(0);
        QVERIFY(Framed(preview, Field()));
        QCOMPARE(preview->CurrentElement(), static_cast<CNode*>(Field()));
        // Clicking in an open list window's element selects its row there.
        bars->clearSelection();
        Click(preview->Canvas(), kBarX, kBarY);
        QCOMPARE(bars->SelectedRows(), std::vector<int>({0}));
        // The background selects nothing.
        Click(preview->Canvas(), 400, 200);
        QVERIFY(!preview->CurrentElement());
    }

    void dragAndArrowKeysMoveThroughTheChangePath()
    {
        CPicturePreview* preview = OpenPreview();
        QVERIFY(preview);
        QVERIFY(!m_picture->m_modified);
        Drag(preview->Canvas(), kBarX + 1, kBarY + 1, kBarX + 11, kBarY + 5);
        QCOMPARE(int(Bar()->m_posX), kBarX + 10);
        QCOMPARE(int(Bar()->m_posY), kBarY + 4);
        QVERIFY(m_picture->m_modified);
        CReportView* bars = ViewOf(m_picture->Balken());
        QVERIFY(bars);
        QCOMPARE(bars->topLevelItem(0)->text(3), QString::number(kBarX + 10));
        QCOMPARE(bars->topLevelItem(0)->text(4), QString::number(kBarY + 4));
        QCOMPARE(Shown(preview, kBarX + 9, kBarY + 3), Colour(kBarColour));

        // Arrow keys: one pixel, with Shift one character cell.
        preview->Canvas()->setFocus();
        QTest::keyClick(preview->Canvas(), Qt::Key_Right);
        QTest::keyClick(preview->Canvas(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(int(Bar()->m_posX), kBarX + 11);
        QCOMPARE(int(Bar()->m_posY), kBarY + 12);

        // Each move is one step back, with the preview in front.
        m_frame->UpdateCommandUi();
        QVERIFY(m_frame->IsCommandEnabled(cmd::UNDO));
        const int expected[][2] = {{kBarX + 11, kBarY + 4}, {kBarX + 10, kBarY + 4}, {kBarX, kBarY}};
        for (const auto& at : expected) {
            m_frame->OnCommand(cmd::UNDO);
            QCOMPARE(int(Bar()->m_posX), at[0]);
            QCOMPARE(int(Bar()->m_posY), at[1]);
            QCOMPARE(m_frame->MdiArea()->activeSubWindow(), preview);
        }
        QVERIFY(!m_picture->m_modified);
        QCOMPARE(Shown(preview, kBarX - 1, kBarY - 1), Colour(kBarColour));
        m_frame->OnCommand(cmd::REDO);
        QCOMPARE(int(Bar()->m_posX), kBarX + 10);

        // The elements were replaced: the preview picks the new bar by a click.
        Click(preview->Canvas(), kBarX + 10, kBarY + 4);
        QCOMPARE(preview->CurrentElement(), static_cast<CNode*>(Bar()));
        // Moves stop at the ranges of the bar dialog (Pos X 1..512).
        preview->MoveCurrent(-1000, 0);
        QCOMPARE(int(Bar()->m_posX), 1);
        // At the edge a key changes nothing, not even the modified flag.
        m_picture->m_modified = 0;
        preview->MoveCurrent(-1, 0);
        QVERIFY(!m_picture->m_modified);
        Drag(preview->Canvas(), 2, kBarY + 4, 700, kBarY + 4);
        QCOMPARE(int(Bar()->m_posX), 512);
        // A drag that ends where it began changes nothing.
        m_picture->m_modified = 0;
        Drag(preview->Canvas(), 80, kFieldY + 1, 80, kFieldY + 1);
        Drag(preview->Canvas(), kFieldX + 1, kFieldY + 1, kFieldX + 1, kFieldY + 1);
        QCOMPARE(int(Field()->m_posX), kFieldX);
        QVERIFY(!m_picture->m_modified);
    }

    void undoKeepsTheSelectedPlace_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last") << 2;
    }
    void undoKeepsTheSelectedPlace()
    {
        // A step back replaces every element of the picture. The arrow keys
        // then move the element restored in the selected one's place, and
        // nothing else: no element freed by the restore, nor one that came
        // to lie at its address.
        QFETCH(int, row);
        CPicturePreview* preview = OpenPreview();
        QVERIFY(preview);
        QCOMPARE(m_picture->Balken()->GetChildCount(), kBarCount);
        const int x = kBars[row][0], y = kBars[row][1];
        const Places start = PlacesOfAll();
        Drag(preview->Canvas(), x + 1, y + 1, x + 11, y + 5);
        QCOMPARE(PlacesOfAll(), WithBarMoved(start, row, 10, 4));
        m_frame->OnCommand(cmd::UNDO);
        QCOMPARE(PlacesOfAll(), start);
        QVERIFY(!m_picture->m_modified);
        QCOMPARE(preview->CurrentElement(), static_cast<CNode*>(m_picture->Balken()->At(row)));
        QVERIFY(Framed(preview, m_picture->Balken()->At(row)));
        PressRight(preview);
        const Places moved = WithBarMoved(start, row, 1, 0);
        QCOMPARE(PlacesOfAll(), moved);

        // A step back while a drag is under way ends the drag as a step of
        // its own and takes that back; the rest of the drag moves nothing.
        SendMouse(preview->Canvas(), QEvent::MouseButtonPress, x + 2, y + 1, Qt::LeftButton);
        SendMouse(preview->Canvas(), QEvent::MouseMove, x + 7, y + 1, Qt::LeftButton);
        QCOMPARE(PlacesOfAll(), WithBarMoved(moved, row, 5, 0));
        m_frame->OnCommand(cmd::UNDO);
        QCOMPARE(PlacesOfAll(), moved);
        SendMouse(preview->Canvas(), QEvent::MouseMove, x + 30, y + 10, Qt::LeftButton);
        SendMouse(preview->Canvas(), QEvent::MouseButtonRelease, x + 30, y + 10, Qt::NoButton);
        QCOMPARE(PlacesOfAll(), moved);
        m_frame->OnCommand(cmd::UNDO);
        QCOMPARE(PlacesOfAll(), start);
        QVERIFY(!m_picture->m_modified);
    }

    void deletePasteAndReloadLeaveNoStaleSelection_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("change");
        for (const char* change : {"delete", "paste", "reload"})
            for (int row = 0; row < kBarCount; ++row)
                QTest::addRow("%s %s", change, row == 0 ? "first" : row == 1 ? "middle" : "last")
                    << row << QString::fromLatin1(change);
    }
    void deletePasteAndReloadLeaveNoStaleSelection()
    {
        QFETCH(int, row);
        QFETCH(QString, change);
        CPicturePreview* preview = OpenPreview();
        QVERIFY(preview);
        const int x = kBars[row][0], y = kBars[row][1];
        Click(preview->Canvas(), x + 1, y + 1);
        QCOMPARE(preview->CurrentElement(), static_cast<CNode*>(m_picture->Balken()->At(row)));
        CReportView* bars = ViewOf(m_picture->Balken());
        QVERIFY(bars);

        if (change == "reload") {
            // A file changed outside is read again: the bar in the selected
            // place is the one read, and the key moves it alone.
            RewriteOutside(row, 30);
            m_frame->RefreshFromDisk();
            QCOMPARE(m_picture->Balken()->GetChildCount(), kBarCount);
            QCOMPARE(int(m_picture->Balken()->At(row)->m_posY), y + 30);
            QCOMPARE(preview->CurrentElement(), static_cast<CNode*>(m_picture->Balken()->At(row)));
            const Places before = PlacesOfAll();
            PressRight(preview);
            QCOMPARE(PlacesOfAll(), WithBarMoved(before, row, 1, 0));
            return;
        }

        Activate(bars);
        bars->SelectRow(row);
        if (change == "delete") {
            m_frame->OnCommand(cmd::DELETE_);
            QCOMPARE(m_picture->Balken()->GetChildCount(), kBarCount - 1);
        } else {
            m_frame->OnCommand(cmd::COPY);
            m_frame->OnCommand(cmd::PASTE);
            QCOMPARE(m_picture->Balken()->GetChildCount(), kBarCount + 1);
        }
        // The key moves the element the preview frames as selected, when one
        // is, and that one alone; never an element that is gone.
        CNode* current = preview->CurrentElement();
        const Places before = PlacesOfAll();
        const bool modified = m_picture->m_modified;
        PressRight(preview);
        if (!current) {
            QCOMPARE(PlacesOfAll(), before);
            QCOMPARE(bool(m_picture->m_modified), modified);
            return;
        }
        int at = m_picture->Balken()->IndexOf(current);
        QVERIFY(at >= 0);
        QVERIFY(Framed(preview, current));
        QCOMPARE(bars->SelectedRows(), std::vector<int>({at}));
        QCOMPARE(PlacesOfAll(), WithBarMoved(before, at, 1, 0));
    }

    void gSymbolMovesWithAllItsSingles()
    {
        CPicturePreview* preview = OpenPreview();
        QVERIFY(preview);
        CGSymbol* g = static_cast<CGSymbol*>(m_picture->GSymbole()->GetChild(0));
        auto single = [&](int i) { return g->Singles()->At(i); };
        // The second single symbol selects the G-symbol's row.
        Click(preview->Canvas(), kGroupX + 6 + 2, kGroupY + 2);
        QCOMPARE(preview->CurrentElement(), static_cast<CNode*>(g));
        QCOMPARE(ViewOf(m_picture->GSymbole())->SelectedRows(), std::vector<int>({0}));
        QVERIFY(Framed(preview, g));
        Drag(preview->Canvas(), kGroupX, kGroupY, kGroupX - 20, kGroupY + 30);
        QCOMPARE(int(single(0)->m_posX), kGroupX - 20);
        QCOMPARE(int(single(1)->m_posX), kGroupX + 6 - 20);
        QCOMPARE(int(single(1)->m_posY), kGroupY + 30);
        QVERIFY(m_picture->m_modified);
        // The right single stops the group at Pos X 512.
        preview->MoveCurrent(1000, 0);
        QCOMPARE(int(single(1)->m_posX), 512);
        QCOMPARE(int(single(0)->m_posX), 512 - 6);
        m_frame->OnCommand(cmd::UNDO);
        m_frame->OnCommand(cmd::UNDO);
        g = static_cast<CGSymbol*>(m_picture->GSymbole()->GetChild(0));
        QCOMPARE(int(single(0)->m_posX), kGroupX);
        QCOMPARE(int(single(1)->m_posY), kGroupY);
    }

    // At 1:1 the window is as narrow as the screen: every command of the
    // bars is still on them, none in the overflow menu ("»"), also after
    // zooming in and back.
    void everyBarCommandIsInReachAtOneToOne()
    {
        CPicturePreview* preview = OpenPreview();
        QVERIFY(preview);
        auto check = [preview](const char* when) {
            QCOMPARE(preview->Zoom(), 1);
            const QList<QToolBar*> bars = preview->findChildren<QToolBar*>();
            QStringList shown;
            for (QToolBar* bar : bars) {
                for (QAction* a : bar->actions()) {
                    if (a->isSeparator()) continue;
                    QWidget* button = bar->widgetForAction(a);
                    QVERIFY2(button && button->isVisible(), qPrintable(a->text() + " hidden " + when));
                    QVERIFY2(bar->rect().contains(button->geometry()), qPrintable(a->text() + " cut off " + when));
                    shown << a->text();
                }
                for (QWidget* w : bar->findChildren<QWidget*>(QStringLiteral("qt_toolbar_ext_button")))
                    QVERIFY2(!w->isVisible(), when);
            }
            for (const char* name : {"Auswahl", "V-Feld", "Balken", "Symbol", "G-Symbol", "Fenster", "Ausrichten",
                                     "Verteilen", "Raster", "Raster zeigen"})
                QVERIFY2(shown.contains(QString::fromUtf8(name)), name);
        };
        QTest::qWait(20);
        check("when opened");
        preview->ZoomBy(2);
        preview->ZoomBy(-2);
        QTest::qWait(20);
        check("after zooming back");
    }

    void zoomAndThePixelInTheStatusBar()
    {
        CPicturePreview* preview = OpenPreview();
        QVERIFY(preview);
        CPreviewCanvas* canvas = preview->Canvas();
        // It opens at the largest zoom that shows the whole screen in the main window.
        QCOMPARE(preview->Zoom(), 1);
        QCOMPARE(canvas->size(), QSize(512, 256));
        QVERIFY(preview->geometry().right() < m_frame->MdiArea()->viewport()->width());
        m_frame->resize(1200, 900);
        QTest::qWait(50);
        preview->FitInto(m_frame->MdiArea()->viewport()->size());
        QCOMPARE(preview->Zoom(), 2);
        QVERIFY(preview->frameGeometry().height() <= m_frame->MdiArea()->viewport()->height());
        QCOMPARE(canvas->size(), QSize(1024, 512));
        m_frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(preview->Zoom(), 3);
        QTest::keyClick(canvas, Qt::Key_Plus);
        QTest::keyClick(canvas, Qt::Key_Plus);
        QCOMPARE(preview->Zoom(), 4);
        QCOMPARE(canvas->size(), QSize(2048, 1024));
        QTest::keyClick(canvas, Qt::Key_Minus);
        QCOMPARE(preview->Zoom(), 3);
        // The window follows the zoom within the main window.
        QTest::keyClick(canvas, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(preview->Zoom(), 1);
        QCOMPARE(preview->Canvas()->visibleRegion().boundingRect().size(), QSize(512, 256));
        QVERIFY(preview->width() < 512 + 100);
        preview->SetZoom(0);
        QCOMPARE(preview->Zoom(), 1);

        // The pixel under the mouse, with the element position it stands for.
        preview->SetZoom(2);
        SendMouse(canvas, QEvent::MouseMove, 10, 20, Qt::NoButton);
        QCOMPARE(m_frame->Status()->PaneText(3), QStringLiteral("x  10, y  20 (Pos 11/21)"));
        QCOMPARE(m_frame->Status()->PaneText(2), QStringLiteral("2:1"));
        SendMouse(canvas, QEvent::MouseMove, 511, 255, Qt::NoButton);
        QCOMPARE(m_frame->Status()->PaneText(3), QStringLiteral("x 511, y 255 (Pos 512/256)"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(canvas, &leave);
        QCOMPARE(m_frame->Status()->PaneText(3), QString());
    }
};

PX920_UI_TEST(PicturePreviewTest);
#include "PicturePreviewTest.moc"
