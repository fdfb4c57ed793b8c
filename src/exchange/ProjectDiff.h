#pragma once
#include <string>
#include <vector>

#include "JsonFields.h"

// Differences between two documents of the same list, entry by entry: the
// entries of a list are matched by what identifies them (identifier, DW and
// bit, number, base name), never by their position in the file.
class CProjectDiff {
public:
    // One UTF-8 line per difference, "path: old -> new", "+ path: value" or
    // "- path: value"; empty when the documents are equal.
    static std::vector<std::string> DiffDocuments(const Json& a, const Json& b);

private:
    static void DiffValue(const std::string& path, const Json& a, const Json& b, std::vector<std::string>& out);
    static void DiffArray(const std::string& path, const Json& a, const Json& b, std::vector<std::string>& out);
};
