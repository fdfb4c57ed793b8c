#pragma once
#include <string>

#include "model/Node.h"
#include "protocol/PrintAttributes.h"

// The protocol header ("PH", NodeType 38) or footer ("PF", 44): a text printed
// at the top or bottom of every page from its first column on.
class CProtokollKopfFuss : public CNode {
public:
    CProtokollKopfFuss(CNode* parent, int nodeType);

    int GetType() const override { return m_nodeType; }
    // Typ, Seite, Zeile, Inhalt.
    std::string GetColumnText(int column) const override;
    int Compare(const CNode& other) const override;
    // Only V-field lines travel through the clipboard.
    bool WriteRecord(std::vector<uint8_t>&) const override { return false; }

    // First column, attribute byte, stored text and its NUL.
    size_t RecordLength() const;
    // (first column - 1) spaces and the text, cut to 132 characters.
    std::string Content() const;

    int m_nodeType;
    int m_firstColumn = 1;          // 1 to 132
    PrintAttributes m_attributes;
    std::string m_text;             // editing form, device character set
};
