#include "transfer/DeviceSession.h"

#include "app/Application.h"
#include "comm/Link.h"
#include "comm/ModuleServices.h"
#include "comm/OnlinePictureProtocol.h"
#include "transfer/ModuleDirectory.h"

namespace {
CDeviceSession* g_current = nullptr;
}

CDeviceSession::CDeviceSession(const std::string& projectExtension)
    : m_link(std::make_unique<CLink>()),
      m_services(std::make_unique<CModuleServices>(*m_link, App().TemplateDir())),
      m_online(std::make_unique<COnlinePictureProtocol>(*m_link, *m_services)),
      m_directory(std::make_unique<CInhaltsverzeichnis>(
          *m_link, *m_services, [] { return LinkSettingsOf(App().Settings()); }, projectExtension))
{
    App().SetLinkState(m_link.get());
    g_current = this;
}

CDeviceSession::~CDeviceSession()
{
    // The directory refers to the link; it goes first. Closing the link
    // sends the closing telegram and stops a transfer's thread; the parts
    // working through it go before it.
    m_directory.reset();
    m_link->Close();
    m_online.reset();
    m_services.reset();
    if (App().LinkState() == m_link.get()) App().SetLinkState(nullptr);
    m_link.reset();
    if (g_current == this) g_current = nullptr;
}

CDeviceSession* CDeviceSession::Current() { return g_current; }
