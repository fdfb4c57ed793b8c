/*
 * Watches one directory through a nonblocking inotify descriptor and turns its events into Qt
 * signals. Watch first calls Stop, so each call replaces the previous watch. It then adds a single
 * watch for entry and self events and hands the descriptor to a QSocketNotifier, which calls
 * ReadEvents when the descriptor becomes readable. ReadEvents reads until nothing is left,
 * collecting the names of changed entries and a lost flag.
 */
#include "views/DirectoryWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// What changes an entry: created, written (in place or closed after
// writing), attributes, removed, renamed away or into the directory.
constexpr uint32_t kEntryEvents =
    IN_CREATE | IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t kSelfEvents = IN_DELETE_SELF | IN_MOVE_SELF;
// Room for many events per read (each at most one event header and a name).
constexpr size_t kEventBufferBytes = 64 * 1024;
}  // namespace

CDirectoryWatch::CDirectoryWatch(QObject* parent) : QObject(parent) {}

CDirectoryWatch::~CDirectoryWatch() { Stop(); }

void CDirectoryWatch::Stop()
{
    // The notifier goes before the descriptor it listens on is closed.
    m_notifier.reset();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_watch = -1;
}

bool CDirectoryWatch::Watch(const std::string& dir)
{
    Stop();
    if (dir.empty()) return true;
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) return false;
    // IN_ONLYDIR makes the call fail when the path is not a directory, and that failure undoes the
    // descriptor through Stop.
    m_watch = ::inotify_add_watch(m_fd, dir.c_str(), kEntryEvents | kSelfEvents | IN_ONLYDIR);
    if (m_watch < 0) {
        Stop();
        return false;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { ReadEvents(); });
    return true;
}

void CDirectoryWatch::ReadEvents()
{
    std::vector<std::string> names;
    bool lost = false;
    alignas(inotify_event) char buf[kEventBufferBytes];
    for (;;) {
        // On the nonblocking descriptor the loop ends once the queue is empty, so one activation
        // takes in every pending event.
        ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Each record is a header followed by e->len name bytes. A record that would run past the
        // bytes read ends the parse of that buffer.
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            if (at > n) break;
            // Overflow, a removed watch or the directory itself going marks everything as lost
            // instead of naming entries. strnlen cuts the NUL padding inside len.
            if (e->mask & (IN_Q_OVERFLOW | IN_IGNORED | kSelfEvents)) lost = true;
            else if (e->len > 0 && e->name[0]) names.emplace_back(e->name, ::strnlen(e->name, e->len));
        }
    }
    // Lost is signalled before EntriesChanged when one read yields both.
    if (lost) emit Lost();
    if (!names.empty()) emit EntriesChanged(names);
}
