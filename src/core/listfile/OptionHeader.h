#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The 12-byte header every option list starts with.
constexpr size_t kOptionHeaderSize = 12;
struct OptionHeader {
    uint8_t code = 0;
    uint16_t length = 0;
    uint8_t version = 0;
    char versionText[4] = {0, 0, 0, 0};
};

// Fixed base name of an option code, empty for an unknown code.
std::string OptionBaseName(uint8_t code);
// The option code of a fixed base name (ignoring case), -1 when it names no option list.
int OptionCodeOf(const std::string& baseName);
// "Erstellbetrieb V 3.60" and the like; empty for an unknown code.
std::string OptionDisplayName(const OptionHeader& header);
// Reads the header from the start of a file; false when the file cannot be opened.
bool ReadOptionHeader(const std::string& path, OptionHeader& header);
// The header from the first bytes of a file; missing bytes count as 0.
OptionHeader ParseOptionHeader(const std::vector<uint8_t>& head);
