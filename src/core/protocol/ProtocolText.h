#pragma once
#include <string>

class CNode;

// Row texts shared by the protocol line kinds.
namespace prottext {
// The abbreviation of a line kind in the "Typ" column ("PH", "TZ", ...).
std::string LineTypeText(int nodeType);
// (firstColumn - 1) spaces before the text, the whole cut to 132 characters.
std::string Indented(int firstColumn, const std::string& text);
// Cut to the 132 characters a printed line can hold.
std::string CutToLine(std::string text);
// The ordering of the lines of a protocol list: by kind (NodeType); 0 for
// lines of the same kind.
int CompareKinds(const CNode& a, const CNode& b);
// Display form of a device text of a node (the Cyrillic setting of its project).
std::string Display(const CNode& node, const std::string& deviceText);
}  // namespace prottext
