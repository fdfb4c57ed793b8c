#pragma once
#include <cstdint>
#include <string>

#include "model/Node.h"

// One list found on a memory card: identifier, designation and length.
class CKaertchenEintrag : public CNode {
public:
    CKaertchenEintrag(CNode* parent, std::string identifier, std::string designation, uint16_t length);

    int GetType() const override { return NT_EPROM_ENTRY; }
    // "Kennung", "Bezeichnung" (without the name's trailing blanks), "Länge".
    std::string GetColumnText(int column) const override;

    std::string m_identifier;
    std::string m_designation;  // device bytes for lists with a name of their own
    uint16_t m_length;
    // The designation is a list's own name in the module's character set.
    bool m_displayConvert = false;
};
