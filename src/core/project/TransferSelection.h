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
