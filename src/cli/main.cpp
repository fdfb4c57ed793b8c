// px920: the command-line tool. Inspects any node of a project as its window
// would show it, validates lists, creates projects and writes the demo.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CheckCommand.h"
#include "CliCommon.h"
#include "CliStartup.h"
#include "CommandLine.h"
#include "Demo.h"
#include "NewDirectoryGuard.h"
#include "OutputFile.h"
#include "SymbolsListing.h"
#include "app/Application.h"
#include "project/ContainerConversion.h"
#include "project/ListFileDiagnosis.h"
#include "project/ListKinds.h"
#include "project/NewProject.h"
#include "project/ProjectCheck.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"
#include "DeviceCommands.h"
#include "TextsCommands.h"
#include "ExchangeCommands.h"
#include "PrintHelper.h"
#include "EpromCommands.h"
#include "RenderCommand.h"

namespace {

// A command called with the wrong operands: the overview of every command.
int Usage()
{
    std::fputs(CCommandLine::GeneralHelp().c_str(), stderr);
    return kExitUsage;
}

int CmdInfo(const CliOptions&, const std::vector<std::string>& args)
{
    if (args.size() != 1) return Usage();
    CProjekt root(args[0], std::string(), ProjectAccess::ReadOnly);
    if (!root.m_valid) {
        PrintError("Kein Projekt: " + Utf8ToCp1252(args[0]));
        return kExitFailure;
    }
    PrintLine(TrimRight(root.m_name) + "\t" + root.GetExtension() + "\t" + root.GetDate(), false);
    return kExitOk;
}

int CmdLs(const CliOptions& opt, const std::vector<std::string>& args)
{
    if (args.empty() || args.size() > 2) return Usage();
    auto root = OpenProjectForCli(args[0], ProjectAccess::ReadOnly);
    if (!root) return kExitFailure;
    int code = kExitOk;
    CNode* node = ResolveNodePath(*root, args.size() > 1 ? args[1] : std::string(), opt.cyrillic, code);
    if (!node) return code;
    if (PrintSymbolListing(*node)) return kExitOk;
    if (node->GetType() == NT_SYSDATA) {
        // The system data list has no rows: it shows its printed form.
        auto* sdat = static_cast<CListNode*>(node);
        if (!sdat->m_loaded && !sdat->Load()) {
            PrintError(LoadString(IDS_FILE_ACCESS));
            return kExitFailure;
        }
        for (int i = 0; i < sdat->GetPrintLineCount(); ++i) PrintLine(TrimRight(sdat->GetPrintLine(i)), opt.cyrillic);
        return kExitOk;
    }
    // The single-symbol list of a G-symbol is no list by type, but its rows are what a window on it shows.
    if (!node->IsList() && node->GetType() != NT_EINZELSYMBOL_LIST) {
        // An entry: its own row is all there is to show.
        std::string line;
        for (int c = 0; c < 8; ++c) {
            std::string text = node->GetColumnText(c);
            if (c > 0) line += '\t';
            line += text;
        }
        PrintLine(TrimRight(line, '\t'), opt.cyrillic);
        return kExitOk;
    }
    auto* list = static_cast<CListNode*>(node);
    // Files that the project left out are not silently missing: the
    // category (or the root, for the whole project) says how many.
    size_t refused = 0;
    if (list == root.get() || list->m_parent == root.get()) {
        for (const RefusedListFile& r : FindRefusedFiles(*root))
            if (list == root.get() || r.category == list->GetType()) ++refused;
    }
    if (refused)
        PrintError(std::to_string(refused) +
                   " Datei(en) nicht aufgenommen, weil besch\xE4" "digt oder keine Liste (px920 validate nennt sie)");
    std::string headers = list->GetColumnHeaders();
    for (char& ch : headers)
        if (ch == '\n') ch = '\t';
    PrintLine(headers, false);
    int columns = list->GetColumnCount();
    for (CNode* child : list->m_children) {
        std::string line;
        for (int c = 0; c < columns; ++c) {
            if (c > 0) line += '\t';
            line += child->GetColumnText(c);
        }
        PrintLine(line, opt.cyrillic);
    }
    return kExitOk;
}

// Validates one node; prints "<base name>: <message>" on failure or warning.
bool ValidateList(CNode* node, const std::string& label)
{
    std::string message, warning;
    bool ok = CheckProjectNode(*node, message, &warning);
    if (!ok) PrintError(label + ": " + message);
    if (!warning.empty()) PrintError(label + ": " + warning);
    return ok;
}

std::string LabelOf(CNode* node)
{
    if (node->GetType() == NT_OPTION_LIST) return static_cast<CFileList*>(node)->GetBaseName();
    if (CNode* owner = node->GetOwningList()) return static_cast<CFileList*>(owner)->GetBaseName();
    return node->GetColumnText(0);
}

int CmdValidate(const CliOptions& opt, const std::vector<std::string>& args)
{
    if (args.empty() || args.size() > 2) return Usage();
    auto root = FindProjectForCli(args[0], ProjectAccess::ReadOnly);
    if (!root) return kExitFailure;
    bool ok = true;
    if (args.size() == 2) {
        root->Load();
        int code = kExitOk;
        CNode* node = ResolveNodePath(*root, args[1], opt.cyrillic, code);
        if (!node) return code;
        ok = ValidateList(node, LabelOf(node));
    } else {
        std::vector<std::string> warnings;
        // Each list is checked as the open takes it: every file is read once.
        std::vector<std::string> problems = LoadAndCheckProject(*root, &warnings);
        for (const std::string& p : problems) PrintError(p);
        for (const std::string& w : warnings) PrintError(w);
        ok = problems.empty();
    }
    return ok ? kExitOk : kExitFailure;
}

int CmdNew(const CliOptions& opt, const std::vector<std::string>& args)
{
    if (args.size() != 2) return Usage();
    std::string ext = opt.ext.empty() ? App().Settings().projectExtension : ToUpper(opt.ext);
    if (ext != "920" && ext != "SYS") return Usage();
    CErrorInfo err;
    std::string dir;
    if (std::string bad = FirstCharNotInDeviceSet(args[1]); !bad.empty()) {
        std::fprintf(stderr, "%s\n", CharNotInDeviceSetMessage(bad).c_str());
        return kExitFailure;
    }
    std::string name = Utf8ToDisplay(args[1], App().IsCyrillic());
    if (name.size() > 32) {
        PrintError(Utf8ToCp1252("Der Projektname darf höchstens 32 Zeichen lang sein."));
        return kExitFailure;
    }
    if (!CheckNewProject(name, args[0], App().InstallRoot(), dir, err)) {
        PrintError(err.Format());
        return kExitFailure;
    }
    NewProjectRequest request;
    request.name = name;
    request.directory = dir;
    request.newSystemDataList = true;
    if (!opt.templates.empty()) {
        TemplateChoice choice = ChooseTemplates(opt.templates, App().InstallRoot(), request);
        if (choice.status == TemplateChoice::Unknown) {
            PrintError(Utf8ToCp1252("Unbekannte Vorlage: " + choice.name));
            return Usage();
        }
        if (choice.status == TemplateChoice::Missing) {
            PrintError(Utf8ToCp1252("Vorlage nicht vorhanden: " + choice.name));
            return kExitFailure;
        }
    }
    // A project that could not be made whole leaves no files or folders behind.
    CNewDirectoryGuard guard(dir);
    if (!CreateNewProject(request, dir, App().InstallRoot(), ext, err)) {
        PrintError(err.Format());
        return kExitFailure;
    }
    guard.Keep();
    return kExitOk;
}

int CmdDemo(const CliOptions&, const std::vector<std::string>& args)
{
    if (args.size() != 1) return Usage();
    return WriteDemoProject(args[0]) ? kExitOk : kExitFailure;
}

}  // namespace

int main(int argc, char** argv)
{
    CCommandLine line = CCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.outcome) {
    case CCommandLine::Outcome::Help:
    case CCommandLine::Outcome::Version:
        std::fputs(line.text.c_str(), stdout);
        return FinishStandardOutput() ? kExitOk : kExitFailure;
    case CCommandLine::Outcome::Refused:
        std::fputs(line.text.c_str(), stderr);
        return kExitUsage;
    case CCommandLine::Outcome::Run:
        break;
    }
    CliOptions& opt = line.options;
    const std::string& cmd = line.command;
    // Printing needs Qt's GUI part: a helper program of its own does it, so
    // that no other command loads it.
    if (cmd == "print") return RunPrintHelper(argc, argv);

    CCliStartup startup(ExecutableDir(), opt);

    const std::vector<std::string>& args = line.args;
    int rc;
    if (cmd == "ls") rc = CmdLs(opt, args);
    else if (cmd == "info") rc = CmdInfo(opt, args);
    else if (cmd == "validate") rc = CmdValidate(opt, args);
    else if (cmd == "check") rc = RunCheckCommand(opt, args);
    else if (cmd == "new") rc = CmdNew(opt, args);
    else if (cmd == "demo") rc = CmdDemo(opt, args);
    else if (cmd == "dir" || cmd == "load" || cmd == "read" || cmd == "delete") rc = RunDeviceCommand(cmd, opt, args);
    else if (cmd == "texts") rc = RunTextsCommand(opt, args);
    else if (cmd == "export") rc = RunExportCommand(opt, args);
    else if (cmd == "import") rc = RunImportCommand(opt, args);
    else if (cmd == "diff") rc = RunDiffCommand(opt, args);
    else if (cmd == "eprom") rc = RunEpromCommand(opt, args);
    else if (cmd == "render") rc = RunRenderCommand(opt, args);
    else rc = Usage();
    // What went to standard output is part of the result: a script must not
    // take a truncated listing or document for a good one.
    if (!FinishStandardOutput()) rc = cmd == "diff" ? 2 : kExitFailure;
    return rc;
}
