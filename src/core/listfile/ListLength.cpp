#include "listfile/ListLength.h"

#include <vector>

#include "listfile/ByteStream.h"
#include "util/FileSystem.h"

namespace {
// Type byte, then the u16 length.
constexpr size_t kLengthFieldEnd = 3;
constexpr size_t kLengthFieldOffset = 1;
}  // namespace

std::string ListLength::Describe() const
{
    return " (L\xE4nge im Kopf " + std::to_string(stated) + ", Dateigr\xF6\xDF" "e " + std::to_string(size) + ")";
}

ListLength ListLengthOf(std::span<const uint8_t> image)
{
    ListLength l;
    l.size = image.size();
    if (image.size() < kLengthFieldEnd) return l;
    l.stated = GetU16(image.data() + kLengthFieldOffset);
    l.readable = true;
    return l;
}

ListLength ListLengthOfFile(const std::string& path)
{
    ListLength l;
    std::vector<uint8_t> head;
    auto st = fsx::Stat(path);
    if (!st || !fsx::ReadFileHead(path, kLengthFieldEnd, head) || head.size() < kLengthFieldEnd) return l;
    l.size = static_cast<uint64_t>(st->size);
    l.stated = GetU16(head.data() + kLengthFieldOffset);
    l.readable = true;
    return l;
}
