#pragma once
#include <string>
#include <vector>

#include "project/Category.h"

class IUserInteraction;

// Where pictures name text groups and text lists: the work functions of
// symbols and G-symbols and the text-group links of windows. The three
// operations below work on the "Bilder" category; a picture that is not
// loaded is loaded for them, one that cannot be loaded is reported
// (62042 with its file name) and left out.

// Appends a record per entry whose "T" + group identifier equals
// groupBaseName and, with a filter, whose list identifier equals it (both
// ignoring case): per picture the symbols, then the G-symbols, then the
// windows. True when groupBaseName is not empty and nothing was found.
bool SearchTextReferences(CCategory& pictures, const std::string& groupBaseName, const std::string& listFilter,
                          std::vector<CKennungVerwendung>& result, IUserInteraction& ui);

// Every entry naming groupId / oldListId (ignoring case) takes newListId;
// nothing when oldListId is empty or equal to newListId.
void ReplaceTextListIdentifier(CCategory& pictures, const std::string& groupId, const std::string& oldListId,
                               const std::string& newListId, IUserInteraction& ui);
// Every entry naming oldGroupId (ignoring case) takes newGroupId; nothing
// when oldGroupId is empty or equal to newGroupId.
void ReplaceTextGroupIdentifier(CCategory& pictures, const std::string& oldGroupId, const std::string& newGroupId,
                                IUserInteraction& ui);

// The element text of a record: "Fenster 2", "Symbol 1", "G-Symbol 3".
std::string KennungVerwendungElementText(const CKennungVerwendung& usage);

// Plugs the search and the replacements into the text groups' delete and
// rename flows.
void RegisterPictureReferenceHooks();
