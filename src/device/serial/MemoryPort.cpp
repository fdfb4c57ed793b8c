/*
 * Implements the in-memory line and the descriptor port. Each direction of the line is a Queue of
 * bytes stamped with their delivery time: the writing end appends under the queue's mutex, and the
 * reading end sees only bytes whose time has come. The condition variable of a queue wakes the
 * reader's WaitReadable when a byte joins it. CFdPort wraps read, write, ioctl and ppoll on a
 * non-blocking descriptor, retrying on EINTR.
 */
#include "serial/MemoryPort.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <thread>

// End A reads m_ba and writes m_ab; End B does the reverse.
CMemoryLine::CMemoryLine(std::chrono::microseconds byteTime)
    : m_a(std::make_unique<End>(m_ba, m_ab)), m_b(std::make_unique<End>(m_ab, m_ba))
{
    m_ab.byteTime = byteTime;
    m_ba.byteTime = byteTime;
}

int CMemoryLine::End::ReadByte()
{
    std::lock_guard<std::mutex> lock(m_in.mutex);
    // A byte not yet delivered holds back every byte behind it, which keeps the order.
    if (m_in.bytes.empty() || m_in.bytes.front().second > Clock::now()) return -1;
    uint8_t b = m_in.bytes.front().first;
    m_in.bytes.pop_front();
    return b;
}

uint16_t CMemoryLine::End::WriteByte(uint8_t b)
{
    std::lock_guard<std::mutex> lock(m_out.mutex);
    auto at = Clock::now();
    if (m_out.byteTime.count() > 0) {
        // Bytes are spaced one byte time apart. Example: with 1 ms, three bytes written together
        // at t arrive at t+1, t+2 and t+3 ms; a byte written after the line has gone idle counts
        // from now.
        at = std::max(at, m_out.lastDelivery) + m_out.byteTime;
        m_out.lastDelivery = at;
    }
    m_out.bytes.emplace_back(b, at);
    // Wakes the other end, whose m_in is this queue.
    m_out.written.notify_all();
    return 1;
}

void CMemoryLine::End::WaitReadable(std::chrono::microseconds timeout)
{
    auto until = Clock::now() + timeout;
    std::unique_lock<std::mutex> lock(m_in.mutex);
    for (;;) {
        auto now = Clock::now();
        // A byte still on its way wakes the wait when the line delivers it.
        auto wake = until;
        if (!m_in.bytes.empty()) {
            // A byte already due ends the wait; otherwise the wait runs to the deadline or to the
            // first byte's delivery, whichever is sooner.
            if (m_in.bytes.front().second <= now) return;
            wake = std::min(wake, m_in.bytes.front().second);
        }
        if (now >= until) return;
        m_in.written.wait_until(lock, wake);
    }
}

uint16_t CMemoryLine::End::RxQueued()
{
    std::lock_guard<std::mutex> lock(m_in.mutex);
    auto now = Clock::now();
    size_t n = 0;
    for (const auto& e : m_in.bytes) {
        if (e.second > now) break;
        ++n;
    }
    // Counted only up to the first undelivered byte, and clamped to 16 bits.
    return static_cast<uint16_t>(n > 0xFFFF ? 0xFFFF : n);
}

uint16_t CMemoryLine::End::TxQueued()
{
    std::lock_guard<std::mutex> lock(m_out.mutex);
    auto now = Clock::now();
    if (m_out.byteTime.count() <= 0 || m_out.lastDelivery <= now) return 0;
    // Bytes are delivered one byte time apart, so the undelivered ones are
    // the last (lastDelivery - now) / byteTime of the queue.
    auto pending = (m_out.lastDelivery - now + m_out.byteTime - Clock::duration(1)) / m_out.byteTime;
    size_t n = std::min(static_cast<size_t>(pending), m_out.bytes.size());
    return static_cast<uint16_t>(n > 0xFFFF ? 0xFFFF : n);
}

void CMemoryLine::End::PurgeRx()
{
    std::lock_guard<std::mutex> lock(m_in.mutex);
    auto now = Clock::now();
    while (!m_in.bytes.empty() && m_in.bytes.front().second <= now) m_in.bytes.pop_front();
}

int CFdPort::ReadByte()
{
    uint8_t b = 0;
    for (;;) {
        ssize_t n = ::read(m_fd, &b, 1);
        if (n == 1) return b;
        if (n < 0 && errno == EINTR) continue;
        // End of file or EIO marks the partner as gone; EAGAIN only means no byte yet.
        if (n == 0 || (n < 0 && errno == EIO)) m_peerGone = true;
        return -1;
    }
}

uint16_t CFdPort::WriteByte(uint8_t b)
{
    for (;;) {
        ssize_t n = ::write(m_fd, &b, 1);
        if (n == 1) return 1;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p {m_fd, POLLOUT, 0};
            // Waits up to 100 ms for room in the descriptor.
            if (::poll(&p, 1, 100) <= 0) return 0;  // nobody reads: drop rather than hang
            continue;
        }
        return 0;
    }
}

uint16_t CFdPort::RxQueued()
{
    int n = 0;
    if (::ioctl(m_fd, FIONREAD, &n) != 0 || n < 0) return 0;
    // The count is masked to its low 16 bits.
    return static_cast<uint16_t>(n & 0xFFFF);
}

uint16_t CFdPort::TxQueued()
{
    int n = 0;
    if (::ioctl(m_fd, TIOCOUTQ, &n) != 0 || n < 0) return 0;
    return static_cast<uint16_t>(n & 0xFFFF);
}

void CFdPort::WaitReadable(std::chrono::microseconds timeout)
{
    auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        // Splits the remaining nanoseconds into seconds and nanoseconds for ppoll.
        timespec ts {static_cast<time_t>(left.count() / 1000000000), static_cast<long>(left.count() % 1000000000)};
        pollfd p {m_fd, POLLIN, 0};
        int r = ::ppoll(&p, 1, &ts, nullptr);
        if (r < 0 && errno == EINTR) continue;
        if (r > 0 && !(p.revents & POLLIN)) {
            // A master whose terminal nobody holds open reports a hang-up at
            // once and for as long as that lasts: wait as the caller asked
            // instead of spinning.
            std::this_thread::sleep_until(until);
        }
        return;
    }
}

void CFdPort::PurgeRx()
{
    uint8_t buf[256];
    // Reads until read returns 0 or fails, EAGAIN included once the descriptor is empty.
    while (::read(m_fd, buf, sizeof buf) > 0) {
    }
}
