/*
 * Runs the module's services over a CLink in procedure mode: loading a list file into the module
 * and reading a list back into a file on a background thread, plus deleting lists, walking
 * directory sections and querying one entry in the calling thread. A background transfer goes
 * PrepareTransfer, then StartLoad or StartRead fill m_header and m_data, StartThread sets m_busy
 * and runs LoadThread or ReadThread, and FinishTransfer clears m_busy through SetIdle and calls
 * the notify callback. Errors go into the link's own error record, and each public service refuses
 * to start while that record holds an error. LinkClosing, called by the link before it closes and
 * by the destructor, stops a running thread through the link's stop event and drops the transfer
 * state.
 */
#include "comm/ModuleServices.h"

#include <chrono>
#include <system_error>
#include <vector>

#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "listfile/ListLength.h"
#include "project/ListKinds.h"
#include "transfer/ModuleDirectory.h"
#include "transfer/ReceivedList.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {

// Message numbers handed to the error record; the record carries the number, and LoadNamedList
// compares against some of them to choose its next step.
constexpr int IDS_NOT_FOUND = 62043;
constexpr int IDS_LIST_NOT_IN_MODULE = 62050;
constexpr int IDS_NO_MEMORY_IN_MODULE = 62052;
constexpr int IDS_ALREADY_IN_EPROM = 62053;
constexpr int IDS_ALREADY_IN_MODULE = 62054;
constexpr int IDS_CANNOT_DELETE = 62055;
constexpr int IDS_UNKNOWN_MODULE_ERROR = 62067;
constexpr int IDS_UNEXPECTED_TELEGRAM = 62068;

// The module keeps its lists in a few hundred kilobytes; no section can
// hold more entries than this, so a module that never ends a directory is
// stopped here.
constexpr int kMaxDirectoryEntries = 10000;

// A file name the read may create: no path, no control characters, both
// parts acceptable as name parts.
bool IsSafeListFileName(const std::string& name)
{
    // At most 64 characters; control characters and both slashes are refused so the name cannot
    // leave the directory it is joined to.
    if (name.empty() || name.size() > 64) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    // The split is at the first dot, so "T001.920" gives "T001" and "920", while "A.B.C" gives "A"
    // and "B.C", each judged by IsValidNamePart.
    size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0) return false;
    return IsValidNamePart(name.substr(0, dot)) && IsValidNamePart(name.substr(dot + 1));
}

}  // namespace

CModuleServices::CModuleServices(CLink& link, std::string templateDir)
    : m_link(link), m_error(link.ErrorInfo()), m_templateDir(std::move(templateDir))
{
    m_link.Attach(*this);
}

CModuleServices::~CModuleServices()
{
    // LinkClosing runs before Detach so no transfer thread still touches this object or the link
    // once it is gone.
    LinkClosing();
    m_link.Detach(*this);
}

void CModuleServices::LinkClosing()
{
    if (m_thread.joinable()) {
        // The stop event makes a transfer waiting on the line return; it is reset after the join,
        // otherwise the next transfer on a reopened link would stop at once.
        m_link.StopEvent().Set();
        JoinThread();
        m_link.StopEvent().Reset();
    }
    m_data.clear();
    // shrink_to_fit releases the memory of a large image, not only its contents; m_notify is
    // dropped so no callback fires after the link has closed.
    m_data.shrink_to_fit();
    m_dataLength = 0;
    SetIdle();
    m_progressActive = false;
    m_notify = nullptr;
}

// ------------------------------------------------------------ transfers

int CModuleServices::Progress() const
{
    // m_progressActive is set only once the data frame starts, so the bytes of header and status
    // telegrams never show on a progress bar.
    if (!m_progressActive.load(std::memory_order_relaxed)) return 0;
    return m_link.DriverProgress();
}

void CModuleServices::JoinThread()
{
    if (!m_thread.joinable()) return;
    // A thread that joins itself gets a std::system_error; this happens when the completion
    // callback starts the next transfer, whose PrepareTransfer calls JoinThread from the finishing
    // thread.
    if (m_thread.get_id() == std::this_thread::get_id()) {
        // Called from the completion callback: the thread ends by itself.
        m_thread.detach();
        return;
    }
    m_thread.join();
}

void CModuleServices::SetIdle()
{
    {
        // m_busy changes under the mutex so a waiter that has just seen Busy() true cannot miss
        // the notify that follows.
        std::lock_guard<std::mutex> lock(m_idleMutex);
        m_busy.store(false, std::memory_order_release);
    }
    m_idle.notify_all();
}

bool CModuleServices::WaitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_idleMutex);
    // False when the transfer is still running after the timeout.
    return m_idle.wait_for(lock, timeout, [this] { return !Busy(); });
}

void CModuleServices::WaitForTransfer()
{
    {
        std::unique_lock<std::mutex> lock(m_idleMutex);
        // m_busy clears in FinishTransfer before the callback runs, so the thread may still be
        // alive here; the join below waits for it to return.
        m_idle.wait(lock, [this] { return !Busy(); });
    }
    JoinThread();
}

bool CModuleServices::PrepareTransfer(const std::string& directory, const std::string& fileName)
{
    // An error left from earlier blocks every transfer until the caller clears the record.
    if (m_error.Id()) return false;
    if (m_link.State() != LinkState::Procedure) {
        m_link.InternalError(__LINE__);
        return false;
    }
    // A transfer that is just ending gets a moment to finish; one still
    // running after that is a fault of the caller.
    if (!WaitIdle(std::chrono::milliseconds(50))) {
        m_link.InternalError(__LINE__);
        return false;
    }
    // The thread of the previous transfer may still be running its callback; it must be joined
    // before m_thread is assigned again, because assigning to a joinable std::thread terminates
    // the program.
    JoinThread();
    m_data.clear();
    m_progressActive = false;
    m_dataLength = 0;
    // The upper-case name is the file name a read writes and the name shown in error messages.
    m_listName = ToUpper(fileName);
    m_directory = directory;
    return true;
}

bool CModuleServices::StartThread(bool load)
{
    // Busy is set before the thread exists, so Busy() is already true when StartLoad or StartRead
    // returns.
    m_busy.store(true, std::memory_order_release);
    try {
        m_thread = std::thread([this, load] { load ? LoadThread() : ReadThread(); });
    } catch (const std::system_error&) {
        SetIdle();
        m_data.clear();
        m_error.Set(IDS_OUT_OF_MEMORY);
        return false;
    }
    return true;
}

bool CModuleServices::StartLoad(const std::string& directory, const std::string& fileName)
{
    if (!PrepareTransfer(directory, fileName)) return false;

    std::vector<uint8_t> file;
    uint16_t length = 0;
    // Header layout: byte 0 the command (set in LoadThread), byte 1 the list type, bytes 2 to 4
    // the identifier or option code, bytes 5 and 6 the length, low byte first.
    std::fill(std::begin(m_header), std::end(m_header), uint8_t(0));
    try {
        if (!fsx::ReadWholeFile(fsx::ResolvePath(fsx::WithSlash(directory), fileName), file))
            throw CFileException(CFileException::fileNotFound);
        CByteReader in(file);
        // Names beginning with "C" or "ERST" are option lists: the option code is file byte 0 and
        // the length is read from bytes 1 and 2.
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
            // Only the long header form carries the three identifier characters; for the short
            // form bytes 2 to 4 stay zero.
            if (h.form == HeaderForm::Long)
                for (int i = 0; i < 3; ++i) m_header[2 + i] = static_cast<uint8_t>(h.identifier[i]);
            length = h.length;
        }
        // The image is the whole file: one whose size is not its own length
        // is damaged, and the module would keep a cut-off list.
        if (!ListLengthOf(file).Matches()) CFileException::ThrowGeneric("list length differs from its file size");
        // A length of 0x1234 is sent as 0x34 in byte 5 and 0x12 in byte 6.
        m_header[5] = static_cast<uint8_t>(length & 0xFF);
        m_header[6] = static_cast<uint8_t>(length >> 8);
        m_data.assign(file.begin(), file.begin() + length);
        m_dataLength = length;
    } catch (const CFileException&) {
        m_data.clear();
        m_dataLength = 0;
        m_busy = false;
        // Every file fault becomes IDS_FILE_ACCESS, which LoadNamedList takes as the sign to try
        // its next location.
        m_error.Set(IDS_FILE_ACCESS);
        return false;
    }
    return StartThread(true);
}

bool CModuleServices::StartRead(const std::string& directory, const std::string& fileName)
{
    // Without a dot the whole name is used: substr(0, npos) returns the full string, and it then
    // passes only if it has exactly four characters.
    size_t dot = fileName.find('.');
    return StartRead(directory, fileName, fileName.substr(0, dot));
}

bool CModuleServices::StartRead(const std::string& directory, const std::string& fileName, const std::string& moduleIdentifier)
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
        m_link.InternalError(__LINE__);
        return false;
    }
    m_moduleIdentifier = moduleIdentifier;
    // The read request: 'P', the four identifier characters and a zero length.
    m_header[0] = 'P';
    for (int i = 0; i < 4; ++i) m_header[1 + i] = static_cast<uint8_t>(m_moduleIdentifier[i]);
    m_header[5] = m_header[6] = 0;
    m_dataLength = 0;
    m_data.clear();
    return StartThread(false);
}

void CModuleServices::FinishTransfer(unsigned message, int result)
{
    // Idle is set before the callback so the callback sees Busy() false and may start the next
    // transfer at once.
    SetIdle();
    if (m_notify) m_notify(message, result);
}

void CModuleServices::LoadThread()
{
    int result = 0;
    // Command 0x02 announces the list with its 7-byte header; the module answers with a two-byte
    // status before the data frame is sent.
    m_header[0] = 0x02;
    uint8_t answer[2] = {};
    uint16_t len = 0;
    if (m_link.SendFrame(m_header, 7) && m_link.ReceiveFrame(answer, 2, len) && m_link.CheckStatusAnswer(answer, len)) {
        if (answer[0] != 0) {
            // Reasons 253 to 255 name known refusals for the list; any other reason is reported
            // with its number.
            switch (answer[1]) {
            case 253: m_error.Set(IDS_ALREADY_IN_MODULE, m_listName, 0); break;
            case 254: m_error.Set(IDS_ALREADY_IN_EPROM, m_listName, 0); break;
            case 255: m_error.Set(IDS_NO_MEMORY_IN_MODULE, m_listName, 0); break;
            default: m_error.Set(IDS_UNKNOWN_MODULE_ERROR, answer[1]); break;
            }
        } else {
            m_progressActive = true;
            if (m_link.SendFrame(m_data.data(), m_dataLength)) result = 1;
        }
    }
    FinishTransfer(kLoadDoneMessage, result);
}

bool CModuleServices::ReceiveImage(std::vector<uint8_t>& data)
{
    uint16_t len = 0;
    if (!m_link.SendFrame(m_header, 7)) return false;
    uint8_t answer[7] = {};
    if (!m_link.ReceiveFrame(answer, 7, len)) return false;
    // The module's answer replaces m_header, so the 'S' telegram below echoes the module's own
    // header with only byte 0 changed.
    std::copy(answer, answer + 7, m_header);
    if (answer[0] == '_') {
        m_error.Set(IDS_LIST_NOT_IN_MODULE, m_listName, 0);
        return false;
    }
    if (answer[0] != 'P' || len != 7) {
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, answer[0]);
        return false;
    }
    // The announced length sits in answer bytes 5 and 6, the same place the load puts it.
    uint16_t length = GetU16(&answer[5]);
    m_dataLength = length;
    m_header[0] = 'S';
    if (!m_link.SendFrame(m_header, 7)) return false;
    m_progressActive = true;
    // One byte more than announced, so that even an empty answer has a buffer.
    data.assign(static_cast<size_t>(length) + 1, 0);
    uint16_t got = 0;
    if (!m_link.ReceiveFrame(data.data(), length, got)) return false;
    // The buffer is cut to what arrived before it is checked, so a caller never sees the spare
    // byte.
    data.resize(got);
    // Announced 120 and received 100 gives an error with the detail "<list>: 100 statt 120 Byte
    // empfangen."
    if (got != length) {
        // The module broke its own announcement: a fault of the link, not of ours.
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, got > 0 ? data[0] : 0);
        m_error.SetDetail(m_listName + ": " + std::to_string(got) + " statt " + std::to_string(length) +
                          " Byte empfangen.");
        return false;
    }
    return true;
}

void CModuleServices::ReadThread()
{
    int result = 0;
    // Success needs both the complete image and StoreReceivedList accepting it; only then is the
    // file written and result set to 1.
    if (ReceiveImage(m_data) &&
        StoreReceivedList(m_directory, m_listName, m_moduleIdentifier, m_data.data(), m_data.size(), m_error))
        result = 1;
    FinishTransfer(kReadDoneMessage, result);
}

bool CModuleServices::ReadListImage(const std::string& moduleIdentifier, std::vector<uint8_t>& image)
{
    image.clear();
    // PrepareTransfer is used for its checks (no error, procedure mode, no transfer running); the
    // identifier stands in as the list name for messages.
    if (!PrepareTransfer({}, moduleIdentifier)) return false;
    if (moduleIdentifier.size() != 4) {
        m_link.InternalError(__LINE__);
        return false;
    }
    m_moduleIdentifier = moduleIdentifier;
    m_header[0] = 'P';
    for (int i = 0; i < 4; ++i) m_header[1 + i] = static_cast<uint8_t>(moduleIdentifier[i]);
    m_header[5] = m_header[6] = 0;
    bool ok = ReceiveImage(image);
    // No thread and no FinishTransfer are involved, so progress and length are reset here.
    m_progressActive = false;
    m_dataLength = 0;
    if (!ok) image.clear();
    return ok;
}

// ------------------------------------------------------------ delete

bool CModuleServices::DeleteList(const std::string& identifierIn)
{
    if (m_error.Id()) return false;
    // The kind follows from the identifier ignoring case; the characters
    // sent are those the module knows the list by, unchanged.
    std::string id = ToUpper(identifierIn);
    uint8_t type = 0;
    uint8_t b[3] = {0, 0, 0};
    // The built-in kinds are registered before the lookup so FindListKindOfName can find them.
    RegisterBuiltInListKinds();
    const ListKind* kind = FindListKindOfName(id);
    std::vector<int> codes = kind ? TypeCodesOfName(*kind, id) : std::vector<int>();
    if (codes.empty()) {
        m_error.Set(IDS_CANNOT_DELETE, identifierIn, 0);
        return false;
    }
    if (kind->typeCodeOfName) {
        // Option lists are deleted as options, by their code.
        type = LTC_OPTION;
        b[0] = static_cast<uint8_t>(codes.front());
    } else {
        type = static_cast<uint8_t>(codes.front());
        // The module knows such lists by the three characters after the letter.
        if (kind->longHeader)
            for (int i = 0; i < 3; ++i)
                b[i] = static_cast<uint8_t>(i + 1 < static_cast<int>(identifierIn.size()) ? identifierIn[i + 1] : ' ');
    }
    if (m_link.State() != LinkState::Procedure) {
        m_link.InternalError(__LINE__);
        return false;
    }
    for (;;) {
        uint8_t answer[2] = {};
        uint16_t len = 0;
        // The delete request is 0x03, the type and three bytes; a status byte of zero means the
        // list is gone.
        if (!m_link.Exchange({0x03, type, b[0], b[1], b[2]}, answer, 2, len)) return false;
        if (!m_link.CheckStatusAnswer(answer, len)) return false;
        if (answer[0] == 0) return true;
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

bool CModuleServices::ReadDirectorySection(const std::string& selector, CVerzeichnisAbschnitt& section)
{
    if (m_error.Id()) return false;
    if (m_link.State() != LinkState::Procedure) {
        m_link.InternalError(__LINE__);
        return false;
    }
    uint8_t open[7];
    uint16_t len = 0;
    // The open request is 0x60 with up to two selector bytes; the six bytes of the module's answer
    // are echoed in every 'b' request, and a one-byte 'o' ends the section.
    std::vector<uint8_t> request {0x60, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < 2 && i < selector.size(); ++i) request[1 + i] = static_cast<uint8_t>(selector[i]);
    if (!m_link.Exchange(request, open, 7, len)) return false;
    if (open[0] != 0x60) {
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, open[0]);
        return false;
    }
    std::vector<uint8_t> next {'b', open[1], open[2], open[3], open[4], open[5], open[6]};
    for (int count = 0;; ++count) {
        uint8_t entry[40];
        if (!m_link.Exchange(next, entry, sizeof entry, len)) return false;
        if (entry[0] == 'o' && len == 1) return true;
        // A count past kMaxDirectoryEntries ends the walk as an unexpected telegram.
        if (entry[0] != 'b' || count >= kMaxDirectoryEntries) {
            m_error.Set(IDS_UNEXPECTED_TELEGRAM, entry[0]);
            return false;
        }
        // A node that Fill refuses is deleted here because it was never added; one given to
        // AddChild is not deleted here.
        auto* node = new CModulListe(&section, "", section.Extension());
        if (!node->Fill(entry, len)) {
            // Malformed, or an identifier that must not become a file name:
            // left out, the rest of the directory still counts.
            delete node;
            ++section.m_skipped;
            continue;
        }
        section.AddChild(node);
        // An error recorded while the entry was added ends the walk.
        if (m_error.Id()) return false;
    }
}

bool CModuleServices::QueryEntry(const std::string& identifier, CModulListe& entry)
{
    entry.m_found = false;
    if (m_error.Id()) return false;
    if (m_link.State() != LinkState::Procedure) {
        m_link.InternalError(__LINE__);
        return false;
    }
    // The identifier is padded to four with spaces; a lone 'o' first means no such list (true,
    // m_found false), and after a found entry the next answer must be 'o', so a second entry is an
    // error.
    std::vector<uint8_t> request {0x60, ' ', ' ', ' ', ' ', 0, 0};
    for (size_t i = 0; i < 4 && i < identifier.size(); ++i) request[1 + i] = static_cast<uint8_t>(identifier[i]);
    uint8_t open[7];
    uint16_t len = 0;
    if (!m_link.Exchange(request, open, 7, len)) return false;
    if (open[0] != 0x60) {
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, open[0]);
        return false;
    }
    std::vector<uint8_t> next {'b', open[1], open[2], open[3], open[4], open[5], open[6]};
    uint8_t answer[40];
    if (!m_link.Exchange(next, answer, sizeof answer, len)) return false;
    if (answer[0] == 'o' && len == 1) return true;
    if (answer[0] != 'b' || !entry.Fill(answer, len)) {
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, answer[0]);
        return false;
    }
    entry.m_found = true;
    if (!m_link.Exchange(next, answer, sizeof answer, len)) return false;
    if (answer[0] == 'o' && len == 1) return true;
    m_error.Set(IDS_UNEXPECTED_TELEGRAM, answer[0]);
    return false;
}

// ------------------------------------------------------------ named lists

bool CModuleServices::LoadNamedList(const std::string& projectDir, const std::string& projectExt, const std::string& identifier)
{
    if (m_error.Id()) return false;
    // Search order: the project directory with the project extension, then the template directory
    // with ".920", then ".SYS"; only a file access error moves on, any other error stops.
    bool started = !projectDir.empty() && StartLoad(projectDir, identifier + "." + projectExt);
    if (!started && (projectDir.empty() || m_error.Id() == IDS_FILE_ACCESS)) {
        m_error.Clear();
        started = StartLoad(m_templateDir, identifier + ".920");
        if (!started && m_error.Id() == IDS_FILE_ACCESS) {
            m_error.Clear();
            started = StartLoad(m_templateDir, identifier + ".SYS");
            // After all three fail, the list is reported as not found under its ".920" name.
            if (!started && m_error.Id() == IDS_FILE_ACCESS) m_error.Set(IDS_NOT_FOUND, identifier + ".920", 0);
        }
    }
    if (!started) return false;
    // The load runs on the transfer thread; waiting here makes this service complete before it
    // returns.
    WaitForTransfer();
    // A list the module already has (in memory or EPROM) is what was wanted.
    if (m_error.Id() == IDS_ALREADY_IN_EPROM || m_error.Id() == IDS_ALREADY_IN_MODULE) m_error.Clear();
    return m_error.Id() == 0;
}

