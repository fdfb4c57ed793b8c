#pragma once
#include <functional>
#include <string>
#include <vector>

class CErrorInfo;
class CNode;

// Checks shared by the group files whose children are lists with a
// three-character identifier (text groups, step-sequence groups).
namespace groupcheck {

// The first list whose identifier (compared without regard to case) another
// list of the group repeats, or -1 when every identifier is unique.
int FindRepeatedIdentifier(const std::vector<CNode*>& lists,
                           const std::function<const std::string&(const CNode*)>& identifier);

// Checks each list in turn. The first that fails is reported as 62096 under
// its label, with the list's own finding as the detail line.
bool ValidateEachList(const std::vector<CNode*>& lists, CErrorInfo& err, int mode,
                      const std::function<std::string(const CNode*)>& label);

}  // namespace groupcheck
