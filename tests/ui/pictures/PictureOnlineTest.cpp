// A picture configured online against the module simulator: opening its
// window starts the configuration and uploads the elements, editing a
// V-field and a bar sends erase, begin, updates and end, a selected row
// sends its position, Ctrl+F1 switches the display, and closing the window
// closes the link. The simulator's log shows every element telegram.
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "comm/Link.h"
#include "pictures/Balken.h"
#include "pictures/BalkenDlg.h"
#include "pictures/BalkenListe.h"
#include "pictures/Bild.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldDlg.h"
#include "pictures/VFeldListe.h"
#include "preview/PictureRenderer.h"
#include "preview/RenderSources.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "OnlinePictureFixture.h"
#include "support/TestMain.h"
#include "support/WhenDialogOpens.h"
#include "support/UiTestSupport.h"
#include "transfer/DeviceSession.h"
#include "transfer/SimProcess.h"
#include "util/FileSystem.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

class PictureOnlineTest : public OnlinePictureFixture {
    Q_OBJECT

    // The simulator's screen equals the renderer's image of the picture.
    bool ScreenShows(CBild& picture, QString& why)
    {
        preview::CRenderSources sources = preview::RenderSourcesOfProject(*App().Project());
        preview::CPixelImage expected = preview::CPictureRenderer(sources).Render(picture);
        QImage shown(m_screen);
        if (shown.isNull()) return why = QStringLiteral("no screen file"), false;
        shown = shown.convertToFormat(QImage::Format_RGB888);
        if (shown.width() != expected.Width() || shown.height() != expected.Height())
            return why = QStringLiteral("size %1x%2").arg(shown.width()).arg(shown.height()), false;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                QRgb c = shown.pixel(x, y);
                preview::Rgb e = expected.At(x, y);
                if (qRed(c) != e.r || qGreen(c) != e.g || qBlue(c) != e.b)
                    return why = QStringLiteral("first difference at %1,%2").arg(x).arg(y), false;
            }
        return true;
    }

private slots:
    void init() { StartOnlineProject(true); }
    void cleanup() { StopOnlineProject(); }

    void editingOnlineSendsTheElementTelegrams()
    {
        CProjekt* root = App().Project();
        CCategory* cat = root->GetCategory(NT_CAT_BILDER);
        auto* picture = static_cast<CBild*>(cat->FindByBaseName("BONL"));
        QVERIFY(picture);
        QVERIFY(OpenRow(root, cat));
        NewTelegrams();

        // Opening the picture starts the configuration and uploads every element in range.
        CReportView* pictureView = OpenRow(cat, picture);
        QVERIFY(pictureView);
        QVERIFY(Messages().isEmpty());
        QCOMPARE(CDeviceSession::Current()->Link().State(), LinkState::Procedure);
        QStringList upload = NewTelegrams();
        QStringList expectedTail = {
            "picture start request",
            "picture start, background colour 1",
            "position x 30 y 40",
            "bar direction 0 width 5 length 100 zones 100%/0",
            "element done",
            "position x 10 y 20",
            "V-field type 3 data 3 size 1x1 fg 0 bg 0 digits 6",
            "element done",
        };
        QVERIFY2(upload.size() >= expectedTail.size(), qPrintable(upload.join('|')));
        QCOMPARE(upload.mid(upload.size() - expectedTail.size()), expectedTail);
        QVERIFY(upload.contains("system block"));

        // Selecting a V-field row sends its position; the clock field (sorted
        // first) lies outside the dialog's range and sends nothing.
        CReportView* vfields = OpenRow(picture, picture->VFelder());
        QVERIFY(vfields);
        NewTelegrams();
        Select(vfields, 0);
        ExpectTelegrams({});
        Select(vfields, 1);
        ExpectTelegrams(QStringList({"position x 10 y 20"}));

        // Editing the V-field: erase, begin, an update for each size typed
        // (none for the empty box), a position while typing, then the end.
        WhenDialogOpens<CVFeldDlg>([](CVFeldDlg* dlg) {
            Retype(qobject_cast<QLineEdit*>(dlg->Control(vfctl::SizeX)), QStringLiteral("2"));
            Retype(qobject_cast<QLineEdit*>(dlg->Control(vfctl::PosX)), QStringLiteral("15"));
            dlg->accept();
        });
        m_frame->OnCommand(cmd::PROPERTIES);
        ExpectTelegrams(QStringList({
                                     "position x 10 y 20",
                                     "V-field type 3 data 3 size 1x1 fg 1 bg 1 digits 6",  // erased: background colour
                                     "element done",
                                     "position x 10 y 20",
                                     "V-field type 3 data 3 size 1x1 fg 0 bg 0 digits 6",  // begin editing
                                     "end of editing",
                                     "V-field type 3 data 3 size 2x1 fg 0 bg 0 digits 6",  // update
                                     "position x 1 y 20",                                  // "1" typed
                                     "position done",
                                     "position x 15 y 20",
                                     "position done",
                                     "end of editing",
                                     "position x 15 y 20",
                                     "V-field type 3 data 3 size 2x1 fg 0 bg 0 digits 6",  // end editing
                                     "element done",
                                 }));
        QCOMPARE(int(picture->VFelder()->At(1)->m_sizeX), 2);

        // The bar: a direction change sends an update with the dialog's values.
        CReportView* bars = OpenRow(picture, picture->Balken());
        QVERIFY(bars);
        Select(bars, 0);
        NewTelegrams();
        WhenDialogOpens<CBalkenDlg>([](CBalkenDlg* dlg) {
            QTest::mouseClick(dlg->DirectionRadio(3), Qt::LeftButton);
            dlg->accept();
        });
        m_frame->OnCommand(cmd::PROPERTIES);
        ExpectTelegrams(QStringList({
                                     "position x 30 y 40",
                                     "bar direction 0 width 5 length 100 zones 100%/1",
                                     "element done",
                                     "position x 30 y 40",
                                     "bar direction 0 width 5 length 100 zones 100%/0",
                                     "end of editing",
                                     "bar direction 3 width 5 length 100 zones 100%/0",
                                     "end of editing",
                                     "position x 30 y 40",
                                     "bar direction 3 width 5 length 100 zones 100%/0",
                                     "element done",
                                 }));

        // A copied bar pasted behind itself is sent new; its dialog then
        // erases nothing (it was just sent) and begins editing at once.
        m_frame->OnCommand(cmd::COPY);
        m_frame->OnCommand(cmd::PASTE);
        QCOMPARE(picture->Balken()->GetChildCount(), 2);
        // (then the view selects the new row, which sends its position)
        QCOMPARE(NewTelegrams().mid(0, 3), QStringList({"position x 30 y 40",
                                                        "bar direction 3 width 5 length 100 zones 100%/0", "element done"}));
        Select(bars, 1);
        NewTelegrams();
        WhenDialogOpens<CBalkenDlg>([](CBalkenDlg* dlg) { dlg->reject(); });
        m_frame->OnCommand(cmd::PROPERTIES);
        ExpectTelegrams({"position x 30 y 40", "bar direction 3 width 5 length 100 zones 100%/0",  // begin
                         "end of editing", "position x 30 y 40",
                         "bar direction 3 width 5 length 100 zones 100%/0", "element done"});  // unchanged end
        // Opened again it is erased first like every element.
        WhenDialogOpens<CBalkenDlg>([](CBalkenDlg* dlg) { dlg->reject(); });
        m_frame->OnCommand(cmd::PROPERTIES);
        QCOMPARE(NewTelegrams().value(1), QStringLiteral("bar direction 3 width 5 length 100 zones 100%/1"));

        // A new bar that is cancelled ends the editing of the new element.
        WhenDialogOpens<CBalkenDlg>([](CBalkenDlg* dlg) {
            QTest::mouseClick(dlg->DirectionRadio(2), Qt::LeftButton);
            dlg->reject();
        });
        m_frame->OnCommand(cmd::NEW);
        ExpectTelegrams({"position x 1 y 1", "bar direction 0 width 1 length 1 zones 100%/0",  // begin
                         "end of editing", "bar direction 2 width 1 length 1 zones 100%/0 negative length 1 zones 100%/0",
                         "end of editing"});
        QCOMPARE(picture->Balken()->GetChildCount(), 2);
        Select(bars, 0);
        NewTelegrams();

        // Ctrl+F1 and Ctrl+F2 switch the module's display.
        QVERIFY(m_frame->IsCommandEnabled(cmd::ONLINE_PICTURE));
        m_frame->OnCommand(cmd::ONLINE_SYMBOLS);
        m_frame->OnCommand(cmd::ONLINE_PICTURE);
        ExpectTelegrams(QStringList({"display switch 1", "display switch 0"}));

        // Deleting a bar erases it in the module first.
        ScriptedUi().m_default = IDOK;
        m_frame->OnCommand(cmd::DELETE_);
        ExpectTelegrams(QStringList({"position x 30 y 40", "bar direction 3 width 5 length 100 zones 100%/1",
                                              "element done"}));
        QCOMPARE(picture->Balken()->GetChildCount(), 1);

        // Closing the picture's window closes the link.
        ScriptedUi().m_default = IDNO;
        pictureView->Doc()->Frame()->close();
        QTRY_COMPARE(CDeviceSession::Current()->Link().State(), LinkState::Closed);
        QTRY_VERIFY(m_sim->Log().mid(m_logFrom).contains("closing telegram"));
        QVERIFY(!picture->Online());
    }

    void theSimulatorScreenShowsWhatWasConfigured()
    {
        CProjekt* root = App().Project();
        CCategory* cat = root->GetCategory(NT_CAT_BILDER);
        auto* picture = static_cast<CBild*>(cat->FindByBaseName("BONL"));
        QVERIFY(picture);
        QVERIFY(OpenRow(root, cat));
        // Before any online configuration the screen is blank.
        QTRY_VERIFY(QFileInfo::exists(m_screen));
        QString why;
        QVERIFY(!ScreenShows(*picture, why));

        // The upload draws the bar and the V-field in range; the clock field
        // at Pos X 600 lies off the screen on both sides.
        CReportView* pictureView = OpenRow(cat, picture);
        QVERIFY(pictureView);
        QTRY_VERIFY(m_sim->Log().contains("element done"));
        QTRY_VERIFY2(ScreenShows(*picture, why), qPrintable(why));
        QImage shown(m_screen);
        QVERIFY(shown.pixel(30 - 1, 40 - 1) != shown.pixel(0, 0));  // the bar's origin

        // Deleting the bar erases it on the module's screen.
        CReportView* bars = OpenRow(picture, picture->Balken());
        QVERIFY(bars);
        Select(bars, 0);
        ScriptedUi().m_default = IDOK;
        m_frame->OnCommand(cmd::DELETE_);
        QCOMPARE(picture->Balken()->GetChildCount(), 0);
        // The erase paints the bar in the background colour; like the module,
        // the simulator does not redraw the V-field the bar crossed, so only
        // the bar's pixels below the field are compared.
        auto barErased = [&] {
            QImage now(m_screen);
            for (int y = 28; y < 40; ++y)
                for (int x = 29; x < 34; ++x)
                    if (now.isNull() || now.pixel(x, y) != now.pixel(0, 0)) return false;
            return true;
        };
        QTRY_VERIFY(barErased());
        ScriptedUi().m_default = IDNO;
        pictureView->Doc()->Frame()->close();
        QTRY_COMPARE(CDeviceSession::Current()->Link().State(), LinkState::Closed);
    }

private:
    QStringList Messages() const { return QStringList(ScriptedUi().m_texts.begin(), ScriptedUi().m_texts.end()); }
};

PX920_UI_TEST(PictureOnlineTest);
#include "PictureOnlineTest.moc"
