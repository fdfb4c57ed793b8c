/*
 * Runs the module commands dir, load, read, delete and verify, which RunDeviceCommand selects by
 * name. Each command opens the project named by its first argument, resolves any further paths to
 * project nodes, and reaches the module through a CLink and CModuleServices set up with the
 * program's link settings. load and read run one asynchronous transfer per list. The services'
 * notify callback sets a flag under a mutex, and the command waits on it while drawing a progress
 * bar on stderr. read and delete ask for confirmation unless --yes is given. verify has its own
 * exit codes: 0 equal, 1 different, 2 failure.
 */
#include "DeviceCommands.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <mutex>

#include "app/Application.h"
#include "comm/Link.h"
#include "comm/ModuleServices.h"
#include "ImageDiff.h"
#include "JsonOutput.h"
#include "NodeListing.h"
#include "project/Projekt.h"
#include "transfer/ModuleComparison.h"
#include "transfer/ModuleDirectory.h"
#include "transfer/Transfer.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"

namespace {

// LoadString turns this string id into the question CmdDelete asks.
constexpr int IDS_DELETE_QUESTION = 61346;
// Asked before a read replaces lists of the project (UTF-8).
constexpr const char* kReadReplaceQuestion =
    "Sollen die gewählten Listen im Projekt durch die Listen aus der PX920 ersetzt werden?";

// Declared here because CmdTransfer asks its question before the definition further down.
bool AskOnTerminal(const std::string& question);

void SetUpLink(CLink& link, const CliOptions& opt)
{
    // Without --port the link keeps its own device path.
    if (!opt.port.empty()) link.SetDevicePath(opt.port);
}

// Reads the settings anew on each call. dir hands the function itself to CInhaltsverzeichnis; the
// other commands call it when opening the link.
CLinkSettings ProgramLinkSettings() { return LinkSettingsOf(App().Settings()); }

// The nodes named by the paths; null entry and exitCode set on failure.
bool ResolveAll(CProjekt& root, const std::vector<std::string>& paths, bool cyrillic, std::vector<CNode*>& out,
                int& exitCode)
{
    // Stops at the first path that does not resolve, with exitCode as ResolveNodePath set it; out
    // then holds only the nodes resolved before that path.
    for (const std::string& p : paths) {
        CNode* n = ResolveNodePath(root, p, cyrillic, exitCode);
        if (!n) return false;
        out.push_back(n);
    }
    return true;
}

int CmdDir(const CliOptions& opt, const std::vector<std::string>& args)
{
    // dir takes exactly one word, the project.
    if (args.size() != 1) {
        PrintError(Utf8ToCp1252("Aufruf: px920 --port GERÄT dir PROJEKT"));
        return kExitUsage;
    }
    auto root = OpenProjectForCli(args[0]);
    if (!root) return kExitFailure;
    CLink link;
    CModuleServices services(link, App().TemplateDir());
    SetUpLink(link, opt);
    CInhaltsverzeichnis directory(link, services, ProgramLinkSettings, root->GetExtension());
    // The entries are printed even when Load fails; JSON then has complete false, and the exit
    // code is a failure.
    bool ok = directory.Load();
    std::vector<std::pair<CNode*, std::string>> entries;  // entry, its section ("" for the fixed lists)
    for (CNode* c : directory.m_children) {
        // Device folders are flattened: their entries carry the folder's column 1 text as their
        // section. Top-level entries get an empty section, which JSON writes as null.
        if (c->GetType() == NT_DEVICE_FOLDER) {
            for (CNode* e : static_cast<CListNode*>(c)->m_children) entries.push_back({e, c->GetColumnText(1)});
        } else {
            entries.push_back({c, std::string()});
        }
    }
    if (opt.json) {
        Json doc = Json::object();
        doc["complete"] = ok;
        doc["lists"] = Json::array();
        for (const auto& [e, section] : entries) {
            auto* entry = static_cast<CModulListe*>(e);
            Json item = Json::object();
            item["section"] = section.empty() ? Json(nullptr) : Json(section);
            item["identifier"] = DisplayToUtf8(entry->ModuleIdentifier(), opt.cyrillic);
            item["extension"] = entry->GetColumnText(2);
            item["designation"] = DisplayToUtf8(TrimRight(entry->GetColumnText(0)), opt.cyrillic);
            item["length"] = entry->m_fileLength;
            doc["lists"].push_back(item);
        }
        doc["total"] = directory.TotalLength();
        PrintJson(doc);
        return ok ? kExitOk : kExitFailure;
    }
    for (const auto& [e, section] : entries) {
        std::string line;
        // Five columns are joined by tabs, and only column 0 passes through CNodeListing::Cell.
        for (int c = 0; c < 5; ++c) {
            if (c) line += '\t';
            line += c == 0 ? CNodeListing::Cell(e->GetColumnText(c)) : e->GetColumnText(c);
        }
        PrintLine(line, opt.cyrillic);
    }
    // The summary line is printed only when the whole directory was read.
    if (!ok) return kExitFailure;
    PrintLine(directory.GetSummaryText(), opt.cyrillic);
    return kExitOk;
}

// Shows the transfer's progress as the dialog's bar does (0 to 20) when
// stderr is a terminal.
void ShowProgress(const CModuleServices& services, const std::string& id, bool final)
{
    // Being static, the terminal check runs once per process; when stderr is not a terminal (a
    // pipe or a file) no bar is drawn.
    static const bool tty = ::isatty(2) != 0;
    if (!tty) return;
    // For example, Progress 300 of DataLength 1000 gives 6 '#' and 14 '.'. A zero DataLength gives
    // an empty bar, and values past the end are clamped to 20.
    int pos = services.DataLength() ? services.Progress() * 20 / services.DataLength() : 0;
    if (pos > 20) pos = 20;
    std::string bar = "\r" + id + " [" + std::string(pos, '#') + std::string(20 - pos, '.') + "]";
    // The final call overwrites the bar with spaces and returns to the line start, so the next
    // output starts on a clean line.
    if (final) bar = "\r" + std::string(bar.size(), ' ') + "\r";
    std::fputs(bar.c_str(), stderr);
    std::fflush(stderr);
}

int CmdTransfer(bool load, const CliOptions& opt, const std::vector<std::string>& args)
{
    // A project and at least one path are needed.
    if (args.size() < 2) {
        PrintError(Utf8ToCp1252(std::string("Aufruf: px920 --port GERÄT ") +
                                (load ? "load PROJEKT PFAD..." : "read PROJEKT PFAD... [--yes]")));
        return kExitUsage;
    }
    auto root = OpenProjectForCli(args[0]);
    if (!root) return kExitFailure;
    std::vector<CNode*> items;
    int exitCode = kExitOk;
    if (!ResolveAll(*root, std::vector<std::string>(args.begin() + 1, args.end()), opt.cyrillic, items, exitCode))
        return exitCode;
    // Every list a read can reach is a file of the project: nothing replaces
    // it without --yes or a "ja" on the terminal, as for delete.
    if (!load && !opt.yes && !AskOnTerminal(Utf8ToCp1252(kReadReplaceQuestion))) return kExitFailure;

    // done and result are shared with the notify callback and are only touched under mutex while a
    // transfer runs.
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    int result = 0;
    CLink link;
    CModuleServices services(link, App().TemplateDir());
    SetUpLink(link, opt);
    IUserInteraction& ui = App().Ui();
    if (!OpenLinkForUser(link, 2, ProgramLinkSettings(), ui)) return kExitFailure;
    services.SetNotify([&](unsigned, int r) {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        result = r;
        cv.notify_all();
    });

    // Lists are transferred one at a time; Completed is called only after a list succeeded, and
    // the first failure ends the loop.
    CTransferSequence sequence(items);
    int rc = kExitOk;
    while (CFileList* list = sequence.Next()) {
        std::string id = ToUpper(list->GetBaseName());
        std::string fileName = ToUpper(list->GetFileName());
        {
            std::lock_guard<std::mutex> lock(mutex);
            // done is reset before the transfer starts, so the wait below ends only on this
            // transfer's notification.
            done = false;
        }
        bool started = load ? services.StartLoad(root->GetDirectory(), fileName)
                            : services.StartRead(root->GetDirectory(), fileName, ModuleIdentifierOf(*list));
        if (!started) {
            link.ErrorInfo().Report(ui);
            link.ErrorInfo().Clear();
            rc = kExitFailure;
            break;
        }
        {
            std::unique_lock<std::mutex> lock(mutex);
            // wait_for returns false after 250 ms without a notification. The lock is released
            // while the bar is drawn so the callback is never held up by it.
            while (!cv.wait_for(lock, std::chrono::milliseconds(250), [&] { return done; })) {
                lock.unlock();
                ShowProgress(services, id, false);
                lock.lock();
            }
        }
        services.WaitForTransfer();
        ShowProgress(services, id, true);
        // A result of 0 marks a failed transfer. The link's error is reported and cleared, and no
        // further list is tried.
        if (result == 0) {
            link.ErrorInfo().Report(ui);
            link.ErrorInfo().Clear();
            rc = kExitFailure;
            break;
        }
        // A read takes the received file into the project's tree.
        if (!load) TakeReadListIntoProject(*root, fileName);
        PrintLine(id + ": ok", opt.cyrillic);
        sequence.Completed();
    }
    // After the loop, a failed load of the sequence is reported as a file access error.
    if (sequence.LoadFailed()) {
        CErrorInfo err;
        err.Set(IDS_FILE_ACCESS);
        err.Report(ui);
        rc = kExitFailure;
    }
    link.Close();
    return rc;
}

bool AskOnTerminal(const std::string& question)
{
    // The question comes in CP1252 and is converted to UTF-8 for the terminal; "[j/N]" marks no as
    // the default.
    std::string utf8 = Cp1252ToUtf8(question) + " [j/N] ";
    std::fputs(utf8.c_str(), stderr);
    std::fflush(stderr);
    std::string answer;
    // End of input, or stdin without a terminal, counts as no.
    if (!std::getline(std::cin, answer)) {
        std::fputc('\n', stderr);  // no answer (no terminal): the line still ends
        return false;
    }
    // For example, " Ja " becomes "ja" and counts as yes. An empty line or any other word counts
    // as no.
    answer = ToLower(Trim(answer));
    return answer == "j" || answer == "ja" || answer == "y" || answer == "yes";
}

int CmdDelete(const CliOptions& opt, const std::vector<std::string>& args)
{
    if (args.size() < 2) {
        PrintError(Utf8ToCp1252("Aufruf: px920 --port GERÄT delete PROJEKT PFAD... [--yes]"));
        return kExitUsage;
    }
    auto root = OpenProjectForCli(args[0]);
    if (!root) return kExitFailure;
    std::vector<CNode*> selected;
    int exitCode = kExitOk;
    if (!ResolveAll(*root, std::vector<std::string>(args.begin() + 1, args.end()), opt.cyrillic, selected, exitCode))
        return exitCode;
    std::vector<CNode*> lists = CollectForModuleDelete(selected);
    // When the selection holds no list to delete, the command succeeds without asking and without
    // opening the link.
    if (lists.empty()) return kExitOk;
    if (!opt.yes && !AskOnTerminal(LoadString(IDS_DELETE_QUESTION))) return kExitFailure;

    CLink link;
    CModuleServices services(link, App().TemplateDir());
    SetUpLink(link, opt);
    IUserInteraction& ui = App().Ui();
    if (!OpenLinkForUser(link, 2, ProgramLinkSettings(), ui)) return kExitFailure;
    int rc = kExitOk;
    // Each list is deleted on its own. A failure is reported and the loop goes on, but the exit
    // code becomes a failure.
    for (CNode* n : lists) {
        auto* list = static_cast<CFileList*>(n);
        std::string id = ToUpper(list->GetBaseName());
        if (services.DeleteList(ModuleIdentifierOf(*list))) {
            PrintLine(id + ": ok", opt.cyrillic);
        } else {
            link.ErrorInfo().Report(ui);
            link.ErrorInfo().Clear();
            rc = kExitFailure;
        }
    }
    link.Close();
    return rc;
}

// Exit codes of verify: equal, any difference, the link (or the project) failed.
constexpr int kVerifyEqual = 0;
constexpr int kVerifyDifferent = 1;
constexpr int kVerifyLinkError = 2;

void PrintUtf8Line(const std::string& utf8)
{
    // Writes text that is already UTF-8 unchanged to stdout, without PrintLine's character set
    // handling.
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
}

int CmdVerify(const CliOptions& opt, const std::vector<std::string>& args)
{
    if (args.empty()) {
        PrintError(Utf8ToCp1252("Aufruf: px920 --port GERÄT verify PROJEKT [PFAD...]"));
        return kExitUsage;
    }
    // Comparing only reads the project.
    auto root = OpenProjectForCli(args[0], ProjectAccess::ReadOnly);
    // A project that cannot be opened, or a path that cannot be resolved, yields the same exit
    // code as a failed link.
    if (!root) return kVerifyLinkError;
    std::vector<CNode*> selected;
    int exitCode = kExitOk;
    if (!ResolveAll(*root, std::vector<std::string>(args.begin() + 1, args.end()), opt.cyrillic, selected, exitCode))
        return kVerifyLinkError;

    CLink link;
    CModuleServices services(link, App().TemplateDir());
    SetUpLink(link, opt);
    IUserInteraction& ui = App().Ui();
    if (!OpenLinkForUser(link, 2, ProgramLinkSettings(), ui)) return kVerifyLinkError;
    CModuleComparison comparison(link, services);
    // Run returns false when the link failed; the results gathered up to then are still printed
    // below.
    bool linkOk = comparison.Run(*root, selected);
    if (!linkOk) {
        link.ErrorInfo().Report(ui);
        link.ErrorInfo().Clear();
    }
    link.Close();

    for (const ListComparison& r : comparison.Results()) {
        switch (r.state) {
        case ComparisonState::Equal: PrintLine("Gleich: " + r.identifier, opt.cyrillic); break;
        case ComparisonState::OnlyInModule: PrintLine("Nur in PX920: " + r.identifier, opt.cyrillic); break;
        case ComparisonState::OnlyInProject: PrintLine("Nur im Projekt: " + r.identifier, opt.cyrillic); break;
        case ComparisonState::Unreadable: {
            PrintLine("Nicht lesbar: " + r.identifier, opt.cyrillic);
            std::string reason = r.reason;
            // The reason is split at each newline and each part is printed indented. For example,
            // "a\nb" prints "  a" and "  b"; because start may equal the size, an empty reason
            // prints one empty indented line.
            for (size_t start = 0; start <= reason.size();) {
                size_t end = reason.find('\n', start);
                if (end == std::string::npos) end = reason.size();
                PrintLine("  " + reason.substr(start, end - start), false);
                start = end + 1;
            }
            break;
        }
        case ComparisonState::Different:
            PrintLine("Unterschiedlich: " + r.identifier, opt.cyrillic);
            for (const std::string& line : CImageDiff::Lines(*r.projectList, r.moduleImage, opt.cyrillic))
                PrintUtf8Line("  " + line);
            break;
        }
    }
    if (!linkOk) return kVerifyLinkError;
    // Any state other than equal gives 1.
    return comparison.AllEqual() ? kVerifyEqual : kVerifyDifferent;
}

}  // namespace

int RunDeviceCommand(const std::string& command, const CliOptions& opt, const std::vector<std::string>& args)
{
    if (command == "dir") return CmdDir(opt, args);
    if (command == "load") return CmdTransfer(true, opt, args);
    if (command == "read") return CmdTransfer(false, opt, args);
    if (command == "delete") return CmdDelete(opt, args);
    if (command == "verify") return CmdVerify(opt, args);
    // An unknown command gives the usage exit code.
    return kExitUsage;
}
