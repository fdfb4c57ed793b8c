#pragma once
#include <cstdint>
#include <span>
#include <string>

// Every list file with a header states its total length as the u16 at
// offset 1 (option lists included; composite lists have no header). A file
// whose size differs from it is damaged: cut short, or carrying bytes that
// are no part of the list, which a load into the module would cut off.
struct ListLength {
    bool readable = false;  // the file could be read and holds the length field
    uint16_t stated = 0;    // the length in the header
    uint64_t size = 0;      // the file's size

    bool Matches() const { return readable && stated == size; }
    // " (Länge im Kopf %d, Dateigröße %d)" in display bytes, for reports.
    std::string Describe() const;
};

// The stated length and the size of a whole image in memory.
ListLength ListLengthOf(std::span<const uint8_t> image);
// The same from the first bytes of a file whose size is known.
ListLength ListLengthOfHead(std::span<const uint8_t> head, uint64_t fileSize);
