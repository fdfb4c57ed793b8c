/*
 * Holds one symbol of a picture and converts it between two encodings: the file record, whose flag
 * bits decide which optional bytes follow (WriteFileRecord / ReadBody), and a fixed 40-byte
 * clipboard record (WriteRecord / ReadRecord). Kind decides whether a dynamic symbol with a high
 * symbol number acts as a curve or scaling support point, and DataWords / LastDw derive the
 * data-word range from that for the columns and print lines. After fields are edited,
 * ParametersChanged must be called so the stored record lengths are recomputed and the parent list
 * is told. SetNumber also keeps the element's title and its open document's title in step with the
 * number.
 */
#include "pictures/Symbol.h"

#include <algorithm>

#include "listfile/ByteStream.h"
#include "model/DocumentLink.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/PictureBasics.h"
#include "project/Projekt.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "util/FileException.h"

using namespace recfields;

namespace {
// head(3) flags(1) number(2) x(2) y(2).
constexpr size_t kFixedRecord = 10;
// Bits of the file record's flags byte; the colour mode sits in bits 4 and 5.
constexpr uint8_t kExchangeBit = 0x01, kShiftBit = 0x02, kSizeBit = 0x04;
constexpr int kColourModeShift = 4;
constexpr uint8_t kColourModeMask = 0x30;
// Colour mode 1 adds one colours byte to the file record; mode 2 takes colours from the controller
// and so needs the DB / first-DW part.
constexpr uint8_t kStaticColours = 1, kControllerColours = 2;
// Symbol-table numbers 240..255 may stand for support points.
constexpr int kFirstSupportNumber = 240;
// m_background value that marks a scaling support point; any other value of a support point is an
// axis code.
constexpr uint8_t kScalingCode = 4;
// Size of the clipboard record, written as its length prefix and the minimum that ReadRecord
// accepts.
constexpr size_t kClipSize = 40;
}  // namespace

// An index outside 1..16 gives 0; for example, index 3 gives 15 points.
int SupportPointCount(int index)
{
    static const int counts[16] = {1, 11, 15, 21, 25, 31, 35, 41, 45, 51, 55, 61, 65, 71, 75, 81};
    return index >= 1 && index <= 16 ? counts[index - 1] : 0;
}

// With the defaults (size present, static colours, no exchange) the file record length comes to 10
// + 1 + 1 + 1 = 13.
CSymbol::CSymbol(CNode* parent) : CBearbeitungsfunktionOwner(parent, true)
{
    SetNumber(1);
    UpdateRecordLength();
}

// The number is cut to 16 bits; the title is also pushed to an open document so its view follows a
// renumbering.
void CSymbol::SetNumber(int number)
{
    m_number = static_cast<uint16_t>(number);
    m_name = pic::Text("Indirekte Symbolansteuerung für Symbol S") + std::to_string(number);
    if (m_document) m_document->SetTitle(m_name);
}

// The cheap tests come first: a symbol with work functions, or one whose symbol number is below
// 240, is always plain. With a null table the pattern test is skipped, so any such high number
// counts as a support point.
SymbolKind CSymbol::Kind(const CAnwenderSymboltabelle* table) const
{
    if (!m_children.empty() || m_symbolNumber < kFirstSupportNumber) return SymbolKind::plain;
    // A support point names no visible pattern of the user symbol table.
    if (table && !table->IsSymbolEmpty(m_symbolNumber)) return SymbolKind::plain;
    // A background of 4 gives a scaling support point, and every other value gives a curve support
    // point.
    return m_background == kScalingCode ? SymbolKind::scalingSupport : SymbolKind::curveSupport;
}

// The plain cases are rejected before the table is looked up, so ordinary symbols never cause the
// user symbol table to be loaded; a missing or already loaded table goes straight to the test.
SymbolKind CSymbol::Kind() const
{
    if (m_symbolNumber < kFirstSupportNumber || !m_children.empty()) return SymbolKind::plain;
    CProjekt* root = GetRoot();
    auto* table = root ? static_cast<CAnwenderSymboltabelle*>(root->FindFixedList(NT_USER_SYMBOLS)) : nullptr;
    if (!table || table->m_loaded) return Kind(table);
    // Loaded for this test only: the table is left as it was found, unless
    // it has been changed or a view shows it meanwhile.
    if (!table->Load()) return Kind(nullptr);
    SymbolKind kind = Kind(table);
    if (!table->m_modified && !table->m_document) table->Unload();
    return kind;
}

// For a curve support point, bits 0 and 1 of the background count the axes, and each axis takes
// one word per point; background 3 with m_sizeY 2 gives 11 × 2 = 22 words. A plain symbol takes
// one word for exchange or controller colours plus two for shift, so exchange with shift gives 3.
int CSymbol::DataWords(SymbolKind kind) const
{
    switch (kind) {
    case SymbolKind::curveSupport: {
        int axes = (m_background & 1) + ((m_background >> 1) & 1);
        return SupportPointCount(m_sizeY) * axes;
    }
    case SymbolKind::scalingSupport: return 4;
    default: return ((m_exchange || m_colourMode == kControllerColours) ? 1 : 0) + (m_shift ? 2 : 0);
    }
}

// With no data words the first DW itself is returned, not first − 1; first DW 10 with 3 words
// gives 12.
int CSymbol::LastDw(SymbolKind kind) const
{
    int w = DataWords(kind);
    return w > 0 ? m_firstDw + w - 1 : m_firstDw;
}

std::string CSymbol::GetColumnText(int column) const
{
    bool dynamic = IsDynamic();
    // Kind may load the user symbol table, so it is only asked for dynamic symbols.
    SymbolKind kind = dynamic ? Kind() : SymbolKind::plain;
    switch (column) {
    case 0: return "Symbol";
    case 1:
        if (dynamic) {
            if (kind == SymbolKind::curveSupport) return pic::Text("Kurvenstützpunkt");
            if (kind == SymbolKind::scalingSupport) return pic::Text("Normierungstützpunkt");
            return "dynamisch";
        }
        return m_children.empty() ? "statisch" : "Indirekt";
    case 2: return Dec(m_number);
    // The symbol number is left blank under exchange, because the file record then carries no
    // symbol number.
    case 3: return m_exchange ? std::string() : Dec(m_symbolNumber);
    case 4: return Dec(m_posX);
    case 5: return Dec(m_posY);
    case 6: return dynamic ? Dec(m_db) : std::string();
    case 7: return dynamic ? Dec(m_firstDw) : std::string();
    case 8: return dynamic ? Dec(LastDw(kind)) : std::string();
    default: return {};
    }
}

// This must match the optional bytes that WriteFileRecord writes. For example, exchange with
// controller colours and no size gives 10 + 0 + 0 + 0 + 3 = 13.
size_t CSymbol::ComputeRecordLength() const
{
    bool dbdw = m_colourMode == kControllerColours || m_exchange || m_shift;
    return kFixedRecord + (m_exchange ? 0 : 1) + (m_sizePresent ? 1 : 0) + (m_colourMode == kStaticColours ? 1 : 0) +
           (dbdw ? 3 : 0);
}

void CSymbol::UpdateRecordLength()
{
    m_recordLength = static_cast<uint16_t>(ComputeRecordLength());
    m_subRecordLength = static_cast<uint16_t>(ComputeSubRecordLength());
}

void CSymbol::ParametersChanged()
{
    UpdateRecordLength();
    // The parent is told only when it is a list node.
    if (m_parent && m_parent->IsList()) static_cast<CListNode*>(m_parent)->ChildChanged(this);
}

void CSymbol::WriteFileRecord(CByteWriter& w) const
{
    bool dbdw = m_colourMode == kControllerColours || m_exchange || m_shift;
    w.WriteU8(PRC_SYMBOL);
    w.WriteU16(static_cast<uint16_t>(ComputeRecordLength()));
    w.WriteU8(static_cast<uint8_t>((m_exchange ? kExchangeBit : 0) | (m_shift ? kShiftBit : 0) |
                                   (m_sizePresent ? kSizeBit : 0) | ((m_colourMode & 0x03) << kColourModeShift)));
    w.WriteU16(m_number);
    // No symbol-number byte is written under exchange; ReadBody skips it under the same flag.
    if (!m_exchange) w.WriteU8(m_symbolNumber);
    w.WriteU16(m_posX);
    w.WriteU16(m_posY);
    if (m_sizePresent) w.WriteU8(pic::PackSizes(m_sizeX, m_sizeY));
    if (m_colourMode == kStaticColours) w.WriteU8(pic::PackColours(m_background, m_foreground));
    // Same condition as in ComputeRecordLength and ReadBody, so that length, writer and reader
    // agree.
    if (dbdw) {
        w.WriteU8(m_db);
        w.WriteU16(m_firstDw);
    }
}

// Starts at the flags byte, after the three head bytes; each optional field is read under the same
// flag that WriteFileRecord uses.
void CSymbol::ReadBody(CByteReader& in)
{
    uint8_t flags = in.ReadU8();
    m_exchange = (flags & kExchangeBit) != 0;
    m_shift = (flags & kShiftBit) != 0;
    m_sizePresent = (flags & kSizeBit) != 0;
    m_colourMode = static_cast<uint8_t>((flags & kColourModeMask) >> kColourModeShift);
    SetNumber(in.ReadU16());
    // Under exchange, m_symbolNumber keeps whatever value it had before.
    if (!m_exchange) m_symbolNumber = in.ReadU8();
    m_posX = in.ReadU16();
    m_posY = in.ReadU16();
    if (m_sizePresent) pic::UnpackSizes(in.ReadU8(), m_sizeX, m_sizeY);
    if (m_colourMode == kStaticColours) {
        uint8_t colours = in.ReadU8();
        // The background is in the low bits of the colours byte, and the foreground starts at bit
        // 3.
        m_background = colours & pic::kColourMask;
        m_foreground = (colours >> 3) & pic::kColourMask;
    }
    if (m_colourMode == kControllerColours || m_exchange || m_shift) {
        m_db = in.ReadU8();
        m_firstDw = in.ReadU16();
    }
    // The lengths are recomputed from the flags just read.
    UpdateRecordLength();
}

// The layout is length 40, 2 pad bytes, three 32-bit flags, colour mode, pad, number, symbol
// number, pad, x, y, sizes, two 32-bit colours, DB, pad, first DW: 40 bytes in all, at the offsets
// that ReadRecord uses.
bool CSymbol::WriteRecord(std::vector<uint8_t>& out) const
{
    PutU16(out, kClipSize);
    PutU16(out, 0);
    PutU32(out, m_exchange);
    PutU32(out, m_shift);
    PutU32(out, m_sizePresent);
    out.push_back(m_colourMode);
    out.push_back(0);
    PutU16(out, m_number);
    out.push_back(m_symbolNumber);
    out.push_back(0);
    PutU16(out, m_posX);
    PutU16(out, m_posY);
    out.push_back(m_sizeX);
    out.push_back(m_sizeY);
    PutU32(out, m_background);
    PutU32(out, m_foreground);
    out.push_back(m_db);
    out.push_back(0);
    PutU16(out, m_firstDw);
    return true;
}

bool CSymbol::ReadRecord(std::span<const uint8_t> rec)
{
    // Every check runs before any field is assigned, so a rejected record leaves the symbol
    // unchanged; rejected are short records, a length prefix beyond the data, sizes out of range
    // and a colour mode above 3.
    if (rec.size() < kClipSize || GetU16(rec.data()) > rec.size()) return false;
    const uint8_t* p = rec.data();
    int sx = p[26], sy = p[27];
    if (sx < pic::kMinSize || sx > pic::kMaxSize || sy < pic::kMinSize || sy > pic::kMaxSize || p[16] > 3) return false;
    m_exchange = GetU32(p + 4) != 0;
    m_shift = GetU32(p + 8) != 0;
    m_sizePresent = GetU32(p + 12) != 0;
    m_colourMode = p[16];
    SetNumber(GetU16(p + 18));
    m_symbolNumber = p[20];
    m_posX = GetU16(p + 22);
    m_posY = GetU16(p + 24);
    m_sizeX = static_cast<uint8_t>(sx);
    m_sizeY = static_cast<uint8_t>(sy);
    // Colours are masked so that wider 32-bit values from the record cannot spill outside the
    // colour range.
    m_background = static_cast<uint8_t>(GetU32(p + 28) & pic::kColourMask);
    m_foreground = static_cast<uint8_t>(GetU32(p + 32) & pic::kColourMask);
    m_db = p[36];
    m_firstDw = GetU16(p + 38);
    UpdateRecordLength();
    return true;
}

std::string CSymbol::GetPrintLine(int line) const
{
    using namespace pic;
    // As in GetColumnText, the support-point test is only made for dynamic symbols.
    SymbolKind kind = IsDynamic() ? Kind() : SymbolKind::plain;
    bool support = kind != SymbolKind::plain;
    // DB and data words print for support points with a dynamic axis or scaling, and other dynamic symbols.
    bool data = kind == SymbolKind::scalingSupport || (kind == SymbolKind::curveSupport && (m_background & 3) != 0) ||
                (kind == SymbolKind::plain && IsDynamic());
    std::string typeText = kind == SymbolKind::curveSupport     ? Text("Kurvenstützpunkt")
                           : kind == SymbolKind::scalingSupport ? Text("Normierungstützpunkt")
                           : IsDynamic()                        ? "dynamisch"
                                                                : "statisch";
    switch (line) {
    case 0:
        return WideCell("Nummer", m_number) + NarrowCell("Position X", m_posX) + NarrowCell("Symb.Nummer", m_symbolNumber) +
               (data ? NarrowCell("DB-Nummer", m_db) : EmptyNarrowCell());
    case 1:
        return WideTextCell(typeText) + NarrowCell("Position Y", m_posY) + NarrowCell("F/S.Tausch", YesNo(m_exchange)) +
               (data ? NarrowCell("Erstes DW", m_firstDw) : EmptyNarrowCell());
    case 2:
        return WideCell("Vordergrund", ColourName(m_foreground)) + NarrowCell(Text("Größe X"), m_sizeX) +
               NarrowCell("Verschieb.", YesNo(m_shift)) + (data ? NarrowCell("Letztes DW", LastDw(kind)) : EmptyNarrowCell());
    case 3:
        // For support points the fourth line shows the axes and point count in place of the
        // background colour and size Y, because those fields carry the axis code and point index.
        if (support)
            return WideCell("X Achse", YesNo(m_background & 1)) + NarrowCell("Y Achse", YesNo(m_background & 2)) +
                   NarrowCell("Ind. Anst.", YesNo(!m_children.empty())) +
                   NarrowCell("Punktanzahl", kind == SymbolKind::curveSupport ? SupportPointCount(m_sizeY) : 0);
        return WideCell("Hintergrund", ColourName(m_background)) + NarrowCell(Text("Größe Y"), m_sizeY) +
               NarrowCell("Ind. Anst.", YesNo(!m_children.empty())) + EmptyNarrowCell();
    default: return {};
    }
}
