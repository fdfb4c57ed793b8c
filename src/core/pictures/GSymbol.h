#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Node.h"

class CByteReader;
class CByteWriter;
class CBearbeitungsfunktion;
class CEinzelSymbolListe;

// A G-symbol ("Groß-Symbol"): up to 32 single symbols that move and change
// colour together. It is the list node of its work functions (at most 10);
// its single symbols live in a list of their own beside them.
class CGSymbol : public CListNode {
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

    bool Load() override { return true; }
    bool Save() override { return false; }
    void Unload() override {}
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    // Refused with 82 while dynamic and with 86 at 10 work functions.
    void AddChild(CNode* node) override;
    void InsertChildAfter(CNode* node, int index) override;
    int DeleteChild(CNode* node) override;
    int ChildChanged(CNode* child) override;
    int GetColumnCount() const override { return 8; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;
    std::string GetClipboardFormatName() const override { return "PX920_WORK_FUNCTION"; }
    CNode* CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record) override;
    CListNode* GetSingleSymbolList() override;

    CEinzelSymbolListe* Singles() const { return m_singles.get(); }
    // Number and the titles of the G-symbol and of its single-symbol list.
    void SetNumber(int number);
    bool IsDynamic() const { return m_shift || m_exchange; }
    bool CheckRoomForWorkFunction() const;
    int DataWords() const { return (m_shift ? 2 : 0) + (m_exchange ? 1 : 0); }
    int LastDw() const;
    // Position of the first single symbol, 0/0 without one.
    int PosX() const;
    int PosY() const;
    size_t ComputeRecordLength() const;
    size_t ComputeSubRecordLength() const;
    void UpdateRecordLength();
    void ParametersChanged();
    void Renumber();
    CBearbeitungsfunktion* WorkFunction(int i) const;

    void WriteFileRecord(CByteWriter& w) const;
    // Reads the body including the single symbols up to the end of the reader.
    void ReadBody(CByteReader& in);
    void WriteWorkFunctionRecord(CByteWriter& w) const;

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
