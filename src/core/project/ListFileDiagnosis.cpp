/*
 * Explains why a file in the project directory was not taken as a list, and gathers such files
 * after a project opens. DiagnoseListFile runs its checks in order (existence, regular file,
 * header bytes, stated length against size, type code against name prefix, identifier against
 * name) and returns the first reason found. FindRefusedFiles compares the directory scan with the
 * loaded tree to find the files no list holds.
 */
#include "project/ListFileDiagnosis.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <vector>

#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "model/FileList.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "util/DirectoryIndex.h"
#include "util/ErrorInfo.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
// The longest header: type, length, project name, identifier, list name.
constexpr size_t kLongestHeader = 3 + 81 + 3 + 81;

// The file-name prefix a list type code belongs to: the fixed list's base
// name or the category's letter.
std::string PrefixOf(uint8_t type)
{
    // The first kind listing the code wins; a fixed list answers with its base name, a category
    // with its single letter.
    for (const ListKind& k : ListKinds())
        for (int code : k.typeCodes)
            if (code == type) return k.baseName.empty() ? std::string(1, k.letter) : k.baseName;
    return {};
}

// Option lists carry an option code where other lists have their type.
bool IsOptionList(const std::string& baseName)
{
    const ListKind* kind = FindListKindOfName(baseName);
    return kind && kind->typeCodeOfName;
}

const std::string kDamaged = "Inhalt besch\xE4" "digt";
}  // namespace

std::string DiagnoseListFile(const std::string& path, const std::string& baseName)
{
    // Ensures the list kinds are registered even when a diagnosis runs first; repeated calls do
    // nothing.
    RegisterBuiltInListKinds();
    auto st = fsx::Stat(path);
    if (!st) return errno == ENOENT ? std::string("Datei nicht vorhanden")
                                    : "nicht lesbar (" + std::string(std::strerror(errno)) + ")";
    if (!st->isRegular) return "keine gew\xF6hnliche Datei";
    std::vector<uint8_t> head;
    fsx::FileStatus status;
    // Only the first kLongestHeader bytes (168) are read, enough for the longest header; status
    // carries the file's full size.
    if (!fsx::ReadFileHead(path, kLongestHeader, head, status)) return "nicht lesbar (" + std::string(std::strerror(errno)) + ")";
    if (head.size() < 3) return "zu kurz f\xFCr einen Listenkopf";
    // An option list whose length differs from its size is still taken.
    if (IsOptionList(baseName)) return kDamaged;
    uint16_t stated = GetU16(head.data() + 1);
    // For example, a header stating 1200 against a file of 1180 bytes is reported with both
    // numbers.
    if (static_cast<uint64_t>(status.size) != stated)
        return "L\xE4nge im Kopf " + std::to_string(stated) + ", Dateigr\xF6\xDF" "e " + std::to_string(status.size);
    const std::string prefix = PrefixOf(head[0]);
    if (prefix.empty()) return "unbekannter Listentyp " + std::to_string(head[0]);
    // Compared ignoring case with the start of the base name, so a fixed list's full base name, or
    // a category's letter, must lead it.
    if (!IStartsWith(baseName, prefix)) return "Listentyp " + std::to_string(head[0]) + " passt nicht zum Dateinamen";
    try {
        CByteReader in(head);
        AnyListHeader h;
        h.Read(in);
        // A long header carries an identifier that must equal the base name without its first
        // character, so only four-character base names can pass.
        if (h.form == HeaderForm::Long && (baseName.size() != 4 || !IEquals(h.identifier, baseName.substr(1))))
            return "Kennung im Kopf \"" + h.identifier + "\" passt nicht zum Dateinamen";
    } catch (const CFileException&) {
        return "Listenkopf unvollst\xE4ndig";
    }
    // A file that passes every check is still reported with the generic damaged reason.
    return kDamaged;
}

void SetListLoadError(CErrorInfo& err, const CFileList& list)
{
    err.Set(IDS_FILE_ACCESS);
    err.SetDetail(list.GetFileName() + ": " + DiagnoseListFile(list.GetPath(), list.GetBaseName()));
}

namespace {
// Category files: a base of four characters, ".", the extension.
constexpr size_t kCategoryFileNameLength = 8;
}  // namespace

std::vector<RefusedListFile> FindRefusedFiles(CProjekt& root)
{
    std::vector<RefusedListFile> out;
    const std::string& dir = root.GetDirectory();
    // The reading of an open scope (a check right after the open), else one of its own.
    CProjekt::ScanScope scan(root);
    const CDirectoryIndex& index = scan.Index();
    // The diagnosis gets the upper-cased name up to its first dot as base name; the listed file
    // name keeps the spelling on disk.
    auto refuse = [&](int category, const std::string& onDisk) {
        std::string upper = ToUpper(onDisk);
        out.push_back({category, onDisk, DiagnoseListFile(dir + onDisk, upper.substr(0, upper.find('.')))});
    };
    for (int t : CategoryTypes()) {
        CCategory* cat = root.GetCategory(t);
        // Categories that are unloaded or have no factory are skipped, since their files were
        // never offered to a list.
        if (!cat || !cat->m_loaded || !CategoryFactory(t)) continue;
        // The files the scan looked at: the first spelling of each name.
        for (const fsx::DirEntry& e : index.MatchFiles(cat->m_pattern + "." + root.GetExtension())) {
            if (e.name.size() != kCategoryFileNameLength) continue;
            // The first four characters, upper-cased, form the base name; a file that no list
            // holds under it is refused.
            if (!cat->FindByBaseName(ToUpper(e.name.substr(0, 4)))) refuse(t, e.name);
        }
        for (const std::string& base : FindListKindOfCategory(t)->moreBaseNames) {
            std::string more = index.Find(root.MakeFileName(base));
            // An extra base name is refused only as a non-directory file that no list of the
            // category holds.
            if (!more.empty() && !fsx::IsDirectory(dir + more) && !cat->FindByBaseName(base)) refuse(t, more);
        }
    }
    const std::vector<const ListKind*> fixed = FixedListKinds();
    for (const ListKind* f : fixed) {
        if (!FixedListFactory(f->listType) || root.FindFixedList(f->listType)) continue;
        std::string found = index.Find(root.MakeFileName(f->baseName));
        if (!found.empty() && !fsx::IsDirectory(dir + found)) refuse(0, found);
    }
    return out;
}

std::string DescribeRefusedFiles(const std::vector<RefusedListFile>& refused)
{
    if (refused.empty()) return {};
    std::string text = "Folgende Dateien wurden nicht in das Projekt aufgenommen, weil sie besch\xE4" "digt oder keine "
                       "Listen dieses Projekts sind:";
    for (const RefusedListFile& r : refused) text += "\n" + r.fileName + ": " + r.reason;
    return text;
}

std::string DescribeOpenNotices(CProjekt& root)
{
    std::string refused = DescribeRefusedFiles(FindRefusedFiles(root)), dropped = root.DescribeDroppedEntries();
    // The blank line separates the two texts only when both are present.
    if (refused.empty() || dropped.empty()) return refused + dropped;
    return refused + "\n\n" + dropped;
}
