#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "util/FileSystem.h"

// One reading of a directory for the many name lookups of a project open.
// Lookups ignore case as the project's file names do and answer what
// fsx::FindIgnoreCase would have answered at the time of the reading,
// without touching the disk again.
class CDirectoryIndex {
public:
    explicit CDirectoryIndex(const std::string& dir);

    // The on-disk spelling of name (the exact spelling wins, else the
    // smallest in byte order), or empty when there is none.
    std::string Find(const std::string& name) const;
    // Entries whose names match the wildcard pattern ignoring case, sorted by name.
    std::vector<fsx::DirEntry> Match(const std::string& pattern) const;
    // The same for files (no directories), each name only once: the
    // smallest spelling where a case-sensitive disk holds several.
    std::vector<fsx::DirEntry> MatchFiles(const std::string& pattern) const;
    // Every entry but "." and "..", sorted by name.
    const std::vector<fsx::DirEntry>& Entries() const { return m_entries; }

private:
    bool HasExact(const std::string& name) const;

    std::vector<fsx::DirEntry> m_entries;
    // Upper-case name to the index of its smallest spelling in m_entries.
    std::unordered_map<std::string, size_t> m_byUpperName;
    // Per entry: a file that is the smallest file spelling of its name.
    std::vector<bool> m_firstFileSpelling;
};
