#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Standard base64 (RFC 4648, with padding) for opaque byte blocks in documents.
std::string EncodeBase64(const std::vector<uint8_t>& bytes);
// Strict: only the alphabet, padding at the end, length a multiple of four.
bool DecodeBase64(const std::string& text, std::vector<uint8_t>& bytes);
