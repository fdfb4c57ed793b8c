/*
 * Holds one numbered standard text and moves it to and from a byte record made of two
 * little-endian size bytes, the text bytes and then zero bytes. WriteRecord and ReadRecord are the
 * two ends of that record, and SetText is the one place that keeps the cached length in step with
 * the text.
 */
#include "texts/StandardText.h"

#include "listfile/ByteStream.h"
#include "model/ProjectContext.h"
#include "util/Charset.h"

// ------------------------------------------------------------ CStandardText

CStandardText::CStandardText(CNode* parent, int number)
    : CNode(parent, 11, std::string()), m_number(static_cast<uint16_t>(number))
{
}

std::string CStandardText::GetColumnText(int column) const
{
    switch (column) {
    case 0: return std::to_string(m_number);
    // Column 1 converts the stored device-charset text for display, using the project's Cyrillic
    // setting.
    case 1: return ToDisplayCharset(m_text, GetContext().IsCyrillic());
    default: return {};
    }
}

int CStandardText::Compare(const CNode& other) const
{
    // Against a node of another type the result is 0 (equal), so a stable sort leaves such pairs
    // where they are.
    if (other.GetType() != NT_STANDARD_TEXT) return 0;
    uint16_t o = static_cast<const CStandardText&>(other).m_number;
    return m_number < o ? -1 : (m_number > o ? 1 : 0);
}

void CStandardText::SetText(const std::string& text)
{
    m_text = text;
    // A text longer than 65535 bytes keeps 0xFFFF as its cached length, while the full text is
    // still stored.
    m_length = static_cast<uint16_t>(std::min<size_t>(text.size(), 0xFFFF));
}

uint16_t CStandardText::GetRecordSize() const { return static_cast<uint16_t>(m_text.size() + 4); }

bool CStandardText::WriteRecord(std::vector<uint8_t>& out) const
{
    // The size counts the 2 size bytes, the text and the 2 trailing zeros, so a 5-byte text gives
    // 9. A size above 0xFFFF cannot fit the u16 field and is refused before anything is appended,
    // which leaves out untouched.
    if (m_text.size() + 4 > 0xFFFF) return false;
    uint16_t size = GetRecordSize();
    out.push_back(static_cast<uint8_t>(size & 0xFF));
    out.push_back(static_cast<uint8_t>(size >> 8));
    out.insert(out.end(), m_text.begin(), m_text.end());
    out.push_back(0);
    out.push_back(0);
    return true;
}

bool CStandardText::ReadRecord(std::span<const uint8_t> rec)
{
    // A record needs the 2 size bytes and at least one terminator byte, and its size field may not
    // claim more bytes than the span holds.
    if (rec.size() < 3 || GetU16(rec.data()) > rec.size()) return false;
    size_t end = 2;
    while (end < rec.size() && rec[end] != 0) ++end;
    // With no zero after the text the record is refused, and the current text stays unchanged.
    if (end == rec.size()) return false;
    SetText(std::string(reinterpret_cast<const char*>(rec.data() + 2), end - 2));
    return true;
}

