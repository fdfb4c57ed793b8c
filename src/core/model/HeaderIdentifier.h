#pragma once
#include <string>

class CFileList;

// The identifier a save of a picture or step-sequence group writes into its
// long header: the one of its file name, upper case, so that a lower-case
// identifier read from a file is not passed on to the module (their dialogs
// make identifiers upper case). A list without a file name of its own yet
// gives its identifier, upper case. Text groups keep theirs as typed.
std::string HeaderIdentifier(const CFileList& list);
