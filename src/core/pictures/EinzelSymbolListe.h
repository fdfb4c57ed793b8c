#pragma once
#include "model/Node.h"

class CEinzelSymbol;
class CGSymbol;

// The single symbols of one G-symbol, at most 32, numbered 1..n by
// position. It lives beside the G-symbol's children (the work functions).
class CEinzelSymbolListe : public CListNode {
public:
    explicit CEinzelSymbolListe(CNode* gsymbol);

    int GetType() const override { return NT_SINGLE_SYMBOL_LIST; }
    std::string GetColumnText(int column) const override;
    bool Load() override { return true; }
    bool Save() override { return false; }
    void Unload() override {}
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    // Refused with 86 at 32 single symbols; renumbers.
    void AddChild(CNode* node) override;
    void InsertChildAfter(CNode* node, int index) override;
    int DeleteChild(CNode* node) override;
    // Passes the change to the G-symbol, which recomputes its lengths.
    int ChildChanged(CNode* child) override;
    int GetColumnCount() const override { return 7; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;
    std::string GetClipboardFormatName() const override { return "PX920_SINGLE_SYMBOL"; }
    CNode* CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record) override;

    CGSymbol* GetGSymbol() const;
    // Whether one more single symbol fits; reports 86 when not.
    bool CheckRoom() const;
    void Renumber();
    // Sum of the entry lengths.
    size_t ComputeEntriesLength() const;
    CEinzelSymbol* At(int i) const;
};
