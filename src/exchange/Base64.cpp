/*
 * Encodes bytes to padded base64 and decodes it back strictly, three bytes to four characters at a
 * time.
 */
#include "Base64.h"

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kQuantum = 4;

// Maps an alphabet character to its 6-bit value, and returns -1 for anything else, '=' included.
int ValueOf(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string EncodeBase64(const std::vector<uint8_t>& bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * kQuantum);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        // Missing bytes of the last group become '=': "Ma" encodes as "TWE=", one pad for the
        // missing third byte.
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

bool DecodeBase64(const std::string& text, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (text.size() % kQuantum != 0) return false;
    for (size_t i = 0; i < text.size(); i += kQuantum) {
        bool last = i + kQuantum == text.size();
        int pad = 0;
        uint32_t v = 0;
        for (int k = 0; k < kQuantum; ++k) {
            char c = text[i + static_cast<size_t>(k)];
            int x = ValueOf(c);
            // '=' is accepted only in the last group's third and fourth places, and nothing but
            // '=' may follow it, so "TW=E" fails while "TWE=" gives two bytes.
            if (c == '=' && last && k >= 2) {
                ++pad;
                x = 0;
            } else if (x < 0 || pad > 0) {
                return false;
            }
            v = (v << 6) | static_cast<uint32_t>(x);
        }
        bytes.push_back(static_cast<uint8_t>(v >> 16));
        // Each pad drops one trailing byte. The output was cleared first, so after a failure it
        // holds only the groups decoded before it.
        if (pad < 2) bytes.push_back(static_cast<uint8_t>(v >> 8));
        if (pad < 1) bytes.push_back(static_cast<uint8_t>(v));
    }
    return true;
}
