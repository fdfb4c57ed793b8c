// px920 print: the pages the desktop prints, as a PDF file or as plain text.
#include "PrintCommand.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdio>
#include <ctime>

#include "OutputFile.h"
#include "app/Application.h"
#include "app/Settings.h"
#include "print/PagePainter.h"
#include "print/PrintJob.h"
#include "print/PrintText.h"
#include "util/Charset.h"
#include "util/FileSystem.h"

namespace {

bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value)
{
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name) continue;
        if (i + 1 >= args.size()) return false;
        value = args[i + 1];
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        return true;
    }
    return true;
}

// "FROM-TO", "FROM-" or "N"; 1-based. to 0 means up to the last page.
bool ParsePages(const std::string& text, int& from, int& to)
{
    from = 1;
    to = 0;
    if (text.empty()) return true;
    auto number = [](const std::string& s, int& out) {
        if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(s);
        return out >= 1;
    };
    size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!number(text, from)) return false;
        to = from;
        return true;
    }
    if (!number(text.substr(0, dash), from)) return false;
    std::string rest = text.substr(dash + 1);
    if (rest.empty()) return true;
    return number(rest, to) && to >= from;
}

// The lists a window would print: a list named by PATH prints as its own
// window with every row selected; an entry prints as a selected row of its
// parent's window (entries of one parent named one after another together).
bool CollectLists(CProjekt& root, const std::vector<std::string>& paths, bool cyrillic,
                  std::vector<PrintJobList>& job, int& exitCode)
{
    CListNode* pendingParent = nullptr;
    std::vector<int> pendingRows;
    auto flush = [&] {
        if (!pendingParent) return;
        auto part = CollectPrintJob(pendingParent, pendingRows);
        job.insert(job.end(), part.begin(), part.end());
        pendingParent = nullptr;
        pendingRows.clear();
    };
    for (const std::string& path : paths) {
        CNode* node = ResolveNodePath(root, path, cyrillic, exitCode);
        if (!node) return false;
        if (node->IsList()) {
            flush();
            auto* list = static_cast<CListNode*>(node);
            std::vector<int> all(static_cast<size_t>(list->GetChildCount()));
            for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
            auto part = CollectPrintJob(list, all);
            job.insert(job.end(), part.begin(), part.end());
            continue;
        }
        auto* parent = static_cast<CListNode*>(node->m_parent);
        if (parent != pendingParent) flush();
        pendingParent = parent;
        pendingRows.push_back(parent->IndexOf(node));
    }
    flush();
    return true;
}

}  // namespace

int RunPrintCommand(const CliOptions& opt, std::vector<std::string> args)
{
    std::string output;
    if (!TakeOption(args, "-o", output) || args.size() < 2 || (output.empty() && !opt.text)) {
        PrintError("Aufruf: px920 print PROJEKT PFAD... -o DATEI.pdf [--pages VON-BIS] [--text]");
        return kExitUsage;
    }
    int from = 1, to = 0;
    if (!ParsePages(opt.pages, from, to)) {
        PrintError("Seitenbereich VON-BIS erwartet: " + Utf8ToCp1252(opt.pages));
        return kExitUsage;
    }
    auto root = OpenProjectForCli(args[0], ProjectAccess::ReadOnly);
    if (!root) return kExitFailure;
    std::vector<PrintJobList> lists;
    int code = kExitOk;
    if (!CollectLists(*root, std::vector<std::string>(args.begin() + 1, args.end()), opt.cyrillic, lists, code))
        return code;
    if (lists.empty()) {
        PrintError("Nichts zu drucken (Symboltabellen werden nicht gedruckt).");
        return kExitFailure;
    }

    // Fonts and PDF need Qt's GUI part, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "px920";
    static char* argv[] = {name, nullptr};
    // Qt's own notes (a missing runtime directory, say) are no business of the terminal.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    QGuiApplication gui(argc, argv);

    // The page and font settings the desktop prints with: its settings file.
    CSettings settings;
    const CSettings& app = App().Settings();
    if (!app.path.empty())
        settings = app;
    else
        settings.Read(DefaultSettingsPath(App().ExeDir()));
    QFont font = PrintFontInTwips(settings);
    PrintMetrics metrics = MeasurePrintFont(font);
    // A PDF page has no unprintable edges.
    PrintRect rect = PageRectangle(settings, PrintEdges {});
    CPrintJob job(lists, rect, metrics, root->m_name, fsx::FormatFileTime(std::time(nullptr)));
    int count = job.CountPages();
    if (from > count) {
        PrintError("Seite " + std::to_string(from) + " gibt es nicht: der Druck hat " + std::to_string(count) +
                   " Seite(n).");
        return kExitFailure;
    }
    std::vector<PrintPage> pages = job.LayOutPages(from, to);

    if (opt.text) {
        std::string text = DisplayToUtf8(PagesAsText(pages, rect, metrics), opt.cyrillic);
        if (output.empty()) {
            // Standard output is checked once the command is done.
            std::fwrite(text.data(), 1, text.size(), stdout);
            return kExitOk;
        }
        return WriteOutputFileOrReport(output, text) ? kExitOk : kExitFailure;
    }
    // The document is made in memory, then written as every output is.
    CPagePainter painter(font, metrics, opt.cyrillic);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    if (!WritePagesToPdf(pdf, pages, settings.pageWidth, settings.pageHeight, painter)) {
        ReportOutputFailure(output, "PDF");
        return kExitFailure;
    }
    pdf.close();
    const QByteArray& bytes = pdf.data();
    if (!WriteOutputFileOrReport(output, std::string(bytes.constData(), static_cast<size_t>(bytes.size()))))
        return kExitFailure;
    std::printf("%s: %d von %d Seite(n)\n", output.c_str(), static_cast<int>(pages.size()), count);
    return kExitOk;
}
