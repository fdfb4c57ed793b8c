/*
 * Builds the row texts shared by the protocol line kinds: the kind abbreviation taken from
 * consecutive string resources, indented line contents cut to one printed line, and the
 * display-charset form of device text. It also orders the lines of a list by kind.
 */
#include "protocol/ProtocolText.h"

#include "model/NodeBase.h"
#include "model/ProjectContext.h"
#include "protocol/ProtocolLimits.h"
#include "util/Charset.h"
#include "util/StringTable.h"

namespace prottext {
namespace {
constexpr int kIdsFirstAbbreviation = 64101;  // PH, TZ, VZ, MH, SH, PF, OZ
}

std::string LineTypeText(int nodeType)
{
    switch (nodeType) {
    case NT_PROT_HEADER: return LoadString(kIdsFirstAbbreviation);
    case NT_PROT_SEPARATOR: return LoadString(kIdsFirstAbbreviation + 1);
    case NT_PROT_VFELD_LINE: return LoadString(kIdsFirstAbbreviation + 2);
    case NT_PROT_MELDE_HEADING: return LoadString(kIdsFirstAbbreviation + 3);
    case NT_PROT_SCHRITT_HEADING: return LoadString(kIdsFirstAbbreviation + 4);
    case NT_PROT_FOOTER: return LoadString(kIdsFirstAbbreviation + 5);
    case NT_PROT_ORGANISATION: return LoadString(kIdsFirstAbbreviation + 6);
    default: return {};
    }
}

std::string CutToLine(std::string text)
{
    if (text.size() > kMaxProtocolText) text.resize(kMaxProtocolText);
    return text;
}

std::string Indented(int firstColumn, const std::string& text)
{
    // First column 5 gives 4 spaces, and columns at or below 1 give none. The indent is capped, so
    // column 200 yields a full line of spaces.
    size_t indent = firstColumn > 1 ? static_cast<size_t>(firstColumn - 1) : 0;
    if (indent > kMaxProtocolText) indent = kMaxProtocolText;
    return CutToLine(std::string(indent, ' ') + text);
}

int CompareKinds(const CNode& a, const CNode& b)
{
    int ta = a.GetType(), tb = b.GetType();
    // Only node types count, so a stable sort keeps lines of the same kind in their existing
    // order.
    return ta == tb ? 0 : (ta < tb ? -1 : 1);
}

std::string Display(const CNode& node, const std::string& deviceText)
{
    return ToDisplayCharset(deviceText, node.GetContext().IsCyrillic());
}
}  // namespace prottext
