#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CFileList;

// The first differences between a project's list and another image of the
// same list (read from the module), in the lines "px920 diff" prints: the
// other image is mapped to its document in a scratch project beside a copy
// of the project's system data list. Where the documents agree (bytes the
// text form does not show) or the image has no text form, the first
// differing bytes are named instead.
class CImageDiff {
public:
    // UTF-8 lines; at most maxLines, then one line saying how many more.
    static std::vector<std::string> Lines(CFileList& projectList, const std::vector<uint8_t>& otherImage,
                                          bool cyrillic, size_t maxLines = 10);

    // Byte by byte: "Länge: A -> B Byte" and "Byte N: 0xAA -> 0xBB".
    static std::vector<std::string> ByteLines(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                              size_t maxLines);
};
