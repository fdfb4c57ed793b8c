/*
 * Turns a message text from its editing form into its stored form, and reads and writes one
 * message text as a list record. Any ESC or NUL is first replaced by '?', and EscapeText then
 * produces the stored form. A record holds fixed fields at fixed offsets followed by the text up
 * to a zero. ReadRecord accepts the layout WriteRecord writes and masks the protocol values to
 * their stored widths.
 */
#include "texts/Meldetext.h"

#include <algorithm>

#include "listfile/ByteStream.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "texts/Textliste.h"
#include "util/Charset.h"

using namespace recfields;

std::string MeldetextToStored(const std::string& editing)
{
    // Without ESC or NUL, the text is escaped as it is, with no copy.
    if (std::none_of(editing.begin(), editing.end(), [](char c) { return c == ESC || c == 0; })) return EscapeText(editing);
    std::string safe = editing;
    for (char& c : safe)
        if (c == ESC || c == 0) c = '?';
    return EscapeText(safe);
}

void AppendMeldetextStored(std::vector<uint8_t>& out, const std::string& editing)
{
    // This applies the same test, so the common case appends without first building a stored
    // string; the zero pushed after either branch ends the text in the image.
    if (editing.find(ESC) == std::string::npos && editing.find('\0') == std::string::npos)
        AppendEscapedText(out, editing);
    else
        AppendEscapedText(out, MeldetextToStored(editing));
    out.push_back(0);
}

// ------------------------------------------------------------ CMeldetext

CMeldetext::CMeldetext(CNode* parent) : CNode(parent, 11, std::string()) {}

// The 3 is the bit, the protocol byte and the NUL; the '?' replacement keeps the length, so the
// editing text can be counted directly.
size_t CMeldetext::FileRecordLength() const { return 3 + EscapedTextLength(m_text); }

CTextliste* CMeldetext::GetList() const
{
    return m_parent && m_parent->GetType() == NT_TEXTLISTE ? static_cast<CTextliste*>(m_parent) : nullptr;
}

std::string CMeldetext::GetColumnText(int column) const
{
    switch (column) {
    case 0: return Dec(m_lineNumber);
    case 1: return Dec(m_dw);
    case 2: return Dec(m_bit);
    case 3: return Dec(m_protocolNumber);
    case 4: return Dec(m_protocolMode);
    case 5: return ToDisplayCharset(m_text, GetContext().IsCyrillic());
    default: return {};
    }
}

int CMeldetext::Compare(const CNode& other) const
{
    // Any other node type compares equal.
    if (other.GetType() != NT_MELDETEXT) return 0;
    const auto& o = static_cast<const CMeldetext&>(other);
    if (m_dw != o.m_dw) return m_dw < o.m_dw ? -1 : 1;
    if (m_bit != o.m_bit) return m_bit < o.m_bit ? -1 : 1;
    return 0;
}

// size(2), 2 unused, line number(4), DW(2), bit, protocol number, protocol
// mode, text NUL-terminated, 2 spare.
uint16_t CMeldetext::GetRecordSize() const { return static_cast<uint16_t>(m_text.size() + 16); }

bool CMeldetext::WriteRecord(std::vector<uint8_t>& out) const
{
    // The size field is 16 bits, so a text of 65520 bytes already fails, and then nothing is
    // appended.
    if (m_text.size() + 16 > 0xFFFF) return false;
    PutU16(out, GetRecordSize());
    PutU16(out, 0);
    PutU32(out, static_cast<uint32_t>(m_lineNumber));
    PutU16(out, m_dw);
    out.push_back(m_bit);
    out.push_back(m_protocolNumber);
    out.push_back(m_protocolMode);
    out.insert(out.end(), m_text.begin(), m_text.end());
    out.push_back(0);
    out.push_back(0);
    out.push_back(0);
    return true;
}

bool CMeldetext::ReadRecord(std::span<const uint8_t> rec)
{
    // A record needs at least the 13 fixed bytes and a terminator; the stated size may be below
    // the span's size but not above it.
    if (rec.size() < 14 || GetU16(rec.data()) > rec.size()) return false;
    // The text ends at the first zero from offset 13; a record with text "AB" has its terminator
    // at offset 15 and yields two bytes.
    size_t end = FindTerminator(rec, 13);
    if (end == std::string::npos) return false;
    const uint8_t* p = rec.data();
    // The line number is assembled from four bytes, low byte first.
    m_lineNumber = static_cast<int>(p[4] | (p[5] << 8) | (p[6] << 16) | (static_cast<uint32_t>(p[7]) << 24));
    m_dw = GetU16(p + 8);
    m_bit = p[10];
    // The file keeps 5 and 3 bits of them; hold no more than can be saved.
    m_protocolNumber = p[11] & 0x1F;
    m_protocolMode = p[12] & 0x07;
    m_text.assign(reinterpret_cast<const char*>(p + 13), end - 13);
    return true;
}

