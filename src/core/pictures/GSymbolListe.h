#pragma once
#include "pictures/ElementListe.h"
#include "pictures/GSymbol.h"

// The G-symbols of a picture, numbered 1..n by position. A pasted G-symbol
// is not announced itself; its single symbols are, one by one.
class CGSymbolListe : public CElementListeT<CGSymbol, NT_GSYMBOL_LIST> {
public:
    explicit CGSymbolListe(CNode* parent);

    uint8_t RecordCode() const override { return PRC_GSYMBOL; }
    int GetColumnCount() const override { return 8; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;
    std::string GetClipboardFormatName() const override { return "PX920_GSYMBOL"; }
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    CNode* CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record) override;
    size_t ElementSubRecordLength(const CNode& e) const override;
    void WriteSubRecords(CByteWriter& w) const override;
    // Erases each single symbol.
    void SendErase(CNode& e) override;
};
