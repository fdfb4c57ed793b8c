/*
 * Creates a demo project in a directory that holds no project yet. It writes the system data list,
 * runs every list kind's demo installer in demoRank order, and then adds the chosen lists to
 * composites 0 and 3. A CNewDirectoryGuard covers the whole run, so each early return leaves
 * nothing behind, and only the final Keep preserves the directory. Every failure is printed
 * through CErrorInfo and ends the run with false.
 */
#include "Demo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "CliCommon.h"
#include "NewDirectoryGuard.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/NewProject.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"
#include "app/Application.h"

namespace {
// "Fehler 42: Fehler bei Dateizugriff" with the file (and the system's reason) as its extra line.
bool ReportWriteFailure(const std::string& fileName, const std::string& reason = {})
{
    // Always returns false, so callers can return its result directly. The UTF-8 reason is
    // converted to CP1252 and joined to the file name as one detail line, for example "DIR/: No
    // such file or directory".
    CErrorInfo err;
    err.Set(IDS_FILE_ACCESS);
    err.SetDetail(reason.empty() ? fileName : fileName + ": " + Utf8ToCp1252(reason));
    PrintError(err.Format());
    return false;
}
}  // namespace

bool WriteDemoProject(const std::string& dirIn)
{
    std::string dir = fsx::WithSlash(CorrectProjectDirectory(dirIn));
    std::string existing;
    // TestProject fills existing with the project it finds there; that goes into the message, and
    // nothing is created.
    if (TestProject(dir, existing)) {
        CErrorInfo err;
        err.Set(63229, existing);
        PrintError(err.Format());
        return false;
    }
    // A demo that could not be written whole leaves nothing behind.
    CNewDirectoryGuard guard(dir);
    // errno is read here, straight after MakeDirectories, before another call can change it.
    if (!fsx::MakeDirectories(dir)) return ReportWriteFailure(Utf8ToCp1252(dir), std::strerror(errno));
    CErrorInfo err;
    // The plant name is converted to CP1252 and padded with spaces to 32 characters before it goes
    // into the system data list.
    std::string name = PadRight(Utf8ToCp1252("Kläranlage Nord"), 32);
    if (!CreateNewSystemDataList(dir, "920", name, err)) {
        PrintError(err.Format());
        return false;
    }
    CProjekt root(dir, "920");
    // m_valid is false when the system data list just written cannot be opened again.
    if (!root.m_valid) return ReportWriteFailure("SDAT.920");
    root.Load();
    std::string failed;
    // Without an install root the installers get an empty template directory.
    std::string templates = App().InstallRoot().empty() ? std::string() : App().TemplateDir();
    std::vector<const ListKind*> installers;
    for (const ListKind& k : ListKinds())
        if (k.demo) installers.push_back(&k);
    // stable_sort keeps table order among equal ranks. For example, ranks 2, 1, 2 run the second
    // kind first, then the first, then the third.
    std::stable_sort(installers.begin(), installers.end(),
                     [](const ListKind* a, const ListKind* b) { return a->demoRank < b->demoRank; });
    for (const ListKind* k : installers)
        if (!k->demo(root, templates, failed)) return ReportWriteFailure(failed);
    // The project is reloaded so the tree holds the lists the installers wrote before they are
    // gathered below.
    root.Load();
    // Load composite 1 carries everything the module needs for the plant
    // pictures, EPROM composite 1 the same.
    std::vector<const ListKind*> loaded;
    for (const ListKind& k : ListKinds())
        if (k.demoCompositeRank) loaded.push_back(&k);
    std::stable_sort(loaded.begin(), loaded.end(),
                     [](const ListKind* a, const ListKind* b) { return a->demoCompositeRank < b->demoCompositeRank; });
    std::vector<std::string> load;
    for (const ListKind* k : loaded) {
        // A kind without a category is a fixed list and counts only when the project has it. A
        // category contributes the base name of each of its children.
        if (!k->category) {
            if (root.FindFixedList(k->listType)) load.push_back(k->baseName);
            continue;
        }
        if (CCategory* cat = root.GetCategory(k->category))
            for (CNode* c : cat->m_children) load.push_back(static_cast<CFileList*>(c)->GetBaseName());
    }
    // The same set of lists goes into both composite 0 and composite 3.
    root.AddAllToComposite(0, load);
    root.AddAllToComposite(3, load);
    // A composite list that could not be saved stays modified.
    for (int index : {0, 3}) {
        CFileList* composite = root.GetComposite(index);
        // A composite that is missing is reported under "LDAT".
        if (!composite || composite->m_modified) return ReportWriteFailure(composite ? composite->GetFileName() : "LDAT");
    }
    // This is reached only after both composites were saved; from here on the guard leaves the
    // directory in place.
    guard.Keep();
    return true;
}
