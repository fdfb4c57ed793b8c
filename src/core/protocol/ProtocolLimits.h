#pragma once
#include <cstddef>
#include <cstdint>

// Limits of protocol lists and their lines.
constexpr int kMaxProtocolLists = 31;          // P@01 to P@31
constexpr int kMinProtocolColumn = 1, kMaxProtocolColumn = 132;
constexpr size_t kMaxProtocolText = 132;       // characters of a text in editing form
constexpr int kMinCharsPerLine = 60, kMaxCharsPerLine = 132;
constexpr int kMinPageLength = 1, kMaxPageLength = 255;
constexpr int kMaxPageNumber = 255;
constexpr int kMaxV2LineNumber = 255;          // lines and heading offsets of V2.x lists
constexpr uint8_t kProtocolFieldTag = 134;
constexpr uint8_t kSeparatorFirst = 0x20, kSeparatorLast = 0x7F;
// The longest file the 16-bit length field can state.
constexpr size_t kMaxProtocolFileSize = 0xFFFF;
