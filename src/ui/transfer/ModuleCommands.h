#pragma once
#include <vector>

class CLink;
class CModuleServices;
class CListNode;
class CMainFrame;
class CNode;
class CInhaltsverzeichnis;

// The lists "Löschen PX920..." deletes for a selection: every selected list
// (node types 7 to 15 and module directory entries) and, for a selected
// folder, its children of those types (the folder is loaded first).
std::vector<CNode*> CollectModuleDeletions(CListNode* shown, const std::vector<int>& selectedRows);

// "Löschen PX920...": asks once, then deletes each list in the module; a
// failure is reported and the next list follows. Entries of the module
// directory that were deleted leave the directory.
void DeleteInModule(CLink& link, CModuleServices& services, CListNode* shown, const std::vector<int>& selectedRows);

// The module's lists changed (a load, a delete): a directory that is shown
// is read again, with the windows of its sections closed and reopened
// around it; one that is not shown is read when it is shown next. Runs from
// the event loop, after the command that changed the module has left its
// window, and waits while another command holds the link.
void RefreshModuleDirectoryLater();
void RefreshModuleDirectory(CInhaltsverzeichnis& directory);

// "Inhaltsverzeichnis PX920...": reads the module's directory unless it is
// shown already, and shows it in a window. A directory read that failed
// half-way still shows what was read (the error has been reported).
void ShowModuleDirectory(CMainFrame* mainFrame, CInhaltsverzeichnis& directory);
