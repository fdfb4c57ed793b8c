/*
 * Guards the path from a list image read off the module into the project directory.
 * CheckReceivedImage compares the image's type byte, its header length and, for long headers, its
 * identifier with the kind that the requested four-letter identifier names. StoreReceivedList and
 * CheckReceivedList both then go through LoadsInScratch, which writes the bytes into a ScratchDir
 * and has ProbeAndLoad build and load the list with the factory of its kind. Only
 * StoreReceivedList then renames the file over the project's. The ScratchDir removes its directory
 * and whatever is still in it when it goes out of scope.
 */
#include "transfer/ReceivedList.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "model/FileList.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {

// The facts about one list kind that the checks need, filled by KindOf from the registered
// ListKind; kind stays null when KindOf fails.
struct ExpectedKind {
    std::vector<int> types;   // type codes the identifier allows
    bool longHeader = false;  // the image carries the identifier
    bool shortHeader = false; // type, length, project name
    size_t minSize = 0;       // the shortest image of the kind
    const ListKind* kind = nullptr;
};

// Fills k only for an identifier of exactly four characters, looked up upper-case. It returns
// false for any other length, an unknown kind, or a kind that allows no type code for this name.
// The built-in kinds are registered first so the lookup works however early it is called.
bool KindOf(const std::string& id, ExpectedKind& k)
{
    RegisterBuiltInListKinds();
    std::string up = ToUpper(id);
    if (up.size() != 4) return false;
    const ListKind* kind = FindListKindOfName(up);
    if (!kind) return false;
    k.types = TypeCodesOfName(*kind, up);
    if (k.types.empty()) return false;
    k.longHeader = kind->longHeader;
    k.shortHeader = kind->shortHeader;
    k.minSize = kind->minFileSize;
    k.kind = kind;
    return true;
}

// Makes an identifier from the module fit for a message: bytes below 0x20 and 0x7F become '?', so
// "\x01AB" reads "?AB". Bytes from 0x80 up are kept.
std::string Printable(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) out += c >= 0x20 && c != 0x7F ? static_cast<char>(c) : '?';
    return out;
}

// A scratch directory inside the project; removed with what is left in it.
class ScratchDir {
public:
    // mkdtemp replaces the six X's in place, so the template is copied into a writable, NUL-ended
    // buffer. On failure m_path stays empty, and callers must check Path().
    explicit ScratchDir(const std::string& parent)
    {
        std::string tmpl = fsx::WithSlash(parent) + ".px920-read-XXXXXX";
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) m_path = fsx::WithSlash(name.data());
    }
    ~ScratchDir()
    {
        if (m_path.empty()) return;
        // Files are unlinked before rmdir because rmdir only removes an empty directory; a file
        // already renamed away is no longer listed.
        for (const fsx::DirEntry& e : fsx::FindFiles(m_path, "*")) ::unlink((m_path + e.name).c_str());
        ::rmdir(m_path.c_str());
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Probes and loads the file in dir as the project would: with the factory of
// its kind. A kind this program does not register cannot be checked further
// than its header and passes.
bool ProbeAndLoad(const std::string& dir, const std::string& extension, const std::string& fileName,
                  const ExpectedKind& kind)
{
    // A nonzero category means the kind's lists live in a category folder and are built by that
    // category's factory; otherwise the kind has one fixed list type.
    const int category = kind.kind->category;
    const ListFactory* factory = category ? CategoryFactory(category) : FixedListFactory(kind.kind->listType);
    if (!factory) return true;
    // The project root is built on the scratch directory, so the factory and Load see only the
    // received file, never the real project.
    CProjekt root(dir, extension);
    std::unique_ptr<CCategory> owner;
    CListNode* parent = &root;
    if (category) {
        owner = std::make_unique<CCategory>(&root, category);
        parent = owner.get();
    }
    // node is declared after root and owner, so it is destroyed before the nodes it hangs under.
    std::unique_ptr<CFileList> node((*factory)(parent, fileName));
    if (!node || !node->m_valid) return false;
    // Lists taken as shipped are never opened, only shown by their header: the probe is all there is.
    if (kind.kind->shippedOnly) return true;
    return node->Load();
}

}  // namespace

bool CheckReceivedImage(const std::string& id, const uint8_t* data, size_t size, std::string& reason)
{
    ExpectedKind kind;
    if (!KindOf(id, kind)) {
        reason = "Keine Liste: " + Printable(id);
        return false;
    }
    if (!data || size < 3) {
        reason = "Nur " + std::to_string(size) + " Byte empfangen.";
        return false;
    }
    // Checks run cheapest first. Byte 0 is the type code and bytes 1 and 2 give the whole image's
    // length, so a 300-byte image whose header says 200 is rejected before any parsing.
    int type = data[0];
    if (std::find(kind.types.begin(), kind.types.end(), type) == kind.types.end()) {
        reason = "Listentyp " + std::to_string(type) + " passt nicht zur Liste " + Printable(id) + ".";
        return false;
    }
    size_t length = GetU16(data + 1);
    if (length != size) {
        reason = Utf8ToCp1252("Länge im Listenkopf ") + std::to_string(length) + " Byte, empfangen " + std::to_string(size) + " Byte.";
        return false;
    }
    try {
        CByteReader in(std::span<const uint8_t>(data, size));
        if (kind.longHeader) {
            ListHeaderEx h;
            h.Read(in);
            // The long header holds the identifier without the kind letter: for the request "TNEU"
            // it must read "NEU", in any case.
            if (h.identifier.size() != 3 || !IEquals(h.identifier, id.substr(1))) {
                reason = "Kennung " + Printable(h.identifier) + " statt " + Printable(id.substr(1)) + ".";
                return false;
            }
        } else if (kind.shortHeader) {
            // A short header is read only to prove it is complete; too few bytes make the reader
            // throw, which is caught below.
            ListHeader h;
            h.Read(in);
        } else if (size < kind.minSize) {
            reason = "Nur " + std::to_string(size) + " Byte empfangen.";
            return false;
        }
    } catch (const CFileException&) {
        reason = Utf8ToCp1252("Listenkopf unvollständig.");
        return false;
    }
    return true;
}

namespace {
// Writes the received bytes into the scratch directory and loads them there
// as a list of the expected kind; only a list that loads goes further.
bool LoadsInScratch(const ScratchDir& scratch, const std::string& fileName, const std::string& id,
                    const uint8_t* data, size_t size, CErrorInfo& err)
{
    std::string error;
    // An empty Path() means mkdtemp failed, so errno still describes that failure; otherwise the
    // write's own message is the detail.
    if (scratch.Path().empty() || !fsx::WriteFileAtomic(scratch.Path() + fileName, data, size, &error)) {
        err.Set(IDS_FILE_ACCESS);
        err.SetDetail(scratch.Path().empty() ? std::string(std::strerror(errno)) : error);
        return false;
    }
    ExpectedKind kind;
    // Its result is not tested: both callers reach here only after CheckReceivedImage accepted the
    // same identifier.
    KindOf(id, kind);
    size_t dot = fileName.rfind('.');
    // The extension is what follows the last dot, so "LDAT1.ABC" gives "ABC"; a name without a dot
    // gives an empty extension.
    std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    if (!ProbeAndLoad(scratch.Path(), extension, fileName, kind)) {
        err.Set(IDS_INVALID_DATA, fileName, 0);
        err.SetDetail(Utf8ToCp1252("Die Liste lässt sich nicht laden."));
        return false;
    }
    return true;
}
}  // namespace

bool StoreReceivedList(const std::string& projectDir, const std::string& fileName, const std::string& id,
                       const uint8_t* data, size_t size, CErrorInfo& err)
{
    std::string dir = fsx::WithSlash(projectDir);
    std::string reason;
    if (!CheckReceivedImage(id, data, size, reason)) {
        err.Set(IDS_INVALID_DATA, fileName, 0);
        err.SetDetail(reason);
        return false;
    }
    std::string target = fsx::ResolvePath(dir, fileName);
    // A resolved target that lies outside the project directory is refused before anything is
    // written.
    if (!fsx::IsInside(dir, target)) {
        err.Set(IDS_FILE_ACCESS);
        return false;
    }
    // The scratch directory sits inside the project so that the final rename stays on one file
    // system, where rename replaces the target in one step; across file systems it fails. The old
    // file is touched only by that rename, so every earlier failure leaves it as it was.
    ScratchDir scratch(dir);
    if (!LoadsInScratch(scratch, fileName, id, data, size, err)) return false;
    if (::rename((scratch.Path() + fileName).c_str(), target.c_str()) != 0) {
        err.Set(IDS_FILE_ACCESS);
        err.SetDetail(std::strerror(errno));
        return false;
    }
    return true;
}

bool CheckReceivedList(const std::string& fileName, const std::string& id, const uint8_t* data, size_t size,
                       CErrorInfo& err)
{
    std::string reason;
    if (!CheckReceivedImage(id, data, size, reason)) {
        err.Set(IDS_INVALID_DATA, fileName, 0);
        err.SetDetail(reason);
        return false;
    }
    // Only a plain file name is written, and only into the scratch directory.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") {
        err.Set(IDS_FILE_ACCESS);
        return false;
    }
    // TMPDIR is used when set and not empty, else /tmp; the scratch directory is removed when the
    // function returns.
    const char* tmp = std::getenv("TMPDIR");
    ScratchDir scratch(tmp && *tmp ? tmp : "/tmp");
    return LoadsInScratch(scratch, fileName, id, data, size, err);
}
