/*
 * Lets a command's files be undone if it fails. The constructor records one of two things before
 * the command writes anything: the outermost missing directory on the path, or the entry names an
 * existing directory already holds. The destructor then removes that whole created tree, or every
 * entry that was not there before, unless Keep was called. Removal errors are ignored.
 */
#include "NewDirectoryGuard.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "util/FileSystem.h"

namespace {
bool Exists(const std::string& path)
{
    struct stat st {};
    // lstat does not follow links, so a dangling symbolic link still counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

std::set<std::string> EntriesOf(const std::string& dir)
{
    std::set<std::string> names;
    std::error_code ec;
    // An unreadable directory yields an empty set, because the error code ends the loop instead of
    // throwing.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
    return names;
}
}  // namespace

CNewDirectoryGuard::CNewDirectoryGuard(const std::string& dirIn)
{
    std::string dir = dirIn;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir.empty()) return;
    if (Exists(dir)) {
        m_existing = dir;
        m_before = EntriesOf(dir);
        return;
    }
    // Walk up to the outermost ancestor that is missing: everything from
    // there down is ours.
    std::string missing = dir;
    for (;;) {
        std::string parent = fsx::DirName(missing);
        while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
        // Stops at the first existing ancestor or when no parent is left; for a/b/c with only a
        // present, missing ends as a/b.
        if (parent.empty() || parent == missing || Exists(parent)) break;
        missing = parent;
    }
    m_firstCreated = missing;
}

CNewDirectoryGuard::~CNewDirectoryGuard()
{
    if (m_keep) return;
    std::error_code ec;
    if (!m_firstCreated.empty()) {
        std::filesystem::remove_all(m_firstCreated, ec);
        return;
    }
    if (m_existing.empty()) return;
    for (const std::string& name : EntriesOf(m_existing))
        if (!m_before.count(name)) std::filesystem::remove_all(fsx::JoinPath(m_existing, name), ec);
}
