/*
 * The demo list is saved before it enters the category, so a failed write leaves the category as
 * it was and frees the list.
 */
#include "project/DemoList.h"

#include "model/FileList.h"
#include "project/Category.h"

bool InstallDemoList(CCategory& category, CFileList* list)
{
    list->Sort();
    list->m_modified = 1;
    if (!list->Save()) {
        delete list;
        return false;
    }
    if (CFileList* old = category.FindByBaseName(list->GetBaseName())) category.CListNode::DeleteChild(old);
    category.AddChild(list);
    category.ChildChanged(list);
    return true;
}
