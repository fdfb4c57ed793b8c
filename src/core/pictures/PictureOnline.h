#pragma once

class CNode;

// Element modes of the online picture configuration (the numbers the device
// link takes).
enum PictureOnlineMode : int {
    POM_NEW = 0,
    POM_ERASE = 1,
    POM_BEGIN_EDIT = 2,
    POM_UPDATE = 3,
    POM_END_EDIT = 4,
};

// The picture's side of the online configuration: while a picture is shown
// on the module, its lists announce their changes here. The desktop installs
// an implementation that sends through the device link; the core knows no
// more than this.
class IPictureOnline {
public:
    virtual ~IPictureOnline() = default;
    // element: a V-field, symbol, window, bar or single symbol.
    virtual void SendElement(const CNode& element, int mode) = 0;
};
