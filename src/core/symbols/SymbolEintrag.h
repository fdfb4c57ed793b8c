#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Node.h"

// A symbol is 6 pixels wide and 8 high, one byte per column; the bit 128
// of a column byte is its top row.
constexpr int kSymbolColumns = 6;
constexpr int kSymbolRows = 8;
constexpr size_t kSymbolPatternBytes = 6;
// Each table holds 128 symbols; the user table numbers them from 128 on.
constexpr int kSymbolsPerTable = 128;
constexpr int kFirstUserSymbol = 128;

using SymbolPattern = std::array<uint8_t, kSymbolPatternBytes>;

// One symbol of the fixed or the user symbol table. Whether it is defined
// is m_valid: every fixed symbol is; a user symbol exactly while it lies
// within the table's symbol count.
class CSymbolEintrag : public CNode {
public:
    CSymbolEintrag(CNode* parent, int number);

    int GetType() const override { return NT_USER_SYMBOL; }
    std::string GetColumnText(int column) const override;
    // size (8), then the 6 pattern bytes.
    bool WriteRecord(std::vector<uint8_t>& out) const override;
    bool ReadRecord(std::span<const uint8_t> record) override;
    uint16_t GetRecordSize() const override;

    // false outside column 0..5 and row 0..7.
    bool Pixel(int column, int row) const;
    // Ignored outside the ranges.
    void SetPixel(int column, int row, bool on);
    void Clear() { m_pattern.fill(0); }
    bool IsEmpty() const;
    void CopyPattern(CSymbolEintrag& destination) const { destination.m_pattern = m_pattern; }
    int Number() const { return m_number; }

    SymbolPattern m_pattern {};

private:
    int m_number;
};
