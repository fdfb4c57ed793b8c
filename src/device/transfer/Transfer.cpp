/*
 * Decides which nodes a transfer or a module delete works on, and maps lists between the module
 * and the project. CTransferSequence walks its selection by index. Next finds the current list
 * without moving on, and Completed advances either the child within a container or the item,
 * depending on where Next stopped, so the caller calls Completed once per transferred list. The
 * remaining functions match a list read from the module to its project node by base name.
 */
#include "transfer/Transfer.h"

#include "model/Node.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "transfer/ModuleDirectory.h"
#include "util/Strings.h"

bool IsTransferContainer(const CNode* node) { return node && node->IsFolder(); }

namespace {
// Types 7 to 15 and the module-directory list type are the ones a module delete accepts.
bool IsDeletableType(int type) { return (type >= 7 && type <= 15) || type == NT_DEVICE_LIST; }
}  // namespace

std::vector<CNode*> CollectForModuleDelete(const std::vector<CNode*>& selected)
{
    std::vector<CNode*> out;
    for (CNode* n : selected) {
        if (!n) continue;
        if (IsDeletableType(n->GetType())) {
            out.push_back(n);
        } else if (IsTransferContainer(n)) {
            auto* folder = static_cast<CListNode*>(n);
            // A container that cannot be loaded is skipped without a report. Only its direct
            // children are taken, not those of containers nested in it.
            if (!folder->m_loaded && !folder->Load()) continue;
            for (CNode* c : folder->m_children)
                if (IsDeletableType(c->GetType())) out.push_back(c);
        }
    }
    return out;
}

CTransferSequence::CTransferSequence(std::vector<CNode*> selected) : m_items(std::move(selected)) {}

CFileList* CTransferSequence::Next()
{
    // Next returns the same list on every call until Completed moves the indices on.
    while (!m_cancelled && m_item < static_cast<int>(m_items.size())) {
        CNode* item = m_items[m_item];
        if (IsTransferContainer(item)) {
            auto* folder = static_cast<CListNode*>(item);
            // A failed load returns without advancing, so the walk stays on that container.
            if (!folder->m_loaded && !folder->Load()) {
                m_loadFailed = true;
                return nullptr;
            }
            if (m_child >= folder->GetChildCount()) {
                ++m_item;
                m_child = 0;
                continue;
            }
            m_inContainer = true;
            if (auto* list = dynamic_cast<CFileList*>(folder->GetChild(m_child))) return list;
            ++m_child;  // a child that is no list file cannot be transferred
            continue;
        }
        m_inContainer = false;
        if (auto* list = dynamic_cast<CFileList*>(item)) return list;
        ++m_item;
    }
    return nullptr;
}

void CTransferSequence::Completed()
{
    if (m_inContainer) {
        ++m_child;
    } else {
        ++m_item;
        m_child = 0;
    }
}

std::string ModuleIdentifierOf(const CFileList& list)
{
    if (list.GetType() == NT_DEVICE_LIST) {
        const auto& entry = static_cast<const CModulListe&>(list);
        if (!entry.ModuleIdentifier().empty()) return entry.ModuleIdentifier();
    }
    std::string base = list.GetBaseName();
    std::string id = list.GetIdentifier();
    // Base "TNEU" with header identifier "neu" gives "Tneu". A base name that is not the kind
    // letter plus the identifier is returned as it is.
    if (base.size() == 4 && id.size() == 3 && IEquals(base.substr(1), id)) return base.substr(0, 1) + id;
    return base;
}

CFileList* ListReplacedByRead(CProjekt& project, const std::string& fileName)
{
    // The base name is everything before the first dot, upper-cased, or the whole name without a
    // dot. Only categories already loaded are searched, so a list in an unloaded one is not found.
    size_t dot = fileName.find('.');
    std::string base = ToUpper(fileName.substr(0, dot));
    for (CNode* c : project.m_children) {
        if (c->IsFolder()) {
            if (auto* category = dynamic_cast<CCategory*>(c); category && category->m_loaded)
                if (CFileList* found = category->FindByBaseName(base)) return found;
        } else if (auto* list = dynamic_cast<CFileList*>(c); list && IEquals(list->GetBaseName(), base)) {
            return list;
        }
    }
    return nullptr;
}

void TakeReadListIntoProject(CProjekt& project, const std::string& fileName)
{
    // Here the base name keeps the case it has in fileName.
    size_t dot = fileName.find('.');
    project.RefreshAfterOutsideWrite(dot == std::string::npos ? fileName : fileName.substr(0, dot));
}
