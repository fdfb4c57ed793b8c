#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/Node.h"

class CByteReader;
class CByteWriter;

// One single symbol of a G-symbol: a character of the module's character
// set or a pattern of a symbol table (character 0x83), with absolute
// position, size and colours.
class CEinzelSymbol : public CNode {
public:
    explicit CEinzelSymbol(CNode* parent);

    int GetType() const override { return NT_EINZELSYMBOL; }
    std::string GetColumnText(int column) const override;
    bool WriteRecord(std::vector<uint8_t>& out) const override;
    bool ReadRecord(std::span<const uint8_t> record) override;
    uint16_t GetRecordSize() const override { return 20; }
    std::string GetPrintLine(int line) const override;
    int GetPrintLineCount() const override { return 4; }

    void SetNumber(int number) { m_index = static_cast<uint8_t>(number); }
    bool IsPattern() const { return m_character == 0x83; }
    // 8 for a symbol-table pattern, 7 for a character.
    size_t ComputeRecordLength() const { return IsPattern() ? 8 : 7; }
    // Entry in the G-symbol record; the position is written relative to
    // (originX, originY), the first entry's position (0, 0 for the first).
    void WriteEntry(CByteWriter& w, uint16_t originX, uint16_t originY) const;
    // Reads an entry; positions stay as stored (relative for all but the first).
    void ReadEntry(CByteReader& in);
    // Parameters changed (dialog OK): the list and the G-symbol hear of it.
    void ParametersChanged();

    uint8_t m_index = 1;
    uint8_t m_character = 0x83;
    uint8_t m_symbolNumber = 0;
    uint16_t m_posX = 1, m_posY = 1;
    uint8_t m_foreground = 0, m_background = 0;
    bool m_attribute = false;   // bit 6 of a character entry's colour byte
    uint8_t m_sizeX = 1, m_sizeY = 1;
    bool m_skipDelete = false;
};
