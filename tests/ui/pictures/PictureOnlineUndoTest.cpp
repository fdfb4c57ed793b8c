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
#include "comm/Comm.h"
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
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "transfer/DeviceSession.h"
#include "transfer/SimProcess.h"
#include "util/FileSystem.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
template <class Dialog>
void WhenDialogOpens(std::function<void(Dialog*)> f)
{
    QTimer::singleShot(0, [f] {
        auto* dlg = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        if (dlg) f(dlg);
    });
}

}  // namespace

class PictureOnlineUndoTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CSimProcess> m_sim;
    std::string m_dir;
    qsizetype m_logFrom = 0;

    // The telegrams from the PC logged since the last call, as the
    // simulator names them (the hex bytes when it has no name).
    QStringList NewTelegrams()
    {
        QString log = m_sim->Log();
        QStringList out;
        const QStringList lines = log.mid(m_logFrom).split('\n', Qt::SkipEmptyParts);
        m_logFrom = log.size();
        for (const QString& line : lines) {
            int at = line.indexOf(QStringLiteral("PC   > "));
            if (at < 0) continue;
            QString rest = line.mid(at + 7);
            int named = rest.indexOf(QStringLiteral("   "));
            out << (named >= 0 ? rest.mid(named + 3) : rest.trimmed());
        }
        return out;
    }
    // The telegrams since the last look must be exactly these.
    void ExpectTelegrams(const QStringList& expected)
    {
        QStringList got = NewTelegrams();
        QVERIFY2(got == expected, qPrintable("\ngot:\n  " + got.join("\n  ") + "\nexpected:\n  " + expected.join("\n  ")));
    }
    CReportView* OpenRow(CListNode* parent, CNode* child)
    {
        CReportView* view = ViewOf(parent);
        m_frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame());
        view->SelectRow(parent->IndexOf(child));
        m_frame->OnCommand(cmd::OPEN);
        return ViewOf(child);
    }
    void Select(CReportView* view, int row)
    {
        m_frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame());
        view->SelectRow(row);
    }

private slots:
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        App().Settings().online = true;
        App().Settings().comPort = 1;
        RegisterPictureListKinds();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = fsx::WithSlash(m_tmp->path().toStdString()) + "prj/";
        QVERIFY(MakeTestProject(m_dir, "Anlage", {}, false));
        // A picture with one V-field (of an invalid second one, see below) and one bar.
        CProjekt root(m_dir);
        root.Load();
        CCategory* cat = root.GetCategory(NT_CAT_BILDER);
        CBild* b = CBild::CreateNew(cat, root.GetExtension());
        cat->AddChild(b);
        auto* f = new CVFeld(b->VFelder());
        f->m_fieldType = VFT_EIN_AUSGABE;
        f->m_dataType = VDT_INTEGER;
        f->m_digits = 5;
        f->m_posX = 10;
        f->m_posY = 20;
        f->UpdateRecordLength();
        b->VFelder()->AddChild(f);
        // Out of the dialog's range (Pos X 600): never sent to the module.
        auto* wide = new CVFeld(b->VFelder());
        wide->m_fieldType = VFT_TAG;
        wide->m_posX = 600;
        wide->UpdateRecordLength();
        b->VFelder()->AddChild(wide);
        auto* bar = new CBalken(b->Balken());
        bar->m_posX = 30;
        bar->m_posY = 40;
        bar->m_width = 5;
        bar->m_length = 100;
        bar->UpdateRecordLength();
        b->Balken()->AddChild(bar);
        b->VFelder()->ChildChanged(nullptr);
        b->Balken()->ChildChanged(nullptr);
        QVERIFY(b->SetBildProperties("ONL", "Online", 1));

        m_sim = std::make_unique<CSimProcess>(m_tmp->path());
        QVERIFY(m_sim->Start({}));
        App().Settings().ini.SetString("Ports", "COM1", m_sim->Link().toStdString());
        m_frame = std::make_unique<CMainFrame>();
        m_frame->show();
        QVERIFY(m_frame->OpenProject(m_dir));
        m_logFrom = 0;
    }
    void cleanup()
    {
        ScriptedUi().m_default = IDNO;
        m_frame.reset();
        m_sim.reset();
        m_tmp.reset();
        App().Settings() = CSettings();
    }

    void undoAndRedoSendThePictureAgain()
    {
        CProjekt* root = App().Project();
        CCategory* cat = root->GetCategory(NT_CAT_BILDER);
        auto* picture = static_cast<CBild*>(cat->FindByBaseName("BONL"));
        QVERIFY(picture);
        QVERIFY(OpenRow(root, cat));
        CReportView* pictureView = OpenRow(cat, picture);
        QVERIFY(pictureView);
        QCOMPARE(CDeviceSession::Current()->Comm().State(), LinkState::Procedure);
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
        QCOMPARE(CDeviceSession::Current()->Comm().State(), LinkState::Procedure);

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
        QTRY_COMPARE(CDeviceSession::Current()->Comm().State(), LinkState::Closed);
    }

private:
    QStringList Messages() const { return QStringList(ScriptedUi().m_texts.begin(), ScriptedUi().m_texts.end()); }
};

PX920_UI_TEST(PictureOnlineUndoTest);
#include "PictureOnlineUndoTest.moc"
