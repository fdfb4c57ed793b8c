/*
 * Exports lists as JSON documents, imports them, and compares two projects list by list, all
 * through CListExchange. export writes one list to stdout or to a file. With --all it writes every
 * list plus project.json into a directory and names each list file it could not export. import
 * reads all documents, prepares all lists, and commits only when preparation succeeded. When the
 * target directory holds no project, it first builds one from the exported project.json. diff
 * exports the lists both projects share and compares the documents. Document file names are UTF-8
 * while list base names are in the device character set, so names are converted both ways.
 */
#include "ExchangeCommands.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "ExchangeDocument.h"
#include "OutputFile.h"
#include "ListExchange.h"
#include "ProjectDiff.h"
#include "app/Application.h"
#include "project/VerbundListe.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/NewProject.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/Strings.h"

namespace {
constexpr const char* kProjectDocumentName = "project.json";
constexpr const char* kDocumentSuffix = ".json";
// diff returns 1 when the projects differ and this code when it cannot compare them.
constexpr int kExitDiffError = 2;

int ExchangeUsage()
{
    std::fputs("Aufruf: px920 export PROJEKT PFAD [-o DATEI] | export PROJEKT --all -o VERZEICHNIS\n"
               "        px920 import PROJEKT DATEI... [--replace] | import PROJEKT --all VERZEICHNIS [--replace]\n"
               "        px920 diff PROJEKT_A PROJEKT_B [PFAD]\n",
               stderr);
    return kExitUsage;
}

// "-o FILE" among the words of a command.
bool TakeOutput(std::vector<std::string>& args, std::string& output)
{
    // Only the first "-o" is removed, together with its value. Without any "-o" the result is true
    // and output stays empty; a trailing "-o" is refused.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "-o") continue;
        if (i + 1 >= args.size()) return false;
        output = args[i + 1];
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        return true;
    }
    return true;
}

void PrintUtf8(const std::string& utf8, FILE* to)
{
    std::fwrite(utf8.data(), 1, utf8.size(), to);
    std::fputc('\n', to);
}

// The list a command line names: its base name, its name, or a path as
// "px920 ls" takes it. Null with a message printed and exitCode set.
CFileList* ResolveList(CProjekt& root, const std::string& path, bool cyrillic, int& exitCode)
{
    // Lookup order: the name CListExchange knows, then the trimmed display name compared
    // case-insensitively, then a node path as ls takes it. For example, a list named "Pumpe   " is
    // found by "pumpe".
    if (CFileList* list = CListExchange::FindList(root, path)) return list;
    std::string wanted = Utf8ToDisplay(path, cyrillic);
    for (CFileList* list : CListExchange::ProjectLists(root)) {
        std::string name = list->m_displayConvert ? ToDisplayCharset(list->m_name, cyrillic) : list->m_name;
        if (IEquals(TrimRight(name), wanted)) return list;
    }
    CNode* node = ResolveNodePath(root, path, cyrillic, exitCode);
    if (!node) return nullptr;
    // The node must be a file list of a kind CListExchange can export; a folder or a category is
    // refused.
    if (!CNode::IsFileListType(node->GetType()) || CListExchange::KindOf(*static_cast<CFileList*>(node)).empty()) {
        PrintError(Utf8ToCp1252(path + ": keine Liste, die sich als Text darstellen lässt."));
        exitCode = kExitFailure;
        return nullptr;
    }
    return static_cast<CFileList*>(node);
}

// Base names are in the device character set; the documents are named in
// UTF-8 like every other file a user handles ("TÄÖÜ.json").
std::string DocumentFileName(const std::string& baseName, bool cyrillic)
{
    return DeviceToUtf8(baseName, cyrillic) + kDocumentSuffix;
}

// The list file name a document file name stands for: a UTF-8 name maps back
// to the device character set; names written in that set by earlier exports
// stay as they are.
std::string ListNameOfDocument(const std::string& fileName, bool cyrillic)
{
    std::string device, bad;
    // When the name cannot be converted to the device set, it is kept as written.
    if (!Utf8ToDevice(fileName, cyrillic, device, bad)) return fileName;
    return device;
}

// List files of the project that its tree does not hold because they could
// not be taken in (damaged or unreadable): the export would lose them.
std::vector<std::string> ListFilesLeftOut(CProjekt& root)
{
    std::set<std::string> held;
    // Names are compared in upper case, so the same file found in a different case is not reported
    // as missing.
    for (CFileList* list : CListExchange::ProjectLists(root)) held.insert(ToUpper(list->GetFileName()));
    const std::string dir = root.GetDirectory();
    const std::string ext = root.GetExtension();
    std::vector<std::string> candidates;
    for (int t : CategoryTypes())
        if (CCategory* category = root.GetCategory(t))
            for (const fsx::DirEntry& e : fsx::FindFiles(dir, category->m_pattern + "." + ext))
                if (!e.isDirectory && e.name.size() == 8) candidates.push_back(e.name);
    std::vector<std::string> fixed;
    for (const ListKind* k : FixedListKinds()) fixed.push_back(k->baseName);
    for (const ListKind& k : ListKinds()) fixed.insert(fixed.end(), k.moreBaseNames.begin(), k.moreBaseNames.end());
    for (int i = 0; i < 6; ++i) fixed.push_back(CVerbundListe::BaseNameOf(i));
    // Fixed lists, the extra base names of each kind and the six composites are found
    // case-insensitively.
    for (const std::string& base : fixed)
        if (std::string found = fsx::FindIgnoreCase(dir, root.MakeFileName(base)); !found.empty())
            candidates.push_back(found);
    std::vector<std::string> leftOut;
    std::set<std::string> seen;
    for (const std::string& name : candidates)
        if (!held.count(ToUpper(name)) && seen.insert(ToUpper(name)).second) leftOut.push_back(name);
    return leftOut;
}

int ExportAll(CProjekt& root, const std::string& dir, bool cyrillic)
{
    if (!fsx::MakeDirectories(dir)) {
        PrintError(Utf8ToCp1252(dir + ": Verzeichnis kann nicht angelegt werden."));
        return kExitFailure;
    }
    bool ok = true;
    // A list that fails is reported and the export goes on with the others; the exit code becomes
    // a failure.
    for (CFileList* list : CListExchange::ProjectLists(root)) {
        std::string base = list->GetBaseName();
        try {
            Json doc = CListExchange::Export(*list, cyrillic);
            if (!WriteOutputFileOrReport(fsx::JoinPath(dir, DocumentFileName(base, cyrillic)), exchange::DocumentText(doc)))
                ok = false;
        } catch (const CExchangeError& e) {
            PrintError(base + ": " + e.Format());
            ok = false;
        }
    }
    // project.json is written after the lists, whether or not they all succeeded.
    if (!WriteOutputFileOrReport(fsx::JoinPath(dir, kProjectDocumentName),
                                 exchange::DocumentText(CListExchange::ProjectDocument(root))))
        ok = false;
    // A project imported from the export would lack them without a word.
    for (const std::string& name : ListFilesLeftOut(root)) {
        PrintError(name + ": Liste besch\xE4" "digt oder nicht lesbar, nicht exportiert.");
        ok = false;
    }
    return ok ? kExitOk : kExitFailure;
}

bool ReadSource(const std::string& path, ExchangeSource& source)
{
    source.fileName = fsx::FileName(path);
    try {
        source.doc = exchange::ReadDocumentFile(path);
        return true;
    } catch (const CExchangeError& e) {
        PrintError(Utf8ToCp1252(source.fileName) + ": " + e.Format());
        return false;
    }
}

// Every list document of an exported directory (all *.json but project.json).
bool ReadDirectory(const std::string& dir, bool cyrillic, std::vector<ExchangeSource>& sources)
{
    bool ok = true;
    for (const fsx::DirEntry& e : fsx::FindFiles(dir, std::string("*") + kDocumentSuffix)) {
        if (e.isDirectory || IEquals(e.name, kProjectDocumentName)) continue;
        ExchangeSource s;
        // ReadSource comes before && so that every file is read and each of its errors printed.
        ok = ReadSource(fsx::JoinPath(dir, e.name), s) && ok;
        // The file-name check compares the name with the document's list.
        s.fileName = ListNameOfDocument(s.fileName, cyrillic);
        sources.push_back(std::move(s));
    }
    return ok;
}
}  // namespace

int RunExportCommand(const CliOptions& opt, const std::vector<std::string>& argsIn)
{
    std::vector<std::string> args = argsIn;
    std::string output;
    if (!TakeOutput(args, output)) return ExchangeUsage();
    // With --all the project and -o DIR are needed; otherwise exactly the project and one path.
    if (opt.all ? (args.size() != 1 || output.empty()) : args.size() != 2) return ExchangeUsage();
    // Export only reads: the project is opened as the inspecting commands open it.
    auto root = OpenProjectForCli(args[0], ProjectAccess::ReadOnly);
    if (!root) return kExitFailure;
    if (opt.all) return ExportAll(*root, output, opt.cyrillic);

    int code = kExitOk;
    CFileList* list = ResolveList(*root, args[1], opt.cyrillic, code);
    if (!list) return code;
    Json doc;
    try {
        doc = CListExchange::Export(*list, opt.cyrillic);
    } catch (const CExchangeError& e) {
        PrintError(list->GetBaseName() + ": " + e.Format());
        return kExitFailure;
    }
    // With -o the document goes to that file; otherwise it is written to stdout.
    if (!output.empty()) return WriteOutputFileOrReport(output, exchange::DocumentText(doc)) ? kExitOk : kExitFailure;
    std::string text = exchange::DocumentText(doc);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return kExitOk;  // standard output is checked once the command is done
}

int RunImportCommand(const CliOptions& opt, const std::vector<std::string>& args)
{
    // With --all the command takes the project and the export directory; otherwise the project and
    // at least one document.
    if (opt.all ? args.size() != 2 : args.size() < 2) return ExchangeUsage();
    std::string dir = args[0];
    std::vector<ExchangeSource> sources;
    bool readOk = true;
    if (opt.all) readOk = ReadDirectory(args[1], opt.cyrillic, sources);
    else
        for (size_t i = 1; i < args.size(); ++i) {
            ExchangeSource s;
            // Each file is read even after an earlier one failed, so all errors are printed before
            // the command stops.
            readOk = ReadSource(args[i], s) && readOk;
            sources.push_back(std::move(s));
        }
    // A single unreadable document stops the import before the project is touched.
    if (!readOk) return kExitFailure;

    // A directory without a project becomes one from the exported project document.
    std::string existingName;
    bool exists = TestProject(fsx::WithSlash(dir), existingName);
    std::unique_ptr<CProjekt> root;
    std::string newName, newExtension;
    if (exists) {
        // An existing project is opened for writing, since the commit changes its files.
        root = OpenProjectForCli(dir);
        if (!root) return kExitFailure;
    } else {
        // A new project can only come from --all, because project.json supplies its name and
        // extension.
        if (!opt.all) {
            PrintError("Kein Projekt: " + Utf8ToCp1252(dir));
            return kExitFailure;
        }
        ExchangeSource project;
        if (!ReadSource(fsx::JoinPath(args[1], kProjectDocumentName), project)) return kExitFailure;
        try {
            CListExchange::ReadProjectDocument(project.doc, newName, newExtension);
        } catch (const CExchangeError& e) {
            PrintError(std::string(kProjectDocumentName) + ": " + e.Format());
            return kExitFailure;
        }
        // The project exists only in memory until preparation has succeeded; the directory is
        // created further down.
        root = std::make_unique<CProjekt>(dir, newExtension);
        root->m_name = newName;
        root->Load();
    }

    ImportContext ctx;
    ctx.root = root.get();
    ctx.cyrillic = opt.cyrillic;
    ctx.maxDw = App().Settings().maxDwNumber;
    ctx.replace = opt.replace;
    std::vector<std::unique_ptr<CPreparedList>> prepared;
    std::string failed;
    try {
        // When preparation throws, failed names the document it stopped at.
        prepared = CListExchange::PrepareAll(sources, ctx, failed);
    } catch (const CExchangeError& e) {
        PrintError(Utf8ToCp1252(failed) + ": " + e.Format());
        return kExitFailure;
    }
    // Notices are printed as hints and do not fail the import.
    for (const std::string& notice : ctx.notices) PrintError(Utf8ToCp1252("Hinweis: ") + notice);

    if (!exists) {
        CErrorInfo err;
        // When an SDAT document arrives, the import supplies the system data list; otherwise a new
        // one is created.
        bool hasSystemData = ctx.incoming.count("SDAT") > 0;
        if (!fsx::MakeDirectories(dir) ||
            (!hasSystemData && !CreateNewSystemDataList(fsx::WithSlash(dir), newExtension, newName, err))) {
            // An err without an id means the directory itself could not be created.
            PrintError(err.Id() ? err.Format() : Utf8ToCp1252(dir + ": Verzeichnis kann nicht angelegt werden."));
            return kExitFailure;
        }
    }
    std::string message;
    // CommitAll runs only once every list was prepared and the directory exists.
    if (!CListExchange::CommitAll(*root, prepared, message)) {
        PrintError(message);
        return kExitFailure;
    }
    return kExitOk;
}

int RunDiffCommand(const CliOptions& opt, const std::vector<std::string>& args)
{
    if (args.size() < 2 || args.size() > 3) return ExchangeUsage();
    // Diff only reads both projects, as the inspecting commands open them.
    auto a = OpenProjectForCli(args[0], ProjectAccess::ReadOnly);
    if (!a) return kExitDiffError;
    auto b = OpenProjectForCli(args[1], ProjectAccess::ReadOnly);
    if (!b) return kExitDiffError;

    std::map<std::string, CFileList*> left, right;
    // Lists are keyed by base name in upper case, so the same list in either project meets under
    // one key.
    for (CFileList* l : CListExchange::ProjectLists(*a)) left[ToUpper(l->GetBaseName())] = l;
    for (CFileList* l : CListExchange::ProjectLists(*b)) right[ToUpper(l->GetBaseName())] = l;
    std::set<std::string> names;
    if (args.size() == 3) {
        int code = kExitOk;
        // A path is looked up in A, then in B, then as a node path in A. A list only in B is thus
        // still reported as "Nur in A's path".
        CFileList* list = CListExchange::FindList(*a, args[2]);
        if (!list) list = CListExchange::FindList(*b, args[2]);
        if (!list) list = ResolveList(*a, args[2], opt.cyrillic, code);
        if (!list) return kExitDiffError;
        names.insert(ToUpper(list->GetBaseName()));
    } else {
        for (const auto& [name, list] : left) names.insert(name);
        for (const auto& [name, list] : right) names.insert(name);
    }

    bool different = false;
    for (const std::string& name : names) {
        auto l = left.find(name);
        auto r = right.find(name);
        if (l == left.end() || r == right.end()) {
            // The message names the project that has the list.
            PrintUtf8("Nur in " + (l == left.end() ? args[1] : args[0]) + ": " + name, stdout);
            different = true;
            continue;
        }
        std::vector<std::string> lines;
        try {
            // Both lists are exported with the same charset flag, so the two documents are
            // compared in the same form.
            lines = CProjectDiff::DiffDocuments(CListExchange::Export(*l->second, opt.cyrillic),
                                                CListExchange::Export(*r->second, opt.cyrillic));
        } catch (const CExchangeError& e) {
            PrintError(name + ": " + e.Format());
            return kExitDiffError;
        }
        if (lines.empty()) continue;
        different = true;
        PrintUtf8("Unterschiedlich: " + name, stdout);
        for (const std::string& line : lines) PrintUtf8("  " + line, stdout);
    }
    // stdout is flushed before the exit code is returned.
    std::fflush(stdout);
    return different ? kExitFailure : kExitOk;
}
