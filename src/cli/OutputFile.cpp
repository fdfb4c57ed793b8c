#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "CliCommon.h"
#include "util/Charset.h"
#include "util/FileSystem.h"

namespace {
// Links followed before giving up, as the system does.
constexpr int kMaxLinks = 40;

// The file a path finally names: links followed (a dangling link names the
// file it would point to). Empty with errno set on a loop.
std::string FollowLinks(const std::string& path)
{
    std::string p = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::vector<char> buf(PATH_MAX + 1);
        ssize_t n = ::readlink(p.c_str(), buf.data(), buf.size() - 1);
        if (n < 0) return p;
        std::string target(buf.data(), static_cast<size_t>(n));
        p = target[0] == '/' ? target : fsx::DirName(p) + target;
    }
    errno = ELOOP;
    return {};
}

// Devices and FIFOs take the bytes as they are: no temporary file, no rename.
bool WriteInPlace(const std::string& path, const void* data, size_t size, std::string& reason)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    int failure = 0;
    while (done < size) {
        ssize_t w = ::write(fd, bytes + done, size - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            failure = w < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(w);
    }
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) reason = std::strerror(failure);
    return failure == 0;
}
}  // namespace

bool WriteOutputFile(const std::string& path, const void* data, size_t size, std::string& reason)
{
    if (path.empty()) {
        reason = std::strerror(ENOENT);
        return false;
    }
    std::string target = FollowLinks(path);
    if (target.empty()) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode))
            return WriteInPlace(target, data, size, reason);
        reason = std::strerror(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return false;
    }
    return fsx::WriteFileAtomic(target, static_cast<const uint8_t*>(data), size, &reason);
}

void ReportOutputFailure(const std::string& path, const std::string& reason)
{
    PrintError(Utf8ToCp1252("Die Datei " + path + " kann nicht geschrieben werden: " + reason));
}

bool WriteOutputFileOrReport(const std::string& path, const std::string& bytes)
{
    std::string reason;
    if (WriteOutputFile(path, bytes.data(), bytes.size(), reason)) return true;
    ReportOutputFailure(path, reason);
    return false;
}

bool FinishStandardOutput()
{
    // The flush writes what is still buffered; a write that failed earlier
    // (a block larger than the buffer goes out at once) left the error flag.
    std::string reason;
    if (std::fflush(stdout) != 0) reason = std::strerror(errno);
    else if (!std::ferror(stdout)) return true;
    PrintError(Utf8ToCp1252("Die Standardausgabe kann nicht geschrieben werden" + (reason.empty() ? "." : ": " + reason)));
    return false;
}
