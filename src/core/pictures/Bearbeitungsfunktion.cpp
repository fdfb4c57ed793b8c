/*
 * Encodes a work function in two forms: an entry inside its owner's work-function record, and a
 * 24-byte clipboard record. The entry's length depends on m_symbolContext, fixed at construction:
 * only a symbol's entry holds the symbol-table number byte. The free identifier helpers write and
 * read the 3-byte text-group and text-list fields.
 */
#include "pictures/Bearbeitungsfunktion.h"

#include "listfile/ByteStream.h"
#include "model/RecordFields.h"
#include "pictures/PictureBasics.h"
#include "util/FileException.h"

using namespace recfields;

namespace {
constexpr size_t kClipSize = 24;
constexpr size_t kIdentifierLength = 3;
}  // namespace

void WriteGroupIdentifier(CByteWriter& w, const std::string& group)
{
    // A group of the wrong length aborts the write with an exception instead of being padded.
    if (group.size() != kIdentifierLength) CFileException::ThrowGeneric("text-group identifier must have 3 characters");
    w.WriteChars(group);
}

void WriteListIdentifier(CByteWriter& w, const std::string& list)
{
    // A text list of any other length, empty included, becomes three zero bytes, which
    // ReadIdentifier reads back as empty.
    if (list.size() == kIdentifierLength)
        w.WriteChars(list);
    else
        for (size_t i = 0; i < kIdentifierLength; ++i) w.WriteU8(0);
}

std::string ReadIdentifier(CByteReader& in)
{
    uint8_t b[kIdentifierLength];
    in.ReadBytes(b, kIdentifierLength);
    return FixedField(b, kIdentifierLength);
}

CBearbeitungsfunktion::CBearbeitungsfunktion(CNode* parent, bool symbolContext)
    : CNode(parent, 12, std::string()), m_symbolContext(symbolContext)
{
}

std::string CBearbeitungsfunktion::GetColumnText(int column) const
{
    switch (column) {
    case 0: return "Bearbeitungsfunktion Nr.";
    case 1: return Dec(m_number);
    // Colours and priority are stored from 0 and shown from 1.
    case 2: return Dec(m_background + 1);
    case 3: return Dec(m_foreground + 1);
    case 4: return m_symbolContext ? Dec(m_symbolNumber) : std::string("-");
    case 5: return Dec(m_priority + 1);
    case 6: return m_textGroup;
    case 7: return m_textList;
    default: return {};
    }
}

void CBearbeitungsfunktion::WriteEntry(CByteWriter& w) const
{
    WriteGroupIdentifier(w, m_textGroup);
    WriteListIdentifier(w, m_textList);
    // Entry length: 3 + 3 + 1 + 1 = 8 bytes, plus the symbol number for 9, as EntryLength states.
    w.WriteU8(m_priority & 0x07);
    if (m_symbolContext) w.WriteU8(m_symbolNumber);
    // Both colours share one byte; ReadEntry takes the background from the low bits and the
    // foreground from bit 3 up.
    w.WriteU8(pic::PackColours(m_background, m_foreground));
}

void CBearbeitungsfunktion::ReadEntry(CByteReader& in)
{
    m_textGroup = ReadIdentifier(in);
    m_textList = ReadIdentifier(in);
    m_priority = in.ReadU8() & 0x07;
    if (m_symbolContext) m_symbolNumber = in.ReadU8();
    uint8_t colours = in.ReadU8();
    m_background = colours & pic::kColourMask;
    m_foreground = (colours >> 3) & pic::kColourMask;
}

uint16_t CBearbeitungsfunktion::GetRecordSize() const { return kClipSize; }

bool CBearbeitungsfunktion::WriteRecord(std::vector<uint8_t>& out) const
{
    // Layout: size 2, context 1, number 1, priority 1, symbol number 1, pad 2, background 4 at 8,
    // foreground 4 at 12, group 3 at 16, list 3 at 19, pad 2: 24 bytes.
    PutU16(out, kClipSize);
    out.push_back(m_symbolContext ? 1 : 0);
    out.push_back(m_number);
    out.push_back(m_priority);
    out.push_back(m_symbolNumber);
    PutU16(out, 0);
    PutU32(out, m_background);
    PutU32(out, m_foreground);
    for (const std::string* id : {&m_textGroup, &m_textList})
        for (size_t i = 0; i < kIdentifierLength; ++i) out.push_back(i < id->size() ? static_cast<uint8_t>((*id)[i]) : 0);
    PutU16(out, 0);
    return true;
}

bool CBearbeitungsfunktion::ReadRecord(std::span<const uint8_t> rec)
{
    // Past this size check the record is always accepted; priority and colours are masked into
    // range instead.
    if (rec.size() < kClipSize || GetU16(rec.data()) > rec.size()) return false;
    const uint8_t* p = rec.data();
    bool recordContext = p[2] != 0;
    m_number = p[3];
    m_priority = p[4] & 0x07;
    // A symbol-table number only travels between owners of the same kind.
    m_symbolNumber = recordContext == m_symbolContext ? p[5] : 0;
    m_background = static_cast<uint8_t>(GetU32(p + 8) & pic::kColourMask);
    m_foreground = static_cast<uint8_t>(GetU32(p + 12) & pic::kColourMask);
    m_textGroup = FixedField(p + 16, kIdentifierLength);
    m_textList = FixedField(p + 19, kIdentifierLength);
    return true;
}
