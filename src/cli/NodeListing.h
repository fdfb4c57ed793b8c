#pragma once
#include <string>
#include <vector>

#include "JsonFields.h"

class CNode;
class CProjekt;

// What "px920 ls" shows of a node, as data, so that the text and the JSON
// form say the same: the column headers and rows of a list (a single row
// for an entry), or lines for the lists that show a printed form (the
// system data list, a symbol's pattern). Cells are display bytes, names
// without their blank padding.
class CNodeListing {
public:
    // Fills the listing of node. False (message printed) when a list
    // could not be loaded.
    bool Build(CProjekt& root, CNode& node);

    // Tab-separated lines as the project window shows them.
    void PrintText(bool cyrillic) const;
    // {"path", "columns", "rows", "lines", "refused"} in UTF-8.
    Json ToJson(const std::string& path, bool cyrillic) const;

    // A cell as the user typed it: names are held blank-padded to their
    // field width, the padding is not part of them.
    static std::string Cell(const std::string& text);

    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> lines;
    // Files of the listed category (or project) left out as damaged or no list.
    size_t refused = 0;
    // An entry shows only its own row: the text form prints no headers then.
    bool entry = false;
};
