/*
 * Assembles a card image from the members of a composite list and writes it to a file.
 * BuildEpromImage fills a zeroed buffer the size of the card type's capacity, with a header that
 * holds the signature, the size code and the length of the option block. It appends the option
 * members first and then the rest, each through Append. Append checks that the member fits and
 * reads only the member's recorded length from its file. WriteEpromImage builds the image from
 * EpromPartsOf and writes the whole buffer atomically.
 */
#include "eprom/EpromImage.h"

#include <algorithm>
#include <cstdio>

#include "eprom/KartenTyp.h"
#include "project/VerbundListe.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
constexpr int kOptionsTooBig = 62148;
constexpr int kCardTooSmall = 62149;

// Reads the first `length` bytes of a list file without taking in more of it.
bool ReadPrefix(const std::string& path, uint32_t length, std::vector<uint8_t>& out, std::string& why)
{
    std::vector<uint8_t> head;
    if (!fsx::ReadFileHead(path, length, head)) {
        why = "nicht lesbar";
        return false;
    }
    // A file shorter than the recorded length fails; it is never padded with zeros.
    if (head.size() < length) {
        why = "kürzer als " + std::to_string(length) + " Byte";
        return false;
    }
    out = std::move(head);
    return true;
}

bool Append(const EpromImagePart& part, std::vector<uint8_t>& image, size_t& position, CErrorInfo& err)
{
    // The member must fit in what is left of the capacity; if it does not, its base name goes into
    // the error detail.
    if (position + part.length > image.size()) {
        err.Set(kCardTooSmall);
        err.SetDetail(part.baseName);
        return false;
    }
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadPrefix(part.path, part.length, bytes, why)) {
        err.Set(IDS_FILE_ACCESS);
        err.SetDetail(Utf8ToCp1252(fsx::FileName(part.path) + ": " + why));
        return false;
    }
    std::copy(bytes.begin(), bytes.begin() + part.length, image.begin() + static_cast<long>(position));
    position += part.length;
    return true;
}
}  // namespace

// Example: "C12" and "erst" are option parts, but "ERST2" is not.
bool IsEpromOptionPart(const std::string& baseName) { return IStartsWith(baseName, "C") || IEquals(baseName, "ERST"); }

std::vector<EpromImagePart> EpromPartsOf(const CVerbundListe& composite)
{
    std::vector<EpromImagePart> parts;
    for (CNode* c : composite.m_children) {
        auto* e = static_cast<const CFileList*>(c);
        // A negative recorded file length becomes 0, so that member adds no bytes.
        parts.push_back({e->GetBaseName(), static_cast<uint32_t>(std::max(0, e->m_fileLength)), e->GetPath()});
    }
    return parts;
}

bool BuildEpromImage(const std::vector<EpromImagePart>& parts, int cardType, std::vector<uint8_t>& image,
                     CErrorInfo& err)
{
    const KartenTyp* type = FindKartenTyp(cardType);
    if (!type) {
        err.Set(IDS_INTERNAL_ERROR, "EpromProg", __LINE__);
        return false;
    }
    std::vector<uint8_t> card(type->capacity, 0);
    std::copy(std::begin(kEpromSignature), std::end(kEpromSignature), card.begin());
    card[kEpromSizeCodeOffset] = EpromSizeCode(type->capacity);
    size_t position = kEpromHeaderSize;
    for (const EpromImagePart& p : parts)
        if (IsEpromOptionPart(p.baseName) && !Append(p, card, position, err)) return false;
    // The module finds the other lists behind the option block by this length.
    size_t options = position - kEpromHeaderSize;
    if (options > 0xFFFF) {
        err.Set(kOptionsTooBig);
        return false;
    }
    // The length is stored low byte first, so an option block of 0x1234 bytes gives 0x34 and then
    // 0x12.
    card[kEpromOptionLengthOffset] = static_cast<uint8_t>(options & 0xFF);
    card[kEpromOptionLengthOffset + 1] = static_cast<uint8_t>(options >> 8);
    // The two passes keep the composite's order within the options and within the other lists.
    for (const EpromImagePart& p : parts)
        if (!IsEpromOptionPart(p.baseName) && !Append(p, card, position, err)) return false;
    // image is assigned only on success, so any failure leaves the caller's vector untouched.
    image = std::move(card);
    return true;
}

bool WriteEpromImage(const CVerbundListe& composite, int cardType, const std::string& path, CErrorInfo& err)
{
    std::vector<uint8_t> image;
    if (!BuildEpromImage(EpromPartsOf(composite), cardType, image, err)) return false;
    std::string why;
    if (!fsx::WriteFileAtomic(path, image.data(), image.size(), &why)) {
        err.Set(IDS_FILE_ACCESS);
        err.SetDetail(Utf8ToCp1252(fsx::FileName(path) + ": " + why));
        return false;
    }
    return true;
}
