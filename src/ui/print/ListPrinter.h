#pragma once
#include <QString>
#include <vector>

#include "print/PrintJob.h"

class CListNode;
class QPrinter;
class QWidget;

// One print job of a project window: the lists of the window's node and
// selection, laid out for a printer (or a PDF file) and drawn there.
class CListPrinter {
public:
    CListPrinter(CListNode* shown, const std::vector<int>& selectedRows);

    bool IsEmpty() const { return m_lists.empty(); }
    // Paper of the settings, no margins of the printer's own: the layout places everything.
    static void PreparePrinter(QPrinter& printer);
    // The page count on that printer (a dry run of the layout).
    int CountPages(const QPrinter& printer) const;
    // Draws pages from..to (1-based; to <= 0: up to the last) on the printer;
    // answers the number of pages drawn.
    int PrintTo(QPrinter& printer, int from = 1, int to = 0) const;
    // The same pages as a PDF file with the paper of the settings.
    bool WritePdf(const QString& path, QString& error) const;
    // The job laid out for a paper size (twips) and the device's unprintable edges.
    CPrintJob JobFor(int paperWidth, int paperHeight, const PrintEdges& edges) const;

private:
    std::vector<PrintJobList> m_lists;
    std::string m_projectName;
};

// The desktop's three ways to print a window's lists.
namespace prn {
// "&Drucken...": the print dialog with the page range (and a button to the
// page view), then the pages on the chosen printer.
void PrintWithDialog(QWidget* parent, CListNode* shown, const std::vector<int>& selectedRows);
// "Seitenansicht": the pages in a print preview.
void PrintPreview(QWidget* parent, CListNode* shown, const std::vector<int>& selectedRows);
// "Drucken in PDF-Datei...": asks for the file, then writes the pages there.
void PrintToPdfFile(QWidget* parent, CListNode* shown, const std::vector<int>& selectedRows);
// The file a PDF of the window's node is offered under.
QString DefaultPdfPath(CListNode* shown);
}  // namespace prn
