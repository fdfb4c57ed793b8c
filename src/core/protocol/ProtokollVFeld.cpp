/*
 * Holds one field of a V-field line and moves it between three forms. The field is either an
 * output field defined by type, digits, m_db and m_firstDw, or a comment field with its own text.
 * The three forms are the file record (WriteBody and ReadBody, called for each line from the
 * list's V-field block), the clipboard record (WriteRecord and ReadRecord) and the row texts of
 * the list view. ProtVFeldDwCount gives how many data words an output field covers, and LastDw
 * builds on it.
 */
#include "protocol/ProtokollVFeld.h"

#include "listfile/ByteStream.h"
#include "model/RecordFields.h"
#include "protocol/ProtocolLimits.h"
#include "protocol/ProtocolText.h"
#include "protocol/VFeldZeile.h"
#include "util/FileException.h"
#include "util/StringTable.h"

using namespace recfields;

namespace {
constexpr int kIdsOutputField = 63025, kIdsCommentField = 63026;
// File record: tag, length(2), kind and type, column, attribute byte.
constexpr size_t kFileRecordHead = 6;
constexpr size_t kOutputRecordLength = 10;
// Clipboard record layout (offsets) and its fixed part besides the comment.
constexpr size_t kClipDataType = 3, kClipKind = 4, kClipColumn = 5, kClipAttributes = 8, kClipDigits = 24,
                 kClipDecimals = 25, kClipDb = 26, kClipFirstDw = 28, kClipCommentByte = 30, kClipDual = 32,
                 kClipComment = 36, kClipFixedPart = 40;
}  // namespace

// Examples: Alpha with 5 digits gives 3, and non-dual Betrag with 9 digits gives (9-1)/4+1 = 3.
// Integer with 5 digits gives 2, and over 7 digits gives 3. Any dual numeric field over 4 digits
// gives 2. Zero or negative digits and unknown types give 0.
int ProtVFeldDwCount(int dataType, int digits, bool dual)
{
    if (digits <= 0) return 0;
    switch (dataType) {
    case PVT_ALPHA: return (digits + 1) / 2;
    case PVT_BETRAG: return dual ? (digits <= 4 ? 1 : 2) : (digits - 1) / 4 + 1;
    case PVT_INTEGER:
    case PVT_FESTPUNKT:
        if (dual) return digits <= 4 ? 1 : 2;
        return digits <= 3 ? 1 : digits <= 7 ? 2 : 3;
    default: return 0;
    }
}

CProtokollVFeld::CProtokollVFeld(CNode* parent) : CNode(parent, 11, std::string()) {}

CVFeldZeile* CProtokollVFeld::GetLine() const
{
    // The parent is returned only when it is a V-field line, so a field in a scratch or other
    // parent has no line.
    return m_parent && m_parent->GetType() == NT_PROT_VFELD_LINE ? static_cast<CVFeldZeile*>(m_parent) : nullptr;
}

size_t CProtokollVFeld::FileRecordLength() const
{
    // A comment record is the 6-byte head, comment byte, escaped text and NUL. An output record is
    // the 6-byte head, digits, db and a 16-bit first word, 10 bytes in all.
    return IsComment() ? 8 + EscapedTextLength(m_comment) : kOutputRecordLength;
}

std::string CProtokollVFeld::DisplayText() const
{
    if (IsComment()) return prottext::CutToLine(m_comment);
    // Each digit shows as a V, with a leading minus for Integer and Festpunkt; Festpunkt with 7
    // digits and 2 decimals gives -VVVVV.VV.
    int digits = m_digits > 0 ? m_digits : 0;
    std::string s;
    switch (m_dataType) {
    case PVT_INTEGER: s = "-" + std::string(static_cast<size_t>(digits), 'V'); break;
    case PVT_FESTPUNKT: {
        int whole = digits - m_decimals;
        s = "-" + std::string(static_cast<size_t>(whole > 0 ? whole : 0), 'V');
        if (m_decimals > 0) s += "." + std::string(static_cast<size_t>(m_decimals), 'V');
        break;
    }
    default: s = std::string(static_cast<size_t>(digits), 'V'); break;
    }
    return prottext::CutToLine(s);
}

int CProtokollVFeld::DwCount() const { return IsComment() ? 0 : ProtVFeldDwCount(m_dataType, m_digits, m_attributes.dual); }

long CProtokollVFeld::LastDw() const
{
    int n = DwCount();
    // A field that covers no words reports its first word as its last.
    return n == 0 ? m_firstDw : static_cast<long>(m_firstDw) + n - 1;
}

std::string CProtokollVFeld::GetColumnText(int column) const
{
    switch (column) {
    case 0: return "V_Feld";
    case 1: return LoadString(IsComment() ? kIdsCommentField : kIdsOutputField);
    case 2: return Dec(m_column);
    case 3: return IsComment() ? std::string() : Dec(m_db);
    case 4: return IsComment() ? std::string() : Dec(m_firstDw);
    case 5: return IsComment() ? std::string() : Dec(LastDw());
    case 6: return prottext::Display(*this, DisplayText());
    default: return {};
    }
}

int CProtokollVFeld::Compare(const CNode& other) const
{
    // Only other protocol fields are ordered, by column; any other node compares equal.
    if (other.GetType() != NT_PROT_VARIABLE) return 0;
    int o = static_cast<const CProtokollVFeld&>(other).m_column;
    return m_column == o ? 0 : (m_column < o ? -1 : 1);
}

void CProtokollVFeld::WriteBody(CByteWriter& w) const
{
    size_t start = w.Size();
    size_t length = FileRecordLength();
    if (length > 0xFFFF) CFileException::ThrowGeneric("protocol field too long");
    w.WriteU8(kProtocolFieldTag);
    w.WriteU16(static_cast<uint16_t>(length));
    if (IsComment()) {
        // The kind goes in the high nibble and the type in the low one; a comment is always
        // written as Alpha with dual cleared.
        w.WriteU8(static_cast<uint8_t>(PVK_COMMENT * 16 + PVT_ALPHA));
        w.WriteU8(static_cast<uint8_t>(m_column));
        PrintAttributes a = m_attributes;
        a.dual = false;
        w.WriteU8(a.ToByte(false));
        w.WriteU8(m_commentByte);
        AppendEscapedText(w.Data(), m_comment);
        w.WriteU8(0);
    } else {
        w.WriteU8(static_cast<uint8_t>(PVK_OUTPUT * 16 + (m_dataType & 0x0F)));
        w.WriteU8(static_cast<uint8_t>(m_column));
        w.WriteU8(m_attributes.ToByte(true));
        // Festpunkt packs whole digits in the high nibble and decimals in the low one, so 7 digits
        // with 2 decimals become 0x52.
        if (m_dataType == PVT_FESTPUNKT)
            w.WriteU8(static_cast<uint8_t>(((m_digits - m_decimals) & 0x0F) * 16 + (m_decimals & 0x0F)));
        else
            w.WriteU8(static_cast<uint8_t>(m_digits));
        w.WriteU8(m_db);
        w.WriteU16(m_firstDw);
    }
    if (w.Size() - start != length) CFileException::ThrowGeneric("protocol field length mismatch");
}

void CProtokollVFeld::ReadBody(CByteReader& in)
{
    size_t start = in.Position();
    // The tag, kind and type are checked before any member depends on them; the final check
    // compares the stated length with the bytes read.
    if (in.ReadU8() != kProtocolFieldTag) CFileException::ThrowGeneric("not a protocol field");
    uint16_t length = in.ReadU16();
    uint8_t kindAndType = in.ReadU8();
    m_kind = kindAndType >> 4;
    m_dataType = kindAndType & 0x0F;
    if (m_kind != PVK_OUTPUT && m_kind != PVK_COMMENT) CFileException::ThrowGeneric("unknown protocol field kind");
    if (m_dataType < PVT_ALPHA || m_dataType > PVT_FESTPUNKT) CFileException::ThrowGeneric("unknown protocol field type");
    m_column = in.ReadU8();
    m_attributes = PrintAttributes::FromByte(in.ReadU8());
    if (IsComment()) {
        m_commentByte = in.ReadU8();
        m_comment = UnescapeText(in.ReadEscapedTextView());
    } else {
        uint8_t digits = in.ReadU8();
        if (m_dataType == PVT_FESTPUNKT) {
            // Reading 0x52 back gives 2 decimals and 5 + 2 = 7 digits.
            m_decimals = digits & 0x0F;
            m_digits = (digits & 0x0F) + (digits >> 4);
        } else {
            m_digits = digits;
        }
        m_db = in.ReadU8();
        m_firstDw = in.ReadU16();
    }
    if (in.Position() != start + length) CFileException::ThrowGeneric("protocol field length mismatch");
}

// The size counts the 40-byte fixed part plus the comment; WriteRecord refuses records too large
// for 16 bits before this cast is used.
uint16_t CProtokollVFeld::GetRecordSize() const { return static_cast<uint16_t>(m_comment.size() + kClipFixedPart); }

bool CProtokollVFeld::WriteRecord(std::vector<uint8_t>& out) const
{
    if (m_comment.size() + kClipFixedPart > 0xFFFF) return false;
    size_t start = out.size();
    // The 36 bytes before the comment start zeroed, so any offset not written stays 0.
    out.resize(start + kClipComment, 0);
    uint8_t* p = out.data() + start;
    PutU16(p, GetRecordSize());
    p[2] = kProtocolFieldTag;
    p[kClipDataType] = m_dataType;
    p[kClipKind] = m_kind;
    p[kClipColumn] = static_cast<uint8_t>(m_column);
    // The four attributes are stored as 32-bit words, least significant byte first, at offsets 8
    // to 23.
    uint32_t words[4] = {m_attributes.dual ? 1u : 0u, m_attributes.wide ? 1u : 0u, m_attributes.underline ? 1u : 0u,
                         static_cast<uint32_t>(m_attributes.pitch)};
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b) p[kClipAttributes + 4 * i + b] = static_cast<uint8_t>(words[i] >> (8 * b));
    p[kClipDigits] = static_cast<uint8_t>(m_digits);
    p[kClipDecimals] = static_cast<uint8_t>(m_decimals);
    p[kClipDb] = m_db;
    PutU16(p + kClipFirstDw, m_firstDw);
    p[kClipCommentByte] = m_commentByte;
    p[kClipDual] = m_attributes.dual ? 1 : 0;
    out.insert(out.end(), m_comment.begin(), m_comment.end());
    // The 4 zero bytes after the comment complete the fixed part and terminate the comment text.
    out.insert(out.end(), kClipFixedPart - kClipComment, 0);
    return true;
}

bool CProtokollVFeld::ReadRecord(std::span<const uint8_t> rec)
{
    // A record is rejected before any member changes if it is shorter than the fixed part, states
    // more bytes than it holds, or has no terminator after the comment.
    if (rec.size() < kClipFixedPart || GetU16(rec.data()) > rec.size()) return false;
    size_t end = FindTerminator(rec, kClipComment);
    if (end == std::string::npos) return false;
    const uint8_t* p = rec.data();
    uint8_t type = p[kClipDataType], kind = p[kClipKind];
    if ((kind != PVK_OUTPUT && kind != PVK_COMMENT) || type < PVT_ALPHA || type > PVT_FESTPUNKT) return false;
    m_dataType = type;
    m_kind = kind;
    m_column = p[kClipColumn];
    m_attributes.dual = GetU32(p + kClipAttributes) != 0;
    m_attributes.wide = GetU32(p + kClipAttributes + 4) != 0;
    m_attributes.underline = GetU32(p + kClipAttributes + 8) != 0;
    uint32_t pitch = GetU32(p + kClipAttributes + 12);
    // Pitch values outside 0 to 2 are taken as 0.
    m_attributes.pitch = pitch <= 2 ? static_cast<int>(pitch) : 0;
    m_digits = p[kClipDigits];
    m_decimals = p[kClipDecimals];
    m_db = p[kClipDb];
    m_firstDw = GetU16(p + kClipFirstDw);
    m_commentByte = p[kClipCommentByte];
    m_comment = TerminatedString(rec, kClipComment, end);
    return true;
}
