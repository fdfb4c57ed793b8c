#include "DeviceString.h"

#include <cstdint>
#include <cstdio>

#include "util/Charset.h"

namespace {
constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kFirstHigh = 0x80, kLastByte = 0xFF, kDelete = 0x7F, kFirstPrintable = 0x20;

void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Whether the display code page leaves this byte undefined.
bool Undefined(unsigned char b, bool cyrillic)
{
    std::string utf8 = DisplayToUtf8(std::string(1, static_cast<char>(b)), cyrillic);
    return utf8 == "\xEF\xBF\xBD";
}

// Length of the UTF-8 sequence starting with c (0 for an invalid start byte).
size_t SequenceLength(unsigned char c)
{
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
}

// The code point of a two-byte sequence, or kReplacement.
uint32_t TwoByteCodePoint(const std::string& s, size_t i)
{
    auto c = static_cast<unsigned char>(s[i]);
    auto d = static_cast<unsigned char>(s[i + 1]);
    if ((d >> 6) != 2) return kReplacement;
    return static_cast<uint32_t>(((c & 0x1F) << 6) | (d & 0x3F));
}
}  // namespace

namespace {
// The UTF-8 of every display byte, as DeviceToJson writes it: converted
// once per character set instead of once per character of every text.
struct DisplayUtf8Table {
    std::string utf8[256];
    explicit DisplayUtf8Table(bool cyrillic)
    {
        for (unsigned b = 0; b <= kLastByte; ++b) {
            auto ch = static_cast<char>(b);
            if (b >= kFirstHigh && Undefined(static_cast<unsigned char>(b), cyrillic)) AppendUtf8(utf8[b], b);
            else utf8[b] = DisplayToUtf8(std::string(1, ch), cyrillic);
        }
    }
};

const DisplayUtf8Table& DisplayUtf8(bool cyrillic)
{
    static const DisplayUtf8Table western(false), cyrillicTable(true);
    return cyrillic ? cyrillicTable : western;
}

// The way back for the code points of one- and two-byte sequences (all that
// a display code page holds), each decided once as JsonToDevice decides it.
constexpr uint32_t kTableCodePoints = 0x800;
struct DeviceByteTable {
    struct Entry {
        bool ok = false;
        std::string device, bad;
    };
    Entry entry[kTableCodePoints];
    explicit DeviceByteTable(bool cyrillic);
};

bool IsRaw(uint32_t cp, bool cyrillic)
{
    return (cp > 0 && cp < kFirstPrintable) || cp == kDelete ||
           (cp >= kFirstHigh && cp <= kLastByte && Undefined(static_cast<unsigned char>(cp), cyrillic));
}

DeviceByteTable::DeviceByteTable(bool cyrillic)
{
    for (uint32_t cp = 1; cp < kTableCodePoints; ++cp) {
        Entry& e = entry[cp];
        if (IsRaw(cp, cyrillic)) {
            e.ok = true;
            e.device = std::string(1, static_cast<char>(cp));
            continue;
        }
        std::string one;
        AppendUtf8(one, cp);
        e.ok = Utf8ToDevice(one, cyrillic, e.device, e.bad);
    }
}

const DeviceByteTable& DeviceBytes(bool cyrillic)
{
    static const DeviceByteTable western(false), cyrillicTable(true);
    return cyrillic ? cyrillicTable : western;
}
}  // namespace

std::string DeviceToJson(const std::string& device, bool cyrillic)
{
    std::string display = ToDisplayCharset(device, cyrillic);
    const DisplayUtf8Table& table = DisplayUtf8(cyrillic);
    std::string out;
    out.reserve(display.size());
    for (char ch : display) {
        auto b = static_cast<unsigned char>(ch);
        // Printable ASCII is the same in UTF-8.
        if (b >= kFirstPrintable && b < kDelete) out += ch;
        else out += table.utf8[b];
    }
    return out;
}

bool JsonToDevice(const std::string& utf8, bool cyrillic, std::string& device, std::string& bad, bool allowZero)
{
    device.clear();
    device.reserve(utf8.size());
    const DeviceByteTable& table = DeviceBytes(cyrillic);
    for (size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        size_t n = SequenceLength(c);
        if (n == 0 || i + n > utf8.size()) {
            bad = "UTF-8";
            return false;
        }
        // Control characters and undefined bytes stand for themselves.
        uint32_t cp = n == 1 ? c : n == 2 ? TwoByteCodePoint(utf8, i) : kReplacement;
        // The shortest form of a code point the table holds: decided already.
        if (cp > 0 && cp < kTableCodePoints && (n == 1 || cp >= kFirstHigh)) {
            const DeviceByteTable::Entry& e = table.entry[cp];
            if (!e.ok) {
                bad = e.bad;
                return false;
            }
            device += e.device;
            i += n;
            continue;
        }
        bool raw = (cp == 0 && allowZero) || IsRaw(cp, cyrillic);
        if (raw) {
            device += static_cast<char>(cp);
        } else {
            std::string one;
            if (!Utf8ToDevice(utf8.substr(i, n), cyrillic, one, bad)) return false;
            device += one;
        }
        i += n;
    }
    return true;
}

std::string DescribeCharacter(const std::string& utf8, bool cyrillic)
{
    std::string shown = Utf8ToDisplay(utf8, cyrillic);
    if (shown != "?" || utf8 == "?") return shown;
    size_t n = utf8.empty() ? 0 : SequenceLength(static_cast<unsigned char>(utf8[0]));
    if (n < 2 || n > utf8.size()) return utf8;
    uint32_t cp = static_cast<unsigned char>(utf8[0]) & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3F);
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}
