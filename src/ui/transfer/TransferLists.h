#pragma once
#include <string>
#include <vector>

class CFileList;
class CListNode;
class CProjekt;

// The project's own node of a list named by its base name: a list under the
// root or in a loaded category. Composite entries and module directory
// entries only stand for such a list; null when the project has no node
// for it (or its category is not loaded, so nothing of it is in memory).
CFileList* FindProjectList(const CProjekt& project, const std::string& baseName);

// The project lists behind what a load or read of the selected rows of a
// window touches: each selected list, and every member of a selected
// container (loaded first), in selection order, each once. Lists the
// project has no node for are left out.
std::vector<CFileList*> ProjectListsForTransfer(const CProjekt& project, CListNode* shown,
                                                const std::vector<int>& selectedRows);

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
