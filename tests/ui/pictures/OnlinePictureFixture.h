#pragma once
// A project with picture BONL (one V-field in range, one at Pos X 600 that
// must never be sent, one bar), the module simulator on COM1, Connect on and
// the main frame open on the project: the setting of the online tests.
#include <QMdiArea>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "pictures/Balken.h"
#include "pictures/BalkenListe.h"
#include "pictures/Bild.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldListe.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/UiTestSupport.h"
#include "transfer/SimProcess.h"
#include "util/FileSystem.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

class OnlinePictureFixture : public QObject {
protected:
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CSimProcess> m_sim;
    std::string m_dir;
    qsizetype m_logFrom = 0;
    QString m_screen;  // the simulator's screen file, when asked for

    // Builds the project, starts the simulator (drawing its screen into
    // m_screen when withScreen) and opens the project.
    void StartOnlineProject(bool withScreen = false)
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        App().Settings().online = true;
        App().Settings().comPort = 1;
        RegisterPictureListKinds();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = fsx::WithSlash(m_tmp->path().toStdString()) + "prj/";
        QVERIFY(MakeTestProject(m_dir, "Anlage", {}, false));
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
        QStringList simArgs;
        if (withScreen) {
            m_screen = m_tmp->filePath(QStringLiteral("screen.png"));
            simArgs << QStringLiteral("--screen") << m_screen;
        }
        QVERIFY(m_sim->Start(simArgs));
        App().Settings().ini.SetString("Ports", "COM1", m_sim->Link().toStdString());
        m_frame = std::make_unique<CMainFrame>();
        m_frame->show();
        QVERIFY(m_frame->OpenProject(m_dir));
        m_logFrom = 0;
    }
    void StopOnlineProject()
    {
        ScriptedUi().m_default = IDNO;
        m_frame.reset();
        m_sim.reset();
        m_tmp.reset();
        App().Settings() = CSettings();
    }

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
};
