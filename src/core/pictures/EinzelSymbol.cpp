/*
 * A single symbol of a G-symbol, either an ASCII character or, when IsPattern holds, a pattern
 * with a symbol number, together with its position, colours, attribute and size. It has two
 * encodings. WriteEntry and ReadEntry handle the file entry, where a pattern adds a number byte
 * and WriteEntry writes positions relative to a given origin. WriteRecord and ReadRecord handle a
 * fixed 20-byte clipboard record. Parameter changes are passed on through the parent single-symbol
 * list.
 */
#include "pictures/EinzelSymbol.h"

#include "listfile/ByteStream.h"
#include "model/RecordFields.h"
#include "pictures/PictureBasics.h"

using namespace recfields;

namespace {
constexpr uint8_t kAttributeBit = 0x40;
constexpr size_t kClipSize = 20;
}  // namespace

CEinzelSymbol::CEinzelSymbol(CNode* parent) : CNode(parent, 12, std::string()) {}

std::string CEinzelSymbol::GetColumnText(int column) const
{
    switch (column) {
    case 0: return "Einzel-Symbol";
    case 1: return Dec(m_index);
    // A pattern shows its symbol number, a character shows the character itself.
    case 2: return IsPattern() ? Dec(m_symbolNumber) : std::string(1, static_cast<char>(m_character));
    case 3: return Dec(m_posX);
    case 4: return Dec(m_posY);
    case 5: return Dec(m_sizeX);
    case 6: return Dec(m_sizeY);
    default: return {};
    }
}

void CEinzelSymbol::WriteEntry(CByteWriter& w, uint16_t originX, uint16_t originY) const
{
    w.WriteU8(m_character);
    // Only a pattern carries the number byte, so its entry is one byte longer.
    if (IsPattern()) w.WriteU8(m_symbolNumber);
    // Two's complement offsets from the first entry.
    w.WriteU16(static_cast<uint16_t>(m_posX - originX));
    w.WriteU16(static_cast<uint16_t>(m_posY - originY));
    uint8_t colours = pic::PackColours(m_background, m_foreground);
    // The attribute bit is set only for characters. For patterns ReadEntry ignores it.
    if (!IsPattern() && m_attribute) colours |= kAttributeBit;
    w.WriteU8(colours);
    w.WriteU8(pic::PackSizes(m_sizeX, m_sizeY));
}

void CEinzelSymbol::ReadEntry(CByteReader& in)
{
    m_character = in.ReadU8();
    if (IsPattern()) m_symbolNumber = in.ReadU8();
    m_posX = in.ReadU16();
    m_posY = in.ReadU16();
    uint8_t colours = in.ReadU8();
    m_background = colours & pic::kColourMask;
    // The foreground sits 3 bits above the background in the same byte.
    m_foreground = (colours >> 3) & pic::kColourMask;
    m_attribute = !IsPattern() && (colours & kAttributeBit) != 0;
    pic::UnpackSizes(in.ReadU8(), m_sizeX, m_sizeY);
}

void CEinzelSymbol::ParametersChanged()
{
    // The single-symbol list passes the change on to its G-symbol.
    if (m_parent && m_parent->GetType() == NT_EINZELSYMBOL_LIST) static_cast<CListNode*>(m_parent)->ChildChanged(this);
}

bool CEinzelSymbol::WriteRecord(std::vector<uint8_t>& out) const
{
    // Layout after the length: character, number, x, y (u16 each), background and foreground (u32
    // each), attribute, size x, size y and one zero byte, 20 bytes in all. The number is written
    // even for a character.
    PutU16(out, kClipSize);
    out.push_back(m_character);
    out.push_back(m_symbolNumber);
    PutU16(out, m_posX);
    PutU16(out, m_posY);
    PutU32(out, m_background);
    PutU32(out, m_foreground);
    out.push_back(m_attribute);
    out.push_back(m_sizeX);
    out.push_back(m_sizeY);
    out.push_back(0);
    return true;
}

bool CEinzelSymbol::ReadRecord(std::span<const uint8_t> rec)
{
    // Rejects a record shorter than 20 bytes or one whose stated length runs past the span.
    if (rec.size() < kClipSize || GetU16(rec.data()) > rec.size()) return false;
    const uint8_t* p = rec.data();
    int sx = p[17], sy = p[18];
    // Sizes are checked before any field is assigned, so a rejected record leaves the symbol
    // unchanged.
    if (sx < pic::kMinSize || sx > pic::kMaxSize || sy < pic::kMinSize || sy > pic::kMaxSize) return false;
    m_character = p[2];
    m_symbolNumber = p[3];
    m_posX = GetU16(p + 4);
    m_posY = GetU16(p + 6);
    // Colours are masked to the colour range, and any non-zero attribute byte counts as set.
    m_background = static_cast<uint8_t>(GetU32(p + 8) & pic::kColourMask);
    m_foreground = static_cast<uint8_t>(GetU32(p + 12) & pic::kColourMask);
    m_attribute = p[16] != 0;
    m_sizeX = static_cast<uint8_t>(sx);
    m_sizeY = static_cast<uint8_t>(sy);
    return true;
}

std::string CEinzelSymbol::GetPrintLine(int line) const
{
    using namespace pic;
    switch (line) {
    case 0:
        // Each print line is a wide cell followed by two narrow ones. The third cell shows the
        // number for a pattern and the character otherwise, and is empty on the later lines.
        return WideCell("Nummer", m_index) + NarrowCell("Position X", m_posX) +
               (IsPattern() ? NarrowCell("Nummer", m_symbolNumber)
                            : NarrowCell("Symbol", std::string(1, static_cast<char>(m_character))));
    case 1: return WideCell("Typ", IsPattern() ? "Symbol" : "ASCII") + NarrowCell("Position Y", m_posY) + EmptyNarrowCell();
    case 2: return WideCell("Vordergrund", ColourName(m_foreground)) + NarrowCell(Text("Größe X"), m_sizeX) + EmptyNarrowCell();
    case 3: return WideCell("Hintergrund", ColourName(m_background)) + NarrowCell(Text("Größe Y"), m_sizeY) + EmptyNarrowCell();
    default: return {};
    }
}
