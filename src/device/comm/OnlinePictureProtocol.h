#pragma once
#include <string>

#include "comm/Link.h"
#include "comm/OnlineElement.h"

class CModuleServices;
class IUserInteraction;

// The online picture configuration over an open link: the module shows the
// picture being edited and follows every change of its elements. Errors go
// to the link's error record. The link and the services must outlive it.
class COnlinePictureProtocol : public ILinkClient {
public:
    COnlinePictureProtocol(CLink& link, CModuleServices& services);
    ~COnlinePictureProtocol() override;
    COnlinePictureProtocol(const COnlinePictureProtocol&) = delete;
    COnlinePictureProtocol& operator=(const COnlinePictureProtocol&) = delete;

    // The standard lists the module asks for come from the project
    // directory (empty: none), else from the services' template directory.
    bool StartOnlinePicture(const IOnlinePicture& picture, const std::string& projectDir, const std::string& projectExt);
    // editSequence: the order of the element kinds ('V', 'S', 'C', 'W', 'B').
    bool SendPicture(const IOnlinePicture& picture, const std::string& editSequence);
    bool SendElement(const IOnlineElement& element, int mode);
    bool SendPosition(const std::string& xText, const std::string& yText);
    bool PositionDone();
    bool EndEditing();
    bool SwitchDisplay(int n);
    bool EditMode() const { return m_editMode; }

    // The same four for the element dialogs: a failure is reported at once
    // and the error record cleared again.
    bool DlgSendElement(const IOnlineElement& element, int mode, IUserInteraction& ui);
    bool DlgSendPosition(const std::string& xText, const std::string& yText, IUserInteraction& ui);
    bool DlgPositionDone(IUserInteraction& ui);
    bool DlgEndEditing(IUserInteraction& ui);

    // ILinkClient: the picture is no longer shown.
    void LinkClosing() override;

private:
    bool ReceiveAcknowledge();

    CLink& m_link;
    CModuleServices& m_services;
    CErrorInfo& m_error;
    const IOnlinePicture* m_currentPicture = nullptr;
    bool m_editMode = false;
};
