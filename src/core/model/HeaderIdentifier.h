#pragma once
#include <string>

class CFileList;

// The identifier a save writes into a list's long header: the one of its
// file name, upper case, so that a lower-case identifier read from a file
// is not passed on (the module knows identifiers in upper case only). A list
// without a file name of its own yet gives its identifier, upper case.
std::string HeaderIdentifier(const CFileList& list);
