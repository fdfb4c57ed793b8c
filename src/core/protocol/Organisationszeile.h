#pragma once
#include <string>

#include "model/Node.h"

// The organisation line ("OZ", NodeType 45): protocol number, date and page
// number as the module prints them. It holds no data of its own.
class COrganisationszeile : public CNode {
public:
    explicit COrganisationszeile(CNode* parent);

    int GetType() const override { return NT_PROT_ORGANISATION; }
    std::string GetColumnText(int column) const override;
    int Compare(const CNode& other) const override;
    bool WriteRecord(std::vector<uint8_t>&) const override { return false; }

    static std::string Content();
};
