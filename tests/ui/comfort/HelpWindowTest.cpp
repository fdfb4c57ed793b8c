// The manual inside the program, and TEVOWIN only where the tool is.
#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTreeWidget>

#include "ComfortFixture.h"
#include "app/HelpWindow.h"
#include "support/TestMain.h"
#include "views/Commands.h"

// Each test gets a fresh temporary directory; cleanup sets the executable directory back to the
// test binary's, because the TEVOWIN test moves it.
class HelpWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;

    static bool WriteText(const std::string& path, const std::string& text)
    {
        return fsx::WriteFileAtomic(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }

private slots:
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        m_tmp = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        App().SetExecutableDir(QCoreApplication::applicationDirPath().toStdString());
        App().Settings() = CSettings();
        m_tmp.reset();
    }

    void f1ShowsTheManualWithItsContents()
    {
        fsx::MakeDirectories(App().HelpDir());
        // The headings h1, h2, h3, h2 should nest as one top entry "Handbuch" with "Textgruppen"
        // (holding "Meldetexte") and "Schrittketten" below it.
        QVERIFY(WriteText(App().HelpDir() + "Handbuch-Test.htm",
                          "<html><body><h1>Handbuch</h1><p>Start</p><h2>Textgruppen</h2><p>a</p>"
                          "<h3>Meldetexte</h3><p>b</p><h2>Schrittketten</h2><p>c</p></body></html>"));
        App().Settings().helpFileName = "Handbuch-Test.htm";
        CMainFrame frame;
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(&frame, Qt::Key_F1);
        CHelpWindow* help = frame.HelpWindow();
        QVERIFY(help && help->isVisible());
        QVERIFY(ScriptedUi().m_texts.empty());
        QTreeWidget* toc = help->Contents();
        QCOMPARE(toc->topLevelItemCount(), 1);
        QTreeWidgetItem* top = toc->topLevelItem(0);
        QCOMPARE(top->text(0), QString("Handbuch"));
        QCOMPARE(top->childCount(), 2);
        QCOMPARE(top->child(0)->text(0), QString("Textgruppen"));
        QCOMPARE(top->child(0)->child(0)->text(0), QString("Meldetexte"));
        QCOMPARE(top->child(1)->text(0), QString("Schrittketten"));
        // A contents row puts the cursor on its heading.
        emit toc->itemActivated(top->child(1), 0);
        QCOMPARE(help->Browser()->textCursor().block().text(), QString("Schrittketten"));
        fsx::RemoveFile(App().HelpDir() + "Handbuch-Test.htm");
    }

    void withoutABrowserTheMenuOpensTheManualInside()
    {
        fsx::MakeDirectories(App().HelpDir());
        QVERIFY(WriteText(App().HelpDir() + "Ohne-Browser.htm", "<h1>Hilfe</h1>"));
        App().Settings().helpFileName = "Ohne-Browser.htm";
        CMainFrame frame;
        // The shell open fails, as on a system without a browser, so the menu command has to use
        // the internal window.
        frame.m_openWithShell = [](const QString&) { return false; };
        frame.OnCommand(cmd::HELP_FINDER);
        QVERIFY(frame.HelpWindow() && frame.HelpWindow()->isVisible());
        QVERIFY(ScriptedUi().m_texts.empty());
        fsx::RemoveFile(App().HelpDir() + "Ohne-Browser.htm");
    }

    void theShippedManualOpens()
    {
        // The build tree holds the manual where an installation does.
        QByteArray bin = qgetenv("PX920_BIN");
        if (bin.isEmpty()) QSKIP("PX920_BIN not set");
        // The manual lies in HLP next to the bin directory, as in an installation.
        QString manual = QString::fromLocal8Bit(bin) + "/../HLP/PX920Win.htm";
        QVERIFY(QFile::exists(manual));
        CHelpWindow help;
        QVERIFY(help.Open(manual));
        QStringList headings;
        // The iterator visits entries at every depth, not only the top level.
        for (QTreeWidgetItemIterator it(help.Contents()); *it; ++it) headings << (*it)->text(0);
        // Every list kind the program edits has its chapter.
        for (const char* kind : {"Textgruppen", "Standard-Textliste", "Schrittketten", "Symboltabellen"})
            QVERIFY2(headings.filter(kind).size() > 0, qPrintable(kind + QString(": ") + headings.join(" | ")));
    }

    void tevowinOnlyWhenInstalled()
    {
        ComfortProject p;
        QVERIFY(p.ok);
        QVERIFY(p.frame->OpenProject(p.dir));
        std::string exe = fsx::WithSlash(m_tmp->path().toStdString()) + "bin/";
        fsx::MakeDirectories(exe);
        App().SetExecutableDir(exe);
        // An empty executable directory has no tool, so the command is off.
        QVERIFY(!p.frame->IsCommandEnabled(cmd::TEVOWIN));
        // A tool that is there but cannot be run is not installed either.
        QVERIFY(WriteText(exe + "tevowin", "#!/bin/sh\nexit 0\n"));
        QVERIFY(!p.frame->IsCommandEnabled(cmd::TEVOWIN));
        // Only the owner's execute bit is added; from then on the command is enabled.
        QVERIFY(QFile::setPermissions(QString::fromStdString(exe + "tevowin"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(p.frame->IsCommandEnabled(cmd::TEVOWIN));
    }
};

PX920_UI_TEST(HelpWindowTest);
#include "HelpWindowTest.moc"
