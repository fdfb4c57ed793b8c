/*
 * Holds one card entry with its identifier, designation and length, and supplies three display
 * columns: the identifier, the designation with trailing blanks trimmed, and the length.
 */
#include "eprom/KaertchenEintrag.h"

#include "model/ProjectContext.h"
#include "util/Charset.h"
#include "util/Strings.h"

// The base class is built before the members, so CNode receives the designation before it is moved
// into m_designation.
CKaertchenEintrag::CKaertchenEintrag(CNode* parent, std::string identifier, std::string designation, uint16_t length)
    : CNode(parent, 0, designation), m_identifier(std::move(identifier)), m_designation(std::move(designation)),
      m_length(length)
{
}

std::string CKaertchenEintrag::GetColumnText(int column) const
{
    switch (column) {
    case 0: return m_identifier;
    case 1: return TrimRight(m_displayConvert ? ToDisplayCharset(m_designation, GetContext().IsCyrillic()) : m_designation);
    case 2: return std::to_string(m_length);
    default: return {};
    }
}
