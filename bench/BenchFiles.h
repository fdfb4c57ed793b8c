#pragma once
// Small file helpers the benchmarks share to set up their projects.
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "util/FileSystem.h"

namespace bench {

// The directory of the running benchmark, where the built programs stand beside it.
inline std::string BinDir()
{
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    buf[n] = 0;
    return fsx::DirName(buf);
}

// A three-character list identifier for the i-th generated list (base 36).
inline std::string Identifier(int i)
{
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string id(3, '0');
    for (int k = 2; k >= 0; --k) {
        id[k] = digits[i % 36];
        i /= 36;
    }
    return id;
}

// Plain write: setting up tens of thousands of files needs no fsync per file.
inline void WritePlain(const std::string& path, const std::vector<uint8_t>& bytes)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    if (fd >= 0) ::close(fd);
}

}  // namespace bench
