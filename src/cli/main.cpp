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
#include "JsonOutput.h"
#include "NodeListing.h"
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
    // Prints the general help to standard error and returns kExitUsage; each command with a wrong
    // operand count returns through this.
    std::fputs(CCommandLine::GeneralHelp().c_str(), stderr);
    return kExitUsage;
}

int CmdInfo(const CliOptions& opt, const std::vector<std::string>& args)
{
    if (args.size() != 1) return Usage();
    // info builds the root directly instead of through OpenProjectForCli, and judges it only by
    // m_valid.
    CProjekt root(args[0], std::string(), ProjectAccess::ReadOnly);
    if (!root.m_valid) {
        PrintError("Kein Projekt: " + Utf8ToCp1252(args[0]));
        return kExitFailure;
    }
    if (opt.json) {
        Json doc = Json::object();
        // The JSON name is converted with the non-Cyrillic flag whatever the setting; the text
        // form prints name, extension and date separated by tabs.
        doc["name"] = DisplayToUtf8(TrimRight(root.m_name), false);
        doc["extension"] = root.GetExtension();
        doc["date"] = root.GetDate();
        PrintJson(doc);
        return kExitOk;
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
    // Without a second operand the path is empty, and the same empty path is handed to ToJson.
    std::string path = args.size() > 1 ? args[1] : std::string();
    // On failure ResolveNodePath stores the exit code it chose in code, and that code is returned
    // unchanged.
    CNode* node = ResolveNodePath(*root, path, opt.cyrillic, code);
    if (!node) return code;
    CNodeListing listing;
    if (!listing.Build(*root, *node)) return kExitFailure;
    if (opt.json) PrintJson(listing.ToJson(path, opt.cyrillic));
    else listing.PrintText(opt.cyrillic);
    return kExitOk;
}

// Validates one node; "<base name>: <message>" for a failure or warning.
bool ValidateList(CNode* node, const std::string& label, std::vector<std::string>& errors,
                  std::vector<std::string>& warnings)
{
    std::string message, warning;
    // A warning can come with a passing check, so ok and the warning are independent; only a
    // failure lands in errors.
    bool ok = CheckProjectNode(*node, message, &warning);
    if (!ok) errors.push_back(label + ": " + message);
    if (!warning.empty()) warnings.push_back(label + ": " + warning);
    return ok;
}

// An option list is labelled by its own base name, a node inside a list by its owning list's base
// name, and anything else by its first column text.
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
    std::vector<std::string> errors, warnings;
    if (args.size() == 2) {
        // With a path, the whole project is loaded first and only the named node is checked.
        root->Load();
        int code = kExitOk;
        CNode* node = ResolveNodePath(*root, args[1], opt.cyrillic, code);
        if (!node) return code;
        ValidateList(node, LabelOf(node), errors, warnings);
    } else {
        // Each list is checked as the open takes it: every file is read once.
        errors = LoadAndCheckProject(*root, &warnings);
    }
    if (opt.json) {
        Json doc = Json::object();
        // valid follows errors only, so warnings never make it false; each message is converted
        // from Windows-1252 to UTF-8.
        doc["valid"] = errors.empty();
        doc["errors"] = Json::array();
        for (const std::string& e : errors) doc["errors"].push_back(Cp1252ToUtf8(e));
        doc["warnings"] = Json::array();
        for (const std::string& w : warnings) doc["warnings"].push_back(Cp1252ToUtf8(w));
        PrintJson(doc);
    } else {
        // Text mode sends errors and then warnings to standard error, so a run with only warnings
        // still exits kExitOk.
        for (const std::string& e : errors) PrintError(e);
        for (const std::string& w : warnings) PrintError(w);
    }
    return errors.empty() ? kExitOk : kExitFailure;
}

int CmdNew(const CliOptions& opt, const std::vector<std::string>& args)
{
    if (args.size() != 2) return Usage();
    // The extension comes from the option, uppercased, or else from the settings. Only 920 and SYS
    // pass, so --ext sys becomes SYS and is accepted, while --ext txt is a usage error.
    std::string ext = opt.ext.empty() ? App().Settings().projectExtension : ToUpper(opt.ext);
    if (ext != "920" && ext != "SYS") return Usage();
    CErrorInfo err;
    std::string dir;
    // The check runs on the UTF-8 operand, before Utf8ToDisplay converts it.
    if (std::string bad = FirstCharNotInDeviceSet(args[1]); !bad.empty()) {
        std::fprintf(stderr, "%s\n", CharNotInDeviceSetMessage(bad).c_str());
        return kExitFailure;
    }
    std::string name = Utf8ToDisplay(args[1], App().IsCyrillic());
    // The 32 limit is applied to the converted name, not to the UTF-8 operand.
    if (name.size() > 32) {
        PrintError(Utf8ToCp1252("Der Projektname darf höchstens 32 Zeichen lang sein."));
        return kExitFailure;
    }
    // args[0] goes to CheckNewProject along with the name; on success it fills dir, the directory
    // used from here on.
    if (!CheckNewProject(name, args[0], App().InstallRoot(), dir, err)) {
        PrintError(err.Format());
        return kExitFailure;
    }
    NewProjectRequest request;
    request.name = name;
    request.directory = dir;
    // Every new project asks for a new system data list; templates, when given, are chosen into
    // the same request.
    request.newSystemDataList = true;
    if (!opt.templates.empty()) {
        TemplateChoice choice = ChooseTemplates(opt.templates, App().InstallRoot(), request);
        // An unknown template name is an operand error and returns the usage code; a known one
        // that is not present is a plain failure.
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
    // Keep is reached only after CreateNewProject succeeded; every earlier return leaves the
    // directory to the guard.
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
    // The program name is dropped, so Parse sees only the user's words.
    CCommandLine line = CCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.outcome) {
    case CCommandLine::Outcome::Help:
    case CCommandLine::Outcome::Version:
        std::fputs(line.text.c_str(), stdout);
        // Help and version text goes to standard output, and the run still fails when
        // FinishStandardOutput reports a failure.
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

    // Startup is set up only here, after print has been handed off; the helper program sets itself
    // up with the directory it is given.
    CCliStartup startup(ExecutableDir(), opt);

    const std::vector<std::string>& args = line.args;
    int rc;
    // Any command not listed falls through to Usage.
    if (cmd == "ls") rc = CmdLs(opt, args);
    else if (cmd == "info") rc = CmdInfo(opt, args);
    else if (cmd == "validate") rc = CmdValidate(opt, args);
    else if (cmd == "check") rc = RunCheckCommand(opt, args);
    else if (cmd == "new") rc = CmdNew(opt, args);
    else if (cmd == "demo") rc = CmdDemo(opt, args);
    else if (cmd == "dir" || cmd == "load" || cmd == "read" || cmd == "delete" ||
             cmd == "verify") rc = RunDeviceCommand(cmd, opt, args);
    else if (cmd == "texts") rc = RunTextsCommand(opt, args);
    else if (cmd == "export") rc = RunExportCommand(opt, args);
    else if (cmd == "import") rc = RunImportCommand(opt, args);
    else if (cmd == "diff") rc = RunDiffCommand(opt, args);
    else if (cmd == "eprom") rc = RunEpromCommand(opt, args);
    else if (cmd == "render") rc = RunRenderCommand(opt, args);
    else if (cmd == "simulate") rc = RunSimulateCommand(opt, args);
    else rc = Usage();
    // What went to standard output is part of the result: a script must not
    // take a truncated listing or document for a good one.
    if (!FinishStandardOutput()) rc = cmd == "diff" || cmd == "verify" ? 2 : kExitFailure;
    // After a failed standard output, rc becomes 2 for diff and verify and kExitFailure for every
    // other command, replacing the command's own result.
    return rc;
}
