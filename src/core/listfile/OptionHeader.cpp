/*
 * Maps option list codes to fixed base names and to string-table name ids, and reads the 12-byte
 * option header from a file's first bytes into an OptionHeader. OptionDisplayName then joins the
 * loaded name of the code with a version text built from that header.
 */
#include "listfile/OptionHeader.h"

#include <algorithm>

#include "listfile/ByteStream.h"
#include "util/FileSystem.h"
#include "util/Format.h"
#include "util/StringTable.h"
#include "util/Strings.h"

std::string OptionBaseName(uint8_t code)
{
    switch (code) {
    case 3: return "ERST";
    case 4: return "CSKA";
    case 5: return "CPRO";
    case 6: return "CSER";
    case 7: return "CTR8";
    case 14: return "CRKO";
    default: return {};
    }
}

int OptionCodeOf(const std::string& baseName)
{
    // Tries each known code in turn, comparing without regard to case; a name that matches none of
    // the six gives -1.
    for (uint8_t code : {3, 4, 5, 6, 7, 14})
        if (IEquals(baseName, OptionBaseName(code))) return code;
    return -1;
}

namespace {

int OptionNameId(uint8_t code)
{
    switch (code) {
    case 3: return 63217;
    case 4: return 63218;
    case 5: return 63219;
    case 6: return 63220;
    case 7: return 63221;
    case 14: return 63222;
    default: return 0;
    }
}
}  // namespace

std::string OptionDisplayName(const OptionHeader& h)
{
    int id = OptionNameId(h.code);
    // An unknown code has no name id and yields an empty display name.
    if (!id) return {};
    std::string version;
    // Three version forms: up to 0x22 a fixed loaded text; for code 5 the byte is split into
    // nibbles, e.g. 0x36 passes 3 and 6 to the format; otherwise versionText is appended up to its
    // first zero byte, at most four characters.
    if (h.version <= 0x22) {
        version = LoadString(63215);
    } else if (h.code == 5) {
        version = FormatString(LoadString(63216), {static_cast<long>(h.version >> 4), static_cast<long>(h.version & 0x0F)});
    } else {
        version = LoadString(63214);
        for (char c : h.versionText) {
            if (c == 0) break;
            version += c;
        }
    }
    return LoadString(id) + " " + version;
}

bool ReadOptionHeader(const std::string& path, OptionHeader& h)
{
    std::vector<uint8_t> data;
    // Whatever head is read goes to ParseOptionHeader, which zero-fills missing bytes, so a short
    // file still gives true.
    if (!fsx::ReadFileHead(path, kOptionHeaderSize, data)) return false;
    h = ParseOptionHeader(data);
    return true;
}

OptionHeader ParseOptionHeader(const std::vector<uint8_t>& head)
{
    // A short file leaves the missing fields 0, as a short read would.
    std::vector<uint8_t> data(head.begin(), head.begin() + std::min(head.size(), kOptionHeaderSize));
    data.resize(kOptionHeaderSize, 0);
    OptionHeader h;
    h.code = data[0];
    h.length = GetU16(&data[1]);
    h.version = data[3];
    // versionText comes from bytes 8 to 11; bytes 4 to 7 are not read.
    for (int i = 0; i < 4; ++i) h.versionText[i] = static_cast<char>(data[8 + i]);
    return h;
}
