#pragma once
#include <string>

#include "model/Node.h"
#include "protocol/PrintAttributes.h"

// The separator line ("TZ", NodeType 39): one character repeated from the
// first column on.
class CTrennzeile : public CNode {
public:
    explicit CTrennzeile(CNode* parent);

    int GetType() const override { return NT_PROT_SEPARATOR; }
    std::string GetColumnText(int column) const override;
    int Compare(const CNode& other) const override;
    bool WriteRecord(std::vector<uint8_t>&) const override { return false; }

    static constexpr size_t kRecordLength = 4;
    std::string Content() const;

    PrintAttributes m_attributes;  // stored as 0 by every editor
    uint8_t m_character = ' ';     // 0x20 to 0x7F
    int m_firstColumn = 1;         // 1 to 132
    int m_count = 1;               // 1 to 132
};
