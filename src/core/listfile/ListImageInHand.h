#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "util/FileSystem.h"

// One reading of a list file for a probe, a check and a load that follow one
// another at once (checking a whole project). While a CListImageInHand
// exists on the thread, the probe of a list (ReadListHead) reads the whole
// file and keeps it; the next whole read of that path (ReadListFile: the
// load) takes those bytes instead of opening the file again. Without one,
// both read the disk as they always did. One image is kept at a time: the
// next probe replaces it, so a project of any size costs one list's memory.
class CListImageInHand {
public:
    CListImageInHand();
    ~CListImageInHand();
    CListImageInHand(const CListImageInHand&) = delete;
    CListImageInHand& operator=(const CListImageInHand&) = delete;

    // The innermost one of the thread, or null.
    static CListImageInHand* Current();

    // The bytes kept for path (the file as a whole), or null.
    const std::vector<uint8_t>* Find(const std::string& path) const;
    void Keep(const std::string& path, std::vector<uint8_t> bytes);
    // Hands the bytes kept for path over to data; false (data untouched)
    // when none are kept for it.
    bool Take(const std::string& path, std::vector<uint8_t>& data);
    void Drop();

private:
    CListImageInHand* m_outer;
    std::string m_path;
    std::vector<uint8_t> m_bytes;
    bool m_held = false;
};

// Files up to this size are read whole by a probe in hand: the largest list
// a length field can state. A larger file is damaged anyway and its probe
// needs only the head.
constexpr size_t kLargestListFile = 0xFFFF;

// The first maxBytes of a list file and its status, as a probe needs them.
bool ReadListHead(const std::string& path, size_t maxBytes, std::vector<uint8_t>& head, fsx::FileStatus& status);
// The whole list file.
bool ReadListFile(const std::string& path, std::vector<uint8_t>& data, std::string* error = nullptr);
