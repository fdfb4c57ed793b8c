#include "PreparedList.h"

#include "model/Node.h"
#include "project/Projekt.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"

bool CPreparedList::CommitNode(CProjekt& root, CListNode& parent, CFileList* existing, std::unique_ptr<CFileList> node,
                               std::string& message)
{
    node->m_modified = 1;
    if (!node->Save()) {
        CErrorInfo err;
        err.Set(IDS_FILE_ACCESS);
        message = err.Format();
        return false;
    }
    if (existing) {
        if (CNode* old = existing->m_parent && existing->m_parent->IsList()
                             ? static_cast<CListNode*>(existing->m_parent)->DetachChild(existing)
                             : nullptr)
            delete old;
    }
    std::string base = node->GetBaseName();
    CFileList* added = node.release();
    parent.CListNode::AddChild(added);
    parent.ChildChanged(added);
    // Composite lists that name this list show its new length and date.
    root.RenameInComposites(base, base);
    return true;
}

std::string CPreparedList::ExistingListMessage()
{
    return LoadString(62008) + " (--replace ersetzt die vorhandene Liste)";
}

bool CPreparedList::Exists(const CProjekt& root, const CFileList* inTree, const std::string& baseName)
{
    return inTree || !root.FindFile(root.MakeFileName(baseName)).empty();
}
