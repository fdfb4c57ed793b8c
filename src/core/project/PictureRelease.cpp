#include "project/PictureRelease.h"

#include "model/Node.h"
#include "project/Category.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"

bool IsShownInView(const CNode& node)
{
    if (node.m_document) return true;
    if (!node.IsList()) return false;
    const auto& list = static_cast<const CListNode&>(node);
    for (const CNode* c : list.m_children)
        if (IsShownInView(*c)) return true;
    // A G-symbol keeps its single symbols beside its children.
    if (CListNode* singles = const_cast<CListNode&>(list).GetEinzelSymbolListe())
        if (singles != &list && IsShownInView(*singles)) return true;
    return false;
}

void ReleaseUnshownPictures(CCategory& pictures, PictureRelease mode, IUserInteraction& ui)
{
    for (CNode* c : pictures.m_children) {
        auto* pic = static_cast<CFileList*>(c);
        if (!pic->m_loaded || IsShownInView(*pic)) continue;
        if (pic->m_modified) {
            if (mode == PictureRelease::keepModified) continue;
            if (!pic->Save()) {
                // Unloading now would throw the changes away: the picture
                // stays in memory and is offered for saving again later.
                CErrorInfo err;
                err.Set(IDS_FILE_ACCESS, pic->GetFileName(), 0);
                err.Report(ui, 0, pic->GetFileName());
                continue;
            }
        }
        pic->Unload();
    }
}
