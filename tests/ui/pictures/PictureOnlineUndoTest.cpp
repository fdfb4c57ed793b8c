// Undo and redo of a picture configured online against the module
// simulator: each step starts the module's picture afresh and sends every
// element of the restored state, so that the module shows what the windows show.
#include <QApplication>
#include <QComboBox>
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

class PictureOnlineUndoTest : public OnlinePictureFixture {
    Q_OBJECT

private slots:
    void init() { StartOnlineProject(); }
    void cleanup() { StopOnlineProject(); }

    void undoAndRedoSendThePictureAgain()
    {
        CProjekt* root = App().Project();
        CCategory* cat = root->GetCategory(NT_CAT_BILDER);
        auto* picture = static_cast<CBild*>(cat->FindByBaseName("BONL"));
        QVERIFY(picture);
        QVERIFY(OpenRow(root, cat));
        CReportView* pictureView = OpenRow(cat, picture);
        QVERIFY(pictureView);
        QCOMPARE(CDeviceSession::Current()->Link().State(), LinkState::Procedure);
        CReportView* bars = OpenRow(picture, picture->Balken());
        QVERIFY(bars);
        Select(bars, 0);
        NewTelegrams();

        // Deleting the bar online is one step.
        ScriptedUi().m_default = IDOK;
        m_frame->OnCommand(cmd::DELETE_);
        QCOMPARE(picture->Balken()->GetChildCount(), 0);
        NewTelegrams();
        ScriptedUi().m_texts.clear();  // the question before deleting
        QVERIFY(m_frame->IsCommandEnabled(cmd::UNDO));

        // Undo: the bar is back in the window and in the module, which got
        // the whole picture again.
        m_frame->OnCommand(cmd::UNDO);
        QCOMPARE(Messages(), QStringList());
        QCOMPARE(picture->Balken()->GetChildCount(), 1);
        QCOMPARE(ViewOf(picture->Balken())->topLevelItemCount(), 1);
        const QStringList withBar = {
            "picture start request",
            "picture start, background colour 1",
            "position x 30 y 40",
            "bar direction 0 width 5 length 100 zones 100%/0",
            "element done",
            "position x 10 y 20",
            "V-field type 3 data 3 size 1x1 fg 0 bg 0 digits 6",
            "element done",
        };
        QStringList sent = NewTelegrams();
        QCOMPARE(sent.mid(0, withBar.size()), withBar);
        QCOMPARE(CDeviceSession::Current()->Link().State(), LinkState::Procedure);

        // Redo: the picture again, now without the bar.
        QVERIFY(m_frame->IsCommandEnabled(cmd::REDO));
        m_frame->OnCommand(cmd::REDO);
        QCOMPARE(Messages(), QStringList());
        QCOMPARE(picture->Balken()->GetChildCount(), 0);
        sent = NewTelegrams();
        QCOMPARE(sent.mid(0, 5), QStringList({"picture start request", "picture start, background colour 1",
                                              "position x 10 y 20",
                                              "V-field type 3 data 3 size 1x1 fg 0 bg 0 digits 6", "element done"}));
        QVERIFY(!sent.contains("bar direction 0 width 5 length 100 zones 100%/0"));

        // The link stays the picture's until its window closes.
        ScriptedUi().m_default = IDNO;
        pictureView->Doc()->Frame()->close();
        QTRY_COMPARE(CDeviceSession::Current()->Link().State(), LinkState::Closed);
    }

private:
    QStringList Messages() const { return QStringList(ScriptedUi().m_texts.begin(), ScriptedUi().m_texts.end()); }
};

PX920_UI_TEST(PictureOnlineUndoTest);
#include "PictureOnlineUndoTest.moc"
