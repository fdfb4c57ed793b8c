#pragma once
#include <memory>
#include <string>
#include <vector>

#include "comm/OnlineElement.h"
#include "pictures/ElementEditLink.h"
#include "pictures/PictureOnline.h"

class CBild;
class CLink;
class COnlinePictureProtocol;
class CNode;
class IUserInteraction;

// A picture configured online: it holds the device link from the moment its
// window opens until the window goes. It shows the picture and its system
// block to the link, turns every element into the link's description, and
// carries the requests of the lists (new, erase), the dialogs (begin,
// update, end, positions) and the views (selection position, display
// switch). Elements whose values lie outside their dialogs' ranges are
// never sent.
class CPictureOnlineSession : public IPictureOnline, public IOnlinePicture, public IElementEditLink {
public:
    CPictureOnlineSession(CBild& picture, CLink& link, COnlinePictureProtocol& online, IUserInteraction& ui);
    ~CPictureOnlineSession() override;
    CPictureOnlineSession(const CPictureOnlineSession&) = delete;
    CPictureOnlineSession& operator=(const CPictureOnlineSession&) = delete;

    // The start when the picture's window opens with online mode on: a busy
    // link gives 62065, a failing start shows the link's error and closes
    // it, and a picture left offline gives 62066. Null when offline.
    static std::unique_ptr<CPictureOnlineSession> Start(CBild& picture, CLink& link, COnlinePictureProtocol& online,
                                                        IUserInteraction& ui);
    // The session of the picture a node belongs to; null when it is offline.
    static CPictureOnlineSession* Of(const CNode* node);

    // Element dialogs: opening on an existing element erases it first unless
    // it was just pasted; a new element is only begun.
    void BeginEdit(const CNode& element, bool isNew);
    void EndEdit(const CNode& element);
    void EndNewElement();
    // A row selected in a list view.
    void SendSelectionPosition(const CNode& element);
    // A dialog that tells the module nothing (the G-symbol's) changes an
    // element: the rows it refreshes send no position either.
    void HoldSelectionPositions(bool hold) { m_editing = hold; }
    // "Bild" (0) and "Symbolsatz" (1).
    void SwitchDisplay(int n);
    // The picture's elements were replaced as a whole (a step of undo or
    // redo): the module's screen is started afresh and every element sent
    // again, as when the window opened. A failure is reported; false then.
    bool SendPictureAgain();

    // IPictureOnline (the lists: paste and delete)
    void SendElement(const CNode& element, int mode) override;
    // IElementEditLink (the dialogs while open)
    void UpdateVFeld(const VFeldValues& values) override;
    void UpdateBalken(const BalkenValues& values) override;
    void UpdateSymbol(const SymbolValues& values) override;
    void UpdateFenster(const FensterValues& values) override;
    void UpdateEinzelSymbol(const EinzelSymbolValues& values) override;
    void Position(const std::string& xText, const std::string& yText) override;
    // IOnlinePicture
    bool IsLoaded() const override;
    uint8_t BackgroundColour() const override;
    std::vector<const IOnlineElement*> Elements(char kind) const override;
    OnlineSystemBlock SystemBlock() const override;
    bool UserSymbolPattern(int index, std::array<uint8_t, 6>& pattern) const override;
    bool StandardText(int number, std::string& text) const override;

    // The description of an element as the link sends it; false for an
    // element the link does not take or whose values are out of range.
    static bool Describe(const CNode& element, unsigned maxDw, OnlineElementDesc& out);

private:
    void Send(const OnlineElementDesc& d, int mode);
    CBild& m_picture;
    CLink& m_link;
    COnlinePictureProtocol& m_online;
    IUserInteraction& m_ui;
    // The elements of the upload, alive while the link sends them.
    mutable std::vector<std::unique_ptr<IOnlineElement>> m_upload;
    // An element dialog is open: the rows its changes refresh are not
    // selections of the user and send no position.
    bool m_editing = false;
};
