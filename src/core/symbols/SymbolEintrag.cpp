/*
 * Holds one symbol's six-byte pattern, turns it into records and back, and maps pixel coordinates
 * to bits.
 */
#include "symbols/SymbolEintrag.h"

#include "listfile/ByteStream.h"

namespace {
constexpr uint16_t kRecordSize = 2 + kSymbolPatternBytes;
constexpr uint8_t kTopRowBit = 0x80;

bool InRange(int column, int row) { return column >= 0 && column < kSymbolColumns && row >= 0 && row < kSymbolRows; }
}  // namespace

CSymbolEintrag::CSymbolEintrag(CNode* parent, int number)
    : CNode(parent, 0, std::to_string(number)), m_number(number)
{
}

std::string CSymbolEintrag::GetColumnText(int column) const { return column == 0 ? m_name : std::string(); }

uint16_t CSymbolEintrag::GetRecordSize() const { return kRecordSize; }

bool CSymbolEintrag::WriteRecord(std::vector<uint8_t>& out) const
{
    // The size 8 goes first, low byte first, so the record reads 8, 0, then the pattern.
    out.push_back(static_cast<uint8_t>(kRecordSize & 0xFF));
    out.push_back(static_cast<uint8_t>(kRecordSize >> 8));
    out.insert(out.end(), m_pattern.begin(), m_pattern.end());
    return true;
}

bool CSymbolEintrag::ReadRecord(std::span<const uint8_t> record)
{
    // The record may come from another program: take the pattern only when it is all there.
    if (record.size() < kRecordSize) return false;
    // The first two bytes are the size field and are skipped; bytes after the eighth are ignored.
    std::copy(record.begin() + 2, record.begin() + kRecordSize, m_pattern.begin());
    return true;
}

bool CSymbolEintrag::Pixel(int column, int row) const
{
    // Row r is bit 0x80 >> r of the column's byte; column 2, row 3 tests bit 0x10 of m_pattern[2].
    return InRange(column, row) && (m_pattern[column] & (kTopRowBit >> row)) != 0;
}

void CSymbolEintrag::SetPixel(int column, int row, bool on)
{
    if (!InRange(column, row)) return;
    uint8_t bit = static_cast<uint8_t>(kTopRowBit >> row);
    if (on)
        m_pattern[column] |= bit;
    else
        m_pattern[column] &= static_cast<uint8_t>(~bit);
}

bool CSymbolEintrag::IsEmpty() const
{
    for (uint8_t b : m_pattern)
        if (b) return false;
    return true;
}
