#pragma once
#include <memory>
#include <string>

class CLink;
class CModuleServices;
class COnlinePictureProtocol;
class CInhaltsverzeichnis;

// The device link, its module services and online picture protocol, and
// the module's directory node of the open project. The main window creates
// one when a project opens and destroys it when the project closes, after
// the windows (the directory's among them) are gone, so that no window
// refers to a directory or link that no longer exists. While it exists, the
// nodes ask its link whether a link is open.
class CDeviceSession {
public:
    explicit CDeviceSession(const std::string& projectExtension);
    ~CDeviceSession();
    CDeviceSession(const CDeviceSession&) = delete;
    CDeviceSession& operator=(const CDeviceSession&) = delete;

    CLink& Link() { return *m_link; }
    CModuleServices& Services() { return *m_services; }
    COnlinePictureProtocol& Online() { return *m_online; }
    CInhaltsverzeichnis& Directory() { return *m_directory; }

    // The session of the open project; null while no project is open.
    static CDeviceSession* Current();

private:
    std::unique_ptr<CLink> m_link;
    std::unique_ptr<CModuleServices> m_services;
    std::unique_ptr<COnlinePictureProtocol> m_online;
    std::unique_ptr<CInhaltsverzeichnis> m_directory;
};
