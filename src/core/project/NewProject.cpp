/*
 * Validates and carries out the creation of a project directory. The directory is normalised, then
 * checked against the name, the installation root and an existing project, and only then are the
 * system data list and the chosen templates written. Command-line template choices set the same
 * request flags as the dialog. SDAT, ASYM and XTEX templates get the new project name written into
 * their header; the others are copied byte for byte.
 */
#include "project/NewProject.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "util/ErrorInfo.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

std::string CorrectProjectDirectory(const std::string& directoryIn)
{
    // Trailing slashes are stripped but a lone '/' stays, e.g. " /work/p// " becomes "/work/p".
    std::string dir = Trim(directoryIn);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // A relative directory is prefixed with the current one, e.g. "p" in /work becomes "/work/p".
    // It stays relative if getcwd fails or the result exceeds 512 characters.
    if (!dir.empty() && dir[0] != '/') {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd)) {
            std::string abs = fsx::WithSlash(cwd) + dir;
            if (abs.size() <= 512) dir = abs;
        }
    }
    return dir;
}

bool CheckNewProject(const std::string& nameIn, const std::string& directory, const std::string& installRoot,
                     std::string& dirOut, CErrorInfo& err)
{
    err.Clear();
    std::string name = TrimRight(nameIn);
    if (name.empty()) {
        err.Set(IDS_NO_PROJECT_NAME);
        return false;
    }
    // An empty directory reports the same message as an empty name.
    std::string dir = CorrectProjectDirectory(directory);
    if (dir.empty()) {
        err.Set(IDS_NO_PROJECT_NAME);
        return false;
    }
    // The second test catches the installation root itself: "/opt/app/" given as directory became
    // "/opt/app" above, which no longer starts with the root "/opt/app/".
    if (!installRoot.empty() && (IStartsWith(dir, installRoot) || IEquals(fsx::WithSlash(dir), installRoot))) {
        err.Set(IDS_PROJECT_IN_INSTALL_DIR);
        return false;
    }
    dir = fsx::WithSlash(dir);
    std::string existing;
    if (TestProject(dir, existing)) {
        err.Set(63229, existing);
        return false;
    }
    dirOut = dir;
    return true;
}

TemplateChoice ChooseTemplates(const std::string& list, const std::string& installRoot, NewProjectRequest& request)
{
    struct Box {
        const char* base;
        bool NewProjectRequest::*flag;
    };
    static const Box kBoxes[] = {
        {"ASYM", &NewProjectRequest::userSymbols},  {"FSYM", &NewProjectRequest::fixedSymbols},
        {"XTEX", &NewProjectRequest::standardTexts}, {"ERST", &NewProjectRequest::creation},
        {"CSKA", &NewProjectRequest::stepDiagnosis}, {"CPRO", &NewProjectRequest::logging},
        {"CSER", &NewProjectRequest::service},       {"CTR8", &NewProjectRequest::trace8},
        {"CRKO", &NewProjectRequest::coupling},
    };
    constexpr const char* kSystemData = "SDAT";
    // Without an installation root no template is ever copied.
    const std::string dir = installRoot.empty() ? std::string() : installRoot + "920/";
    auto exists = [&](const std::string& base) { return !dir.empty() && !FindTemplate(dir, base).empty(); };

    const bool all = IEquals(Trim(list), "all");
    std::vector<std::string> names;
    if (all) {
        names.push_back(kSystemData);
        for (const Box& b : kBoxes) names.push_back(b.base);
    } else {
        // Names are trimmed and compared in upper case, so " asym,sdat" ticks userSymbols and
        // clears newSystemDataList.
        for (const std::string& n : SplitString(list, ',')) names.push_back(ToUpper(Trim(n)));
    }
    for (const std::string& name : names) {
        const Box* box = nullptr;
        for (const Box& b : kBoxes)
            if (name == b.base) box = &b;
        // The first unknown or missing name ends the loop, but flags of the names before it stay
        // set in request.
        if (!box && name != kSystemData) return {TemplateChoice::Unknown, name};
        // "all" promises every template; an installation that lacks one is
        // incomplete, and a project made without it would fail later.
        if (!exists(name)) return {TemplateChoice::Missing, name};
        if (box)
            request.*(box->flag) = true;
        else
            request.newSystemDataList = false;
    }
    return {};
}

std::string FindTemplate(const std::string& templateDir, const std::string& baseName)
{
    for (const fsx::DirEntry& e : fsx::FindFiles(templateDir, baseName + ".*")) {
        if (e.isDirectory) continue;
        // The pattern makes the name baseName, a dot and the extension, so the extension starts
        // one past the base name.
        std::string ext = e.name.substr(baseName.size() + 1);
        // Only the first match counts, as a directory search hands it out.
        if (IEquals(ext, "920") || IEquals(ext, "SYS")) return fsx::JoinPath(templateDir, e.name);
        return {};
    }
    return {};
}

bool CopyTemplateWithName(const std::string& templateDir, const std::string& baseName, const std::string& projectDir,
                          const std::string& extension, const std::string& paddedName)
{
    std::string source = FindTemplate(templateDir, baseName);
    if (source.empty()) return false;
    std::vector<uint8_t> data;
    if (!fsx::ReadWholeFile(source, data)) return false;
    try {
        CByteReader in(data);
        ListHeader h;
        h.Read(in);
        size_t oldNameLength = h.project.size();
        // rest is the stated length minus 4 minus the old name, e.g. length 100 with a 32-byte
        // name leaves 64 body bytes; a length too small for the name is refused.
        if (h.length < 4 + oldNameLength) return false;
        size_t rest = h.length - 4 - oldNameLength;
        CByteWriter out;
        ListHeader nh;
        nh.type = h.type;
        // The new length swaps the old name's size for the padded one's and must fit the 16-bit
        // field; 32 bytes replaced by 32 keeps 100.
        long newLength = static_cast<long>(h.length) - static_cast<long>(oldNameLength) + static_cast<long>(paddedName.size());
        if (newLength > 65535) return false;
        nh.length = static_cast<uint16_t>(newLength);
        nh.project = paddedName;
        nh.Write(out);
        std::vector<uint8_t> body(rest);
        in.ReadBytes(body.data(), rest);
        out.WriteBytes(body);
        std::string target = fsx::ResolvePath(projectDir, baseName + "." + extension);
        return fsx::WriteFileAtomic(target, out.Data().data(), out.Size());
    } catch (const CFileException&) {
        return false;
    }
}

bool CopyTemplatePlain(const std::string& templateDir, const std::string& baseName, const std::string& projectDir,
                       const std::string& extension)
{
    std::string source = FindTemplate(templateDir, baseName);
    if (source.empty()) return false;
    return fsx::CopyFile(source, fsx::ResolvePath(projectDir, baseName + "." + extension));
}

bool CreateNewSystemDataList(const std::string& projectDir, const std::string& extension, const std::string& paddedName,
                             CErrorInfo& err)
{
    // The default list comes from the system data kind's newList, so the kinds must be registered
    // first; otherwise the kind is absent and IDS_FILE_ACCESS is reported.
    RegisterBuiltInListKinds();
    const ListKind* kind = FindListKind(NT_SYSDATA);
    CProjekt root(projectDir, extension);
    root.m_name = paddedName;
    CFileList* sdat = kind && kind->newList ? kind->newList(root) : nullptr;
    if (!sdat || !sdat->Save()) {
        err.Set(IDS_FILE_ACCESS);
        return false;
    }
    return true;
}

bool CreateNewProject(const NewProjectRequest& r, const std::string& dir, const std::string& installRoot,
                      const std::string& extension, CErrorInfo& err)
{
    err.Clear();
    fsx::MakeDirectories(dir);
    // Trailing spaces are trimmed before padding to 32, so "Anlage  " becomes "Anlage" followed by
    // 26 spaces.
    std::string padded = PadRight(TrimRight(r.name), 32);
    std::string templates = installRoot.empty() ? std::string() : fsx::WithSlash(installRoot) + "920/";

    bool sdatDone = false;
    // The SDAT template is used only when the request asked for it and templates exist. If that
    // copy fails a default list is written instead, and only a failure of that ends creation.
    if (!r.newSystemDataList && !templates.empty())
        sdatDone = CopyTemplateWithName(templates, "SDAT", dir, extension, padded);
    if (!sdatDone && !CreateNewSystemDataList(dir, extension, padded, err)) return false;

    // The other templates are best effort: a missing or failed copy is ignored and creation still
    // succeeds.
    if (!templates.empty()) {
        if (r.userSymbols) CopyTemplateWithName(templates, "ASYM", dir, extension, padded);
        if (r.standardTexts) CopyTemplateWithName(templates, "XTEX", dir, extension, padded);
        struct { bool wanted; const char* base; } plain[] = {
            {r.fixedSymbols, "FSYM"}, {r.stepDiagnosis, "CSKA"}, {r.logging, "CPRO"}, {r.service, "CSER"},
            {r.trace8, "CTR8"},       {r.coupling, "CRKO"},      {r.creation, "ERST"},
        };
        for (auto& p : plain)
            if (p.wanted) CopyTemplatePlain(templates, p.base, dir, extension);
    }
    return true;
}
