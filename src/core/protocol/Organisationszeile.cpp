/*
 * A protocol line node whose shown text is the same string-table line for every instance; it keeps
 * no data of its own.
 */
#include "protocol/Organisationszeile.h"

#include "protocol/ProtocolText.h"
#include "util/StringTable.h"

namespace {
constexpr int kIdsOrganisationLine = 63288;
}

COrganisationszeile::COrganisationszeile(CNode* parent) : CNode(parent, 11, std::string()) {}

std::string COrganisationszeile::Content() { return prottext::CutToLine(LoadString(kIdsOrganisationLine)); }

std::string COrganisationszeile::GetColumnText(int column) const
{
    // Column 0 names the line kind, column 3 shows Content(), and every other column is empty.
    return column == 0 ? prottext::LineTypeText(NT_PROT_ORGANISATION) : column == 3 ? Content() : std::string();
}

int COrganisationszeile::Compare(const CNode& other) const { return prottext::CompareKinds(*this, other); }
