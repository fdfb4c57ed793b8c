/*
 * Drives the link to the module over a serial port with the 3964R procedure. Open selects the port
 * and, in procedure mode, checks that the module answers. Loads and reads of list files run on one
 * worker thread started by StartLoad or StartRead and report back through the notify callback.
 * Deletion, directory queries and online-picture telegrams run on the caller's thread. Each
 * operation records its failure in m_error, and most refuse to start while an earlier error is
 * still set, so callers report and clear it in between. Close stops the worker and returns all
 * state to Closed.
 */
#include "comm/Comm.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "eprom/OptionsListe.h"
#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "listfile/ListLength.h"
#include "project/Projekt.h"
#include "serial/SerialPort.h"
#include "transfer/ModuleDirectory.h"
#include "transfer/ReceivedList.h"
#include "util/Charset.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"

using namespace r3964;

namespace {

constexpr int IDS_NOT_FOUND = 62043;
constexpr int IDS_LIST_NOT_IN_MODULE = 62050;
constexpr int IDS_NO_MEMORY_IN_MODULE = 62052;
constexpr int IDS_ALREADY_IN_EPROM = 62053;
constexpr int IDS_ALREADY_IN_MODULE = 62054;
constexpr int IDS_CANNOT_DELETE = 62055;
constexpr int IDS_NO_PORT_ACCESS = 62060;
constexpr int IDS_NO_ANSWER = 62062;
constexpr int IDS_DRIVER_ERROR = 62063;
constexpr int IDS_ONLINE_REFUSED = 62064;
constexpr int IDS_UNKNOWN_MODULE_ERROR = 62067;
constexpr int IDS_UNEXPECTED_TELEGRAM = 62068;
constexpr int IDS_PICTURE_ERROR = 62069;

// The module keeps its lists in a few hundred kilobytes; no section can
// hold more entries than this, so a module that never ends a directory is
// stopped here.
constexpr int kMaxDirectoryEntries = 10000;

// Opens the device at 9600 baud, 8 data bits, even parity, 1 stop bit.
// Null with the system's errno when that fails.
std::unique_ptr<IPort> OpenSerial(int comPort, const std::string& path, int& openError)
{
    auto port = std::make_unique<CSerialPort>(comPort, path);
    port->SetBaudRate(9600);
    port->SetDataBits(8);
    port->SetParity(2);
    port->SetStopBits(1);
    openError = 0;
    // On failure the port object is discarded but its errno is kept in openError, so the caller
    // can still say why.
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
    // Only the first "COM%d" is replaced, with the path converted to the display code page. A text
    // without that placeholder stays unchanged.
    size_t at = text.find("COM%d");
    if (at != std::string::npos) text.replace(at, 5, Utf8ToCp1252(devicePath));
    return text;
}

// A file name the read may create: no path, no control characters, both
// parts acceptable as name parts.
bool IsSafeListFileName(const std::string& name)
{
    // The 64-byte cap and the control-character check apply before the name parts are examined.
    if (name.empty() || name.size() > 64) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    size_t dot = name.find('.');
    // A name needs a dot after at least one character. find takes the first dot, so "AB.C.D" fails
    // because "C.D" contains a full stop.
    if (dot == std::string::npos || dot == 0) return false;
    return IsValidNamePart(name.substr(0, dot)) && IsValidNamePart(name.substr(dot + 1));
}

}  // namespace

int OptionCode(const std::string& identifier) { return OptionCodeOf(identifier); }

// Codes outside 0..255 have no option and give an empty name.
std::string OptionIdentifier(int code) { return code >= 0 && code < 256 ? OptionBaseName(static_cast<uint8_t>(code)) : std::string(); }

// The new link registers itself as the application's link state. The destructor unregisters it
// only while it is still the registered one.
CComm::CComm() { App().SetLinkState(this); }

CComm::~CComm()
{
    Close();
    if (App().LinkState() == this) App().SetLinkState(nullptr);
}

void CComm::InternalError(int line) { m_error.Set(IDS_INTERNAL_ERROR, "Comm", line); }

// ------------------------------------------------------------ connection

bool CComm::Open(int mode, TransferNotify notify)
{
    m_error.Clear();
    // Open works only from Closed; a second Open without a Close is an internal error.
    if (m_state != LinkState::Closed) {
        InternalError(__LINE__);
        return false;
    }
    // Port 0 means that no port is configured.
    if (m_comPort == 0) {
        m_error.Set(IDS_NO_PORT_ACCESS, 0);
        return false;
    }
    // When a port factory is set, it replaces the serial device.
    if (m_portFactory) {
        m_port = m_portFactory(m_comPort);
        if (!m_port) m_error.Set(IDS_NO_PORT_ACCESS, m_comPort);
    } else {
        // An explicit device path takes precedence over the one configured for the port number.
        std::string path = m_devicePath.empty() ? App().Settings().ComDevice(m_comPort) : m_devicePath;
        int openError = 0;
        m_port = OpenSerial(m_comPort, path, openError);
        // The detail line is set after Set or SetFormatted because both clear it. An openError of
        // 0 is reported as ENODEV.
        if (!m_port) {
            if (m_devicePath.empty())
                m_error.Set(IDS_NO_PORT_ACCESS, m_comPort);
            else
                m_error.SetFormatted(IDS_NO_PORT_ACCESS, NoPortAccessText(m_devicePath));
            // The system's reason, with the device the port maps to.
            m_error.SetDetail(Utf8ToCp1252(path + ": " + std::strerror(openError ? openError : ENODEV)));
        }
    }
    if (!m_port) {
        // Close resets the remaining state so that a later Open starts from Closed.
        Close();
        return false;
    }
    // Mode 2 runs the 3964R procedure and needs an answer from the module. Any other mode leaves
    // the port for raw bytes only.
    if (mode == 2) {
        // A stop set by an earlier Close must not reach the new driver.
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
    // The callback is stored only on success; Close clears it.
    m_notify = std::move(notify);
    return true;
}

void CComm::Close()
{
    // A running transfer is stopped through the stop event and joined before the driver it uses is
    // destroyed.
    if (m_thread.joinable()) {
        m_stopEvent.Set();
        JoinThread();
        m_stopEvent.Reset();
    }
    // In procedure mode a single zero byte is sent before the driver is released.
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
    // The driver goes before the port because it was built on a reference to the port.
    m_driver.reset();
    m_port.reset();
    m_data.clear();
    // shrink_to_fit releases the 64 KiB read buffer.
    m_data.shrink_to_fit();
    m_dataLength = 0;
    m_busy = false;
    m_progressActive = false;
    m_notify = nullptr;
    m_currentPicture = nullptr;
    m_editMode = false;
    m_state = LinkState::Closed;
}

bool CComm::SendRawByte(uint8_t b)
{
    if (m_state != LinkState::Raw || !m_port) return false;
    // WriteByte returns the count written; only 1 counts as success.
    return m_port->WriteByte(b) == 1;
}

bool OpenLinkForUser(CComm& comm, int mode, IUserInteraction& ui, TransferNotify notify)
{
    // A link that is already open is not reused; the user is told it is busy.
    if (comm.State() != LinkState::Closed) {
        CErrorInfo busy;
        busy.Set(IDS_LINK_BUSY);
        busy.Report(ui);
        return false;
    }
    comm.SetComPort(App().Settings().comPort);
    comm.SetOldFirmware(App().Settings().oldFirmware);
    // The port and firmware flag are taken from the settings on every open.
    if (comm.Open(mode, std::move(notify))) return true;
    comm.ErrorInfo().Report(ui);
    // The error is cleared after reporting so the next operation on this link is not refused.
    comm.ErrorInfo().Clear();
    return false;
}

// ------------------------------------------------------------ frames

bool CComm::SendFrame(const uint8_t* data, size_t length)
{
    if (!m_driver) {
        InternalError(__LINE__);
        return false;
    }
    // The job length is 16 bits, so larger frames are refused before the cast.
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
        // Adds the port's own failure, if any, as the detail line after Set has cleared it.
        NoteLineFailure();
        return false;
    }
    return true;
}

void CComm::NoteLineFailure()
{
    // A failure of 0 means the port saw no system error, and then no detail is added.
    int failure = m_port ? m_port->Failure() : 0;
    if (failure != 0)
        m_error.SetDetail(Utf8ToCp1252("Verbindung zur PX920 unterbrochen: ") + std::strerror(failure));
}

bool CComm::CheckStatusAnswer(const uint8_t* answer, uint16_t length)
{
    // Status and reason: anything shorter (an empty frame included) says
    // nothing about the request and must not pass for "accepted".
    if (length == 2) return true;
    // The first byte, or 0 for an empty frame, becomes the number shown in the message.
    m_error.Set(IDS_UNEXPECTED_TELEGRAM, length > 0 ? answer[0] : 0);
    m_error.SetDetail(Utf8ToCp1252("Antwort mit ") + std::to_string(length) + " statt 2 Byte.");
    return false;
}

bool CComm::ReceiveFrame(uint8_t* buffer, uint16_t capacity, uint16_t& length)
{
    length = 0;
    if (!m_driver) {
        InternalError(__LINE__);
        return false;
    }
    C3964RJob job;
    job.direction = kReceive;
    job.buffer = buffer;
    job.length = capacity;
    m_driver->Transfer(job);
    // length is set even on failure, so the caller sees how much arrived.
    length = job.length;
    if (job.result != kReceivedOk) {
        m_error.Set(IDS_DRIVER_ERROR, job.result);
        NoteLineFailure();
        return false;
    }
    return true;
}

bool CComm::Exchange(const std::vector<uint8_t>& request, uint8_t* answer, uint16_t capacity, uint16_t& length)
{
    // The answer is zeroed so that bytes the module did not send read as 0 in the caller's checks.
    std::fill(answer, answer + capacity, uint8_t(0));
    // The receive runs only after a successful send.
    return SendFrame(request) && ReceiveFrame(answer, capacity, length);
}

bool CComm::ReceiveAcknowledge()
{
    uint8_t ack[2] = {};
    uint16_t len = 0;
    if (!ReceiveFrame(ack, 2, len)) return false;
    // Exactly 0x03 0x00 is an acknowledge. A frame starting with 0x07 carries a picture error
    // whose code is the second byte. Anything else is unexpected.
    if (len == 2 && ack[0] == 0x03 && ack[1] == 0x00) return true;
    if (len >= 1 && ack[0] == 0x07)
        m_error.Set(IDS_PICTURE_ERROR, ack[1]);
    else
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, ack[0]);
    return false;
}

// ------------------------------------------------------------ transfers

int CComm::Progress() const
{
    // Progress comes from the driver only during the data frame of a transfer; before that it is
    // 0.
    if (!m_progressActive.load(std::memory_order_relaxed) || !m_driver) return 0;
    return m_driver->Progress();
}

void CComm::JoinThread()
{
    if (!m_thread.joinable()) return;
    // A thread cannot join itself, so the callback's own thread is detached instead.
    if (m_thread.get_id() == std::this_thread::get_id()) {
        // Called from the completion callback: the thread ends by itself.
        m_thread.detach();
        return;
    }
    m_thread.join();
}

void CComm::WaitForTransfer()
{
    while (Busy()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // FinishTransfer clears m_busy before calling the callback, so the worker may still be
    // running; the join waits for it.
    JoinThread();
}

bool CComm::PrepareTransfer(const std::string& directory, const std::string& fileName)
{
    // An unreported error blocks new transfers.
    if (m_error.Id()) return false;
    if (m_state != LinkState::Procedure) {
        InternalError(__LINE__);
        return false;
    }
    // A worker that is just finishing gets one 50 ms grace period. Still busy after that is an
    // internal error.
    if (Busy()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (Busy()) {
            InternalError(__LINE__);
            return false;
        }
    }
    JoinThread();
    m_data.clear();
    m_busy = false;
    m_progressActive = false;
    m_dataLength = 0;
    // The list name is kept in upper case; it is also the name of the file that is read or
    // created.
    m_listName = ToUpper(fileName);
    m_directory = directory;
    return true;
}

bool CComm::StartThread(bool load)
{
    // m_busy is set before the thread starts, so Busy() is already true when StartLoad returns.
    m_busy.store(true, std::memory_order_release);
    try {
        m_thread = std::thread([this, load] { load ? LoadThread() : ReadThread(); });
    } catch (const std::system_error&) {
        m_busy = false;
        m_data.clear();
        m_error.Set(IDS_OUT_OF_MEMORY);
        return false;
    }
    return true;
}

bool CComm::StartLoad(const std::string& directory, const std::string& fileName)
{
    if (!PrepareTransfer(directory, fileName)) return false;

    std::vector<uint8_t> file;
    uint16_t length = 0;
    // The 7-byte header is rebuilt for each load; fields that are not set stay 0.
    std::fill(std::begin(m_header), std::end(m_header), uint8_t(0));
    try {
        // ResolvePath finds the file whatever the case of its name on disk. A missing file turns
        // into the file-access error below.
        if (!fsx::ReadWholeFile(fsx::ResolvePath(fsx::WithSlash(directory), fileName), file))
            throw CFileException(CFileException::fileNotFound);
        CByteReader in(file);
        // Names starting with C or ERST are option lists. The option code is in byte 0 and the
        // 16-bit length in the two bytes after it.
        if (IStartsWith(fileName, "C") || IStartsWith(fileName, "ERST")) {
            // An option list: its own 12-byte header starts with the option code.
            if (file.size() < 12) CFileException::ThrowGeneric();
            m_header[1] = LTC_OPTION;
            m_header[2] = file[0];
            length = GetU16(&file[1]);
        } else {
            AnyListHeader h;
            h.Read(in);
            m_header[1] = h.type;
            // Only the long header form carries a three-character identifier; the short form
            // leaves header bytes 2-4 at 0.
            if (h.form == HeaderForm::Long)
                for (int i = 0; i < 3; ++i) m_header[2 + i] = static_cast<uint8_t>(h.identifier[i]);
            length = h.length;
        }
        // The image is the whole file: one whose size is not its own length
        // is damaged, and the module would keep a cut-off list.
        if (!ListLengthOf(file).Matches()) CFileException::ThrowGeneric("list length differs from its file size");
        // The length goes into the header low byte first: 1000 (0x03E8) gives 0xE8 then 0x03.
        m_header[5] = static_cast<uint8_t>(length & 0xFF);
        m_header[6] = static_cast<uint8_t>(length >> 8);
        // Exactly the length the header announces is copied for sending.
        m_data.assign(file.begin(), file.begin() + length);
        m_dataLength = length;
    } catch (const CFileException&) {
        m_data.clear();
        m_dataLength = 0;
        m_busy = false;
        m_error.Set(IDS_FILE_ACCESS);
        return false;
    }
    return StartThread(true);
}

bool CComm::StartRead(const std::string& directory, const std::string& fileName)
{
    size_t dot = fileName.find('.');
    // Without a dot the whole name is the identifier, since substr(0, npos) takes everything.
    return StartRead(directory, fileName, fileName.substr(0, dot));
}

bool CComm::StartRead(const std::string& directory, const std::string& fileName, const std::string& moduleIdentifier)
{
    if (!PrepareTransfer(directory, fileName)) return false;
    // The name may come from the module's directory: it must stay a plain
    // file name inside the project directory.
    if (!IsSafeListFileName(m_listName)) {
        m_error.Set(IDS_FILE_ACCESS);
        return false;
    }
    // The module knows the list by the identifier exactly as the load gave
    // it (and its directory reports it); the file name is upper case.
    if (moduleIdentifier.size() != 4 || !IEquals(moduleIdentifier, m_listName.substr(0, 4))) {
        InternalError(__LINE__);
        return false;
    }
    m_moduleIdentifier = moduleIdentifier;
    // The request header is 'P', then the four identifier characters as given, then a zero length.
    m_header[0] = 'P';
    for (int i = 0; i < 4; ++i) m_header[1 + i] = static_cast<uint8_t>(m_moduleIdentifier[i]);
    m_header[5] = m_header[6] = 0;
    m_dataLength = 0;
    // A full 64 KiB buffer, enough for any 16-bit length the module can announce.
    m_data.assign(65536, 0);
    return StartThread(false);
}

void CComm::FinishTransfer(unsigned message, int result)
{
    // busy is cleared before the callback runs, so the callback may start the next transfer.
    m_busy.store(false, std::memory_order_release);
    if (m_notify) m_notify(message, result);
}

void CComm::LoadThread()
{
    int result = 0;
    // Byte 0 = 0x02 marks a load request.
    m_header[0] = 0x02;
    uint8_t answer[2] = {};
    uint16_t len = 0;
    if (SendFrame(m_header, 7) && ReceiveFrame(answer, 2, len) && CheckStatusAnswer(answer, len)) {
        // A nonzero status refuses the load. The reason byte selects the message, and reasons
        // 253-255 name the list.
        if (answer[0] != 0) {
            switch (answer[1]) {
            case 253: m_error.Set(IDS_ALREADY_IN_MODULE, m_listName, 0); break;
            case 254: m_error.Set(IDS_ALREADY_IN_EPROM, m_listName, 0); break;
            case 255: m_error.Set(IDS_NO_MEMORY_IN_MODULE, m_listName, 0); break;
            default: m_error.Set(IDS_UNKNOWN_MODULE_ERROR, answer[1]); break;
            }
        } else {
            m_progressActive = true;
            // After the header is accepted the data goes as one frame; result is 1 only if that
            // frame was sent.
            if (SendFrame(m_data.data(), m_dataLength)) result = 1;
        }
    }
    FinishTransfer(kLoadDoneMessage, result);
}

void CComm::ReadThread()
{
    int result = 0;
    uint16_t len = 0;
    if (SendFrame(m_header, 7)) {
        uint8_t answer[7] = {};
        if (ReceiveFrame(answer, 7, len)) {
            // The module's answer replaces the header, so the 'S' request below repeats the
            // identifier and length the module announced.
            std::copy(answer, answer + 7, m_header);
            // 'P' with all seven bytes announces the list; '_' says the list is not in the module.
            if (answer[0] == 'P' && len == 7) {
                uint16_t length = GetU16(&answer[5]);
                m_dataLength = length;
                m_header[0] = 'S';
                if (SendFrame(m_header, 7)) {
                    m_progressActive = true;
                    uint16_t got = 0;
                    // At most the announced length is received into the 64 KiB buffer.
                    if (ReceiveFrame(m_data.data(), length, got)) {
                        if (got != length) {
                            // The module broke its own announcement: a fault of the link, not of ours.
                            m_error.Set(IDS_UNEXPECTED_TELEGRAM, got > 0 ? m_data[0] : 0);
                            m_error.SetDetail(m_listName + ": " + std::to_string(got) + " statt " +
                                              std::to_string(length) + " Byte empfangen.");
                        } else if (StoreReceivedList(m_directory, m_listName, m_moduleIdentifier, m_data.data(), length,
                                                     m_error)) {
                            result = 1;
                        }
                    }
                }
            } else if (answer[0] == '_') {
                m_error.Set(IDS_LIST_NOT_IN_MODULE, m_listName, 0);
            } else {
                m_error.Set(IDS_UNEXPECTED_TELEGRAM, answer[0]);
            }
        }
    }
    FinishTransfer(kReadDoneMessage, result);
}

// ------------------------------------------------------------ delete

bool CComm::DeleteList(const std::string& identifierIn)
{
    if (m_error.Id()) return false;
    // The kind follows from the identifier ignoring case; the characters
    // sent are those the module knows the list by, unchanged.
    std::string id = ToUpper(identifierIn);
    uint8_t type = 0;
    uint8_t b[3] = {0, 0, 0};
    // Names starting with C, and ERST, are option lists identified by their option code in b[0].
    // An unknown code cannot be deleted.
    if (IStartsWith(id, "C") || id == "ERST") {
        int code = OptionCode(id);
        if (code < 0) {
            m_error.Set(IDS_CANNOT_DELETE, identifierIn, 0);
            return false;
        }
        type = LTC_OPTION;
        b[0] = static_cast<uint8_t>(code);
    } else if (id == "ASYM") {
        type = LTC_USER_SYMBOLS;
    } else if (id == "XTEX") {
        type = LTC_STANDARD_TEXTS;
    } else if (id == "SDAT") {
        type = LTC_SYSDATA;
    } else if (id == "FSYM") {
        type = LTC_FIXED_SYMBOLS;
    } else {
        // Other lists are identified by their first letter. The next three characters of the
        // identifier as given follow, padded with blanks: "B12" sends '1', '2', ' '.
        switch (id.empty() ? 0 : id[0]) {
        case 'B': type = LTC_PICTURE; break;
        case 'T': type = LTC_TEXTGROUP; break;
        case 'G': type = LTC_STEPSEQUENCE; break;
        case 'P': type = LTC_PROTOCOL; break;
        default:
            m_error.Set(IDS_CANNOT_DELETE, identifierIn, 0);
            return false;
        }
        for (int i = 0; i < 3; ++i)
            b[i] = static_cast<uint8_t>(i + 1 < static_cast<int>(identifierIn.size()) ? identifierIn[i + 1] : ' ');
    }
    if (m_state != LinkState::Procedure) {
        InternalError(__LINE__);
        return false;
    }
    for (;;) {
        uint8_t answer[2] = {};
        uint16_t len = 0;
        // Request 0x03 carries the type and three identifier bytes; the answer holds a status and
        // a reason.
        if (!Exchange({0x03, type, b[0], b[1], b[2]}, answer, 2, len)) return false;
        if (!CheckStatusAnswer(answer, len)) return false;
        if (answer[0] == 0) return true;
        // Reason 255 means the list was not found. A text group is retried once under its second
        // code before giving up.
        if (answer[1] == 255) {
            // A text group may be in the module under either of its two codes.
            if (type == LTC_TEXTGROUP) {
                type = LTC_TEXTGROUP_PROTOCOL;
                continue;
            }
            m_error.Set(IDS_LIST_NOT_IN_MODULE, identifierIn, 0);
        } else {
            m_error.Set(IDS_UNKNOWN_MODULE_ERROR, answer[1]);
        }
        return false;
    }
}

// ------------------------------------------------------------ directory

bool CComm::ReadDirectorySection(const std::string& selector, CVerzeichnisAbschnitt& section)
{
    if (m_error.Id()) return false;
    if (m_state != LinkState::Procedure) {
        InternalError(__LINE__);
        return false;
    }
    uint8_t open[7];
    uint16_t len = 0;
    std::vector<uint8_t> request {0x60, 0, 0, 0, 0, 0, 0};
    // Up to two selector characters are sent; the rest of the request stays 0.
    for (size_t i = 0; i < 2 && i < selector.size(); ++i) request[1 + i] = static_cast<uint8_t>(selector[i]);
    if (!Exchange(request, open, 7, len)) return false;
    // The opening answer echoes 0x60. Its six following bytes are repeated in every 'b' request
    // that steps through the section.
    if (open[0] != 0x60) {
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, open[0]);
        return false;
    }
    std::vector<uint8_t> next {'b', open[1], open[2], open[3], open[4], open[5], open[6]};
    for (int count = 0;; ++count) {
        uint8_t entry[40];
        if (!Exchange(next, entry, sizeof entry, len)) return false;
        // A one-byte 'o' ends the section.
        if (entry[0] == 'o' && len == 1) return true;
        // The entry cap stops a module that never ends the section.
        if (entry[0] != 'b' || count >= kMaxDirectoryEntries) {
            m_error.Set(IDS_UNEXPECTED_TELEGRAM, entry[0]);
            return false;
        }
        // A node that fails Fill is deleted here and counted in m_skipped; a filled node is passed
        // to AddChild and not deleted here.
        auto* node = new CModulListe(&section, "", section.Extension());
        if (!node->Fill(entry, len)) {
            // Malformed, or an identifier that must not become a file name:
            // left out, the rest of the directory still counts.
            delete node;
            ++section.m_skipped;
            continue;
        }
        section.AddChild(node);
        if (m_error.Id()) return false;
    }
}

bool CComm::QueryEntry(const std::string& identifier, CModulListe& entry)
{
    // m_found stays false unless a matching entry arrives.
    entry.m_found = false;
    if (m_error.Id()) return false;
    if (m_state != LinkState::Procedure) {
        InternalError(__LINE__);
        return false;
    }
    // The identifier is padded with blanks to four characters.
    std::vector<uint8_t> request {0x60, ' ', ' ', ' ', ' ', 0, 0};
    for (size_t i = 0; i < 4 && i < identifier.size(); ++i) request[1 + i] = static_cast<uint8_t>(identifier[i]);
    uint8_t open[7];
    uint16_t len = 0;
    if (!Exchange(request, open, 7, len)) return false;
    if (open[0] != 0x60) {
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, open[0]);
        return false;
    }
    std::vector<uint8_t> next {'b', open[1], open[2], open[3], open[4], open[5], open[6]};
    uint8_t answer[40];
    if (!Exchange(next, answer, sizeof answer, len)) return false;
    // An immediate 'o' means there is no such entry: the call succeeds with m_found false.
    if (answer[0] == 'o' && len == 1) return true;
    if (answer[0] != 'b' || !entry.Fill(answer, len)) {
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, answer[0]);
        return false;
    }
    entry.m_found = true;
    // One more step must close the section with 'o'; a second entry is unexpected.
    if (!Exchange(next, answer, sizeof answer, len)) return false;
    if (answer[0] == 'o' && len == 1) return true;
    m_error.Set(IDS_UNEXPECTED_TELEGRAM, answer[0]);
    return false;
}

// ------------------------------------------------------------ named lists

bool CComm::LoadNamedIn(const std::string& dir, const std::string& fileName) { return StartLoad(dir, fileName); }

bool CComm::LoadNamedList(const CProjekt& project, const std::string& identifier)
{
    return LoadNamedList(project.GetDirectory(), project.GetExtension(), identifier);
}

bool CComm::LoadNamedList(const std::string& projectDir, const std::string& projectExt, const std::string& identifier)
{
    if (m_error.Id()) return false;
    // The search goes to the project directory with the project extension, then to the template
    // directory as .920, then as .SYS. Only a file-access error moves on; any other error stops
    // the search. An empty project directory starts at the templates.
    bool started = !projectDir.empty() && LoadNamedIn(projectDir, identifier + "." + projectExt);
    if (!started && (projectDir.empty() || m_error.Id() == IDS_FILE_ACCESS)) {
        m_error.Clear();
        started = LoadNamedIn(App().TemplateDir(), identifier + ".920");
        if (!started && m_error.Id() == IDS_FILE_ACCESS) {
            m_error.Clear();
            started = LoadNamedIn(App().TemplateDir(), identifier + ".SYS");
            // When neither template exists, the message names the .920 file.
            if (!started && m_error.Id() == IDS_FILE_ACCESS) m_error.Set(IDS_NOT_FOUND, identifier + ".920", 0);
        }
    }
    if (!started) return false;
    // The load runs on the worker thread; this call waits for it to finish.
    WaitForTransfer();
    // A list the module already has (in memory or EPROM) is what was wanted.
    if (m_error.Id() == IDS_ALREADY_IN_EPROM || m_error.Id() == IDS_ALREADY_IN_MODULE) m_error.Clear();
    return m_error.Id() == 0;
}

// ------------------------------------------------------------ online pictures

bool CComm::StartOnlinePicture(const IOnlinePicture& picture, const CProjekt* project)
{
    if (project) return StartOnlinePicture(picture, project->GetDirectory(), project->GetExtension());
    // Without a project, the empty directory sends LoadNamedList straight to the template
    // directory.
    return StartOnlinePicture(picture, std::string(), App().Settings().projectExtension);
}

bool CComm::StartOnlinePicture(const IOnlinePicture& picture, const std::string& dir, const std::string& ext)
{
    if (m_error.Id()) return false;
    if (m_state != LinkState::Procedure) {
        InternalError(__LINE__);
        return false;
    }
    uint8_t answer[3];
    uint16_t len = 0;
    // Request 0x04 asks which base lists are missing. Status 0 needs ERST and FSYM, 2 only ERST, 1
    // only FSYM. 3 is unexpected, and any other value loads neither.
    if (!Exchange({0x04}, answer, 2, len)) return false;
    if (len != 2 || answer[0] == 3) {
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, answer[0]);
        return false;
    }
    bool needErst = answer[0] == 0 || answer[0] == 2;
    bool needFsym = answer[0] == 0 || answer[0] == 1;
    if (needErst && !LoadNamedList(dir, ext, "ERST")) return false;
    if (needFsym && !LoadNamedList(dir, ext, "FSYM")) return false;

    // Request 0x01 asks to go online; a nonzero status refuses.
    if (!Exchange({0x01}, answer, 2, len)) return false;
    if (!CheckStatusAnswer(answer, len)) return false;
    if (answer[0] != 0) {
        m_error.Set(IDS_ONLINE_REFUSED);
        return false;
    }
    std::fill(answer, answer + 3, uint8_t(0));
    // The module must then send exactly 0x81 0x00 0x80 before the system block is sent.
    if (!ReceiveFrame(answer, 3, len)) return false;
    if (len != 3 || answer[0] != 0x81 || answer[1] != 0x00 || answer[2] != 0x80) {
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, answer[0]);
        return false;
    }
    return SendFrame(BuildSystemBlock(picture.SystemBlock())) && ReceiveAcknowledge();
}

bool CComm::SendPicture(const IOnlinePicture& picture)
{
    if (m_error.Id()) return false;
    if (m_state != LinkState::Procedure || !picture.IsLoaded()) {
        InternalError(__LINE__);
        return false;
    }
    uint8_t answer[2];
    uint16_t len = 0;
    // Request 0x02 0x00 must be answered with 0x02 0x11 before the background colour is sent.
    if (!Exchange({0x02, 0x00}, answer, 2, len)) return false;
    if (len != 2 || answer[0] != 0x02 || answer[1] != 0x11) {
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, answer[0]);
        return false;
    }
    if (!SendFrame({0x02, 0x11, picture.BackgroundColour()}) || !ReceiveAcknowledge()) return false;
    // Sets the current picture that SendElement and SwitchDisplay require.
    m_currentPicture = &picture;
    m_editMode = false;
    std::string sequence = App().Settings().editSequence;
    // The edit sequence gives the order of element kinds, up to five letters from V, S, C, W and
    // B. Other letters are skipped, and a repeated letter sends its kind again.
    for (size_t i = 0; i < 5 && i < sequence.size(); ++i) {
        char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(sequence[i])));
        if (kind != 'V' && kind != 'S' && kind != 'C' && kind != 'W' && kind != 'B') continue;
        for (const IOnlineElement* e : picture.Elements(kind))
            if (e && !SendElement(*e, kElementNew)) return false;
    }
    return true;
}

bool CComm::SendElement(const IOnlineElement& element, int mode)
{
    if (m_error.Id()) return false;
    if (m_state != LinkState::Procedure || !m_currentPicture) {
        InternalError(__LINE__);
        return false;
    }
    // An update or end-edit after an edit left open first closes that edit with 0x0B.
    if ((mode == kElementUpdate || mode == kElementEndEdit) && m_editMode) {
        m_editMode = false;
        if (!SendFrame({0x0B}) || !ReceiveAcknowledge()) return false;
    }
    OnlineElementDesc d = element.Describe();
    std::vector<uint8_t> telegram;
    bool unknownKind = false;
    bool built = BuildElementTelegram(d, mode, *m_currentPicture, telegram, unknownKind);
    // An element kind the builder does not know is an internal error. A known element that builds
    // no telegram still gets the closing frame below.
    if (unknownKind) {
        InternalError(__LINE__);
        return false;
    }
    if (built) {
        // Updates keep the element's position; other modes send the position first.
        if (mode != kElementUpdate) {
            if (!SendFrame(BuildPositionTelegram(d.x, d.y)) || !ReceiveAcknowledge()) return false;
        }
        if (!SendFrame(telegram) || !ReceiveAcknowledge()) return false;
    }
    // New, erase and end-edit close with 0x0C. Other modes leave edit mode on, so the next update
    // or end-edit closes it.
    if (mode == kElementNew || mode == kElementErase || mode == kElementEndEdit) {
        if (!SendFrame({0x0C}) || !ReceiveAcknowledge()) return false;
        m_editMode = false;
    } else {
        m_editMode = true;
    }
    return true;
}

bool CComm::SendPosition(const std::string& xText, const std::string& yText)
{
    if (m_error.Id()) return false;
    if (m_state != LinkState::Procedure) {
        InternalError(__LINE__);
        return false;
    }
    // atoi gives 0 for text that is not a number.
    int x = std::atoi(xText.c_str());
    int y = std::atoi(yText.c_str());
    return SendFrame(BuildPositionTelegram(x, y)) && ReceiveAcknowledge();
}

bool CComm::PositionDone()
{
    if (m_error.Id()) return false;
    if (m_state != LinkState::Procedure) {
        InternalError(__LINE__);
        return false;
    }
    return SendFrame({0x03, 0x0A}) && ReceiveAcknowledge();
}

bool CComm::EndEditing()
{
    if (m_error.Id()) return false;
    if (m_state != LinkState::Procedure) {
        InternalError(__LINE__);
        return false;
    }
    return SendFrame({0x0B}) && ReceiveAcknowledge();
}

bool CComm::SwitchDisplay(int n)
{
    if (m_error.Id()) return false;
    if (m_state != LinkState::Procedure || !m_currentPicture) {
        InternalError(__LINE__);
        return false;
    }
    // n is sent as one byte, so only 0..255 reach the module unchanged.
    return SendFrame({0x04, static_cast<uint8_t>(n)}) && ReceiveAcknowledge();
}

namespace {
template <class F>
bool ReportOnFailure(CErrorInfo& error, IUserInteraction& ui, F&& operation)
{
    // Cleared first because every wrapped operation refuses to start while an error is set, and
    // cleared again after reporting.
    error.Clear();
    if (operation()) return true;
    error.Report(ui);
    error.Clear();
    return false;
}
}  // namespace

bool CComm::DlgSendElement(const IOnlineElement& element, int mode, IUserInteraction& ui)
{
    return ReportOnFailure(m_error, ui, [&] { return SendElement(element, mode); });
}

bool CComm::DlgSendPosition(const std::string& xText, const std::string& yText, IUserInteraction& ui)
{
    return ReportOnFailure(m_error, ui, [&] { return SendPosition(xText, yText); });
}

bool CComm::DlgPositionDone(IUserInteraction& ui)
{
    return ReportOnFailure(m_error, ui, [&] { return PositionDone(); });
}

bool CComm::DlgEndEditing(IUserInteraction& ui)
{
    return ReportOnFailure(m_error, ui, [&] { return EndEditing(); });
}
