/*
 * Holds one V-field of a picture, either a comment field or a field that exchanges data words with
 * a DB, together with the free functions that map field and data types to names, sort ranks,
 * data-word counts and digit ranges. CVFeld converts between the file record (fixed part, then the
 * escaped comment with a terminator, or a 4-byte data part) and a clipboard record of 36 bytes
 * plus the comment. After an edit, ParametersChanged recomputes the length and tells the V-field
 * list, sending a type change first when the field type changed.
 */
#include "pictures/VFeld.h"

#include <algorithm>

#include "listfile/ByteStream.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "pictures/PictureBasics.h"
#include "pictures/VFeldListe.h"
#include "util/Charset.h"
#include "util/FileException.h"
#include "util/Format.h"

using namespace recfields;

namespace {
// Record bytes: head(3) number(2) type(1) x(2) y(2) colours(1) sizes(1) flags(1).
constexpr size_t kFixedRecord = 13;
// Digits(1), DB(1), first DW(2) of the data fields.
constexpr size_t kDataPart = 4;
// Flag bits of the record.
constexpr uint8_t kKeySwitchBit = 0x01, kAutoCursorBit = 0x02, kMandatoryBit = 0x04, kDualBit = 0x80;
// The italic flag shares the colours byte with the two colours.
constexpr uint8_t kItalicBit = 0x40;
// Clipboard record: 36 bytes besides the comment.
constexpr size_t kClipFixed = 36;
// The comment starts at byte 32; a terminator and three zero bytes after it make up the 36 fixed
// bytes.
constexpr size_t kClipCommentOffset = 32;

// Name and sort rank for field types 1..12, indexed by type − 1; rank 1 sorts comment fields first
// and the scaled types last.
struct TypeInfo {
    const char* name;
    int rank;
};
const TypeInfo kTypes[kVFeldTypeCount] = {
    {"Ein/Ausgabefeld normiert", 11}, {"Eingabefeld", 8},          {"Ein/Ausgabefeld", 9},
    {"Ausgabefeld", 10},              {"Kommentarfeld", 1},        {"Ausgabefeld normiert", 12},
    {"Datum Tag", 5},                 {"Datum Monat", 6},          {"Datum Jahr", 7},
    {"Uhrzeitfeld Stunden", 4},       {"Uhrzeitfeld Minuten", 3},  {"Uhrzeitfeld Sekunden", 2},
};
// A type outside 1..12 sorts after all known ones.
constexpr int kUnknownRank = 13;

// Rounds up for positive values; 5 and 2 give 3.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

std::string VFeldTypeName(int t) { return t >= 1 && t <= kVFeldTypeCount ? kTypes[t - 1].name : std::string(); }

std::string VFeldDataTypeName(int d)
{
    static const char* const names[] = {"Alphanumerisch", "Betragszahl", "Integer", "Festpunkt"};
    return d >= 1 && d <= 4 ? names[d - 1] : std::string();
}

int VFeldSortRank(int t) { return t >= 1 && t <= kVFeldTypeCount ? kTypes[t - 1].rank : kUnknownRank; }

// Only these types carry the data part (digits, DB, first DW).
bool VFeldHasData(int t) { return (t >= VFT_EA_NORMIERT && t <= VFT_AUSGABE) || t == VFT_A_NORMIERT; }

bool VFeldIsScaled(int t) { return t == VFT_EA_NORMIERT || t == VFT_A_NORMIERT; }

// Negative digits count as 0. Alphanumeric takes one word per two characters, so 5 gives 3.
// Unsigned BCD takes one word per four digits, so 6 gives 2. Dual takes 1 word up to 4 digits,
// else 2. BCD integer or fixed point takes 1, 2 or 3 words up to 3, 7 or more digits. Any other
// data type gives 0.
int VFeldDataWords(int fieldType, int dataType, int digits, bool dual)
{
    if (!VFeldHasData(fieldType)) return 0;
    int n = std::max(digits, 0);
    int w = 0;
    if (dataType == VDT_ALPHA) return CeilDiv(n, 2);  // never scaled
    if (dataType == VDT_BETRAG && !dual)
        w = CeilDiv(n, 4);
    else if (dataType >= VDT_BETRAG && dataType <= VDT_FESTPUNKT && dual)
        w = n <= 4 ? 1 : 2;
    else if (dataType == VDT_INTEGER || dataType == VDT_FESTPUNKT)
        w = n <= 3 ? 1 : (n <= 7 ? 2 : 3);
    else
        return 0;
    // A scaled value takes 4 data words per word of the raw value, at most 8.
    if (VFeldIsScaled(fieldType)) w = 4 * std::min(w, 2);
    return w;
}

// A field without data, an unknown data type, or alphanumeric data on a scaled field keeps the
// default range.
VFeldDigitsRange GetVFeldDigitsRange(int fieldType, int dataType, bool dual)
{
    bool scaled = VFeldIsScaled(fieldType);
    VFeldDigitsRange r;
    if (!VFeldHasData(fieldType)) return r;
    r.minDigits = 1;
    switch (dataType) {
    case VDT_ALPHA:
        if (scaled) return VFeldDigitsRange();
        r.maxDigits = 80;
        break;
    case VDT_BETRAG: r.maxDigits = dual ? 9 : (scaled ? 8 : 12); break;
    case VDT_INTEGER: r.maxDigits = dual ? 9 : (scaled ? 7 : 11); break;
    case VDT_FESTPUNKT:
        r.maxDigits = dual ? 9 : (scaled ? 7 : 11);
        // A fixed-point field may give all of its digits to decimals.
        r.maxDecimals = r.maxDigits;
        break;
    default: return VFeldDigitsRange();
    }
    return r;
}

// ---------------------------------------------------------------- CVFeld

CVFeld::CVFeld(CNode* parent) : CNode(parent, 12, std::string()) { UpdateRecordLength(); }

CVFeldListe* CVFeld::GetList() const
{
    // Null when the parent is not a V-field list.
    return m_parent && m_parent->GetType() == NT_VFELD_LIST ? static_cast<CVFeldListe*>(m_parent) : nullptr;
}

int CVFeld::LastDw() const
{
    int w = DataWords();
    // With no data words, the first DW is returned itself.
    return w > 0 ? m_firstDw + w - 1 : m_firstDw;
}

std::string CVFeld::GetColumnText(int column) const
{
    bool data = HasData();
    switch (column) {
    case 0: return "VFeld";
    case 1: return VFeldTypeName(m_fieldType);
    case 2: return Dec(m_number);
    case 3: return Dec(m_posX);
    case 4: return Dec(m_posY);
    case 5:
        // Column 5 holds the comment for comment fields and the DB for data fields.
        if (m_fieldType == VFT_KOMMENTAR) return ToDisplayCharset(m_comment, GetContext().IsCyrillic());
        return data ? Dec(m_db) : std::string();
    case 6: return data ? Dec(m_firstDw) : std::string();
    case 7: return data ? Dec(LastDw()) : std::string();
    default: return {};
    }
}

// Orders by type rank, then by number; nodes of other types compare equal.
int CVFeld::Compare(const CNode& other) const
{
    if (other.GetType() != NT_VFELD) return 0;
    const auto& o = static_cast<const CVFeld&>(other);
    int a = VFeldSortRank(m_fieldType), b = VFeldSortRank(o.m_fieldType);
    if (a != b) return a < b ? -1 : 1;
    if (m_number != o.m_number) return m_number < o.m_number ? -1 : 1;
    return 0;
}

size_t CVFeld::ComputeRecordLength() const
{
    // A comment record has the fixed part, the escaped text and one terminator byte, and never has
    // the data part.
    if (m_fieldType == VFT_KOMMENTAR) return kFixedRecord + EscapedTextLength(m_comment) + 1;
    return kFixedRecord + (HasData() ? kDataPart : 0);
}

void CVFeld::UpdateRecordLength()
{
    // Clamped to 16 bits here; WriteFileRecord throws instead of writing a clamped length.
    m_recordLength = static_cast<uint16_t>(std::min<size_t>(ComputeRecordLength(), 0xFFFF));
}

void CVFeld::ParametersChanged(int oldFieldType)
{
    UpdateRecordLength();
    CVFeldListe* list = GetList();
    if (!list) return;
    // A type change is reported to the list before the general change notice.
    if (oldFieldType != m_fieldType) list->TypeChanged(this);
    list->ChildChanged(this);
}

void CVFeld::WriteFileRecord(CByteWriter& w) const
{
    size_t length = ComputeRecordLength();
    if (length > 0xFFFF) CFileException::ThrowGeneric("V-field record too long");
    bool data = HasData();
    w.WriteU8(PRC_VFELD);
    w.WriteU16(static_cast<uint16_t>(length));
    w.WriteU16(m_number);
    // The field type goes in the high nibble; the data type goes in the low nibble only for data
    // fields.
    w.WriteU8(static_cast<uint8_t>(((m_fieldType & 0x0F) << 4) | (data ? (m_dataType & 0x0F) : 0)));
    w.WriteU16(m_posX);
    w.WriteU16(m_posY);
    w.WriteU8(static_cast<uint8_t>(pic::PackColours(m_background, m_foreground) | (m_italic ? kItalicBit : 0)));
    w.WriteU8(pic::PackSizes(m_sizeX, m_sizeY));
    w.WriteU8(static_cast<uint8_t>((m_keySwitch ? kKeySwitchBit : 0) | (m_autoCursor ? kAutoCursorBit : 0) |
                                   (m_mandatory ? kMandatoryBit : 0) | (m_dual ? kDualBit : 0)));
    if (m_fieldType == VFT_KOMMENTAR) {
        AppendEscapedText(w.Data(), m_comment);
        w.WriteU8(0);
    }
    if (data) {
        if (m_dataType == VDT_FESTPUNKT) {
            // Whole digits go in the high nibble and decimals in the low nibble; 7 digits with 2
            // decimals give 0x52, and a part above 15 throws.
            int whole = m_digits - m_decimals;
            if (whole < 0 || whole > 15 || m_decimals > 15) CFileException::ThrowGeneric("fixed-point digits do not fit");
            w.WriteU8(static_cast<uint8_t>((whole << 4) | m_decimals));
        } else {
            w.WriteU8(m_digits);
        }
        w.WriteU8(m_db);
        w.WriteU16(m_firstDw);
    }
}

// Starts at the number, after the three head bytes; for fields without data, m_dataType keeps its
// previous value.
void CVFeld::ReadBody(CByteReader& in)
{
    m_number = in.ReadU16();
    uint8_t types = in.ReadU8();
    m_fieldType = static_cast<uint8_t>(types >> 4);
    bool data = HasData();
    if (data) m_dataType = static_cast<uint8_t>(types & 0x0F);
    m_posX = in.ReadU16();
    m_posY = in.ReadU16();
    uint8_t colours = in.ReadU8();
    m_background = colours & pic::kColourMask;
    m_foreground = (colours >> 3) & pic::kColourMask;
    m_italic = (colours & kItalicBit) != 0;
    pic::UnpackSizes(in.ReadU8(), m_sizeX, m_sizeY);
    uint8_t flags = in.ReadU8();
    m_keySwitch = (flags & kKeySwitchBit) != 0;
    m_autoCursor = (flags & kAutoCursorBit) != 0;
    m_mandatory = (flags & kMandatoryBit) != 0;
    m_dual = (flags & kDualBit) != 0;
    if (m_fieldType == VFT_KOMMENTAR) m_comment = UnescapeText(in.ReadEscapedTextView());
    if (data) {
        uint8_t digits = in.ReadU8();
        if (m_dataType == VDT_FESTPUNKT) {
            m_decimals = digits & 0x0F;
            // The total is rebuilt as whole plus decimals; 0x52 gives 2 decimals and 7 digits.
            m_digits = static_cast<uint8_t>((digits >> 4) + m_decimals);
        } else {
            m_digits = digits;
        }
        m_db = in.ReadU8();
        m_firstDw = in.ReadU16();
    }
    UpdateRecordLength();
}

// The 36 fixed bytes plus the comment.
uint16_t CVFeld::GetRecordSize() const { return static_cast<uint16_t>(kClipFixed + m_comment.size()); }

// The 32 bytes before the comment match the offsets that ReadRecord reads; after the comment come
// a terminator and three zero bytes.
bool CVFeld::WriteRecord(std::vector<uint8_t>& out) const
{
    if (kClipFixed + m_comment.size() > 0xFFFF) return false;
    PutU16(out, GetRecordSize());
    PutU16(out, m_number);
    out.push_back(m_fieldType);
    out.push_back(m_dataType);
    PutU16(out, m_posX);
    PutU16(out, m_posY);
    PutU16(out, 0);
    PutU32(out, m_background);
    PutU32(out, m_foreground);
    out.push_back(m_sizeX);
    out.push_back(m_sizeY);
    out.push_back(m_keySwitch);
    out.push_back(m_autoCursor);
    out.push_back(m_mandatory);
    out.push_back(m_dual);
    out.push_back(m_italic);
    out.push_back(m_digits);
    out.push_back(m_decimals);
    out.push_back(m_db);
    PutU16(out, m_firstDw);
    out.insert(out.end(), m_comment.begin(), m_comment.end());
    out.push_back(0);
    out.insert(out.end(), 3, 0);
    return true;
}

bool CVFeld::ReadRecord(std::span<const uint8_t> rec)
{
    // The record may come from another program: only what this field can hold and save is taken.
    if (rec.size() < kClipFixed || GetU16(rec.data()) > rec.size()) return false;
    const uint8_t* p = rec.data();
    // The comment must end in a terminator within the record and must not exceed the comment
    // limit.
    size_t end = FindTerminator(rec, kClipCommentOffset);
    if (end == std::string::npos || end - kClipCommentOffset > pic::kMaxCommentLength) return false;
    int type = p[4], dataType = p[5], sx = p[20], sy = p[21];
    if (type < 1 || type > kVFeldTypeCount || dataType < VDT_ALPHA || dataType > VDT_FESTPUNKT) return false;
    if (sx < pic::kMinSize || sx > pic::kMaxSize || sy < pic::kMinSize || sy > pic::kMaxSize) return false;
    // Fixed point must have decimals ≤ digits and both nibbles ≤ 15, the limits that
    // WriteFileRecord can encode.
    if (dataType == VDT_FESTPUNKT && (p[28] > p[27] || p[27] - p[28] > 15 || p[28] > 15)) return false;
    m_number = GetU16(p + 2);
    m_fieldType = static_cast<uint8_t>(type);
    m_dataType = static_cast<uint8_t>(dataType);
    m_posX = GetU16(p + 6);
    m_posY = GetU16(p + 8);
    m_background = static_cast<uint8_t>(GetU32(p + 12) & pic::kColourMask);
    m_foreground = static_cast<uint8_t>(GetU32(p + 16) & pic::kColourMask);
    m_sizeX = static_cast<uint8_t>(sx);
    m_sizeY = static_cast<uint8_t>(sy);
    m_keySwitch = p[22] != 0;
    m_autoCursor = p[23] != 0;
    m_mandatory = p[24] != 0;
    m_dual = p[25] != 0;
    m_italic = p[26] != 0;
    m_digits = p[27];
    m_decimals = p[28];
    m_db = p[29];
    m_firstDw = GetU16(p + 30);
    // The comment runs from byte 32 up to the terminator.
    m_comment = TerminatedString(rec, kClipCommentOffset, end);
    UpdateRecordLength();
    return true;
}

std::string CVFeld::GetPrintLine(int line) const
{
    using namespace pic;
    // The data fields print their data cells, the scaled output field
    // (type 6) among them: its DB and data words matter as much as those of
    // the others.
    bool data = HasData();
    std::string s;
    switch (line) {
    case 0:
        s = WideCell("Nummer", m_number) + NarrowCell("Position X", m_posX) + NarrowCell("Kursiv", YesNo(m_italic));
        s += data ? NarrowCell(Text("Schlüsselschalter"), YesNo(m_keySwitch)) : EmptyNarrowCell();
        break;
    case 1:
        s = WideCell("Typ", VFeldTypeName(m_fieldType)) + NarrowCell("Position Y", m_posY);
        s += data ? NarrowCell("DB-Nummer", m_db) + NarrowCell("AutoCursor", YesNo(m_autoCursor))
                  : EmptyNarrowCell() + EmptyNarrowCell();
        break;
    case 2:
        s = WideCell("Vordergrund", ColourName(m_foreground)) + NarrowCell(Text("Größe X"), m_sizeX);
        s += data ? NarrowCell("Erstes DW", m_firstDw) + NarrowCell("Stellenzahl", m_digits)
                  : EmptyNarrowCell() + EmptyNarrowCell();
        break;
    case 3:
        s = WideCell("Hintergrund", ColourName(m_background)) + NarrowCell(Text("Größe Y"), m_sizeY);
        s += data ? NarrowCell("Letztes DW", LastDw()) : EmptyNarrowCell();
        s += data && m_dataType == VDT_FESTPUNKT ? NarrowCell("Nachkommastellen", m_decimals) : EmptyNarrowCell();
        break;
    case 4:
        // A comment field prints its comment across the whole fifth line.
        if (m_fieldType == VFT_KOMMENTAR)
            return FormatString(" %-14.14s %-80.80s", {std::string("Kommentar"),
                                                       ToDisplayCharset(m_comment, GetContext().IsCyrillic())});
        // Fields with neither data nor a comment get an empty fifth line of cells.
        if (!data) return EmptyWideCell() + EmptyNarrowCell() + EmptyNarrowCell() + EmptyNarrowCell();
        s = WideCell("DataTyp", VFeldDataTypeName(m_dataType));
        // Dual or BCD transfer is shown only for non-alphanumeric data.
        s += m_dataType != VDT_ALPHA ? NarrowCell(Text("Datenübergabe"), m_dual ? "Dual" : "BCD") : EmptyNarrowCell();
        s += NarrowCell(Text("Muß-Feld"), YesNo(m_mandatory)) + EmptyNarrowCell();
        break;
    default: break;
    }
    return s;
}
