/*
 * Shows a heading line by its kind, its line offset and its text indented to the first column, and
 * orders headings by kind first, then by offset.
 */
#include "protocol/Ueberschrift.h"

#include "listfile/ByteStream.h"
#include "protocol/ProtocolText.h"

CUeberschrift::CUeberschrift(CNode* parent, int nodeType) : CNode(parent, 11, std::string()), m_nodeType(nodeType) {}

size_t CUeberschrift::RecordLength() const { return 6 + EscapedTextLength(m_text); }

std::string CUeberschrift::Content() const { return prottext::Indented(m_firstColumn, m_text); }

std::string CUeberschrift::GetColumnText(int column) const
{
    switch (column) {
    case 0: return prottext::LineTypeText(m_nodeType);
    case 2: return std::to_string(m_lineOffset);
    case 3: return prottext::Display(*this, Content());
    default: return {};
    }
}

int CUeberschrift::Compare(const CNode& other) const
{
    if (int k = prottext::CompareKinds(*this, other); k != 0) return k;
    // Reached only when CompareKinds found no difference; the offsets then decide, so offset 2
    // sorts before offset 5.
    uint8_t o = static_cast<const CUeberschrift&>(other).m_lineOffset;
    return m_lineOffset == o ? 0 : (m_lineOffset < o ? -1 : 1);
}
