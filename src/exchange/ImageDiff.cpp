/*
 * Describes how another image of a project list differs from the project's own copy. Lines writes
 * the image into a ScratchProject beside a copy of the project's SDAT list and loads that as a
 * read-only project. It then diffs the exports of both lists through CProjectDiff. When that
 * yields no lines or an export fails, ByteLines compares raw bytes; either result is cut by Limit.
 */
#include "ImageDiff.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "ExchangeError.h"
#include "ListExchange.h"
#include "ProjectDiff.h"
#include "model/FileList.h"
#include "project/Projekt.h"
#include "util/FileSystem.h"
#include "util/Strings.h"

namespace {

// A scratch directory under TMPDIR, removed with its contents.
class ScratchProject {
public:
    ScratchProject()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string tmpl = fsx::WithSlash(tmp && *tmp ? tmp : "/tmp") + "px920-diff-XXXXXX";
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        // If mkdtemp fails the path stays empty, and Lines falls back to the byte comparison.
        if (::mkdtemp(name.data())) m_path = fsx::WithSlash(name.data());
    }
    ~ScratchProject()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

void Limit(std::vector<std::string>& lines, size_t maxLines)
{
    if (lines.size() <= maxLines) return;
    // For example, 13 lines with maxLines 10 keep the first 10 and add "… (3 weitere)".
    size_t more = lines.size() - maxLines;
    lines.resize(maxLines);
    lines.push_back("… (" + std::to_string(more) + " weitere)");
}

std::string Hex(uint8_t b)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

}  // namespace

std::vector<std::string> CImageDiff::ByteLines(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                               size_t maxLines)
{
    std::vector<std::string> lines;
    if (a.size() != b.size())
        lines.push_back("Länge: " + std::to_string(a.size()) + " -> " + std::to_string(b.size()) + " Byte");
    // Bytes past the end of the shorter image appear only in the length line, not one by one.
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i]) lines.push_back("Byte " + std::to_string(i) + ": " + Hex(a[i]) + " -> " + Hex(b[i]));
    Limit(lines, maxLines);
    return lines;
}

std::vector<std::string> CImageDiff::Lines(CFileList& projectList, const std::vector<uint8_t>& otherImage,
                                           bool cyrillic, size_t maxLines)
{
    std::vector<uint8_t> own;
    fsx::ReadWholeFile(projectList.GetPath(), own);
    std::vector<std::string> lines;
    ScratchProject scratch;
    CProjekt* project = projectList.GetRoot();
    if (!scratch.Path().empty() && project) {
        // The file name is upper-cased for the scratch copy; when the compared list is SDAT
        // itself, the project's SDAT is not copied over it.
        std::string fileName = ToUpper(projectList.GetFileName());
        std::string extension = project->GetExtension();
        bool written = fsx::WriteFileAtomic(scratch.Path() + fileName, otherImage.data(), otherImage.size());
        // The system data list gives the other lists their context (data word range, screen).
        std::string sdatName = "SDAT." + extension;
        if (written && !IEquals(fileName, sdatName)) {
            std::vector<uint8_t> sdat;
            std::string sdatPath = fsx::ResolvePath(project->GetDirectory(), sdatName);
            // If the project's SDAT cannot be read, the scratch project simply lacks it; only a
            // failed write skips the document diff.
            if (fsx::ReadWholeFile(sdatPath, sdat)) written = fsx::WriteFileAtomic(scratch.Path() + sdatName, sdat.data(), sdat.size());
        }
        if (written) {
            CProjekt other(scratch.Path(), extension, ProjectAccess::ReadOnly);
            other.Load();
            if (CFileList* otherList = CListExchange::FindList(other, projectList.GetBaseName())) {
                try {
                    lines = CProjectDiff::DiffDocuments(CListExchange::Export(projectList, cyrillic),
                                                        CListExchange::Export(*otherList, cyrillic));
                } catch (const CExchangeError&) {
                    // A list that cannot be exported gives no document lines, so the byte
                    // comparison below takes over.
                    lines.clear();
                }
            }
        }
    }
    if (lines.empty()) return ByteLines(own, otherImage, maxLines);
    Limit(lines, maxLines);
    return lines;
}
