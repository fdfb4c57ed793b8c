#pragma once
#include <set>
#include <string>

// Undoes what a command created in a directory when it fails half-way: the
// directories it made (with everything in them) and, in a directory that was
// there before, the entries that were not. Kept with Keep().
class CNewDirectoryGuard {
public:
    explicit CNewDirectoryGuard(const std::string& dir);
    ~CNewDirectoryGuard();
    CNewDirectoryGuard(const CNewDirectoryGuard&) = delete;
    CNewDirectoryGuard& operator=(const CNewDirectoryGuard&) = delete;

    void Keep() { m_keep = true; }

private:
    std::string m_firstCreated;   // the outermost directory that did not exist yet
    std::string m_existing;       // the directory when it existed
    std::set<std::string> m_before;
    bool m_keep = false;
};
