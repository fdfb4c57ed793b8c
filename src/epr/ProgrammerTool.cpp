/*
 * Implements px920epr. ParseArguments turns the command line into Options, and Run checks address,
 * mode and programming number, then copies an image file to a card file or back. A card is
 * simulated as one file per programmer address, named from the address in hexadecimal under the
 * card directory. Images are always fitted to the capacity of the card type: shorter ones are
 * padded with zero bytes, and reading cuts longer card files.
 */
#include "ProgrammerTool.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "eprom/KartenTyp.h"
#include "util/FileSystem.h"

namespace epr {
namespace {

// Accepts only when the whole text is a number in the given base within ±2147483647, so "12x", ""
// and overflowing values fail and value is left unchanged.
bool ParseInt(const std::string& text, int base, int& value)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, base);
    if (errno != 0 || *end != '\0' || v < -2147483647L || v > 2147483647L) return false;
    value = static_cast<int>(v);
    return true;
}

// A quoted path arrives with its quotes when the tool is started through a shell line.
std::string Unquote(const std::string& s)
{
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}
}  // namespace

bool ParseArguments(const std::vector<std::string>& args, Options& o, std::string& why)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--card-dir") {
            if (i + 1 >= args.size()) {
                why = "--card-dir braucht ein Verzeichnis";
                return false;
            }
            // The next word is taken as the directory even if it starts with '-'.
            o.cardDir = args[++i];
        } else if (a.rfind("--card-dir=", 0) == 0) {
            // 11 is the length of "--card-dir=", so "--card-dir=/x" gives "/x".
            o.cardDir = a.substr(11);
        } else if ((a == "W" || a == "w" || a == "R" || a == "r") && o.mode == 0) {
            // Clearing bit 0x20 turns 'w' or 'r' into 'W' or 'R'. Only the first mode word is
            // taken; a second one falls through to the unknown-parameter error.
            o.mode = static_cast<char>(a[0] & ~0x20);
        } else if (a.size() >= 2 && a[0] == '-' && (a[1] == 'd' || a[1] == 'D')) {
            // The address is hexadecimal: "-d11" gives 17, and "-d" alone fails because ParseInt
            // rejects empty text.
            if (!ParseInt(a.substr(2), 16, o.address) || o.address < 0) {
                why = "ungültige Adresse " + a;
                return false;
            }
        } else if (a.size() >= 2 && a[0] == '-' && (a[1] == 'p' || a[1] == 'P')) {
            // A negative number passes here but is rejected by the final check below.
            if (!ParseInt(a.substr(2), 10, o.programmingNumber)) {
                why = "ungültige Programmiernummer " + a;
                return false;
            }
        } else if (a.size() >= 2 && a[0] == '-' && (a[1] == 'm' || a[1] == 'M')) {
            if (!ParseInt(a.substr(2), 10, o.moduleMode)) {
                why = "ungültige Betriebsart " + a;
                return false;
            }
        } else if (a.size() >= 2 && a[0] == '-' && (a[1] == 'f' || a[1] == 'F')) {
            o.file = Unquote(a.substr(2));
        } else {
            why = "unbekannter Parameter " + a;
            return false;
        }
    }
    // Every option except --card-dir is required; the -1 and 0 defaults of Options make a missing
    // one fail here.
    if (o.mode == 0 || o.address < 0 || o.programmingNumber < 0 || o.moduleMode < 0 || o.file.empty()) {
        why = "Aufruf: px920epr W|R -dADRESSE -pPROGNR -fDATEI -m3 [--card-dir VERZEICHNIS]";
        return false;
    }
    return true;
}

bool ForcedExitStatus(const std::string& value, int& status)
{
    int code = 0;
    if (!ParseInt(value, 10, code)) return false;
    // Codes 0 to 255 are kept as they are. Above that range, 65531 and -5 both become 251, the low
    // byte of 0xFFFB.
    if (code >= 0 && code <= 255) {
        status = code;
        return true;
    }
    if ((code >= 65528 && code <= 65535) || (code >= -8 && code <= -1)) {
        status = code & 0xFF;
        return true;
    }
    return false;
}

std::string DefaultCardDir()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    // XDG_DATA_HOME is used only when it is an absolute path. Without it or HOME, the directory is
    // relative to the current one.
    if (data && *data == '/') base = data;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.local/share";
    else base = ".";
    return fsx::JoinPath(fsx::JoinPath(base, "px920"), "cards");
}

std::string CardFileOf(const std::string& cardDir, int address)
{
    char name[32];
    // Address 17 gives "card-11.bin"; 32 bytes hold any int written in hexadecimal.
    std::snprintf(name, sizeof name, "card-%x.bin", address);
    return fsx::JoinPath(cardDir, name);
}

// Checks run in the order address, mode, programming number, each with its own exit code, before
// any file is touched. Address 0x11 (17) passes, as 17 % 16 is 1 and 17 / 16 is 1; 0xA1 (161)
// fails, as 161 / 16 is 10.
int Run(const Options& o, std::string& out, std::string& err)
{
    // The built-in programmer is address 0, an external one LPTn × 16 + 1.
    if (o.address != 0 && (o.address % 16 != 1 || o.address / 16 < 1 || o.address / 16 > 9)) {
        err = "Keine Programmiereinheit an Adresse " + std::to_string(o.address);
        return kBadModuleAddress;
    }
    if (o.moduleMode != 3) {
        err = "Betriebsart " + std::to_string(o.moduleMode) + " wird nicht unterstützt";
        return kBadMode;
    }
    int typeIndex = KartenTypOfProgrammingNumber(o.programmingNumber);
    if (typeIndex < 0) {
        err = "Programmiernummer " + std::to_string(o.programmingNumber) + " nicht vorhanden";
        return kUnknownProgrammingNumber;
    }
    // Only programming numbers that map to a card type reach this line.
    const KartenTyp& type = *FindKartenTyp(typeIndex);
    std::string cardDir = o.cardDir.empty() ? DefaultCardDir() : o.cardDir;
    std::string card = CardFileOf(cardDir, o.address);
    std::string why;
    if (o.mode == 'W') {
        std::vector<uint8_t> image;
        if (!fsx::ReadWholeFile(o.file, image, &why)) {
            err = o.file + ": " + why;
            return kCannotOpenInput;
        }
        if (image.size() > type.capacity) {
            err = "Binärdatei (" + std::to_string(image.size()) + " Byte) größer als das Kärtchen (" +
                  std::to_string(type.capacity) + " Byte)";
            return kBlockTooLong;
        }
        // The card file always has the full capacity: a 1000-byte image for a 4096-byte card type
        // gets 3096 zero bytes appended.
        image.resize(type.capacity, 0);
        if (!fsx::MakeDirectories(cardDir)) {
            // A file where the folder should be says nothing through errno.
            int failure = errno;
            if (fsx::Stat(cardDir)) failure = ENOTDIR;
            err = card + ": " + std::strerror(failure);
            return kWriteError;
        }
        if (!fsx::WriteFileAtomic(card, image.data(), image.size(), &why)) {
            err = card + ": " + why;
            return kWriteError;
        }
        out = "Kärtchen " + card + " beschrieben: " + std::to_string(image.size()) + " Byte, Prog. Nr. " +
              std::to_string(o.programmingNumber);
        return kOk;
    }
    // Any mode other than 'W' reads; ParseArguments only lets 'W' and 'R' through.
    std::vector<uint8_t> content;
    if (!fsx::IsRegularFile(card)) {
        err = "Kein Kärtchen an Adresse " + std::to_string(o.address) + " (" + card + ")";
        return kModuleEmpty;
    }
    if (!fsx::ReadWholeFile(card, content, &why)) {
        err = card + ": " + why;
        return kReadError;
    }
    // The card reads as large as its type says; what lies beyond is not read.
    content.resize(type.capacity, 0);
    if (!fsx::WriteFileAtomic(o.file, content.data(), content.size(), &why)) {
        err = o.file + ": " + why;
        return kCannotOpenOutput;
    }
    out = "Kärtchen " + card + " gelesen: " + std::to_string(content.size()) + " Byte";
    return kOk;
}

}  // namespace epr
