/*
 * Prints element lists on a printer, in a page view or to a PDF file. CListPrinter collects the
 * lists once when it is built. For each output it then builds a CPrintJob for the actual paper, so
 * page counts and layout follow the paper size and unprintable edges of the chosen printer. The
 * prn functions are the user's paths: a print dialog that can switch to the page view, the page
 * view itself, and a PDF file chosen in a save dialog. Each path builds its own CListPrinter from
 * the shown list and the selected rows. The printer's page size is taken from the settings before
 * any dialog opens.
 */
#include "print/ListPrinter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <ctime>

#include "app/Application.h"
#include "app/PrinterSupport.h"
#include "model/Node.h"
#include "model/ProjectContext.h"
#include "print/PagePainter.h"
#include "util/Charset.h"
#include "util/FileSystem.h"
#include "util/Strings.h"
#include "views/NodeCommands.h"

namespace {
// Twips are 1/20 of a point and 1/1440 of an inch.
constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerInch = 1440.0;
// The print dialog's answer when the user asks for the page view instead.
constexpr int kPreviewRequested = 2;

// Paper size and unprintable edges of a printer, in twips.
void PaperOf(const QPrinter& printer, int& width, int& height, PrintEdges& edges)
{
    // The layout is a copy, so changing its units leaves the printer untouched. A full width of
    // 612 points becomes 12240 twips.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    QRectF full = layout.fullRect(QPageLayout::Point);
    width = static_cast<int>(std::lround(full.width() * kTwipsPerPoint));
    height = static_cast<int>(std::lround(full.height() * kTwipsPerPoint));
    // The printer's minimum margins serve as the unprintable edges passed to the page rectangle.
    QMarginsF m = layout.minimumMargins();
    edges = PrintEdges {static_cast<int>(std::lround(m.left() * kTwipsPerPoint)),
                        static_cast<int>(std::lround(m.top() * kTwipsPerPoint)),
                        static_cast<int>(std::lround(m.right() * kTwipsPerPoint)),
                        static_cast<int>(std::lround(m.bottom() * kTwipsPerPoint))};
}

void ReportFailure(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, QStringLiteral("PX920Win"), text);
}
}  // namespace

CListPrinter::CListPrinter(CListNode* shown, const std::vector<int>& selectedRows)
    : m_lists(CollectPrintJob(shown, selectedRows)),
      m_projectName(shown ? shown->GetContext().GetProjectName() : std::string())
{
}

void CListPrinter::PreparePrinter(QPrinter& printer)
{
    const CSettings& s = App().Settings();
    // With full-page printing, drawing coordinates start at the corner of the paper, not at the
    // margins.
    printer.setFullPage(true);
    // The settings hold the page size in twips: 12240 × 15840 twips becomes 8.5 × 11 inches.
    printer.setPageSize(QPageSize(QSizeF(s.pageWidth / kTwipsPerInch, s.pageHeight / kTwipsPerInch), QPageSize::Inch));
}

CPrintJob CListPrinter::JobFor(int paperWidth, int paperHeight, const PrintEdges& edges) const
{
    // A copy of the settings, so overriding the page size for this job leaves the application's
    // settings unchanged.
    CSettings s = App().Settings();
    s.pageWidth = paperWidth;
    s.pageHeight = paperHeight;
    PrintMetrics metrics = MeasurePrintFont(PrintFontInTwips(s));
    // Each job is stamped with the time at which it was built.
    return CPrintJob(m_lists, PageRectangle(s, edges), metrics, m_projectName, fsx::FormatFileTime(std::time(nullptr)));
}

int CListPrinter::CountPages(const QPrinter& printer) const
{
    int w = 0, h = 0;
    PrintEdges edges;
    PaperOf(printer, w, h, edges);
    return JobFor(w, h, edges).CountPages();
}

int CListPrinter::PrintTo(QPrinter& printer, int from, int to) const
{
    int w = 0, h = 0;
    PrintEdges edges;
    PaperOf(printer, w, h, edges);
    CPrintJob job = JobFor(w, h, edges);
    // An empty range returns 0 before the painter starts, so nothing is sent to the printer.
    std::vector<PrintPage> pages = job.LayOutPages(from, to);
    if (pages.empty()) return 0;
    QFont font = PrintFontInTwips(App().Settings());
    CPagePainter pagePainter(font, job.Metrics(), App().IsCyrillic());
    printer.setFullPage(true);
    QPainter painter;
    // A painter that cannot start returns 0, which PrintWithDialog reports as a failure.
    if (!painter.begin(&printer)) return 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        // A new page is started only between pages, so no blank page comes first.
        if (i > 0) printer.newPage();
        // Saving and restoring around UseTwips makes each page start from the painter's original
        // transform.
        painter.save();
        CPagePainter::UseTwips(painter, printer);
        pagePainter.Draw(painter, pages[i]);
        painter.restore();
    }
    painter.end();
    return static_cast<int>(pages.size());
}

bool CListPrinter::WritePdf(const QString& path, QString& error) const
{
    const CSettings& s = App().Settings();
    // PDF output has no printer, so the page comes from the settings with zero unprintable edges.
    CPrintJob job = JobFor(s.pageWidth, s.pageHeight, PrintEdges {});
    CPagePainter pagePainter(PrintFontInTwips(s), job.Metrics(), App().IsCyrillic());
    return WritePagesToPdf(path, job.LayOutPages(), s.pageWidth, s.pageHeight, pagePainter, error);
}

namespace prn {
namespace {
// PDF output (the only output without an installed printer) is offered
// beside the project under the list's name.
void OfferPdfBesideTheProject(QPrinter& printer, CListNode* shown)
{
    // Only PDF output gets a file name; a real printer keeps its own.
    if (printer.outputFormat() == QPrinter::PdfFormat) printer.setOutputFileName(DefaultPdfPath(shown));
}
}  // namespace

void PrintPreview(QWidget* parent, CListNode* shown, const std::vector<int>& selectedRows)
{
    if (!CheckPrinter()) return;
    CListPrinter job(shown, selectedRows);
    QPrinter& printer = Printer();
    CListPrinter::PreparePrinter(printer);
    // The preview's own print button prints there, too.
    OfferPdfBesideTheProject(printer, shown);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Seitenansicht"));
    // The page view asks for pages whenever it needs them, and also when its own print button is
    // used. job is captured by reference and lives until exec returns.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&job](QPrinter* target) { job.PrintTo(*target); });
    // The page view takes 90% of the size of the parent's window.
    if (parent) preview.resize(parent->window()->size() * 0.9);
    preview.exec();
}

void PrintWithDialog(QWidget* parent, CListNode* shown, const std::vector<int>& selectedRows)
{
    if (!CheckPrinter()) return;
    CListPrinter job(shown, selectedRows);
    QPrinter& printer = Printer();
    CListPrinter::PreparePrinter(printer);
    // The page count is taken before the dialog opens and limits its range. std::max(1, count)
    // keeps the range at 1..1 for an empty job.
    int count = job.CountPages(printer);
    OfferPdfBesideTheProject(printer, shown);
    QPrintDialog dlg(&printer, parent);
    dlg.setWindowTitle(QStringLiteral("Drucken"));
    dlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                   QAbstractPrintDialog::PrintSelection | QAbstractPrintDialog::PrintShowPageSize);
    dlg.setMinMax(1, std::max(1, count));
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, std::max(1, count));
    // The platform's dialog has no page view of its own: a button in its row leads there.
    if (auto* box = dlg.findChild<QDialogButtonBox*>()) {
        QPushButton* preview = box->addButton(QStringLiteral("Seitenansicht"), QDialogButtonBox::ActionRole);
        // done(kPreviewRequested) ends exec with a value that differs from both Accepted and
        // Rejected.
        QObject::connect(preview, &QPushButton::clicked, &dlg, [&dlg] { dlg.done(kPreviewRequested); });
    }
    int answer = dlg.exec();
    if (answer == kPreviewRequested) {
        // The page view builds its own job and prepares the printer again.
        PrintPreview(parent, shown, selectedRows);
        return;
    }
    if (answer != QDialog::Accepted) return;
    // The selection is what the window's selection put into the job: all its pages.
    int from = 1, to = 0;
    // Only an explicit page range narrows the output; every other choice keeps from = 1 and to =
    // 0.
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int printed = job.PrintTo(printer, from, to);
    QApplication::restoreOverrideCursor();
    // A range that starts past the last page prints nothing, and that case is not reported as a
    // failure.
    if (printed == 0 && from <= std::max(1, count))
        ReportFailure(parent, QStringLiteral("Der Drucker kann nicht angesprochen werden."));
}

QString DefaultPdfPath(CListNode* shown)
{
    std::string name;
    if (shown) {
        // The owning list's base name is used first; without an owning list, the trimmed project
        // name is used.
        if (CNode* owner = shown->GetOwningList())
            name = static_cast<CFileList*>(owner)->GetBaseName();
        else
            name = Trim(shown->GetContext().GetProjectName());
    }
    // Slashes become underscores so that the name cannot add folders: "a/b" becomes "a_b".
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    if (name.empty()) name = "PX920";
    std::string dir = shown ? shown->GetContext().GetDirectory() : std::string();
    // The name is converted from the display encoding to UTF-8 according to the Cyrillic setting
    // before being joined to the project directory.
    return QString::fromStdString(dir) + QString::fromStdString(DisplayToUtf8(name, App().IsCyrillic())) +
           QStringLiteral(".pdf");
}

void PrintToPdfFile(QWidget* parent, CListNode* shown, const std::vector<int>& selectedRows)
{
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Drucken in PDF-Datei"), DefaultPdfPath(shown),
                                                QStringLiteral("PDF-Dateien (*.pdf)"));
    // An empty path means the dialog was cancelled, and nothing is written.
    if (path.isEmpty()) return;
    // The check ignores case: "Liste" becomes "Liste.pdf", while "Liste.PDF" is kept as it is.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    CListPrinter job(shown, selectedRows);
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = job.WritePdf(path, error);
    QApplication::restoreOverrideCursor();
    // The message shows the error text that WritePdf filled in.
    if (!ok) ReportFailure(parent, error);
}

}  // namespace prn

void RegisterPrintUiHandlers()
{
    // The print command always goes through the dialog, using the command context's parent window,
    // list and selected rows.
    RegisterCommandHandler(CMD_PRINT, [](const NodeCommandContext& ctx) {
        prn::PrintWithDialog(ctx.parent, ctx.list, ctx.selectedRows);
    });
}
