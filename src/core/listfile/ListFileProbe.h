#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "listfile/ListHeader.h"
#include "util/FileSystem.h"

class CByteReader;

// What a probe found at the head of a list file.
struct ListFileProbe {
    ListHeaderEx header;
    fsx::FileStatus status;
};

// The checks every probe of a list file with the long header makes before it
// trusts the file: a base name of four characters, a readable head (at most
// headLength bytes), the expected list type and an identifier that matches
// the name's last three characters (ignoring case). readKindFields then reads
// the fields the kind keeps right after the header. False when any check
// fails or the head ends early; nothing is thrown.
bool ProbeListFile(const std::string& path, const std::string& baseName, uint8_t type, size_t headLength,
                   ListFileProbe& out, const std::function<void(CByteReader&)>& readKindFields = {});
