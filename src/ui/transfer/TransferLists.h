#pragma once
#include <string>
#include <vector>

#include "project/TransferSelection.h"

class CFileList;
class CListNode;
class CProjekt;

// A list file the module has just written into the project directory: the
// tree takes it in, and a list that is loaded is read again from the new
// file. Its window is refreshed; windows of lists inside it are closed
// while it is read again and reopened where the new contents still have
// the same list. False (after the report) when the new file cannot be read.
bool RefreshAfterRead(CProjekt& project, const std::string& baseName);

// Closes the windows of every list inside list (deepest first) and answers
// where they were, by the kind and identifier of each list on the way;
// ReopenWindowsInside opens them again where list still has such a list.
// Used around anything that replaces the entries of a list in place.
std::vector<std::vector<std::string>> CloseWindowsInside(CListNode* list);
void ReopenWindowsInside(CListNode* list, const std::vector<std::vector<std::string>>& paths);
