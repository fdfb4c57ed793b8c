#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Node.h"
#include "pictures/BearbeitungsfunktionOwner.h"

class CByteReader;
class CByteWriter;
class CBearbeitungsfunktion;
class CEinzelSymbolListe;

// A G-symbol ("Groß-Symbol"): up to 32 single symbols that move and change
// colour together. It is the list node of its work functions (at most 10);
// its single symbols live in a list of their own beside them.
class CGSymbol : public CBearbeitungsfunktionOwner {
public:
    explicit CGSymbol(CNode* parent);
    ~CGSymbol() override;

    int GetType() const override { return NT_GSYMBOL; }
    std::string GetColumnText(int column) const override;
    bool WriteRecord(std::vector<uint8_t>& out) const override;
    bool ReadRecord(std::span<const uint8_t> record) override;
    uint16_t GetRecordSize() const override;
    std::string GetPrintLine(int line) const override;
    int GetPrintLineCount() const override { return 3; }

    CListNode* GetEinzelSymbolListe() override;

    CEinzelSymbolListe* Singles() const { return m_singles.get(); }
    // Number and the titles of the G-symbol and of its single-symbol list.
    void SetNumber(int number);
    bool IsDynamic() const override { return m_shift || m_exchange; }
    uint16_t ElementNumber() const override { return m_number; }
    int DataWords() const { return (m_shift ? 2 : 0) + (m_exchange ? 1 : 0); }
    int LastDw() const;
    // Position of the first single symbol, 0/0 without one.
    int PosX() const;
    int PosY() const;
    size_t ComputeRecordLength() const;
    void UpdateRecordLength() override;
    void ParametersChanged();

    void WriteFileRecord(CByteWriter& w) const;
    // Reads the body including the single symbols up to the end of the reader.
    void ReadBody(CByteReader& in);

    uint16_t m_number = 1;
    bool m_shift = false;      // "Symbolverschiebung"
    bool m_exchange = false;   // "Farbtausch"
    uint8_t m_db = 1;
    uint16_t m_firstDw = 1;
    uint16_t m_recordLength = 0;
    uint16_t m_subRecordLength = 0;
    bool m_skipDelete = false;

private:
    std::unique_ptr<CEinzelSymbolListe> m_singles;
};
