#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "r3964/C3964R.h"
#include "r3964/StopEvent.h"
#include "util/ErrorInfo.h"

class CSettings;
class IPort;
class IUserInteraction;

enum class LinkState { Closed = 0, Raw = 1, Procedure = 2 };

// Opens the port for a link. The default opens the configured serial device
// (9600 baud, 8 data bits, even parity, 1 stop bit); tests put an in-memory
// line in its place. Null when the port cannot be opened.
using PortFactory = std::function<std::unique_ptr<IPort>(int comPort)>;

// What a link needs of the program's settings when it opens.
struct CLinkSettings {
    int comPort = 0;
    bool oldFirmware = false;
    std::string comDevice;  // the device the COM port maps to
};

// The link settings of the program's settings.
CLinkSettings LinkSettingsOf(const CSettings& settings);

// A part that keeps state of its own while the link is open (a transfer
// thread, the picture being configured): told before the link closes.
class ILinkClient {
public:
    virtual ~ILinkClient() = default;
    virtual void LinkClosing() = 0;
};

// The device link: the port, the 3964R procedure and the exchange of
// telegrams. The module services and the online picture protocol work
// through it; the owner registers it as the link state the nodes ask.
class CLink : public ILinkState {
public:
    CLink();
    ~CLink() override;
    CLink(const CLink&) = delete;
    CLink& operator=(const CLink&) = delete;

    // ILinkState
    bool IsLinkOpen() const override { return m_state != LinkState::Closed; }
    bool IsLink3964R() const override { return m_state == LinkState::Procedure; }

    // Connection.
    void Configure(const CLinkSettings& settings);
    void SetComPort(int port) { m_comPort = port; }
    void SetOldFirmware(bool old) { m_oldFirmware = old; }
    // A device path that replaces the COMn mapping of the settings (empty: use the mapping).
    void SetDevicePath(const std::string& path) { m_devicePath = path; }
    void SetPortFactory(PortFactory factory) { m_portFactory = std::move(factory); }
    void SetTiming(const C3964RTiming& timing) { m_timing = timing; }
    LinkState State() const { return m_state; }
    // Mode 1 sends raw bytes (the operating keyboard), mode 2 runs the 3964R procedure.
    bool Open(int mode);
    void Close();
    bool SendRawByte(uint8_t b);
    CErrorInfo& ErrorInfo() { return m_error; }
    const CErrorInfo& ErrorInfo() const { return m_error; }

    // Telegrams in procedure mode; a failure is left in the error record.
    bool SendFrame(const uint8_t* data, size_t length);
    bool SendFrame(const std::vector<uint8_t>& data) { return SendFrame(data.data(), data.size()); }
    bool ReceiveFrame(uint8_t* buffer, uint16_t capacity, uint16_t& length);
    bool Exchange(const std::vector<uint8_t>& request, uint8_t* answer, uint16_t capacity, uint16_t& length);
    // A status answer has two bytes (status and reason).
    bool CheckStatusAnswer(const uint8_t* answer, uint16_t length);
    void InternalError(int line);

    // Bytes of the frame in progress, for the progress bars.
    int DriverProgress() const;
    // Set while the link closes: a transfer waiting on the line ends.
    CManualResetEvent& StopEvent() { return m_stopEvent; }

    // The parts told before the link closes; a client detaches before it goes.
    void Attach(ILinkClient& client);
    void Detach(ILinkClient& client);

private:
    void NoteLineFailure();

    LinkState m_state = LinkState::Closed;
    CManualResetEvent m_stopEvent;
    int m_comPort = 0;
    bool m_oldFirmware = false;
    std::string m_comDevice;
    std::string m_devicePath;
    PortFactory m_portFactory;
    C3964RTiming m_timing;
    std::unique_ptr<IPort> m_port;
    std::unique_ptr<C3964R> m_driver;
    CErrorInfo m_error;
    std::vector<ILinkClient*> m_clients;
};

// The opening rule every user of the link follows: a link that is already
// open is reported as busy (62061); otherwise the port and firmware
// settings are copied into the link and it is opened; a failure is
// reported and the error record cleared. True when the link is open.
bool OpenLinkForUser(CLink& link, int mode, const CLinkSettings& settings, IUserInteraction& ui);
