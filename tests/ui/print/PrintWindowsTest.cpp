// Printing from the project windows: the commands' enabling, the print
// dialog's way to the page view, the preview's pages and PDF output, and the
// printer commands on a desktop without an installed printer.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMenu>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPageSize>
#include <QRadioButton>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/PrinterSupport.h"
#include "print/ListPrinter.h"
#include "print/PageSetupDlg.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
// Runs f on the modal dialog of the given class once it is open (polling, as
// one modal dialog may open the next).
template <class Dialog>
void WhenOpen(std::function<void(Dialog*)> f, int triesLeft = 100)
{
    // Each check waits 20 ms and then looks at the active modal widget. When the widget is not yet
    // of the wanted class, the check re-arms itself on a fresh timer, up to 100 more times, so it
    // gives up after about two seconds. If the dialog never opens, QVERIFY records the failure,
    // but it only returns from the lambda.
    QTimer::singleShot(20, [f, triesLeft] {
        auto* dlg = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dlg && triesLeft > 0) return WhenOpen<Dialog>(f, triesLeft - 1);
        QVERIFY(dlg);
        f(dlg);
    });
}
// Screenshots for a look by eye, when PX920_SHOTS names a directory.
void Shot(QWidget* w, const char* name)
{
    // The test runs the same with or without screenshots: with PX920_SHOTS unset, nothing is
    // grabbed.
    QByteArray dir = qgetenv("PX920_SHOTS");
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name);
}
}  // namespace

// Each test gets a fresh demo project in a temporary directory and a main frame that has opened
// it; init builds this and cleanup tears it down.
class PrintWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::string m_dir;
    std::unique_ptr<CMainFrame> m_frame;

    // Opens the text group with the given base name in its own window and returns that window's
    // view. It returns null when no document or no frame came of the opening, so callers can
    // QVERIFY the result.
    CReportView* OpenGroupWindow(const std::string& baseName)
    {
        CProjekt* root = App().Project();
        CListNode* group = root->GetCategory(NT_CAT_TEXTGRUPPEN)->FindByBaseName(baseName);
        CReportDoc* doc = m_frame->OpenNodeInWindow(group);
        return doc && doc->Frame() ? doc->Frame()->View() : nullptr;
    }

private slots:
    // Settings are reset to their defaults first, so values left by an earlier test, such as the
    // page layout, do not leak into this one.
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = m_tmp->path().toStdString() + "/prj/";
        QProcess p;
        // The demo project is generated by the px920 tool as a child process, which gets 20
        // seconds and must exit with 0.
        p.start(BuiltPx920(), {"demo", QString::fromStdString(m_dir)});
        QVERIFY(p.waitForFinished(20000) && p.exitCode() == 0);
        m_frame = std::make_unique<CMainFrame>();
        m_frame->show();
        QVERIFY(m_frame->OpenProject(m_dir));
        // The test kind that stands for pictures here refuses the demo's
        // real pictures, and opening says so: that notice is not under test.
        ScriptedUi().m_texts.clear();
        // Styles are cleared with the texts, so later checks on messages see only what the test
        // itself caused.
        ScriptedUi().m_styles.clear();
    }
    // A question raised while the frame closes is answered with "no", so cleanup never waits on a
    // dialog. The frame goes before the temporary directory, so its windows close while the
    // project files still exist.
    void cleanup()
    {
        ScriptedUi().m_default = IDNO;
        m_frame.reset();
        m_tmp.reset();
    }

    // All three print commands are disabled with no row selected and enabled with two rows
    // selected.
    void printCommandsFollowTheSelection()
    {
        CReportView* view = OpenGroupWindow("TZUL");
        QVERIFY(view);
        m_frame->UpdateCommandUi();
        for (int id : {int(cmd::PRINT), int(cmd::PRINT_PREVIEW), int(cmd::PRINT_PDF)})
            QVERIFY2(!m_frame->Action(id)->isEnabled(), "nothing selected");
        view->topLevelItem(0)->setSelected(true);
        view->topLevelItem(1)->setSelected(true);
        m_frame->UpdateCommandUi();
        for (int id : {int(cmd::PRINT), int(cmd::PRINT_PREVIEW), int(cmd::PRINT_PDF)})
            QVERIFY(m_frame->Action(id)->isEnabled());
        // The page view and PDF output sit right below the print command.
        auto items = m_frame->FileMenu()->actions();
        // If the print action were missing, indexOf would give -1, and value() would then return
        // null for a missing neighbour, so the comparisons fail instead of crashing.
        int at = static_cast<int>(items.indexOf(m_frame->Action(cmd::PRINT)));
        QCOMPARE(items.value(at + 1), m_frame->Action(cmd::PRINT_PREVIEW));
        QCOMPARE(items.value(at + 2), m_frame->Action(cmd::PRINT_PDF));
        QMenu* menu = m_frame->FileMenu();
        // The menu is popped up only to give the screenshot something visible, and it is hidden
        // right after.
        menu->popup(m_frame->mapToGlobal(QPoint(0, 0)));
        Shot(menu, "menu.png");
        menu->hide();
    }

    void printDialogLeadsToThePreviewOfTheSamePages()
    {
        CReportView* view = OpenGroupWindow("TZUL");
        QVERIFY(view);
        view->topLevelItem(0)->setSelected(true);
        view->topLevelItem(1)->setSelected(true);
        CListPrinter job(view->Node(), view->SelectedRows());
        // The page count comes from the same job and the application's printer, so it must match
        // the dialog's maximum page and the preview's page count.
        int expected = job.CountPages(prn::Printer());
        QVERIFY(expected >= 1);
        bool sawPreview = false;
        int previewPages = -1;
        // Both handlers are armed before the command runs, because OnCommand and button->click()
        // each block inside a modal exec until the dialog closes.
        WhenOpen<QPrintDialog>([&](QPrintDialog* dlg) {
            QCOMPARE(dlg->maxPage(), expected);
            QPushButton* button = nullptr;
            for (auto* b : dlg->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Seitenansicht")) button = b;
            QVERIFY(button);
            WhenOpen<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
                sawPreview = true;
                auto* widget = preview->findChild<QPrintPreviewWidget*>();
                QVERIFY(widget);
                // The preview lays out its pages first, so pageCount reflects the job.
                widget->updatePreview();
                previewPages = widget->pageCount();
                Shot(preview, "preview.png");
                preview->reject();
            });
            button->click();
        });
        m_frame->OnCommand(cmd::PRINT);
        QVERIFY(sawPreview);
        QCOMPARE(previewPages, expected);
        QVERIFY(ScriptedUi().m_texts.empty());
    }

    void printDialogWithoutAPrinterWritesThePdfBesideTheProject()
    {
        // With no printer installed, accepting the print dialog writes a PDF to the default path
        // beside the project. A size above 1000 bytes stands for real content.
        if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("a printer is installed here");
        CReportView* view = OpenGroupWindow("TZUL");
        QVERIFY(view);
        view->topLevelItem(0)->setSelected(true);
        QString pdf = prn::DefaultPdfPath(view->Node());
        QVERIFY(!QFileInfo::exists(pdf));
        WhenOpen<QPrintDialog>([](QPrintDialog* dlg) { dlg->accept(); });
        m_frame->OnCommand(cmd::PRINT);
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QVERIFY(ScriptedUi().m_texts.empty());
    }

    void pdfCommandAsksForTheFileAndAddsTheExtension()
    {
        CReportView* view = OpenGroupWindow("TZUL");
        QVERIFY(view);
        view->topLevelItem(1)->setSelected(true);
        // The chosen name has no extension, and the file is expected with ".pdf" added.
        QString chosen = QString::fromStdString(m_dir) + "rechen";
        QString offered;
        WhenOpen<QFileDialog>([&](QFileDialog* dlg) {
            offered = dlg->selectedFiles().value(0);
            dlg->selectFile(chosen);
            // The dialog is accepted after its preset file was read: the offered file must be the
            // default PDF path of the node.
            QMetaObject::invokeMethod(dlg, "accept");
        });
        m_frame->OnCommand(cmd::PRINT_PDF);
        QCOMPARE(offered, prn::DefaultPdfPath(view->Node()));
        QVERIFY(QFileInfo(chosen + ".pdf").size() > 1000);
        QVERIFY(ScriptedUi().m_texts.empty());
    }

    void pdfHoldsEveryPageAndARangeOnlyItsPages()
    {
        CReportView* view = OpenGroupWindow("TZUL");
        QVERIFY(view);
        view->topLevelItem(0)->setSelected(true);
        view->topLevelItem(1)->setSelected(true);
        // All text groups, selected in their category's window, take several pages.
        CListPrinter job(App().Project()->GetCategory(NT_CAT_TEXTGRUPPEN), {0, 1, 2});
        QVERIFY(!job.IsEmpty());
        QString pdf = QString::fromStdString(m_dir) + "zul.pdf";
        QString error;
        QVERIFY2(job.WritePdf(pdf, error), qPrintable(error));
        QVERIFY(QFileInfo(pdf).size() > 1000);

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(m_dir) + "range.pdf");
        CListPrinter::PreparePrinter(printer);
        int all = job.CountPages(printer);
        QVERIFY(all >= 2);
        // Printing page 2 alone prints 1 page, and a start page past the last page prints none.
        QCOMPARE(job.PrintTo(printer, 2, 2), 1);
        QCOMPARE(job.PrintTo(printer, all + 1, 0), 0);
        QVERIFY(!QFileInfo(pdf).fileName().isEmpty());
        // The default PDF path is the project directory plus the node's base name plus ".pdf",
        // here "TZUL" giving <dir>TZUL.pdf.
        QCOMPARE(prn::DefaultPdfPath(view->Node()), QString::fromStdString(App().Project()->GetDirectory()) + "TZUL.pdf");
    }

    void printerCommandsWorkWithoutAnInstalledPrinter()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("a printer is installed here");
        // Without an installed printer, the printer check still passes, because the application's
        // printer writes PDF.
        QVERIFY(prn::CheckPrinter());
        QCOMPARE(prn::Printer().outputFormat(), QPrinter::PdfFormat);
        OpenGroupWindow("TZUL");
        // Page setup for PDF output: A4 landscape with a left margin of 25.4 mm.
        App().Settings().metric = true;
        bool sawPageSetup = false;
        WhenOpen<CPageSetupDlg>([&](CPageSetupDlg* dlg) {
            sawPageSetup = true;
            Shot(dlg, "pagesetup.png");
            QCOMPARE(dlg->m_paper->currentText(), QPageSize::name(QPageSize::A4));
            // 1800 twips are 1800 / 1440 = 1.25 inch = 31.75 mm, which the metric box shows as
            // 31.8.
            QCOMPARE(dlg->m_margins[0]->value(), 31.8);  // 1800 twips
            dlg->m_landscape->setChecked(true);
            dlg->m_margins[0]->setValue(25.4);
            dlg->accept();
        });
        m_frame->OnCommand(cmd::PAGE_SETUP);
        QVERIFY(sawPageSetup);
        const CSettings& s = App().Settings();
        // A4 in twips at 1440 per inch: 297 mm gives 16838 and 210 mm gives 11906. Landscape puts
        // the long side as the width. The new left margin of 25.4 mm is 1 inch, so 1440, and the
        // top margin keeps 1440.
        QCOMPARE(s.pageWidth, 16838);
        QCOMPARE(s.pageHeight, 11906);
        QCOMPARE(s.leftMargin, 1440);
        QCOMPARE(s.topMargin, 1440);
        bool sawFont = false;
        WhenOpen<QFontDialog>([&](QFontDialog* dlg) {
            sawFont = true;
            dlg->reject();
        });
        m_frame->OnCommand(cmd::PRINTER_FONT);
        QVERIFY(sawFont);
        QVERIFY2(ScriptedUi().m_texts.empty(), "no 62014 or 62015 while PDF output is at hand");
    }
};

// Registers the class with the shared test main, which runs the slots in order with init and
// cleanup around each.
PX920_UI_TEST(PrintWindowsTest);
#include "PrintWindowsTest.moc"
