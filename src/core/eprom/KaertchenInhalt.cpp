/*
 * Builds the node for a card image file read back from a memory card. The constructor only checks
 * the signature, Load reads the whole file, and Parse walks it from the end of the card header,
 * turning each list header into a child CKaertchenEintrag. Each step reads one header through a
 * CByteReader that starts at the current offset. It then jumps by that list's length field, so the
 * lengths chain the lists together.
 */
#include "eprom/KaertchenInhalt.h"

#include <algorithm>
#include <vector>

#include "eprom/KartenTyp.h"
#include "eprom/OptionsListe.h"
#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"

namespace {

// The letter put before the identifier of a long-header list; every type without a case of its
// own, the step sequence among them, gets 'G'.
char PrefixOf(uint8_t type)
{
    switch (type) {
    case LTC_PICTURE: return 'B';
    case LTC_TEXTGROUP:
    case LTC_TEXTGROUP_PROTOCOL: return 'T';
    case LTC_PROTOCOL: return 'P';
    default: return 'G';
    }
}

bool IsOptionCode(uint8_t type) { return !OptionBaseName(type).empty(); }
}  // namespace

CKaertchenInhalt::CKaertchenInhalt(std::string path) : CListNode(nullptr, 0, fsx::FileName(path)), m_path(std::move(path))
{
    // A file shorter than the signature gives a short head, so it counts as not valid instead of
    // failing.
    std::vector<uint8_t> head;
    m_valid = fsx::ReadFileHead(m_path, sizeof kEpromSignature, head) && head.size() == sizeof kEpromSignature &&
              std::equal(head.begin(), head.end(), std::begin(kEpromSignature));
}

std::string CKaertchenInhalt::GetColumnText(int column) const { return column == 0 ? m_name : std::string(); }

int CKaertchenInhalt::GetColumnWidth(int column) const
{
    static const int widths[] = {13, 30, 10};
    // Any column outside 0 to 2 gets width 1.
    return column >= 0 && column < 3 ? widths[column] : 1;
}

std::string CKaertchenInhalt::GetColumnHeaders() const { return "Kennung\nBezeichnung\nL\xE4nge"; }

bool CKaertchenInhalt::Load()
{
    DestroyChildren();
    // m_loaded stays 0 when the read fails, so a failed Load leaves an unloaded node with no
    // children.
    m_loaded = 0;
    std::vector<uint8_t> image;
    if (!fsx::ReadWholeFile(m_path, image)) return false;
    Parse(image);
    m_loaded = 1;
    return true;
}

void CKaertchenInhalt::Parse(std::span<const uint8_t> image)
{
    DestroyChildren();
    // Lists begin after the fixed card header.
    size_t offset = kEpromHeaderSize;
    while (offset < image.size()) {
        CByteReader in(image.subspan(offset));
        // The type is looked at without moving the reader, so each header read below still starts
        // at this byte.
        uint8_t type = image[offset];
        std::string identifier, designation;
        uint16_t length = 0;
        bool ownName = false;
        try {
            switch (type) {
            case LTC_PICTURE:
            case LTC_TEXTGROUP:
            case LTC_TEXTGROUP_PROTOCOL:
            case LTC_PROTOCOL:
            case LTC_STEPSEQUENCE: {
                ListHeaderEx h;
                h.Read(in);
                // Example: a picture list with identifier "012" is listed as "B012".
                identifier = std::string(1, PrefixOf(type)) + h.identifier;
                designation = h.name;
                length = h.length;
                ownName = true;
                break;
            }
            case LTC_SYSDATA:
            case LTC_STANDARD_TEXTS:
            case LTC_USER_SYMBOLS: {
                ListHeader h;
                h.Read(in);
                identifier = type == LTC_SYSDATA ? "SDAT" : type == LTC_STANDARD_TEXTS ? "XTEX" : "ASYM";
                designation = LoadString(type == LTC_SYSDATA ? 63258 : type == LTC_STANDARD_TEXTS ? 63257 : 63256);
                length = h.length;
                break;
            }
            case LTC_FIXED_SYMBOLS:
                // The type byte; only the little-endian length follows, so Position is 3 after
                // this case.
                in.ReadU8();
                length = in.ReadU16();
                identifier = "FSYM";
                designation = LoadString(63367);
                break;
            default:
                if (!IsOptionCode(type)) return;  // the zero fill or no list at all
                {
                    std::vector<uint8_t> head(kOptionHeaderSize);
                    in.ReadBytes(head.data(), head.size());
                    OptionHeader h = ParseOptionHeader(head);
                    identifier = OptionBaseName(type);
                    designation = OptionDisplayName(h);
                    length = h.length;
                }
                break;
            }
        } catch (const CFileException&) {
            return;  // a header the image cuts off: nothing more to list
        }
        // A length that does not reach past its own header names no list;
        // taking it would list the same bytes again and again.
        if (length < in.Position()) return;
        auto* entry = new CKaertchenEintrag(this, identifier, designation, length);
        // Only the long-header lists carry their own name in the module's character set; the fixed
        // lists take their designation from the string table.
        entry->m_displayConvert = ownName;
        AddChild(entry);
        // A length past the end of the image is kept as it is; the loop test then ends the walk.
        offset += length;
    }
}
