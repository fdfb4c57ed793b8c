/*
 * Shows a separator line as one character repeated m_count times, indented to its first column;
 * only the type and content columns have text.
 */
#include "protocol/Trennzeile.h"

#include "protocol/ProtocolLimits.h"
#include "protocol/ProtocolText.h"

CTrennzeile::CTrennzeile(CNode* parent) : CNode(parent, 11, std::string()) {}

std::string CTrennzeile::Content() const
{
    // A zero or negative count gives an empty run, and a count past kMaxProtocolText is cut to
    // that limit.
    size_t count = m_count > 0 ? static_cast<size_t>(m_count) : 0;
    if (count > kMaxProtocolText) count = kMaxProtocolText;
    return prottext::Indented(m_firstColumn, std::string(count, static_cast<char>(m_character)));
}

std::string CTrennzeile::GetColumnText(int column) const
{
    switch (column) {
    case 0: return prottext::LineTypeText(NT_PROT_SEPARATOR);
    case 3: return prottext::Display(*this, Content());
    default: return {};
    }
}

int CTrennzeile::Compare(const CNode& other) const { return prottext::CompareKinds(*this, other); }
