#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/Node.h"

class CByteReader;
class CByteWriter;

// A work function of a static symbol or G-symbol ("Indirekte
// Symbolansteuerung"): a text list of a text group with a priority, two
// colours and, for a symbol, the symbol-table number to show.
class CBearbeitungsfunktion : public CNode {
public:
    // symbolContext: the owner is a symbol (entry with a symbol-table number).
    CBearbeitungsfunktion(CNode* parent, bool symbolContext);

    int GetType() const override { return NT_BEARBEITUNGSFUNKTION; }
    std::string GetColumnText(int column) const override;
    bool WriteRecord(std::vector<uint8_t>& out) const override;
    bool ReadRecord(std::span<const uint8_t> record) override;
    uint16_t GetRecordSize() const override;

    // 9 bytes in a symbol's record, 8 in a G-symbol's.
    size_t EntryLength() const { return m_symbolContext ? 9 : 8; }
    // The entry in the work-function record; raises when the text-group
    // identifier is not 3 characters long.
    void WriteEntry(CByteWriter& w) const;
    void ReadEntry(CByteReader& in);

    uint8_t m_number = 1;
    bool m_symbolContext = true;
    uint8_t m_symbolNumber = 0;
    uint8_t m_priority = 0;     // 0..7, shown as 1..8
    uint8_t m_background = 0;   // "H-Farbe"
    uint8_t m_foreground = 0;   // "V-Farbe"
    std::string m_textGroup;    // 3 characters
    std::string m_textList;     // 3 characters or empty
};

// Writes a text-group identifier (exactly 3 characters, else the write
// fails) and a text-list identifier (three zero bytes unless exactly 3
// characters long), as links and work functions hold them.
void WriteGroupIdentifier(CByteWriter& w, const std::string& group);
void WriteListIdentifier(CByteWriter& w, const std::string& list);
// Three bytes as an identifier: characters up to the first zero byte.
std::string ReadIdentifier(CByteReader& in);
