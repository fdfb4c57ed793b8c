#include "PreparedList.h"

#include "model/Node.h"
#include "project/Category.h"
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
    std::string base = node->GetBaseName();
    auto* category = dynamic_cast<CCategory*>(&parent);
    if (existing && category && existing->m_parent == category) {
        // The new list takes the old one's place: the category's name index
        // and total stay in step without a look at its other lists.
        CFileList* added = node.release();
        category->ReplaceChild(existing, added);
        category->ChildChanged(added);
    } else {
        if (existing) {
            if (CNode* old = existing->m_parent && existing->m_parent->IsList()
                                 ? static_cast<CListNode*>(existing->m_parent)->DetachChild(existing)
                                 : nullptr)
                delete old;
        }
        CFileList* added = node.release();
        // A category's own AddChild keeps its name index and total.
        if (category)
            category->AddChild(added);
        else
            parent.CListNode::AddChild(added);
        parent.ChildChanged(added);
    }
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
