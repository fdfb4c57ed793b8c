/*
 * Gives a header or footer line its record length and its row texts. Column 0 shows the kind
 * abbreviation. Column 3 shows the indented text, cut to 132 characters and converted to the
 * project's display charset. Rows sort by kind only.
 */
#include "protocol/ProtokollKopfFuss.h"

#include "listfile/ByteStream.h"
#include "protocol/ProtocolText.h"

CProtokollKopfFuss::CProtokollKopfFuss(CNode* parent, int nodeType) : CNode(parent, 11, std::string()), m_nodeType(nodeType) {}

size_t CProtokollKopfFuss::RecordLength() const { return 3 + EscapedTextLength(m_text); }

std::string CProtokollKopfFuss::Content() const { return prottext::Indented(m_firstColumn, m_text); }

std::string CProtokollKopfFuss::GetColumnText(int column) const
{
    switch (column) {
    case 0: return prottext::LineTypeText(m_nodeType);
    case 3: return prottext::Display(*this, Content());
    default: return {};
    }
}

int CProtokollKopfFuss::Compare(const CNode& other) const { return prottext::CompareKinds(*this, other); }
