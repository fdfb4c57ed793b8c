/*
 * Implements the step text node: its list-view columns, its order inside a list and its clipboard
 * record. The parent list's type, reached through GetList, decides whether a bit is shown and read
 * back. WriteRecord and ReadRecord share one layout: a 12-byte header, the text, then a NUL and 3
 * spare bytes. ReadRecord cuts every field down to what the group file can hold.
 */
#include "stepseq/SchrittkettenText.h"

#include "listfile/ByteStream.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "stepseq/SchrittkettenListe.h"
#include "stepseq/SchrittkettenTyp.h"
#include "util/Charset.h"

using namespace recfields;

namespace {
// Clipboard record: size(4), line number(4), address, bit, protocol number,
// protocol mode, text NUL-terminated, 3 spare.
constexpr size_t kRecordFixedPart = 16;
// The text starts right after the 12 header bytes; the 4 further bytes of the fixed part follow
// the text as its NUL and the 3 spare bytes.
constexpr size_t kRecordTextOffset = 12;
}  // namespace

CSchrittkettenText::CSchrittkettenText(CNode* parent) : CNode(parent, 11, std::string()) {}

size_t CSchrittkettenText::FileRecordLength() const { return 3 + EscapedTextLength(m_text); }

CSchrittkettenListe* CSchrittkettenText::GetList() const
{
    // Null when the text has no parent or the parent is another kind of node; ListType then falls
    // back to F, so no bit is shown.
    return m_parent && m_parent->GetType() == NT_SCHRITTKETTE ? static_cast<CSchrittkettenListe*>(m_parent) : nullptr;
}

int CSchrittkettenText::ListType() const
{
    CSchrittkettenListe* list = GetList();
    return list ? static_cast<int>(list->m_type) : static_cast<int>(SKT_F);
}

std::string CSchrittkettenText::AddressText() const { return SchrittAddressText(ListType(), m_address, m_bit); }

std::string CSchrittkettenText::GetColumnText(int column) const
{
    switch (column) {
    case 0: return Dec(m_lineNumber);
    case 1: return AddressText();
    case 2: return Dec(m_protocolNumber);
    case 3: return Dec(m_protocolMode);
    case 4: return ToDisplayCharset(m_text, GetContext().IsCyrillic());
    default: return {};
    }
}

int CSchrittkettenText::Compare(const CNode& other) const
{
    // Texts compare by Key, so address 5 bit 3 (0x0503) sorts after address 5 bit 1 and before
    // address 6 bit 0; a node that is not a text compares equal.
    if (other.GetType() != NT_SCHRITTTEXT) return 0;
    uint32_t a = Key(), b = static_cast<const CSchrittkettenText&>(other).Key();
    return a == b ? 0 : (a < b ? -1 : 1);
}

uint16_t CSchrittkettenText::GetRecordSize() const { return static_cast<uint16_t>(m_text.size() + kRecordFixedPart); }

bool CSchrittkettenText::WriteRecord(std::vector<uint8_t>& out) const
{
    // Returns false rather than write a size that GetRecordSize's 16-bit result would cut short.
    if (m_text.size() + kRecordFixedPart > 0xFFFF) return false;
    PutU32(out, GetRecordSize());
    PutU32(out, static_cast<uint32_t>(m_lineNumber));
    out.push_back(m_address);
    out.push_back(m_bit);
    out.push_back(m_protocolNumber);
    out.push_back(m_protocolMode);
    out.insert(out.end(), m_text.begin(), m_text.end());
    out.insert(out.end(), kRecordFixedPart - kRecordTextOffset, 0);
    return true;
}

bool CSchrittkettenText::ReadRecord(std::span<const uint8_t> rec)
{
    // The record needs the header plus one byte for a NUL, and its stated size may not exceed the
    // bytes given; the text must end in a NUL found from offset 12.
    if (rec.size() < kRecordTextOffset + 1 || GetU32(rec.data()) > rec.size()) return false;
    size_t end = FindTerminator(rec, kRecordTextOffset);
    if (end == std::string::npos) return false;
    const uint8_t* p = rec.data();
    m_lineNumber = static_cast<int>(GetU32(p + 4));
    m_address = p[8];
    // A text pasted into a list without bits keeps no bit: its address alone names it.
    m_bit = IsBitTyp(ListType()) ? static_cast<uint8_t>(p[9] & kMaxSchrittBit) : 0;
    // The file keeps 5 and 3 bits of them; hold no more than can be saved.
    m_protocolNumber = p[10] & 0x1F;
    m_protocolMode = p[11] & 0x07;
    // The text runs from offset 12 up to the NUL, without it.
    m_text.assign(reinterpret_cast<const char*>(p + kRecordTextOffset), end - kRecordTextOffset);
    return true;
}
