/*
 * Maps an option list file byte for byte to a document: a 12-byte header split into named fields,
 * plus the body as base64. Byte 0 is the code, bytes 1–2 the length, byte 3 the version nibbles,
 * bytes 4–7 the reserved bytes and bytes 8–11 the version text. Export reads the file whole.
 * Prepare checks each field and rebuilds that same header, then returns a prepared list whose
 * Commit writes the image atomically and has the category rescan the file.
 */
#include "OptionListExchange.h"

#include <cctype>
#include <cstdio>

#include "Base64.h"
#include "DeviceString.h"
#include "ExchangeDocument.h"
#include "ListMappers.h"
#include "eprom/OptionsListe.h"
#include "listfile/ByteStream.h"
#include "model/NodeTypes.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "texts/TextDialogRules.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
constexpr size_t kHeaderSize = 12;
constexpr size_t kReservedOffset = 4, kReservedSize = 4;
constexpr size_t kVersionTextOffset = 8, kVersionTextSize = 4;
// The length field has 16 bits, so a file holds at most 0xFFFF bytes.
constexpr size_t kMaxFileSize = 0xFFFF;
constexpr const char* kCreationBase = "ERST";

std::string Msg(const char* utf8) { return Utf8ToCp1252(utf8); }

// Bytes 0x00 0x1A, for example, give "00 1A".
std::string HexBytes(const uint8_t* p, size_t n)
{
    std::string out;
    char buf[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", p[i]);
        out += (i ? " " : "") + std::string(buf);
    }
    return out;
}

// Exactly n bytes as two hexadecimal digits each, separated by blanks.
bool ParseHexBytes(const std::string& text, size_t n, std::vector<uint8_t>& out)
{
    // Blanks are skipped wherever they stand; every other position must begin a pair of
    // hexadecimal digits, so "0 0" fails, and so does "00 00 00" for having 3 bytes where 4 are
    // wanted.
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
            return false;
        out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out.size() == n;
}

// An option list's file name: ERST or "C" and three characters.
bool IsOptionBaseName(const std::string& base)
{
    // "C012" and "ERST" pass, while "D012" and "C01" fail; IsValidNamePart decides which
    // characters are allowed.
    return base.size() == 4 && IsValidNamePart(base) && (base == kCreationBase || base[0] == 'C');
}

class CPreparedOptionList : public CPreparedList {
public:
    CPreparedOptionList(std::string base, std::vector<uint8_t> image, CCategory& category)
        : CPreparedList(std::move(base)), m_image(std::move(image)), m_category(category)
    {
    }
    bool Commit(CProjekt& root, std::string& message) override
    {
        // The file is the list: written as a whole, as the installation ships it.
        if (!fsx::WriteFileAtomic(root.PathOf(root.MakeFileName(BaseName())), m_image.data(), m_image.size())) {
            message = LoadString(IDS_FILE_ACCESS);
            return false;
        }
        m_category.RescanFile(BaseName());
        root.RenameInComposites(BaseName(), BaseName());
        return true;
    }

private:
    std::vector<uint8_t> m_image;
    CCategory& m_category;
};
}  // namespace

Json COptionListExchange::Export(const COptionsListe& list)
{
    std::vector<uint8_t> data;
    std::string error;
    // Files shorter than the header or longer than the length field can state are refused like
    // unreadable ones.
    if (!fsx::ReadWholeFile(list.GetPath(), data, &error) || data.size() < kHeaderSize || data.size() > kMaxFileSize)
        throw CExchangeError({}, LoadString(IDS_FILE_ACCESS));
    Json doc = exchange::NewListDocument(kKind, list.GetBaseName(), Cp1252ToUtf8(list.m_name));
    doc["code"] = data[0];
    // Byte 3 holds two 4-bit numbers: 0x12 exports as "1.2", and 0xF0 as "15.0".
    doc["optionVersion"] = std::to_string(data[3] >> 4) + "." + std::to_string(data[3] & 0xF);
    doc["reserved"] = HexBytes(&data[kReservedOffset], kReservedSize);
    std::string text(reinterpret_cast<const char*>(&data[kVersionTextOffset]), kVersionTextSize);
    // Trailing zero bytes of the 4-byte text are dropped; Prepare pads them back with zeros.
    doc["versionText"] = DeviceToJson(TrimRight(text, '\0'), false);
    // The length field normally states the file size and follows from the
    // body; an option list whose field says otherwise is still taken, so
    // the document keeps that value to give back the same bytes.
    doc["body"] = EncodeBase64(std::vector<uint8_t>(data.begin() + kHeaderSize, data.end()));
    // With a 112-byte file, a field of 112 writes no "length", whereas a field of 0 keeps
    // "length": 0.
    if (uint16_t length = GetU16(&data[1]); length != data.size()) doc["length"] = length;
    return doc;
}

std::unique_ptr<CPreparedList> COptionListExchange::Prepare(CJsonFields& doc, const ImportContext& ctx)
{
    CProjekt& root = *ctx.root;
    // The identifier is upper-cased before the check, so "c012" is taken as C012.
    std::string base = ToUpper(doc.Utf8("identifier", {}));
    if (!IsOptionBaseName(base)) doc.Fail("identifier", Msg("Name einer Optionsliste erwartet (ERST oder C und drei Zeichen)."));
    CCategory* category = root.GetCategory(NT_CAT_OPTIONEN);
    if (!category) throw CExchangeError({}, LoadString(IDS_FILE_ACCESS));
    // An existing list of that name is refused unless the import replaces lists.
    if (CPreparedList::Exists(root, category->FindByBaseName(base), base) && !ctx.replace) doc.Fail("identifier", CPreparedList::ExistingListMessage());
    // The name is formed from the header; the document only shows it.
    doc.Utf8("name", {});

    std::vector<uint8_t> image(kHeaderSize, 0);
    // A missing code defaults to OptionCodeOf(base), or to 0 when that is negative.
    image[0] = static_cast<uint8_t>(doc.Int("code", 0, 255, std::max(OptionCodeOf(base), 0)));

    std::string version = doc.Utf8("optionVersion", "0.0");
    unsigned major = 16, minor = 16;
    char dot = 0, rest = 0;
    // Exactly three conversions must succeed: "1.2" gives major 1, minor 2 and byte 0x12; "1.2x"
    // converts four, "1-2" has the wrong separator and "16.0" exceeds 15, and all of these are
    // refused.
    if (std::sscanf(version.c_str(), "%u%c%u%c", &major, &dot, &minor, &rest) != 3 || dot != '.' || major > 15 || minor > 15)
        doc.Fail("optionVersion", Msg("Version \"H.N\" mit H und N von 0 bis 15 erwartet."));
    image[3] = static_cast<uint8_t>(major << 4 | minor);

    std::vector<uint8_t> reserved;
    if (!ParseHexBytes(doc.Utf8("reserved", "00 00 00 00"), kReservedSize, reserved))
        doc.Fail("reserved", Msg("4 Byte hexadezimal erwartet, z. B. \"00 00 00 00\"."));
    std::copy(reserved.begin(), reserved.end(), image.begin() + kReservedOffset);

    std::string text, bad;
    // A character outside the device set is refused by name; the text must then fit in 4 bytes,
    // and unused bytes keep the zeros of the image's initial fill.
    if (!JsonToDevice(doc.Utf8("versionText", {}), false, text, bad, true))
        doc.Fail("versionText", Msg("Zeichen „") + DescribeCharacter(bad, false) + Msg("“ ist im Zeichensatz des Geräts nicht darstellbar."));
    if (text.size() > kVersionTextSize) doc.Fail("versionText", MsgMaxChars(static_cast<long>(kVersionTextSize)));
    std::copy(text.begin(), text.end(), image.begin() + kVersionTextOffset);

    std::vector<uint8_t> body;
    if (!DecodeBase64(doc.Utf8("body", {}), body)) doc.Fail("body", Msg("Base64-Text erwartet."));
    // The whole file must fit the 16-bit length, so a body may have at most 65523 bytes, since 12
    // + 65523 = 0xFFFF.
    if (kHeaderSize + body.size() > kMaxFileSize) {
        CErrorInfo err;
        err.Set(62098, base);
        doc.Fail("body", err.Format());
    }
    image.insert(image.end(), body.begin(), body.end());
    // The length field is the size unless the document says otherwise (an
    // option list is an opaque block whose field the program does not use).
    long size = static_cast<long>(image.size());
    // Defaults to the image size, for example 12 header bytes plus 100 body bytes = 112; any other
    // value in 0..0xFFFF is kept as given.
    long length = doc.Int("length", 0, 0xFFFF, size);
    PutU16(&image[1], static_cast<uint16_t>(length));
    // Finish runs last so that every field read above counts as asked for.
    doc.Finish();
    return std::make_unique<CPreparedOptionList>(base, std::move(image), *category);
}

void RegisterOptionListExchange()
{
    ListMapper m;
    m.listType = NT_OPTION_LIST;
    m.kind = COptionListExchange::kKind;
    m.exportList = [](CFileList& list, bool) -> Json {
        return COptionListExchange::Export(static_cast<COptionsListe&>(list));
    };
    m.prepare = COptionListExchange::Prepare;
    // Option lists are never loaded: their file is read whole.
    m.loadFirst = false;
    RegisterListMapper(std::move(m));
}
