/*
 * Opens the device link, runs 3964R frames over it and records every failure in the link's error
 * record. Open takes the port from the factory or from the serial device, then in mode 2 builds
 * the 3964R driver and checks the connection; other modes give a raw byte link. Close first tells
 * the attached clients, then ends a procedure link with a closing byte and drops the driver before
 * the port. SendFrame, ReceiveFrame and Exchange need the procedure state and report driver
 * results, plus the port's failure reason, as errors.
 */
#include "comm/Link.h"

#include <algorithm>
#include <cstring>

#include "app/Settings.h"
#include "serial/SerialPort.h"
#include "util/Charset.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"

using namespace r3964;

namespace {

// Message identifiers of the string table, set into the error record.
constexpr int IDS_NO_PORT_ACCESS = 62060;
constexpr int IDS_NO_ANSWER = 62062;
constexpr int IDS_DRIVER_ERROR = 62063;
constexpr int IDS_UNEXPECTED_TELEGRAM = 62068;

// Opens the device at 9600 baud, 8 data bits, even parity, 1 stop bit.
// Null with the system's errno when that fails.
std::unique_ptr<IPort> OpenSerial(int comPort, const std::string& path, int& openError)
{
    auto port = std::make_unique<CSerialPort>(comPort, path);
    port->SetBaudRate(9600);
    port->SetDataBits(8);
    port->SetParity(2);
    port->SetStopBits(1);
    // Zero on success, so the caller sees no stale reason.
    openError = 0;
    if (!port->Open()) {
        openError = port->OpenError();
        return nullptr;
    }
    return port;
}

// Error 60 for a device given by its path: the path stands where the
// message names the COM port.
std::string NoPortAccessText(const std::string& devicePath)
{
    std::string text = LoadString(IDS_NO_PORT_ACCESS);
    // "COM%d" is 5 characters long. For a device path such as /dev/ttyUSB0, the placeholder
    // becomes that path; a text without the placeholder stays as loaded.
    size_t at = text.find("COM%d");
    if (at != std::string::npos) text.replace(at, 5, Utf8ToCp1252(devicePath));
    return text;
}

}  // namespace

CLinkSettings LinkSettingsOf(const CSettings& settings)
{
    CLinkSettings link;
    link.comPort = settings.comPort;
    link.oldFirmware = settings.oldFirmware;
    link.comDevice = settings.ComDevice(settings.comPort);
    return link;
}

CLink::CLink() = default;

CLink::~CLink() { Close(); }

void CLink::InternalError(int line) { m_error.Set(IDS_INTERNAL_ERROR, "Comm", line); }

void CLink::Configure(const CLinkSettings& settings)
{
    m_comPort = settings.comPort;
    m_oldFirmware = settings.oldFirmware;
    m_comDevice = settings.comDevice;
}

void CLink::Attach(ILinkClient& client) { m_clients.push_back(&client); }

// Removes every occurrence of the client pointer, so a client attached twice is fully detached.
void CLink::Detach(ILinkClient& client) { std::erase(m_clients, &client); }

// ------------------------------------------------------------ connection

bool CLink::Open(int mode)
{
    // Cleared first, so any error left afterwards belongs to this attempt.
    m_error.Clear();
    // A second Open on an open link fails and leaves the open link as it is.
    if (m_state != LinkState::Closed) {
        InternalError(__LINE__);
        return false;
    }
    // Port 0 means none is configured; the error names port 0.
    if (m_comPort == 0) {
        m_error.Set(IDS_NO_PORT_ACCESS, 0);
        return false;
    }
    // An installed factory decides alone; device path and serial settings are then not used.
    if (m_portFactory) {
        m_port = m_portFactory(m_comPort);
        if (!m_port) m_error.Set(IDS_NO_PORT_ACCESS, m_comPort);
    } else {
        // An explicit device path overrides the device the settings map the port to.
        std::string path = m_devicePath.empty() ? m_comDevice : m_devicePath;
        int openError = 0;
        m_port = OpenSerial(m_comPort, path, openError);
        if (!m_port) {
            if (m_devicePath.empty())
                m_error.Set(IDS_NO_PORT_ACCESS, m_comPort);
            else
                m_error.SetFormatted(IDS_NO_PORT_ACCESS, NoPortAccessText(m_devicePath));
            // The system's reason, with the device the port maps to.
            m_error.SetDetail(Utf8ToCp1252(path + ": " + std::strerror(openError ? openError : ENODEV)));
        }
    }
    // Close resets driver, port and state; the error set above stays, because Close adds one only
    // when none is pending.
    if (!m_port) {
        Close();
        return false;
    }
    // The stop event resets manually, so a stop left over from an earlier link is cleared before
    // the new driver gets it.
    if (mode == 2) {
        m_stopEvent.Reset();
        m_driver = std::make_unique<C3964R>(*m_port, m_stopEvent, m_oldFirmware, m_timing);
        if (!m_driver->ConnectionCheck()) {
            m_error.Set(IDS_NO_ANSWER);
            Close();
            return false;
        }
        m_state = LinkState::Procedure;
    } else {
        m_state = LinkState::Raw;
    }
    return true;
}

void CLink::Close()
{
    // A transfer still running ends first: its thread uses the driver.
    for (ILinkClient* client : m_clients) client->LinkClosing();
    // The closing byte goes only over a procedure link; a raw link just drops its port.
    if (m_state == LinkState::Procedure && m_driver) {
        uint8_t closing = 0x00;
        C3964RJob job;
        job.direction = kSend;
        job.buffer = &closing;
        job.length = 1;
        m_driver->Transfer(job);
        // A pending error is what the caller has yet to report; keep it.
        if (job.result != kSentOk && m_error.Id() == 0) m_error.Set(IDS_DRIVER_ERROR, job.result);
    }
    // The driver holds a reference to the port, so it is destroyed first.
    m_driver.reset();
    m_port.reset();
    m_state = LinkState::Closed;
}

// Works only on a raw link; true only when exactly one byte was written.
bool CLink::SendRawByte(uint8_t b)
{
    if (m_state != LinkState::Raw || !m_port) return false;
    return m_port->WriteByte(b) == 1;
}

bool OpenLinkForUser(CLink& link, int mode, const CLinkSettings& settings, IUserInteraction& ui)
{
    if (link.State() != LinkState::Closed) {
        // A separate record reports the busy link, so the open link's own error stays untouched.
        CErrorInfo busy;
        busy.Set(IDS_LINK_BUSY);
        busy.Report(ui);
        return false;
    }
    // Settings reach the link only while it is closed.
    link.Configure(settings);
    if (link.Open(mode)) return true;
    link.ErrorInfo().Report(ui);
    link.ErrorInfo().Clear();
    return false;
}

// ------------------------------------------------------------ frames

bool CLink::SendFrame(const uint8_t* data, size_t length)
{
    if (!m_driver) {
        InternalError(__LINE__);
        return false;
    }
    // The job length is 16 bits; a longer frame would be cut, so it is refused.
    if (length > 0xFFFF) {
        InternalError(__LINE__);
        return false;
    }
    C3964RJob job;
    job.direction = kSend;
    job.buffer = const_cast<uint8_t*>(data);
    job.length = static_cast<uint16_t>(length);
    m_driver->Transfer(job);
    if (job.result != kSentOk) {
        m_error.Set(IDS_DRIVER_ERROR, job.result);
        NoteLineFailure();
        return false;
    }
    return true;
}

void CLink::NoteLineFailure()
{
    // A port failure code of 0 adds no detail; any other code adds its system text.
    int failure = m_port ? m_port->Failure() : 0;
    if (failure != 0)
        m_error.SetDetail(Utf8ToCp1252("Verbindung zur PX920 unterbrochen: ") + std::strerror(failure));
}

// Example: length 2 passes. Length 0 sets code 0 and the detail "Antwort mit 0 statt 2 Byte.".
// Length 3 with answer[0] = 5 sets code 5, so longer answers fail too.
bool CLink::CheckStatusAnswer(const uint8_t* answer, uint16_t length)
{
    // Status and reason: anything shorter (an empty frame included) says
    // nothing about the request and must not pass for "accepted".
    if (length == 2) return true;
    m_error.Set(IDS_UNEXPECTED_TELEGRAM, length > 0 ? answer[0] : 0);
    m_error.SetDetail(Utf8ToCp1252("Antwort mit ") + std::to_string(length) + " statt 2 Byte.");
    return false;
}

bool CLink::ReceiveFrame(uint8_t* buffer, uint16_t capacity, uint16_t& length)
{
    // Set to 0 before anything else, so an early failure reports no bytes.
    length = 0;
    if (!m_driver) {
        InternalError(__LINE__);
        return false;
    }
    C3964RJob job;
    job.direction = kReceive;
    job.buffer = buffer;
    // The length goes in as the capacity and comes back as the received count, which is copied
    // even when the receive fails.
    job.length = capacity;
    m_driver->Transfer(job);
    length = job.length;
    if (job.result != kReceivedOk) {
        m_error.Set(IDS_DRIVER_ERROR, job.result);
        NoteLineFailure();
        return false;
    }
    return true;
}

bool CLink::Exchange(const std::vector<uint8_t>& request, uint8_t* answer, uint16_t capacity, uint16_t& length)
{
    // Bytes beyond the received length read as zero.
    std::fill(answer, answer + capacity, uint8_t(0));
    // Receives only after a successful send; when the send fails, length is left as the caller
    // passed it.
    return SendFrame(request) && ReceiveFrame(answer, capacity, length);
}

// 0 without a driver, that is on a raw or closed link.
int CLink::DriverProgress() const { return m_driver ? m_driver->Progress() : 0; }
