#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/FileList.h"

class CSymbolEintrag;

// The user symbol table (file ASYM): symbols 128 to 255, drawn by the user.
// Loaded it always holds 128 entries; the first m_symbolCount are defined,
// the rest are empty placeholders, so the defined symbols form one
// unbroken range from 128 on.
class CAnwenderSymboltabelle : public CFileList {
public:
    // Probes the file (type code 129, header length equal to the file size).
    CAnwenderSymboltabelle(CNode* parent, const std::string& fileName);

    int GetType() const override { return NT_USER_SYMBOLS; }
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    int ChildChanged(CNode* child) override;
    bool Load() override;
    bool Save() override;
    // The order is the symbol numbers and never changes.
    void Sort() override {}
    int GetColumnCount() const override { return 1; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override { return {}; }
    std::string GetClipboardFormatName() const override { return "PX920_SYMBOL"; }
    // index -1: after the last defined symbol. Grows the count up to the
    // entry and gives it the record's pattern; null when no entry can take it.
    CNode* CreateChildFromRecord(int index, std::span<const uint8_t> record) override;

    // 0 to 128; above 128 or unchanged does nothing. Tells the views the
    // range of entries that changed and marks the table modified.
    void SetSymbolCount(int count);
    int SymbolCount() const { return m_symbolCount; }
    // True when the symbol lies beyond the count or has no pixel set.
    bool IsSymbolEmpty(int number) const;
    CSymbolEintrag* Symbol(int index) const;

    // The file image; ParseFile fills the 128 entries from one.
    std::vector<uint8_t> Serialize() const;
    void ParseFile(std::span<const uint8_t> data);
    // 128 undefined placeholders and count 0: a table just created.
    void MakeEmpty();

    // Range hint for the views: low word first + 1, high word end + 1.
    static int RangeHint(int first, int end);

private:
    void AppendPlaceholders();
    uint8_t m_symbolCount = 0;
};
