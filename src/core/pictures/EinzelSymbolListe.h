#pragma once
#include "pictures/BoundedChildList.h"

class CEinzelSymbol;
class CGSymbol;

// The single symbols of one G-symbol, at most 32, numbered 1..n by
// position. It lives beside the G-symbol's children (the work functions).
class CEinzelSymbolListe : public CBoundedChildList {
public:
    explicit CEinzelSymbolListe(CNode* gsymbol);

    int GetType() const override { return NT_EINZELSYMBOL_LIST; }
    std::string GetColumnText(int column) const override;
    bool Load() override { return true; }
    bool Save() override { return false; }
    void Unload() override {}
    // A single symbol also opens from its list.
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    // Passes the change to the G-symbol, which recomputes its lengths.
    int ChildChanged(CNode* child) override;
    // Printed as blocks of the single symbols' print lines.
    bool HasOwnPrintLayout() const override { return true; }
    int GetColumnCount() const override { return 7; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;
    std::string GetClipboardFormatName() const override { return "PX920_SINGLE_SYMBOL"; }
    CNode* CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record) override;

    CGSymbol* GetGSymbol() const;
    // Sum of the entry lengths.
    size_t ComputeEntriesLength() const;
    CEinzelSymbol* At(int i) const;

protected:
    void SetChildNumber(CNode& child, int number) override;
    // A single symbol shown online is erased from the module's picture first.
    void BeforeChildDeleted(CNode& child) override;
};
