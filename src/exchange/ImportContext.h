#pragma once
#include <set>
#include <string>
#include <vector>

class CProjekt;

// What building lists from documents needs to know about the import.
struct ImportContext {
    CProjekt* root = nullptr;
    bool cyrillic = false;
    unsigned maxDw = 255;      // "MAX DW Number"
    bool replace = false;      // --replace: existing lists may be replaced
    // Base names (upper case) of the lists this import brings, so that a
    // composite list may name a list that is imported together with it.
    std::set<std::string> incoming;
    // What the import reports without refusing it (display bytes), each
    // naming its document and the JSON path of the value.
    std::vector<std::string> notices;
};
