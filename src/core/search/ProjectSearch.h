#pragma once
#include <functional>
#include <string>
#include <vector>

class CNode;
class CListNode;
class CProjekt;

// Where a search hit lies, independent of node addresses (lists that the
// search loaded are unloaded again): the node under the project root the
// path starts at, the list file by its base name, then the row of each
// level below it.
struct SearchLocation {
    int topType = 0;            // a category (1..5) or the type of a list under the root
    std::string baseName;       // the list file (in the category, or the list under the root itself)
    std::vector<int> rows;      // row path below the list file; empty: the list file's own row

    bool operator==(const SearchLocation&) const = default;
};

struct SearchHit {
    SearchLocation where;
    int column = 0;
    std::string columnHeader;   // header of the matching column in the window that shows the row
    std::string text;           // the matching column's text (display bytes)
    std::string listName;       // the list file's name (display bytes, trailing blanks removed)
    // Every row on the path, from the list file's rows down to the hit's own
    // row, by its first column and as many of the next as tell it from the
    // other rows of its list (display bytes).
    std::vector<std::string> trail;
};

struct SearchResult {
    std::vector<SearchHit> hits;
    // Lists that could not be read (base names): their contents were not searched.
    std::vector<std::string> unreadable;
};

// Searches every row of the project as its window shows it: the names of
// the lists in their categories and every column of every entry below them,
// level by level through the node operations, so each kind of list is
// searched without knowing it. Lists that are not in memory are loaded for
// the search and unloaded afterwards; lists that are open are searched as
// they are in memory, unsaved changes included. The symbol tables (pixel
// patterns) and the composite lists (which only repeat list names) are left
// out. matches gets a column text as display bytes.
SearchResult SearchProject(CProjekt& root, const std::function<bool(const std::string& text)>& matches);

// The list file a location starts at, or null when the project no longer has it
// (the category is loaded first when needed).
CListNode* FindSearchList(CProjekt& root, const SearchLocation& where);
