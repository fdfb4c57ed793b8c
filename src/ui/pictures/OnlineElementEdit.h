#pragma once
#include <functional>
#include <memory>

class CListNode;
class CNode;
class IElementEditLink;

// The dialog of an element of a picture, run while the module may show the
// picture: the dialog gets the online link (null when the picture is
// offline), through which the module follows its changes.

// A new element: on OK it goes in behind row `after` (-1: at the end) and is
// sent as it stands; on Cancel it is dropped, on the module too. runDialog
// returns true on OK, once it has applied the values to the element.
void EditNewElementOnline(CListNode& list, std::unique_ptr<CNode> element, int after,
                          const std::function<bool(IElementEditLink* online)>& runDialog);

// An existing element: it is sent again when the dialog ends, unchanged
// after Cancel. runDialog applies the values on OK itself.
void EditElementOnline(CNode& element, const std::function<void(IElementEditLink* online)>& runDialog);
