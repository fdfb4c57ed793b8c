/*
 * Runs two group-wide checks over a group's child lists: a pairwise search for a repeated
 * identifier, and a validation of each list that stops at the first list that fails.
 */
#include "model/GroupValidation.h"

#include "model/NodeBase.h"
#include "util/ErrorInfo.h"
#include "util/Strings.h"

namespace groupcheck {

int FindRepeatedIdentifier(const std::vector<CNode*>& lists,
                           const std::function<const std::string&(const CNode*)>& identifier)
{
    // Each pair is compared once; the earlier list of a pair is reported, e.g. identifiers ABC,
    // XYZ, abc give 0.
    for (size_t i = 0; i < lists.size(); ++i) {
        const std::string& id = identifier(lists[i]);
        for (size_t j = i + 1; j < lists.size(); ++j)
            if (IEquals(id, identifier(lists[j]))) return static_cast<int>(i);
    }
    return -1;
}

bool ValidateEachList(const std::vector<CNode*>& lists, CErrorInfo& err, int mode,
                      const std::function<std::string(const CNode*)>& label)
{
    for (CNode* list : lists) {
        CErrorInfo listErr;
        // Each list gets a fresh CErrorInfo, so its own finding becomes the detail line.
        if (!list->Validate(listErr, mode)) {
            err.Set(62096, label(list));
            err.SetDetail(listErr.Format());
            return false;
        }
    }
    return true;
}

}  // namespace groupcheck
