/*
 * Declares the symbol list as an element list of CSymbol with the PRC_SYMBOL record code, nine
 * columns, its own clipboard format name, and hooks that size and write the symbols' work-function
 * sub-records.
 */
#pragma once
#include "pictures/ElementListe.h"
#include "pictures/Symbol.h"

// The symbols of a picture, numbered 1..n by position.
class CSymbolListe : public CElementListeT<CSymbol, NT_SYMBOL_LIST> {
public:
    explicit CSymbolListe(CNode* parent);

    uint8_t RecordCode() const override { return PRC_SYMBOL; }
    int GetColumnCount() const override { return 9; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;
    std::string GetClipboardFormatName() const override { return "PX920_PR_SYMBOL"; }
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    size_t ElementSubRecordLength(const CNode& e) const override;
    // The work-function records (owner kind 131).
    void WriteSubRecords(CByteWriter& w) const override;
};
