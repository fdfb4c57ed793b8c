#pragma once
#include <cstdint>
#include <string>

#include "model/Node.h"

// One list found on a memory card: identifier, designation and length.
class CKaertchenEintrag : public CNode {
public:
    CKaertchenEintrag(CNode* parent, std::string identifier, std::string designation, uint16_t length);

    int GetType() const override { return NT_EPROM_ENTRY; }
    // "Kennung", "Bezeichnung", "Länge".
    std::string GetColumnText(int column) const override;

    std::string m_identifier;
    std::string m_designation;  // device bytes
    uint16_t m_length;
};
