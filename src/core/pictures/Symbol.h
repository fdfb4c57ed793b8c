#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/Node.h"
#include "pictures/BearbeitungsfunktionOwner.h"

class CByteReader;
class CByteWriter;
class CAnwenderSymboltabelle;
class CBearbeitungsfunktion;

// What a symbol is used as ("Symbol verwendet als").
enum class SymbolKind { plain, curveSupport, scalingSupport };

// Point counts of a curve support point by index 1..16 ("Stützpunktanzahl").
int SupportPointCount(int index);

// A symbol of a picture: one pattern of a symbol table at a position. It
// is also the list node of its work functions (at most 10).
class CSymbol : public CBearbeitungsfunktionOwner {
public:
    explicit CSymbol(CNode* parent);

    int GetType() const override { return NT_SYMBOL; }
    std::string GetColumnText(int column) const override;
    bool WriteRecord(std::vector<uint8_t>& out) const override;
    bool ReadRecord(std::span<const uint8_t> record) override;
    uint16_t GetRecordSize() const override { return 40; }
    std::string GetPrintLine(int line) const override;
    int GetPrintLineCount() const override { return 4; }

    // Number and title "Indirekte Symbolansteuerung für Symbol S" + number.
    void SetNumber(int number);
    bool IsDynamic() const override { return m_exchange || m_shift || m_colourMode == 2; }
    uint16_t ElementNumber() const override { return m_number; }
    // Support-point test with the given user symbol table (null: none).
    SymbolKind Kind(const CAnwenderSymboltabelle* userTable) const;
    // The same with the project's user symbol table; a table that had to be
    // loaded for it is unloaded again.
    SymbolKind Kind() const;
    int DataWords(SymbolKind kind) const;
    int LastDw(SymbolKind kind) const;
    size_t ComputeRecordLength() const;
    void UpdateRecordLength() override;
    void ParametersChanged();

    void WriteFileRecord(CByteWriter& w) const;
    void ReadBody(CByteReader& in);

    uint16_t m_number = 1;
    uint8_t m_symbolNumber = 0;
    bool m_exchange = false;     // "Farb/Symboltausch"
    bool m_shift = false;        // "Symbolverschiebung"
    bool m_sizePresent = true;
    uint8_t m_colourMode = 1;    // 1 static colours, 2 colours and symbol from the controller
    uint16_t m_posX = 1, m_posY = 1;
    uint8_t m_sizeX = 1, m_sizeY = 1;  // Größe Y: point-count index of a curve support point
    uint8_t m_foreground = 0;
    uint8_t m_background = 0;    // axis code of a curve support point, 4 for a scaling one
    uint8_t m_db = 1;
    uint16_t m_firstDw = 1;
    uint16_t m_recordLength = 0;
    uint16_t m_subRecordLength = 0;
    bool m_skipDelete = false;
};
