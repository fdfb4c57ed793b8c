#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "comm/Link.h"

class CModulListe;
class CVerzeichnisAbschnitt;

// Completion messages of a background transfer.
constexpr unsigned kLoadDoneMessage = 0x600;
constexpr unsigned kReadDoneMessage = 0x601;

// Called from the transfer thread when a load or read has ended (message,
// result 1 success / 0 failure). It must not close the link itself; the
// desktop hands it over to its user-interface thread.
using TransferNotify = std::function<void(unsigned message, int result)>;

// The module's services over an open link: loading and reading lists in a
// thread of their own, deleting lists and reading the directory. Errors go
// to the link's error record. The link must outlive the services.
class CModuleServices : public ILinkClient {
public:
    // templateDir: where standard lists missing in the project are taken from.
    explicit CModuleServices(CLink& link, std::string templateDir = {});
    ~CModuleServices() override;
    CModuleServices(const CModuleServices&) = delete;
    CModuleServices& operator=(const CModuleServices&) = delete;

    void SetTemplateDir(std::string dir) { m_templateDir = std::move(dir); }
    // Told when a transfer ends; cleared when the link closes.
    void SetNotify(TransferNotify notify) { m_notify = std::move(notify); }

    // Background transfers.
    bool StartLoad(const std::string& directory, const std::string& fileName);
    // The file name is the project's (upper case); moduleIdentifier is the
    // list's identifier as the module knows it (see ModuleIdentifierOf),
    // by default the file's base name. The list received replaces the file
    // only after it has passed the checks of StoreReceivedList.
    bool StartRead(const std::string& directory, const std::string& fileName);
    bool StartRead(const std::string& directory, const std::string& fileName, const std::string& moduleIdentifier);
    bool Busy() const { return m_busy.load(std::memory_order_acquire); }
    uint16_t DataLength() const { return m_dataLength.load(std::memory_order_relaxed); }
    int Progress() const;
    // Waits until no transfer runs and the thread has ended.
    void WaitForTransfer();
    const std::string& ListName() const { return m_listName; }

    // Services in the calling thread.
    bool DeleteList(const std::string& identifier);
    bool ReadDirectorySection(const std::string& selector, CVerzeichnisAbschnitt& section);
    bool QueryEntry(const std::string& identifier, CModulListe& entry);
    // Reads a list's image as the module sends it, in the calling thread,
    // for a comparison: nothing is stored and the image is not yet checked
    // (see CheckReceivedList). moduleIdentifier as for StartRead.
    bool ReadListImage(const std::string& moduleIdentifier, std::vector<uint8_t>& image);
    // Loads a standard list from the project, else from the template directory.
    bool LoadNamedList(const std::string& projectDir, const std::string& projectExt, const std::string& identifier);

    // ILinkClient: a running transfer is stopped and its data dropped.
    void LinkClosing() override;

private:
    bool PrepareTransfer(const std::string& directory, const std::string& fileName);
    bool StartThread(bool load);
    void LoadThread();
    void ReadThread();
    // The read request in m_header and its answers; the image lands in
    // data (sized to what the module announced).
    bool ReceiveImage(std::vector<uint8_t>& data);
    void FinishTransfer(unsigned message, int result);
    void SetIdle();
    // True when no transfer runs, after waiting at most timeout for the running one to end.
    bool WaitIdle(std::chrono::milliseconds timeout);
    void JoinThread();

    CLink& m_link;
    CErrorInfo& m_error;
    std::string m_templateDir;
    TransferNotify m_notify;

    std::atomic<bool> m_busy {false};
    // Guards the change of m_busy to false, so a waiter wakes the moment a transfer ends.
    std::mutex m_idleMutex;
    std::condition_variable m_idle;
    std::atomic<bool> m_progressActive {false};
    std::string m_listName;
    std::string m_moduleIdentifier;
    std::string m_directory;
    uint8_t m_header[7] = {};
    std::vector<uint8_t> m_data;
    std::atomic<uint16_t> m_dataLength {0};
    std::thread m_thread;
};
