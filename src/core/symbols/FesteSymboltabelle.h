#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "model/FileList.h"

class CSymbolEintrag;

// The fixed symbol table (file FSYM): symbols 0 to 127 that come with the
// installation. It is only viewed and copied from; it is never written.
class CFesteSymboltabelle : public CFileList {
public:
    // Probes the file: type 132, a length above 770 that is also the file size.
    CFesteSymboltabelle(CNode* parent, const std::string& fileName);

    int GetType() const override { return NT_FIXED_SYMBOLS; }
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    bool Load() override;
    // Read-only: always fails.
    bool Save() override { return false; }
    void Sort() override {}
    int GetColumnCount() const override { return 1; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override { return {}; }
    std::string GetClipboardFormatName() const override { return "PX920_SYMBOL"; }

    void ParseFile(std::span<const uint8_t> data);
    CSymbolEintrag* Symbol(int index) const;

    // The file holds type, length and 128 patterns; shorter lengths are refused.
    static constexpr uint16_t kMinRejectedLength = 770;
    static constexpr size_t kHeaderBytes = 3;
};
