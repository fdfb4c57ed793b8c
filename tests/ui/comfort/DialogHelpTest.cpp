// F1 in a dialog opens the manual at that dialog's chapter.
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBrowser>

#include "ComfortFixture.h"
#include "app/DialogHelp.h"
#include "app/HelpWindow.h"
#include "pictures/VFeldDlg.h"
#include "support/TestMain.h"

namespace {
// A manual long enough that a chapter further down has to be scrolled to.
std::string SmallManual()
{
    // Two hundred lines before and after the "vfeld" heading keep that chapter off the first
    // screen, so showing it must move the scroll bar.
    std::string html = "<html><body><h1 id=\"inhalt\">Handbuch</h1>";
    for (int i = 0; i < 200; ++i) html += "<p>Zeile " + std::to_string(i) + "</p>";
    html += "<h2 id=\"vfeld\">V-Felder</h2><p>Typ, Datentyp</p>";
    for (int i = 0; i < 200; ++i) html += "<p>Zeile " + std::to_string(i) + "</p>";
    return html + "</body></html>";
}

// Writes the bytes of text as they are; false when the write fails.
bool WriteText(const std::string& path, const std::string& text)
{
    return fsx::WriteFileAtomic(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Presses F1 where the user would: on the widget that has the focus.
void PressF1(QDialog& dlg)
{
    dlg.show();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Falls back to the dialog itself when no widget has the focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &dlg;
    QTest::keyClick(target, Qt::Key_F1);
}
}  // namespace

// Each test makes its own main frame and replaces its dialog help's m_openUrl, so no real browser
// starts; returning true counts as opened.
class DialogHelpTest : public QObject {
    Q_OBJECT
    static constexpr const char* kManual = "Dialoghilfe-Test.htm";

private slots:
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        fsx::MakeDirectories(App().HelpDir());
        // init puts the test manual into the help directory and names it in the settings; cleanup
        // deletes it and resets the settings.
        QVERIFY(WriteText(App().HelpDir() + kManual, SmallManual()));
        App().Settings().helpFileName = kManual;
    }
    void cleanup()
    {
        fsx::RemoveFile(App().HelpDir() + kManual);
        App().Settings() = CSettings();
    }

    void f1InTheVFieldDialogAsksForItsChapter()
    {
        CMainFrame frame;
        QList<QUrl> asked;
        frame.DialogHelp()->m_openUrl = [&](const QUrl& url) {
            asked << url;
            return true;
        };
        VFeldValues v;
        // The V-field dialog is built on default VFeldValues.
        CVFeldDlg dlg(v, 255, nullptr);
        PressF1(dlg);
        QCOMPARE(asked.size(), 1);
        // The request names the dialog's chapter as the fragment and the manual in the help
        // directory as a local file.
        QCOMPARE(asked[0].fragment(), QStringLiteral("vfeld"));
        QCOMPARE(asked[0].toLocalFile(), QString::fromStdString(App().HelpDir() + kManual));
        // The key is the help's: the dialog stays open and the main frame's manual did not open.
        QVERIFY(dlg.isVisible());
        QVERIFY(!frame.HelpWindow());
        // An empty m_texts means no message was shown.
        QVERIFY(ScriptedUi().m_texts.empty());
    }

    void aDialogWithoutChapterGetsTheManualsStart()
    {
        CMainFrame frame;
        QList<QUrl> asked;
        frame.DialogHelp()->m_openUrl = [&](const QUrl& url) {
            asked << url;
            return true;
        };
        QDialog plain;
        PressF1(plain);
        QCOMPARE(asked.size(), 1);
        // Without a chapter the URL has no fragment, which leads to the start of the manual.
        QVERIFY(!asked[0].hasFragment());
        // A dialog without a class of its own is found by its object name.
        QCOMPARE(CDialogHelp::AnchorFor(&plain), QString());
        plain.setObjectName(QStringLiteral("CVFeldDlg"));
        QCOMPARE(CDialogHelp::AnchorFor(&plain), QStringLiteral("vfeld"));
    }

    void withoutABrowserTheChapterShowsInsideAboveTheDialog()
    {
        CMainFrame frame;
        // Returning false plays a missing browser, which makes the help fall back to its own
        // window.
        frame.DialogHelp()->m_openUrl = [](const QUrl&) { return false; };
        VFeldValues v;
        CVFeldDlg dlg(v, 255, nullptr);
        dlg.setModal(true);
        PressF1(dlg);
        CHelpWindow* help = dlg.findChild<CHelpWindow*>();
        // Its own window, owned by the dialog so that the modal dialog does not block it.
        QVERIFY(help && help->isVisible() && help->isWindow());
        // The window has scrolled away from the top, down to the chapter.
        QVERIFY(help->Browser()->verticalScrollBar()->value() > 0);
        QVERIFY(ScriptedUi().m_texts.empty());
    }

    void aMissingManualIsReported()
    {
        CMainFrame frame;
        bool opened = false;
        // The assignment is also the return value: any call sets opened and reports success.
        frame.DialogHelp()->m_openUrl = [&](const QUrl&) { return opened = true; };
        App().Settings().helpFileName = "Fehlt-Dialoghilfe.htm";
        VFeldValues v;
        CVFeldDlg dlg(v, 255, nullptr);
        PressF1(dlg);
        // A missing manual opens nothing and gives exactly one message naming the file.
        QVERIFY(!opened);
        QCOMPARE(ScriptedUi().m_texts.size(), size_t(1));
        QVERIFY(ScriptedUi().m_texts[0].contains("Fehlt-Dialoghilfe.htm"));
    }

    void everyChapterOfTheTableIsInTheShippedManual()
    {
        QByteArray bin = qgetenv("PX920_BIN");
        // Skipped unless PX920_BIN points at the build's bin directory.
        if (bin.isEmpty()) QSKIP("PX920_BIN not set");
        QFile file(QString::fromLocal8Bit(bin) + "/../HLP/PX920Win.htm");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString html = QString::fromUtf8(file.readAll());
        QSet<QString> ids;
        // Collects the value of every id attribute in the shipped manual.
        QRegularExpression idRe(QStringLiteral("\\bid=\"([^\"]+)\""));
        for (auto it = idRe.globalMatch(html); it.hasNext();) ids << it.next().captured(1);
        size_t count = 0;
        // Topics returns the table and writes its length into count.
        const DialogHelpTopic* topics = CDialogHelp::Topics(count);
        QVERIFY(count > 0);
        // Each anchor of the table must be an id of the manual; a failure names the dialog and its
        // anchor.
        for (size_t i = 0; i < count; ++i)
            QVERIFY2(ids.contains(QString::fromLatin1(topics[i].anchor)),
                     qPrintable(QString("%1 → #%2").arg(topics[i].dialog, topics[i].anchor)));
    }
};

PX920_UI_TEST(DialogHelpTest);
#include "DialogHelpTest.moc"
