/*
 * Reads a directory once into a name-sorted entry list. It also builds a map from upper-case name
 * to first entry, and a flag per entry marking the first file spelling of each name. Find, Match
 * and MatchFiles then answer from memory. Find prefers the exact spelling through a binary search
 * and falls back on the case-insensitive map. A directory that cannot be opened leaves every
 * lookup empty.
 */
#include "util/DirectoryIndex.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "util/Strings.h"

CDirectoryIndex::CDirectoryIndex(const std::string& dir)
{
    // An empty dir means the current directory, and the trailing slash lets d + n form an entry's
    // path.
    std::string d = dir.empty() ? std::string("./") : fsx::WithSlash(dir);
    DIR* dp = ::opendir(d.c_str());
    if (!dp) return;
    while (dirent* e = ::readdir(dp)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        bool isDirectory = e->d_type == DT_DIR;
        // Links and file systems without entry types need a look at the entry itself.
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) isDirectory = fsx::IsDirectory(d + n);
        m_entries.push_back({std::move(n), isDirectory});
    }
    ::closedir(dp);
    // The sort is needed for HasExact's lower_bound and to make the first index seen per name the
    // smallest spelling.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const fsx::DirEntry& a, const fsx::DirEntry& b) { return a.name < b.name; });
    m_byUpperName.reserve(m_entries.size());
    m_firstFileSpelling.assign(m_entries.size(), false);
    // In name order the first spelling of a name is the smallest one.
    std::unordered_map<std::string, size_t> firstFile;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        std::string upper = ToUpper(m_entries[i].name);
        // emplace keeps the first index, so .second is true only for a name's first file. With
        // "A.TXT" and "a.txt", the sort puts "A.TXT" first, so only it is flagged.
        if (!m_entries[i].isDirectory) m_firstFileSpelling[i] = firstFile.emplace(upper, i).second;
        // Directories are mapped too, so Find may return a directory's spelling.
        m_byUpperName.emplace(std::move(upper), i);
    }
}

bool CDirectoryIndex::HasExact(const std::string& name) const
{
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), name,
                               [](const fsx::DirEntry& e, const std::string& n) { return e.name < n; });
    return it != m_entries.end() && it->name == name;
}

std::string CDirectoryIndex::Find(const std::string& name) const
{
    // Only single entry names are looked up; an empty name or a path returns empty.
    if (name.empty() || name.find('/') != std::string::npos) return {};
    if (HasExact(name)) return name;
    auto it = m_byUpperName.find(ToUpper(name));
    // For "readme" with only "README" on disk, the exact search fails and the map returns
    // "README".
    return it == m_byUpperName.end() ? std::string() : m_entries[it->second].name;
}

std::vector<fsx::DirEntry> CDirectoryIndex::Match(const std::string& pattern) const
{
    std::vector<fsx::DirEntry> out;
    for (const fsx::DirEntry& e : m_entries)
        if (WildcardMatch(pattern, e.name)) out.push_back(e);
    return out;
}

std::vector<fsx::DirEntry> CDirectoryIndex::MatchFiles(const std::string& pattern) const
{
    std::vector<fsx::DirEntry> out;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_firstFileSpelling[i] && WildcardMatch(pattern, m_entries[i].name)) out.push_back(m_entries[i]);
    return out;
}
