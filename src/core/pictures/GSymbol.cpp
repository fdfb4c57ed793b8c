/*
 * Implements a G-symbol, a picture element built from up to pic::kMaxSingleSymbols single symbols.
 * These are held in a separate CEinzelSymbolListe beside the G-symbol's own children. The file
 * record carries flags and number, then DB and first DW when dynamic, then one entry per single
 * symbol: the first at its absolute position, the rest relative to it. ReadBody turns them back
 * into absolute positions. The clipboard record holds a 12-byte head and 20 bytes per single
 * symbol, pasted through the single-symbol list.
 */
#include "pictures/GSymbol.h"

#include "listfile/ByteStream.h"
#include "model/DocumentLink.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/PictureBasics.h"
#include "util/FileException.h"

using namespace recfields;

namespace {
// head(3) flags(1) number(2); DB(1) and first DW(2) when dynamic.
constexpr size_t kFixedRecord = 6;
constexpr size_t kDynamicPart = 3;
constexpr uint8_t kShiftBit = 0x02;
constexpr uint8_t kExchangeMode = 0x20, kStaticMode = 0x10, kModeMask = 0x30;
// Clipboard record: 12 bytes, then 20 per single symbol.
constexpr size_t kClipFixed = 12;
constexpr size_t kClipSingle = 20;
}  // namespace

CGSymbol::CGSymbol(CNode* parent) : CBearbeitungsfunktionOwner(parent, false), m_singles(std::make_unique<CEinzelSymbolListe>(this))
{
    // The single-symbol list already exists here, which SetNumber needs because it renames that
    // list as well.
    SetNumber(1);
    UpdateRecordLength();
}

CGSymbol::~CGSymbol() = default;

CListNode* CGSymbol::GetEinzelSymbolListe() { return m_singles.get(); }

void CGSymbol::SetNumber(int number)
{
    m_number = static_cast<uint16_t>(number);
    m_name = pic::Text("Indirekte Symbolansteuerung für Groß-Symbol GS") + std::to_string(number);
    if (m_document) m_document->SetTitle(m_name);
    m_singles->m_name = pic::Text("Einzel-Symbolliste für Groß-Symbol GS") + std::to_string(number);
    if (m_singles->m_document) m_singles->m_document->SetTitle(m_singles->m_name);
}

int CGSymbol::LastDw() const
{
    int w = DataWords();
    // First DW 10 and 4 data words give 13; with no data words the last DW equals the first.
    return w > 0 ? m_firstDw + w - 1 : m_firstDw;
}

// The G-symbol's position is that of its first single symbol, or 0 when it has none.
int CGSymbol::PosX() const { return m_singles->GetChildCount() ? m_singles->At(0)->m_posX : 0; }
int CGSymbol::PosY() const { return m_singles->GetChildCount() ? m_singles->At(0)->m_posY : 0; }

std::string CGSymbol::GetColumnText(int column) const
{
    bool dynamic = IsDynamic();
    switch (column) {
    case 0: return "G-Symbole";
    case 1: return dynamic ? "dynamisch" : (m_children.empty() ? "statisch" : "Indirekt");
    case 2: return Dec(m_number);
    case 3: return Dec(PosX());
    case 4: return Dec(PosY());
    case 5: return dynamic ? Dec(m_db) : std::string();
    case 6: return dynamic ? Dec(m_firstDw) : std::string();
    case 7: return dynamic ? Dec(LastDw()) : std::string();
    default: return {};
    }
}

size_t CGSymbol::ComputeRecordLength() const
{
    // Dynamic with two characters and one pattern gives 6 + 3 + 7 + 7 + 8 = 31.
    return kFixedRecord + (IsDynamic() ? kDynamicPart : 0) + m_singles->ComputeEntriesLength();
}

void CGSymbol::UpdateRecordLength()
{
    // Clamped to 0xFFFF for the stored length; WriteFileRecord throws instead when the record is
    // longer.
    m_recordLength = static_cast<uint16_t>(std::min<size_t>(ComputeRecordLength(), 0xFFFF));
    m_subRecordLength = static_cast<uint16_t>(ComputeSubRecordLength());
}

void CGSymbol::ParametersChanged()
{
    UpdateRecordLength();
    if (m_parent && m_parent->IsList()) static_cast<CListNode*>(m_parent)->ChildChanged(this);
}

void CGSymbol::WriteFileRecord(CByteWriter& w) const
{
    size_t length = ComputeRecordLength();
    if (length > 0xFFFF) CFileException::ThrowGeneric("G-symbol record too long");
    if (m_singles->GetChildCount() > pic::kMaxSingleSymbols) CFileException::ThrowGeneric("more than 32 single symbols");
    w.WriteU8(PRC_GSYMBOL);
    w.WriteU16(static_cast<uint16_t>(length));
    // Shift sets bit 0x02; the mode bits hold 0x20 for colour exchange and 0x10 otherwise.
    w.WriteU8(static_cast<uint8_t>((m_shift ? kShiftBit : 0) | (m_exchange ? kExchangeMode : kStaticMode)));
    w.WriteU16(m_number);
    if (IsDynamic()) {
        w.WriteU8(m_db);
        w.WriteU16(m_firstDw);
    }
    // The origin starts at 0, so the first entry carries its absolute position, which then becomes
    // the origin: first at (100, 50) and second at (110, 60) writes the second as (10, 10).
    uint16_t originX = 0, originY = 0;
    for (int i = 0; i < m_singles->GetChildCount(); ++i) {
        const CEinzelSymbol* s = m_singles->At(i);
        s->WriteEntry(w, originX, originY);
        if (i == 0) {
            originX = s->m_posX;
            originY = s->m_posY;
        }
    }
}

void CGSymbol::ReadBody(CByteReader& in)
{
    uint8_t flags = in.ReadU8();
    m_shift = (flags & kShiftBit) != 0;
    // Only a mode field of exactly 0x20 counts as exchange; 0x10 and any other value read as
    // static.
    m_exchange = (flags & kModeMask) == kExchangeMode;
    SetNumber(in.ReadU16());
    if (IsDynamic()) {
        m_db = in.ReadU8();
        m_firstDw = in.ReadU16();
    }
    uint16_t originX = 0, originY = 0;
    // Entries run to the end of the record body; a 33rd entry throws before it is created.
    while (!in.AtEnd()) {
        if (m_singles->GetChildCount() >= pic::kMaxSingleSymbols) CFileException::ThrowGeneric("more than 32 single symbols");
        auto* s = new CEinzelSymbol(m_singles.get());
        m_singles->m_children.push_back(s);
        s->ReadEntry(in);
        if (m_singles->GetChildCount() == 1) {
            originX = s->m_posX;
            originY = s->m_posY;
        } else {
            // Later entries are stored relative to the first; the 16-bit cast makes the sum wrap
            // modulo 65536.
            s->m_posX = static_cast<uint16_t>(originX + s->m_posX);
            s->m_posY = static_cast<uint16_t>(originY + s->m_posY);
        }
    }
    m_singles->Renumber();
    UpdateRecordLength();
}

uint16_t CGSymbol::GetRecordSize() const
{
    // Three single symbols give 12 + 20 × 3 = 72.
    return static_cast<uint16_t>(kClipFixed + kClipSingle * static_cast<size_t>(m_singles->GetChildCount()));
}

bool CGSymbol::WriteRecord(std::vector<uint8_t>& out) const
{
    // The clipboard head holds size, shift, exchange, number, DB, a zero byte, first DW and count,
    // 12 bytes in all.
    PutU16(out, GetRecordSize());
    out.push_back(m_shift);
    out.push_back(m_exchange);
    PutU16(out, m_number);
    out.push_back(m_db);
    out.push_back(0);
    PutU16(out, m_firstDw);
    PutU16(out, static_cast<uint16_t>(m_singles->GetChildCount()));
    for (CNode* c : m_singles->m_children)
        if (!c->WriteRecord(out)) return false;
    return true;
}

bool CGSymbol::ReadRecord(std::span<const uint8_t> rec)
{
    if (rec.size() < kClipFixed || GetU16(rec.data()) > rec.size()) return false;
    const uint8_t* p = rec.data();
    size_t count = GetU16(p + 10);
    // The count is checked against the maximum and against the span before any field changes.
    if (count > static_cast<size_t>(pic::kMaxSingleSymbols) || kClipFixed + kClipSingle * count > rec.size()) return false;
    m_shift = p[2] != 0;
    m_exchange = p[3] != 0;
    SetNumber(GetU16(p + 4));
    m_db = p[6];
    m_firstDw = GetU16(p + 8);
    // Through the single-symbol list's paste, so each one is announced and keeps its order.
    for (size_t i = 0; i < count; ++i)
        m_singles->CreateChildFromRecord(static_cast<int>(i) - 1, rec.subspan(kClipFixed + kClipSingle * i, kClipSingle));
    // Once all singles are in, this lets the G-symbol recompute its lengths and tell its parent
    // list, if it sits in one.
    m_singles->ChildChanged(nullptr);
    UpdateRecordLength();
    m_subRecordLength = 0;
    return true;
}

std::string CGSymbol::GetPrintLine(int line) const
{
    using namespace pic;
    bool dynamic = IsDynamic();
    switch (line) {
    case 0:
        return WideCell("Nummer", m_number) + NarrowCell("Frb.Tausch", YesNo(m_exchange)) +
               (dynamic ? NarrowCell("DB-Nummer", m_db) : EmptyNarrowCell());
    case 1:
        return WideCell("Position X", PosX()) + NarrowCell("Verschieb.", YesNo(m_shift)) +
               (dynamic ? NarrowCell("Erstes DW", m_firstDw) : EmptyNarrowCell());
    case 2:
        return WideCell("Position Y", PosY()) + NarrowCell("Ind. Anst.", YesNo(!m_children.empty())) +
               (dynamic ? NarrowCell("Letztes DW", LastDw()) : EmptyNarrowCell());
    default: return {};
    }
}
