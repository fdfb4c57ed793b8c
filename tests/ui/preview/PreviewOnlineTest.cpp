// The module's screen follows an online edit made in the preview: the
// simulator draws what the desktop sends while a picture is moved around
// and extended, and after saving its screen equals `px920 render` of the
// saved picture pixel by pixel.
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QRadioButton>

#include "comm/Link.h"
#include "pictures/OnlinePictureFixture.h"
#include "pictures/VFeldDlg.h"
#include "pictures/VFeldTypDlg.h"
#include "pictures/Bild.h"
#include "pictures/BalkenListe.h"
#include "pictures/SymbolListe.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldListe.h"
#include "preview/PictureDesigner.h"
#include "preview/PicturePreview.h"
#include "preview/PreviewCanvas.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "support/WhenDialogOpens.h"
#include "transfer/DeviceSession.h"

namespace {
void SendMouse(CPreviewCanvas* canvas, QEvent::Type type, int px, int py, Qt::MouseButtons held)
{
    int z = canvas->Zoom();
    QPointF at(px * z + z / 2.0, py * z + z / 2.0);
    Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &e);
}
void Drag(CPreviewCanvas* canvas, int fromX, int fromY, int toX, int toY)
{
    SendMouse(canvas, QEvent::MouseButtonPress, fromX, fromY, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseMove, toX, toY, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseButtonRelease, toX, toY, Qt::NoButton);
}
}  // namespace

class PreviewOnlineTest : public OnlinePictureFixture {
    Q_OBJECT

    // Where the two images differ first; empty when they are equal.
    static QString FirstDifference(const QImage& a, const QImage& b)
    {
        if (a.isNull() || b.isNull()) return QStringLiteral("no image");
        if (a.size() != b.size()) return QStringLiteral("sizes differ");
        QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
        for (int r = 0; r < x.height(); ++r)
            for (int c = 0; c < x.width(); ++c)
                if (x.pixel(c, r) != y.pixel(c, r)) return QStringLiteral("first difference at %1,%2").arg(c).arg(r);
        return {};
    }
    CPicturePreview* OpenPreview(CReportView* pictureView, CBild* picture)
    {
        m_frame->MdiArea()->setActiveSubWindow(pictureView->Doc()->Frame());
        m_frame->OnCommand(cmd::PICTURE_PREVIEW);
        return CPicturePreview::Of(picture);
    }

private slots:
    void init() { StartOnlineProject(true); }
    void cleanup() { StopOnlineProject(); }

    void screenAfterAnOnlineEditEqualsTheSavedPictureRendered()
    {
        CProjekt* root = App().Project();
        CCategory* cat = root->GetCategory(NT_CAT_BILDER);
        auto* picture = static_cast<CBild*>(cat->FindByBaseName("BONL"));
        QVERIFY(picture);
        QVERIFY(OpenRow(root, cat));

        // Offline first, the bar goes clear of the V-field: erasing an
        // element leaves the background on the module, whatever lay below.
        App().Settings().online = false;
        CReportView* pictureView = OpenRow(cat, picture);
        QVERIFY(pictureView);
        CPicturePreview* preview = OpenPreview(pictureView, picture);
        QVERIFY(preview);
        Drag(preview->Canvas(), 31, 35, 31 + 270, 35 + 160);
        QCOMPARE(int(picture->Balken()->At(0)->m_posX), 300);
        m_frame->MdiArea()->setActiveSubWindow(pictureView->Doc()->Frame());
        m_frame->OnCommand(cmd::SAVE);
        QVERIFY(!picture->m_modified);
        pictureView->Doc()->Frame()->close();
        QTRY_VERIFY(!CPicturePreview::Of(picture));

        // Online: the upload draws the picture as saved.
        App().Settings().online = true;
        pictureView = OpenRow(cat, picture);
        QVERIFY(pictureView);
        QVERIFY(picture->Online());
        preview = OpenPreview(pictureView, picture);
        QVERIFY(preview);

        // The bar dragged once more, as its dialog moves it: erased, edited,
        // ended at the new place. A click first selects its row, which
        // sends the position.
        QTRY_VERIFY(m_sim->Log().contains("element done"));
        NewTelegrams();
        Drag(preview->Canvas(), 301, 190, 341, 200);
        ExpectTelegrams({"position x 300 y 200", "position x 300 y 200",
                         "bar direction 0 width 5 length 100 zones 100%/1",  // erased: background colour
                         "element done", "position x 300 y 200",
                         "bar direction 0 width 5 length 100 zones 100%/0",  // begin editing
                         "end of editing", "position x 340 y 210", "bar direction 0 width 5 length 100 zones 100%/0",
                         "element done"});
        QCOMPARE(int(picture->Balken()->At(0)->m_posX), 340);
        QCOMPARE(int(picture->Balken()->At(0)->m_posY), 210);
        CReportView* fields = OpenRow(picture, picture->VFelder());
        QVERIFY(fields);
        WhenDialogOpens<CVFeldTypDlg>([](CVFeldTypDlg* typeDlg) {
            WhenDialogOpens<CVFeldDlg>([](CVFeldDlg* dlg) {
                Retype(qobject_cast<QLineEdit*>(dlg->Control(vfctl::PosX)), QStringLiteral("200"));
                Retype(qobject_cast<QLineEdit*>(dlg->Control(vfctl::PosY)), QStringLiteral("150"));
                dlg->accept();
            });
            typeDlg->accept();
        });
        m_frame->OnCommand(cmd::NEW);
        QCOMPARE(picture->VFelder()->GetChildCount(), 3);
        QVERIFY2(Messages().isEmpty(), qPrintable(Messages().join('|')));
        m_frame->MdiArea()->setActiveSubWindow(pictureView->Doc()->Frame());
        m_frame->OnCommand(cmd::SAVE);
        QVERIFY(!picture->m_modified);

        // The command-line tool draws the saved file with the renderer.
        QString rendered = m_tmp->filePath(QStringLiteral("rendered.png"));
        QProcess render;
        render.start(qEnvironmentVariable("PX920_BIN") + QStringLiteral("/px920"),
                     {QStringLiteral("render"), QString::fromStdString(m_dir), QStringLiteral("BONL"), QStringLiteral("-o"),
                      rendered});
        QVERIFY(render.waitForFinished(60000));
        QCOMPARE(render.exitCode(), 0);
        QImage expected(rendered);
        QCOMPARE(expected.size(), QSize(512, 256));
        // The simulator rewrites its screen file after every telegram.
        QTRY_COMPARE(FirstDifference(QImage(m_screen), expected), QString());
        // Both show the new field and the bar at its new place.
        QVERIFY(expected.pixel(339, 209) != expected.pixel(0, 0));
        QVERIFY(expected.pixel(299, 199) == expected.pixel(0, 0));

        ScriptedUi().m_default = IDNO;
        pictureView->Doc()->Frame()->close();
        QTRY_COMPARE(CDeviceSession::Current()->Link().State(), LinkState::Closed);
    }

    void placePasteAndAlignReachTheModule()
    {
        CProjekt* root = App().Project();
        CCategory* cat = root->GetCategory(NT_CAT_BILDER);
        auto* picture = static_cast<CBild*>(cat->FindByBaseName("BONL"));
        QVERIFY(picture);
        QVERIFY(OpenRow(root, cat));
        CReportView* pictureView = OpenRow(cat, picture);
        QVERIFY(pictureView);
        QVERIFY(picture->Online());
        CPicturePreview* preview = OpenPreview(pictureView, picture);
        QVERIFY(preview);
        QTRY_VERIFY(m_sim->Log().contains("element done"));
        NewTelegrams();

        // A symbol placed from the palette, as the list's "Neu" sends it:
        // begun with the dialog at the clicked place, drawn on OK.
        preview->SetTool(CBild::kSymbole);
        preview->PressAt(199, 99);
        preview->Release();
        // The dialog opens from the event loop, after the mouse's release.
        WhenDialogOpens<QDialog>([](QDialog* dlg) { dlg->accept(); });
        QTRY_COMPARE(picture->Symbole()->GetChildCount(), 1);
        ExpectTelegrams({"position x 200 y 100", "symbol 0 size 1x1 fg 0 bg 0", "end of editing", "position x 200 y 100",
                         "symbol 0 size 1x1 fg 0 bg 0", "element done"});

        // The bar (growing upwards from Pos 30/40) pasted with its upper left
        // corner at pixel 400/200: drawn as pasted, then edited to its place.
        preview->SelectElements({picture->Balken()->At(0)});
        preview->Designer().Copy(preview->SelectedElements());
        {
            std::unique_ptr<QMenu> menu(preview->BuildContextMenu(400, 200));
            for (QAction* a : menu->actions())
                if (a->text() == QStringLiteral("Einfügen")) a->trigger();
        }
        QCOMPARE(picture->Balken()->GetChildCount(), 2);
        ExpectTelegrams({"position x 30 y 40", "bar direction 0 width 5 length 100 zones 100%/0", "element done",
                         "position x 30 y 40", "bar direction 0 width 5 length 100 zones 100%/0", "end of editing",
                         "position x 401 y 300", "bar direction 0 width 5 length 100 zones 100%/0", "element done"});

        // The symbol aligned left with the field at Pos 10: the symbol alone
        // changes, as its dialog would move it (erased in the background
        // colour first); the field stays untouched.
        CNode* field = nullptr;
        for (CNode* f : picture->VFelder()->m_children)
            if (static_cast<CVFeld*>(f)->m_posX == 10) field = f;
        QVERIFY(field);
        preview->SelectElements({picture->Symbole()->At(0), field});
        preview->Align(preview::Alignment::Left);
        QCOMPARE(int(picture->Symbole()->At(0)->m_posX), 10);
        ExpectTelegrams({"position x 200 y 100", "symbol 0 size 1x1 fg 1 bg 1", "element done", "position x 200 y 100",
                         "symbol 0 size 1x1 fg 0 bg 0", "end of editing", "position x 10 y 100",
                         "symbol 0 size 1x1 fg 0 bg 0", "element done"});
        QVERIFY2(Messages().isEmpty(), qPrintable(Messages().join('|')));

        ScriptedUi().m_default = IDNO;
        pictureView->Doc()->Frame()->close();
        QTRY_COMPARE(CDeviceSession::Current()->Link().State(), LinkState::Closed);
    }

private:
    QStringList Messages() const { return QStringList(ScriptedUi().m_texts.begin(), ScriptedUi().m_texts.end()); }
};

PX920_UI_TEST(PreviewOnlineTest);
#include "PreviewOnlineTest.moc"
