/*
 * Path and file helpers over POSIX calls. They split and join paths as plain strings, look up
 * names inside one directory ignoring case, read regular files without blocking on special files,
 * and replace files through a temporary in the target's directory. ReadWholeFile and
 * WriteFileAtomic together make CopyFile. RemoveStaleTempFiles clears temporaries that an
 * interrupted WriteFileAtomic left behind, recognised by their shared prefix. IsInside compares
 * normalised absolute paths as text, without resolving symbolic links.
 */
#include "util/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

#include "util/DirectoryIndex.h"
#include "util/Strings.h"

namespace fsx {

std::string WithSlash(const std::string& dir)
{
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + '/';
}

std::string JoinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty()) return name;
    return WithSlash(dir) + name;
}

std::string DirName(const std::string& path)
{
    // The slash is kept: "a/b/c.txt" gives "a/b/" and a bare "c.txt" gives an empty string, so the
    // result can be put directly in front of another name.
    size_t p = path.rfind('/');
    if (p == std::string::npos) return {};
    return path.substr(0, p + 1);
}

std::string FileName(const std::string& path)
{
    size_t p = path.rfind('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

bool IsDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FindIgnoreCase(const std::string& dir, const std::string& name)
{
    // An empty name or one with a slash could reach outside dir, so it finds nothing.
    if (name.empty() || name.find('/') != std::string::npos) return {};
    struct stat st {};
    // An empty dir means the current directory.
    std::string d = dir.empty() ? std::string("./") : WithSlash(dir);
    // lstat is used, so an exact spelling counts as present even when it is a dangling symbolic
    // link. An exact hit skips the directory scan.
    if (::lstat((d + name).c_str(), &st) == 0) return name;
    DIR* dp = ::opendir(d.c_str());
    if (!dp) return {};
    std::string found;
    while (dirent* e = ::readdir(dp)) {
        // Every entry is compared, so "readme.TXT" and "README.txt" both match "Readme.txt".
        if (IEquals(e->d_name, name)) {
            // Deterministic among several spellings: the smallest byte order wins.
            if (found.empty() || std::string(e->d_name) < found) found = e->d_name;
        }
    }
    ::closedir(dp);
    return found;
}

std::string ResolvePath(const std::string& dir, const std::string& name)
{
    std::string found = FindIgnoreCase(dir, name);
    // Without a match the given spelling is kept, so the caller can still create the file under
    // that name.
    return JoinPath(dir, found.empty() ? name : found);
}

bool ExistsIgnoreCase(const std::string& dir, const std::string& name)
{
    return !FindIgnoreCase(dir, name).empty();
}

std::vector<DirEntry> FindFiles(const std::string& dir, const std::string& pattern)
{
    return CDirectoryIndex(dir).Match(pattern);
}

std::optional<FileStatus> Stat(const std::string& path)
{
    struct stat st {};
    // Any stat failure, a missing file included, gives nullopt. stat follows symbolic links, so
    // the status is that of the target.
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    FileStatus fs;
    fs.size = st.st_size;
    fs.mtime = st.st_mtime;
    fs.ctime = st.st_ctime;
    fs.isRegular = S_ISREG(st.st_mode);
    return fs;
}

std::string FormatFileTime(std::time_t t)
{
    std::tm tmv {};
    // localtime_r writes into tmv instead of a shared static buffer.
    localtime_r(&t, &tmv);
    char buf[32];
    // German date and time whatever the process locale (under the C locale
    // "%x" would give the US order): dd.MM.yy HH:mm:ss, digits only.
    size_t n = std::strftime(buf, sizeof buf, "%d.%m.%y %H:%M:%S", &tmv);
    // The result is always 17 characters, well within the 32-byte buffer; strftime would return 0
    // only if it did not fit.
    return std::string(buf, n);
}

namespace {
// Prefix of the temporary files of WriteFileAtomic.
constexpr char kTempPrefix[] = ".px920-";
constexpr char kNotRegular[] = "not a regular file";

// Reads up to maxBytes of a regular file; a file that shrank meanwhile
// delivers what it had.
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data, std::string* error,
                     FileStatus* status = nullptr)
{
    // Cleared first so that every failure path leaves data empty.
    data.clear();
    // Only regular files are read: opening a FIFO waits for a writer, a
    // device may act on being opened. Looked at before opening; the open
    // itself does not block, and the open file is looked at again in case
    // the name was replaced in between.
    struct stat st {};
    // A failing stat falls through to open, which then reports the system's reason.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error) *error = kNotRegular;
        return false;
    }
    // O_NONBLOCK keeps open from waiting on a FIFO that appeared after the stat. O_NOCTTY keeps a
    // terminal from becoming the controlling terminal.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    // fstat on the descriptor sees what was actually opened, not what the name points to now.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = kNotRegular;
        ::close(fd);
        return false;
    }
    if (status) {
        status->size = st.st_size;
        status->mtime = st.st_mtime;
        status->ctime = st.st_ctime;
        status->isRegular = true;
    }
    // Sized from the size at open time, capped by maxBytes; SIZE_MAX reads the whole file. A file
    // that grows meanwhile is read only up to its earlier size.
    data.resize(std::min<size_t>(maxBytes, static_cast<size_t>(st.st_size)));
    size_t got = 0;
    bool blocking = false;
    while (got < data.size()) {
        // read may return fewer bytes than asked for; the loop continues from got.
        ssize_t r = ::read(fd, data.data() + got, data.size() - got);
        if (r < 0 && errno == EINTR) continue;
        // Reads of a regular file ignore O_NONBLOCK on the usual file
        // systems; one that does not is switched to blocking reads rather
        // than taken for a shorter file.
        if (r < 0 && errno == EAGAIN && !blocking) {
            if (int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
            blocking = true;
            continue;
        }
        // 0 means end of file (the file shrank) and a negative value means another error. Both
        // keep what was read and still return true.
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    ::close(fd);
    // Trims to the bytes actually read: 100 bytes read of 4096 expected leaves 100.
    data.resize(got);
    return true;
}
}  // namespace

bool ReadFileHead(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data)
{
    return ReadRegularFile(path, maxBytes, data, nullptr);
}

bool ReadFileHead(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data, FileStatus& status)
{
    // The status comes from fstat on the open descriptor, not from a second look-up by name.
    return ReadRegularFile(path, maxBytes, data, nullptr, &status);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data, std::string* error)
{
    return ReadRegularFile(path, SIZE_MAX, data, error);
}

bool WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size, std::string* error)
{
    std::string dir = DirName(path);
    // The temporary lives in the target's directory, so rename stays on one file system and
    // replaces the target in a single step. mkstemp replaces the six X with a unique suffix.
    std::string tmpl = (dir.empty() ? std::string("./") : dir) + kTempPrefix + "XXXXXX";
    // mkstemp edits the template in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    bool ok = true;
    int failure = 0;  // errno of the call that failed; later calls may change errno
    size_t done = 0;
    while (ok && done < size) {
        ssize_t w = ::write(fd, data + done, size - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            ok = false;
            // A write that returns 0 without setting errno is reported as a full disk.
            failure = w < 0 ? errno : ENOSPC;
        } else {
            done += static_cast<size_t>(w);
        }
    }
    // fsync comes before rename so the content is on disk before it takes the target's name.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = errno;
    }
    // Keep the permissions of the file we replace; new files get the usual 0644 less umask.
    struct stat st {};
    mode_t mode = 0666;
    // The existing target's permission bits are kept, including setuid, setgid and sticky (mask
    // 07777).
    if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    else {
        // umask can only be read by setting it, so it is set to 0 and restored at once.
        mode_t um = ::umask(0);
        ::umask(um);
        mode = 0666 & ~um;
    }
    ::fchmod(fd, mode);
    // close can report a deferred write error, so its failure also cancels the rename.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(name.data(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    // On any failure the temporary is removed and the target stays as it was.
    if (!ok) {
        if (error) *error = std::strerror(failure);
        ::unlink(name.data());
    }
    return ok;
}

int RemoveStaleTempFiles(const std::string& dir, const std::vector<DirEntry>& entries, std::time_t olderThan)
{
    std::string d = dir.empty() ? std::string("./") : WithSlash(dir);
    // sizeof counts the terminating NUL, hence the minus one.
    const size_t prefixLength = sizeof kTempPrefix - 1;
    int removed = 0;
    for (const DirEntry& e : entries) {
        if (e.isDirectory || e.name.compare(0, prefixLength, kTempPrefix) != 0) continue;
        // Only plain files: a link of that name could point anywhere.
        struct stat st {};
        // lstat judges a symbolic link by itself, so a link is never removed. Files written at or
        // after olderThan may belong to a write still in progress.
        if (::lstat((d + e.name).c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime >= olderThan) continue;
        if (::unlink((d + e.name).c_str()) == 0) ++removed;
    }
    return removed;
}

bool RemoveFile(const std::string& path)
{
    // Because of the short-circuit, errno is read only when unlink failed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool CopyFile(const std::string& from, const std::string& to)
{
    std::vector<uint8_t> data;
    if (!ReadWholeFile(from, data)) return false;
    // A failed read returns before anything is written; the copy then replaces to atomically.
    return WriteFileAtomic(to, data.data(), data.size());
}

bool MakeDirectories(const std::string& path)
{
    std::string p;
    size_t i = 0;
    // Each prefix up to a slash is created in turn: "a/b/c" tries "a", "a/b", then "a/b/c". A
    // leading slash gives an empty first prefix, which is skipped. mkdir errors such as EEXIST are
    // ignored and the final check decides the result.
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        p = path.substr(0, j);
        if (!p.empty()) ::mkdir(p.c_str(), 0777);
        i = j + 1;
    }
    // Success means the full path is now a directory, whoever created it.
    return IsDirectory(path.empty() ? "." : path);
}

namespace {
std::string Normalise(const std::string& path)
{
    // A relative path is prefixed with the working directory. If getcwd fails the path stays
    // relative and is then treated as if it were rooted.
    std::string abs = path;
    if (abs.empty() || abs[0] != '/') {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd)) abs = std::string(cwd) + "/" + abs;
    }
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= abs.size()) {
        size_t j = abs.find('/', i);
        if (j == std::string::npos) j = abs.size();
        std::string part = abs.substr(i, j - i);
        // ".." above the root is dropped: "/a/../../b" normalises to "/b".
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (auto& part : parts) out += "/" + part;
    // Empty parts from repeated slashes and "." vanish. With no parts left the result is "/".
    return out.empty() ? "/" : out;
}
}  // namespace

bool IsInside(const std::string& dir, const std::string& path)
{
    std::string d = Normalise(dir);
    std::string p = Normalise(path);
    // Every absolute path lies inside the root.
    if (d == "/") return true;
    // The slash check keeps "/data/projects2/x" from counting as inside "/data/projects". dir
    // itself is not inside itself, because p must be longer.
    return p.size() > d.size() && p.compare(0, d.size(), d) == 0 && p[d.size()] == '/';
}

}  // namespace fsx
