/*
 * Reads the u16 length a list header states and pairs it with a size: the size of a whole image in
 * memory, or a file size given with only the file's first bytes.
 */
#include "listfile/ListLength.h"

#include "listfile/ByteStream.h"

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
    // Fewer than three bytes hold no length field, so readable stays false and Matches fails
    // whatever the size.
    if (image.size() < kLengthFieldEnd) return l;
    l.stated = GetU16(image.data() + kLengthFieldOffset);
    l.readable = true;
    return l;
}

ListLength ListLengthOfHead(std::span<const uint8_t> head, uint64_t fileSize)
{
    ListLength l = ListLengthOf(head);
    // The head's own byte count is replaced by the true file size, so Matches compares against the
    // whole file.
    l.size = fileSize;
    return l;
}
