/*
 * Runs an element's dialog between the online session's begin and end requests, when the picture
 * has a session. A new element is begun on the module, then inserted and ended with its final
 * values, or ended without values on Cancel or when the list refuses it. An existing element is
 * begun and ended around the dialog whatever it returns.
 */
#include "pictures/OnlineElementEdit.h"

#include "model/Node.h"
#include "pictures/PictureOnlineSession.h"

void EditNewElementOnline(CListNode& list, std::unique_ptr<CNode> element, int after,
                          const std::function<bool(IElementEditLink* online)>& runDialog)
{
    CPictureOnlineSession* online = CPictureOnlineSession::Of(&list);
    if (online) online->BeginEdit(*element, true);
    if (!runDialog(online)) {
        if (online) online->EndNewElement();
        return;
    }
    // Ownership passes to the list here, so e must not be used after a refusal.
    CNode* e = element.release();
    list.InsertChildAfter(e, after);
    // A list that has no room left refuses the element and destroys it.
    if (list.IndexOf(e) < 0) {
        if (online) online->EndNewElement();
        return;
    }
    list.ChildChanged(e);
    if (online) online->EndEdit(*e);
}

void EditElementOnline(CNode& element, const std::function<void(IElementEditLink* online)>& runDialog)
{
    CPictureOnlineSession* online = CPictureOnlineSession::Of(&element);
    if (online) online->BeginEdit(element, false);
    runDialog(online);
    if (online) online->EndEdit(element);
}
