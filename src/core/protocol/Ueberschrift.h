#pragma once
#include <string>

#include "model/Node.h"
#include "protocol/PrintAttributes.h"

// The heading of the message protocol ("MH", NodeType 41) or of the
// step-sequence protocol ("SH", 42), printed at its line offset below the
// last V-field line.
class CUeberschrift : public CNode {
public:
    CUeberschrift(CNode* parent, int nodeType);

    int GetType() const override { return m_nodeType; }
    std::string GetColumnText(int column) const override;
    // Kind first, then the line offset.
    int Compare(const CNode& other) const override;
    bool WriteRecord(std::vector<uint8_t>&) const override { return false; }

    // Record length word, offset, first column, attribute byte, stored text and its NUL.
    size_t RecordLength() const;
    std::string Content() const;

    int m_nodeType;
    uint8_t m_lineOffset = 1;
    int m_firstColumn = 1;
    PrintAttributes m_attributes;
    std::string m_text;  // editing form, device character set
};
