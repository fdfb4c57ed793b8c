/*
 * Maps the rows a window shows to the project's own list nodes, so a transfer acts on the nodes
 * that hold the lists. Composite or module entries only name those lists. FindProjectList looks
 * under the root first, then in loaded categories. ProjectListsForTransfer expands folders,
 * loading them when needed, and keeps each list once in first-seen order.
 */
#include "project/TransferSelection.h"

#include <algorithm>

#include "model/Node.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "project/ListKinds.h"
#include "util/Strings.h"

namespace {
CFileList* ListNamed(const CListNode& folder, const std::string& baseName)
{
    for (CNode* c : folder.m_children) {
        if (c->IsFolder()) continue;
        // dynamic_cast skips children that are not lists; base names are compared with IEquals.
        auto* list = dynamic_cast<CFileList*>(c);
        if (list && IEquals(list->GetBaseName(), baseName)) return list;
    }
    return nullptr;
}
}  // namespace

CFileList* FindProjectList(const CProjekt& project, const std::string& baseName)
{
    if (CFileList* direct = ListNamed(project, baseName)) return direct;
    for (int type : CategoryTypes()) {
        CCategory* category = project.GetCategory(type);
        if (category && category->m_loaded)
            if (CFileList* list = category->FindByBaseName(baseName)) return list;
    }
    return nullptr;
}

std::vector<CFileList*> ProjectListsForTransfer(const CProjekt& project, CListNode* shown,
                                                const std::vector<int>& selectedRows)
{
    std::vector<CFileList*> out;
    auto add = [&](CNode* node) {
        auto* named = dynamic_cast<CFileList*>(node);
        CFileList* list = named ? FindProjectList(project, named->GetBaseName()) : nullptr;
        if (list && std::find(out.begin(), out.end(), list) == out.end()) out.push_back(list);
    };
    if (!shown) return out;
    for (int row : selectedRows) {
        CNode* item = shown->GetChild(row);
        if (!item) continue;
        if (!item->IsFolder()) {
            add(item);
            continue;
        }
        auto* folder = static_cast<CListNode*>(item);
        // A folder that fails to load adds nothing, and the remaining rows are still gathered.
        if (!folder->m_loaded && !folder->Load()) continue;
        for (CNode* c : folder->m_children) add(c);
    }
    return out;
}
