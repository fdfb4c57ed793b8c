/*
 * Holds a picture's bar graph and converts it between three forms: the list-file record, a fixed
 * 116-byte clipboard record and ten printed lines. The file record grows with the bar: dynamic
 * bars add DB, first DW and 100 % value, and directions 2 and 5 add a second zone set, so
 * ComputeRecordLength must match WriteFileRecord byte for byte. CFarbzonen holds one side's colour
 * zones and its own file encoding. After the bar's fields change, UpdateRecordLength or
 * ParametersChanged keeps m_recordLength current.
 */
#include "pictures/Balken.h"

#include <algorithm>

#include "listfile/ByteStream.h"
#include "model/RecordFields.h"
#include "pictures/BalkenListe.h"
#include "pictures/PictureBasics.h"
#include "util/FileException.h"
#include "util/Format.h"

using namespace recfields;

namespace {
// head(3) number(2) direction(1) x(2) y(2) background(1) width(1) length(2).
constexpr size_t kStaticRecord = 14;
// DB(1), first DW(2), 100 % value(2).
constexpr size_t kDynamicPart = 5;
// The file's direction byte carries the direction in its low 3 bits and the dynamic flag in bit 7.
constexpr uint8_t kDynamicBit = 0x80;
constexpr uint8_t kDirectionMask = 0x07;
// Clipboard record: 116 bytes, the zone sets at 28 and 72, 44 bytes each.
constexpr size_t kClipSize = 116;
// Each zone set takes 44 bytes: count, 3 pad bytes, eight colours of 4 bytes each from offset 4,
// eight percents from offset 36; positive at 28 ends at 72 where negative starts, and 72 + 44 =
// 116.
constexpr size_t kClipPositive = 28, kClipNegative = 72;
constexpr size_t kZoneColours = 4, kZonePercents = 36;

void PutZones(std::vector<uint8_t>& out, const CFarbzonen& z)
{
    out.push_back(z.count);
    out.insert(out.end(), 3, 0);
    for (uint8_t c : z.colours) PutU32(out, c);
    out.insert(out.end(), z.percents.begin(), z.percents.end());
}

bool GetZones(const uint8_t* p, CFarbzonen& z)
{
    // A count outside 1..8 is rejected before z is touched; all eight slots are then copied,
    // unused ones included.
    if (p[0] < 1 || p[0] > kMaxFarbzonen) return false;
    z.count = p[0];
    for (int i = 0; i < kMaxFarbzonen; ++i) {
        z.colours[i] = static_cast<uint8_t>(GetU32(p + kZoneColours + 4 * i) & pic::kColourMask);
        z.percents[i] = p[kZonePercents + i];
    }
    return true;
}
}  // namespace

std::string BalkenRichtungName(int d)
{
    static const char* const names[] = {"nach oben", "nach unten", "vertikal", "nach rechts", "nach links", "horizontal"};
    return d >= 0 && d < kBalkenRichtungCount ? names[d] : std::string();
}

// ------------------------------------------------------------ CFarbzonen

bool CFarbzonen::PercentsAscending() const
{
    // previous starts at 0, so the first percent must be at least 1; the last used zone is skipped
    // because it always ends at 100. Example: count 3 with percents 30, 70 passes; 30, 30 fails;
    // count 1 always passes.
    int previous = 0;
    for (int i = 0; i + 1 < count; ++i) {
        if (percents[i] < 1 || percents[i] > 99 || percents[i] <= previous) return false;
        previous = percents[i];
    }
    return true;
}

void CFarbzonen::Write(CByteWriter& w) const
{
    if (count < 1 || count > kMaxFarbzonen) CFileException::ThrowGeneric("zone count outside 1..8");
    // The last zone's colour comes first, then the count, then colour and percent of the others:
    // count 3 writes 1 + 1 + 2 * 2 = 6 bytes, matching FileLength.
    w.WriteU8(colours[count - 1]);
    w.WriteU8(count);
    for (int i = 0; i + 1 < count; ++i) {
        w.WriteU8(colours[i]);
        w.WriteU8(percents[i]);
    }
}

void CFarbzonen::Read(CByteReader& in)
{
    uint8_t last = in.ReadU8();
    uint8_t n = in.ReadU8();
    if (n < 1 || n > kMaxFarbzonen) CFileException::ThrowGeneric("zone count outside 1..8");
    *this = CFarbzonen();
    count = n;
    percents.fill(0);
    for (int i = 0; i + 1 < n; ++i) {
        colours[i] = in.ReadU8();
        percents[i] = in.ReadU8();
    }
    colours[n - 1] = last;
    // The last zone's percent is not in the file; storing 100 keeps the rule EndPercent and the
    // clipboard record rely on.
    percents[n - 1] = 100;
}

// ---------------------------------------------------------------- CBalken

CBalken::CBalken(CNode* parent) : CNode(parent, 12, std::string()) { UpdateRecordLength(); }

int CBalken::DataWords() const
{
    if (!m_dynamic) return 0;
    return m_fullValue == 0 ? 2 : 1;
}

int CBalken::LastDw() const
{
    int w = DataWords();
    // Example: first DW 10 with a 100 % value of 0 uses two words, so the last DW is 11; a static
    // bar reports the first DW itself.
    return w > 0 ? m_firstDw + w - 1 : m_firstDw;
}

size_t CBalken::ComputeRecordLength() const
{
    // Example: a dynamic horizontal bar with 3 positive and 2 negative zones needs 14 + 5 + 6 + 4
    // = 29 bytes.
    size_t n = kStaticRecord + (m_dynamic ? kDynamicPart : 0) + m_positive.FileLength();
    if (HasNegativeZones(m_direction)) n += m_negative.FileLength();
    return n;
}

void CBalken::UpdateRecordLength() { m_recordLength = static_cast<uint16_t>(ComputeRecordLength()); }

void CBalken::ParametersChanged()
{
    UpdateRecordLength();
    // Only a list parent hears of the change; without one just the record length is updated.
    if (m_parent && m_parent->IsList()) static_cast<CListNode*>(m_parent)->ChildChanged(this);
}

std::string CBalken::GetColumnText(int column) const
{
    switch (column) {
    case 0: return "Balken";
    case 1: return m_dynamic ? "dynamisch" : "statisch";
    case 2: return Dec(m_number);
    case 3: return Dec(m_posX);
    case 4: return Dec(m_posY);
    case 5: return m_dynamic ? Dec(m_db) : std::string();
    case 6: return m_dynamic ? Dec(m_firstDw) : std::string();
    case 7: return m_dynamic ? Dec(LastDw()) : std::string();
    default: return {};
    }
}

void CBalken::WriteFileRecord(CByteWriter& w) const
{
    w.WriteU8(PRC_BALKEN);
    // The length counts the whole record, these three head bytes included.
    w.WriteU16(static_cast<uint16_t>(ComputeRecordLength()));
    w.WriteU16(m_number);
    w.WriteU8(static_cast<uint8_t>((m_direction & kDirectionMask) | (m_dynamic ? kDynamicBit : 0)));
    w.WriteU16(m_posX);
    w.WriteU16(m_posY);
    w.WriteU8(m_background & pic::kColourMask);
    w.WriteU8(m_width);
    // The dynamic fields interleave with the static ones: DB and first DW come before the length,
    // the 100 % value after it; ReadBody must keep this exact order.
    if (m_dynamic) w.WriteU8(m_db);
    if (m_dynamic) w.WriteU16(m_firstDw);
    w.WriteU16(m_length);
    if (m_dynamic) w.WriteU16(static_cast<uint16_t>(m_fullValue));
    m_positive.Write(w);
    if (HasNegativeZones(m_direction)) m_negative.Write(w);
}

void CBalken::ReadBody(CByteReader& in)
{
    // Starts after the record code and length and mirrors WriteFileRecord field by field; for
    // directions other than 2 and 5 m_negative keeps its previous zones.
    m_number = in.ReadU16();
    uint8_t direction = in.ReadU8();
    m_direction = direction & kDirectionMask;
    m_dynamic = (direction & kDynamicBit) != 0;
    m_posX = in.ReadU16();
    m_posY = in.ReadU16();
    m_background = in.ReadU8() & pic::kColourMask;
    m_width = in.ReadU8();
    if (m_dynamic) m_db = in.ReadU8();
    if (m_dynamic) m_firstDw = in.ReadU16();
    m_length = in.ReadU16();
    if (m_dynamic) m_fullValue = static_cast<int16_t>(in.ReadU16());
    m_positive.Read(in);
    if (HasNegativeZones(m_direction)) m_negative.Read(in);
    // The length is recomputed from the fields read, not taken from the file.
    UpdateRecordLength();
}

uint16_t CBalken::GetRecordSize() const { return kClipSize; }

bool CBalken::WriteRecord(std::vector<uint8_t>& out) const
{
    // All fields go out whatever the bar's kind: the dynamic fields and the negative zones are
    // always written, so the record is always kClipSize bytes.
    PutU16(out, kClipSize);
    PutU16(out, m_number);
    PutU32(out, m_direction);
    out.push_back(m_dynamic);
    out.push_back(0);
    PutU16(out, m_posX);
    PutU16(out, m_posY);
    PutU16(out, 0);
    PutU32(out, m_background);
    out.push_back(m_width);
    out.push_back(m_db);
    PutU16(out, m_firstDw);
    PutU16(out, m_length);
    PutU16(out, static_cast<uint16_t>(m_fullValue));
    PutZones(out, m_positive);
    PutZones(out, m_negative);
    return true;
}

bool CBalken::ReadRecord(std::span<const uint8_t> rec)
{
    // Everything is checked before any member changes, so a rejected record leaves the bar as it
    // was.
    if (rec.size() < kClipSize || GetU16(rec.data()) > rec.size()) return false;
    const uint8_t* p = rec.data();
    uint32_t direction = GetU32(p + 4);
    if (direction >= kBalkenRichtungCount) return false;
    CFarbzonen positive, negative;
    if (!GetZones(p + kClipPositive, positive) || !GetZones(p + kClipNegative, negative)) return false;
    m_number = GetU16(p + 2);
    m_direction = static_cast<uint8_t>(direction);
    m_dynamic = p[8] != 0;
    m_posX = GetU16(p + 10);
    m_posY = GetU16(p + 12);
    m_background = static_cast<uint8_t>(GetU32(p + 16) & pic::kColourMask);
    m_width = p[20];
    m_db = p[21];
    m_firstDw = GetU16(p + 22);
    m_length = GetU16(p + 24);
    m_fullValue = static_cast<int16_t>(GetU16(p + 26));
    m_positive = positive;
    m_negative = negative;
    UpdateRecordLength();
    return true;
}

std::string CBalken::GetPrintLine(int line) const
{
    using namespace pic;
    auto zoneCell = [](const CFarbzonen& z, int i) {
        // An unused zone gives a blank of the same width as a filled cell, so the columns stay
        // aligned.
        if (i >= z.count) return std::string(FormatString(" %-3d%%   %-11.11s", {0L, std::string()}).size(), ' ');
        return FormatString(" %-3d%%   %-11.11s", {static_cast<long>(z.EndPercent(i)), ColourName(z.colours[i])});
    };
    // A default zone set has count 1, so zone 1 is unused and this yields a blank cell of zone
    // width.
    const std::string blankZone(zoneCell(CFarbzonen(), 1).size(), ' ');
    bool negative = HasNegativeZones(m_direction);
    std::string wide, narrow, pos, neg;
    switch (line) {
    case 0:
        wide = WideCell("Nummer", m_number);
        narrow = NarrowCell("Position X", m_posX);
        pos = FormatString(" %-17.17s ", {std::string("PositivRichtung")});
        neg = negative ? FormatString(" %-17.17s ", {std::string("NegativRichtung")}) : std::string();
        break;
    case 1:
        wide = WideCell("Richtung", BalkenRichtungName(m_direction));
        narrow = NarrowCell("Position Y", m_posY);
        pos = NarrowCell("Anzahl", m_positive.count);
        neg = negative ? NarrowCell("Anzahl", m_negative.count) : std::string();
        break;
    case 6:
        wide = WideCell("Breite", m_width);
        break;
    case 2: wide = WideCell("Vordergrund", ColourName(BaseColour())); narrow = NarrowCell("100%-Wert", m_fullValue); break;
    case 3: wide = WideCell("Hintergrund", ColourName(m_background)); if (m_dynamic) narrow = NarrowCell("DB-Nummer", m_db); break;
    case 4: wide = WideTextCell(m_dynamic ? "dynamisch" : "statisch"); if (m_dynamic) narrow = NarrowCell("Erstes DW", m_firstDw); break;
    case 5: wide = WideCell(Text("100% Länge"), m_length); if (m_dynamic) narrow = NarrowCell("Letztes DW", LastDw()); break;
    default: break;
    }
    if (line >= 2 && line <= 9) {
        pos = zoneCell(m_positive, line - 2);
        neg = negative ? zoneCell(m_negative, line - 2) : std::string();
    }
    // Every empty cell becomes a blank of its width, so each line has four fixed-width columns,
    // even for one-sided directions.
    if (wide.empty()) wide = EmptyWideCell();
    if (narrow.empty()) narrow = EmptyNarrowCell();
    if (pos.empty()) pos = blankZone;
    if (neg.empty()) neg = blankZone;
    return wide + narrow + pos + neg;
}
