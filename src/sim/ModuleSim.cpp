/*
 * Simulates a display module on a serial port using 3964R-style framing. Run reads the line: ENQ
 * is answered with ACK, STX starts ReceiveFrame, and any other byte is recorded as a key code.
 * Each accepted telegram is recorded, the data of a pending load is stored, the frame is
 * acknowledged with DLE, and Handle then updates the screen model and answers through SendFrame.
 * Lists live in m_lists, mirrored to files in storeDir. m_mutex guards the lists, screen, key
 * codes, received telegrams and line-byte count that the public accessors read. Faults named in
 * the options are injected by frame or ENQ number, and pacing imitates 9600 baud timing.
 */
#include "sim/ModuleSim.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "eprom/OptionsListe.h"
#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "r3964/C3964R.h"
#include "r3964/StopEvent.h"
#include "serial/Port.h"
#include "transfer/ModuleDirectory.h"
#include "util/FileSystem.h"
#include "util/Strings.h"

using namespace r3964;
using namespace std::chrono;

namespace {

// 11 bits (start, 8 data, parity, stop) at 9600 baud.
constexpr auto kByteTime = microseconds(1146);
// How often a wait for the line looks at the stop event.
constexpr auto kStopLookInterval = microseconds(10000);

// Writes upper-case hex pairs separated by spaces for at most max bytes, then the total: 30 bytes
// give 24 pairs plus " ... (30 bytes)"; buf holds two digits and the terminator.
std::string Hex(const std::vector<uint8_t>& t, size_t max = 24)
{
    std::string s;
    char buf[4];
    for (size_t i = 0; i < t.size() && i < max; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", t[i]);
        if (i) s += ' ';
        s += buf;
    }
    if (t.size() > max) s += " ... (" + std::to_string(t.size()) + " bytes)";
    return s;
}

std::string Printable(const uint8_t* p, size_t n)
{
    std::string s;
    // Bytes outside printable ASCII, 0x20 to 0x7E, are shown as '?'.
    for (size_t i = 0; i < n; ++i) s += (p[i] >= 0x20 && p[i] < 0x7F) ? static_cast<char>(p[i]) : '?';
    return s;
}

// The identifier a load or delete request names: the type decides the
// first letter or the whole name.
std::string IdentifierOf(uint8_t type, const uint8_t* b)
{
    // Types with a single fixed list map to its name; type 3 maps its first byte through
    // OptionBaseName; the other types prefix a letter to three request bytes, so type 11 with
    // "ABC" gives "PABC". An unknown type gives an empty name, which Handle refuses.
    switch (type) {
    case 1: return "SDAT";
    case 128: return "XTEX";
    case 129: return "ASYM";
    case 132: return "FSYM";
    case 3: return OptionBaseName(b[0]);
    case 2: return "B" + std::string(reinterpret_cast<const char*>(b), 3);
    case 9:
    case 10: return "T" + std::string(reinterpret_cast<const char*>(b), 3);
    case 11: return "P" + std::string(reinterpret_cast<const char*>(b), 3);
    case 12: return "G" + std::string(reinterpret_cast<const char*>(b), 3);
    default: return {};
    }
}

// The type a stored list answers to in a delete request.
uint8_t TypeOf(const std::string& id, const std::vector<uint8_t>& image)
{
    // Works as the inverse of IdentifierOf, checking option names first; "T" lists are told apart
    // by the image's first byte, where 10 gives type 10 and anything else gives 9.
    if (OptionCodeOf(id) >= 0) return 3;
    if (id == "SDAT") return 1;
    if (id == "XTEX") return 128;
    if (id == "ASYM") return 129;
    if (id == "FSYM") return 132;
    switch (id[0]) {
    case 'B': return 2;
    case 'T': return !image.empty() && image[0] == 10 ? 10 : 9;
    case 'P': return 11;
    case 'G': return 12;
    default: return 0;
    }
}

bool MatchesSelector(const std::string& id, const std::vector<uint8_t>& image, char kind)
{
    // Maps a directory selector letter to list types; 'T' covers both text types, 9 and 10.
    uint8_t type = TypeOf(id, image);
    switch (kind) {
    case 'B': return type == 2;
    case 'T': return type == 9 || type == 10;
    case 'G': return type == 12;
    case 'P': return type == 11;
    case 'C': return type == 3;
    default: return false;
    }
}

}  // namespace

bool ParseSimFault(const std::string& text, SimFaultSpec& out)
{
    static const struct {
        const char* name;
        SimFault kind;
    } names[] = {{"no-enq-answer", SimFault::noEnqAnswer}, {"nak-stx", SimFault::nakStx},
                 {"bad-bcc", SimFault::badBcc},            {"no-final-dle", SimFault::noFinalDle},
                 {"stall", SimFault::stall},               {"bad-answer", SimFault::badAnswer}};
    // Accepts "name" or "name@N", where N is 1 to 6 digits and at least 1. The six-digit limit
    // keeps stoi from overflowing. Without "@", at stays 0, which FaultAt treats as every
    // occurrence. "bad-bcc@3" gives badBcc at 3; "stall@0" and unknown names give false and leave
    // out unchanged.
    std::string name = text;
    int at = 0;
    size_t sep = text.find('@');
    if (sep != std::string::npos) {
        name = text.substr(0, sep);
        std::string n = text.substr(sep + 1);
        if (n.empty() || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos) return false;
        at = std::stoi(n);
        if (at < 1) return false;
    }
    for (const auto& n : names)
        if (name == n.name) {
            out.kind = n.kind;
            out.at = at;
            return true;
        }
    return false;
}

namespace {
// Size byte: width factor in the high nibble, height in the low one.
std::string Sizes(uint8_t b) { return std::to_string(b >> 4) + "x" + std::to_string(b & 0x0F); }

// The fields of a V-field telegram, so that the log shows what the module draws.
std::string DescribeVField(const std::vector<uint8_t>& t)
{
    // Byte 1 holds the field type in its high nibble and the data kind in its low nibble, byte 2
    // the size, and byte 3 the colours with 0x40 for italic. Type 5 carries text whose length is
    // in byte 4; other types carry a digit count there.
    std::string what = "V-field";
    if (t.size() < 4) return what;
    int type = t[1] >> 4;
    what += " type " + std::to_string(type) + " data " + std::to_string(t[1] & 0x0F) + " size " + Sizes(t[2]) +
            " fg " + std::to_string((t[3] >> 3) & 7) + " bg " + std::to_string(t[3] & 7) +
            ((t[3] & 0x40) ? " italic" : "");
    if (type == 5 && t.size() >= 5) {
        // The text length is limited to the bytes actually present: a length byte of 10 with only
        // 7 bytes following prints 7.
        size_t n = std::min<size_t>(t[4], t.size() - 5);
        what += " \"" + Printable(t.data() + 5, n) + "\"";
    } else if (t.size() >= 5) {
        what += " digits " + std::to_string(t[4]);
    }
    return what;
}

// The fields of a bar telegram: direction, width, then per zone block the
// length and the zones as percent/colour, the last zone's colour first.
std::string DescribeBar(const std::vector<uint8_t>& t)
{
    // Handles up to two blocks, the second labelled negative. Each block has 4 bytes (a 16-bit
    // length, a zone count and the last zone's colour), then a percent/colour pair for each zone
    // but the last. A block with 3 zones prints two pairs and then 100%/last.
    std::string what = "bar";
    if (t.size() < 3) return what;
    what += " direction " + std::to_string(t[1]) + " width " + std::to_string(t[2]);
    size_t i = 3;
    // Stops when fewer than 4 bytes remain for a block header, so short telegrams print only what
    // they hold.
    for (int block = 0; block < 2 && i + 4 <= t.size(); ++block) {
        uint16_t length = GetU16(&t[i]);
        int n = t[i + 2];
        what += std::string(block ? " negative" : "") + " length " + std::to_string(length) + " zones";
        uint8_t last = t[i + 3];
        i += 4;
        for (int z = 0; z + 1 < n && i + 2 <= t.size(); ++z, i += 2)
            what += " " + std::to_string(t[i]) + "%/" + std::to_string(t[i + 1]);
        what += " 100%/" + std::to_string(last);
    }
    return what;
}

// Colour byte: foreground in bits 3-5, background in bits 0-2.
std::string Colours(uint8_t c) { return " fg " + std::to_string((c >> 3) & 7) + " bg " + std::to_string(c & 7); }

// The fields of a symbol telegram: table number, size, colours, and whether
// a user pattern follows.
std::string DescribeSymbol(const std::vector<uint8_t>& t)
{
    std::string what = "symbol";
    if (t.size() < 4) return what;
    what += " " + std::to_string(t[1]) + " size " + Sizes(t[3]) + Colours(t[2]);
    // A telegram of 10 or more bytes is reported as carrying a pattern.
    if (t.size() >= 10) what += " with pattern";
    return what;
}

// The fields of a single-symbol telegram: size, colours, then a character
// (kind 10), a fixed pattern (12) or a user pattern (11).
std::string DescribeSingleSymbol(const std::vector<uint8_t>& t)
{
    // Byte 4 selects what follows the size and colours; the character kind prints a single byte
    // from offset 5.
    std::string what = "single symbol";
    if (t.size() < 6) return what;
    what += " size " + Sizes(t[2]) + Colours(t[3]) + ((t[3] & 0x40) ? " attribute" : "");
    switch (t[4]) {
    case 10: what += " character " + Printable(t.data() + 5, 1); break;
    case 12: what += " pattern " + std::to_string(t[5]); break;
    case 11: what += " user pattern"; break;
    default: break;
    }
    return what;
}
}  // namespace

preview::CPixelImage CModuleSim::Screen() const
{
    // Returns a copy made under the lock, so a caller on another thread never sees a screen that
    // Handle is half-way through changing.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_screen.Image();
}

std::string DescribeTelegram(const std::vector<uint8_t>& t, bool fromPc)
{
    std::string hex = Hex(t);
    // Only PC telegrams are decoded; the module's own answers are logged as hex.
    if (!fromPc || t.empty()) return hex;
    const size_t n = t.size();
    std::string what;
    // Decoding goes by the first byte and the length, the same shapes Handle answers to; any other
    // shape gets the hex alone.
    switch (t[0]) {
    case 0x00: what = n == 1 ? "closing telegram" : ""; break;
    case 0x01: what = n == 1 ? "start online picture configuration" : ""; break;
    case 0x02:
        // A load request is 7 bytes: type, three name bytes, and at bytes 5 to 6 the length of the
        // data frame that will follow.
        if (n == 7)
            what = "load request type " + std::to_string(t[1]) + " " +
                   Printable(t.data() + 2, 3) + ", " + std::to_string(GetU16(&t[5])) + " bytes";
        else if (n == 2)
            what = "picture start request";
        else if (n == 3)
            what = "picture start, background colour " + std::to_string(t[2]);
        break;
    case 0x03:
        if (n == 5)
            what = "delete request type " + std::to_string(t[1]);
        else if (n == 6 && t[1] == 0x20)
            what = "position x " + std::to_string(GetU16(&t[2])) + " y " + std::to_string(GetU16(&t[4]));
        else if (n == 2 && t[1] == 0x0A)
            what = "position done";
        break;
    case 0x04: what = n == 1 ? "configuration state query" : "display switch " + std::to_string(n > 1 ? t[1] : 0); break;
    case 0x0B: what = "end of editing"; break;
    case 0x0C: what = "element done"; break;
    case 'P': what = n == 7 ? "read request " + Printable(t.data() + 1, 4) : ""; break;
    case 'S': what = n == 7 ? "read data request " + Printable(t.data() + 1, 4) : ""; break;
    // A wildcard request, with byte 3 zero, prints the selector and '*'; otherwise four identifier
    // bytes are printed.
    case 0x60: what = "directory request " + Printable(t.data() + 1, t[3] == 0 ? 2 : 4); break;
    case 'b': what = "next directory entry"; break;
    case 0x81: what = "system block"; break;
    case 0x82: what = DescribeSingleSymbol(t); break;
    case 0x83: what = DescribeSymbol(t); break;
    case 0x85: what = "window"; break;
    case 0x86: what = DescribeVField(t); break;
    case 0x89: what = DescribeBar(t); break;
    default: break;
    }
    return what.empty() ? hex : hex + "   " + what;
}

CModuleSim::CModuleSim(IPort& port, ModuleSimOptions options, Log log)
    : m_port(port), m_opt(std::move(options)), m_log(std::move(log))
{
    // EPROM names are upper-cased so they compare equal to the upper-case identifiers in load
    // requests.
    for (std::string& e : m_opt.eprom) e = ToUpper(e);
    LoadStore();
}

void CModuleSim::Logf(const std::string& text)
{
    if (m_log) m_log(text);
}

// ------------------------------------------------------------ store

void CModuleSim::LoadStore()
{
    // Reads only directory entries whose names are 8 characters long (four-character identifier
    // plus extension), whose identifier passes IsSafeModuleIdentifier, and whose data is at most
    // 0xFFFF bytes; unreadable files are skipped.
    if (m_opt.storeDir.empty()) return;
    fsx::MakeDirectories(m_opt.storeDir);
    for (const fsx::DirEntry& e : fsx::FindFiles(m_opt.storeDir, "*.lst")) {
        if (e.isDirectory || e.name.size() != 8) continue;
        std::string id = e.name.substr(0, 4);
        if (!IsSafeModuleIdentifier(id)) continue;
        std::vector<uint8_t> data;
        if (!fsx::ReadWholeFile(fsx::JoinPath(m_opt.storeDir, e.name), data) || data.size() > 0xFFFF) continue;
        m_lists[id] = std::move(data);
    }
}

void CModuleSim::SaveList(const std::string& id)
{
    if (m_opt.storeDir.empty()) return;
    // Callers hold m_mutex while this runs (PutList and StoreLoadData), and the file is replaced
    // atomically.
    const auto& data = m_lists[id];
    fsx::WriteFileAtomic(fsx::JoinPath(m_opt.storeDir, id + ".LST"), data.data(), data.size());
}

void CModuleSim::RemoveList(const std::string& id)
{
    // Called from Handle inside its locked block, so the map and the file are removed together
    // under the lock.
    m_lists.erase(id);
    if (!m_opt.storeDir.empty()) fsx::RemoveFile(fsx::ResolvePath(fsx::WithSlash(m_opt.storeDir), id + ".LST"));
}

uint32_t CModuleSim::UsedMemory() const
{
    // Takes no lock of its own; Handle calls it inside the block where m_mutex is held.
    uint32_t used = 0;
    for (const auto& [id, data] : m_lists) used += static_cast<uint32_t>(data.size());
    return used;
}

bool CModuleSim::HasList(const std::string& identifier) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lists.count(identifier) != 0;
}

std::vector<uint8_t> CModuleSim::ListImage(const std::string& identifier) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_lists.find(identifier);
    return it == m_lists.end() ? std::vector<uint8_t>() : it->second;
}

void CModuleSim::PutList(const std::string& identifier, const std::vector<uint8_t>& image)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lists[identifier] = image;
    SaveList(identifier);
}

std::vector<std::string> CModuleSim::Identifiers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> ids;
    for (const auto& [id, data] : m_lists) ids.push_back(id);
    return ids;
}

std::vector<uint8_t> CModuleSim::KeyCodes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_keys;
}

std::vector<std::vector<uint8_t>> CModuleSim::Received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

uint64_t CModuleSim::LineBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lineBytes;
}

std::string CModuleSim::Designation(const std::vector<uint8_t>& image) const
{
    // Only list types 2 and 9 to 12 carry a header with a name; it is trimmed and cut to 31
    // characters, and a header that cannot be read gives an empty name.
    if (image.empty()) return {};
    switch (image[0]) {
    case 2:
    case 9:
    case 10:
    case 11:
    case 12:
        try {
            CByteReader in(image);
            ListHeaderEx h;
            h.Read(in);
            std::string name = TrimRight(h.name);
            if (name.size() > 31) name.resize(31);
            return name;
        } catch (const std::exception&) {
            return {};
        }
    default:
        return {};
    }
}

std::vector<uint8_t> CModuleSim::DirectoryEntry(const std::string& id) const
{
    // Uses at(), so callers check that the list exists first; Handle does this under the lock.
    const auto& image = m_lists.at(id);
    std::string name = Designation(image);
    // The entry is laid out as 'b', the four identifier bytes, the size low byte then high byte,
    // the name length plus one, and the name. "TAB1" with 300 bytes and the name "Alarms" gives 62
    // 54 41 42 31 2C 01 07 and six name bytes.
    std::vector<uint8_t> e {'b'};
    e.insert(e.end(), id.begin(), id.end());
    e.push_back(static_cast<uint8_t>(image.size() & 0xFF));
    e.push_back(static_cast<uint8_t>(image.size() >> 8));
    e.push_back(static_cast<uint8_t>(name.size() + 1));
    e.insert(e.end(), name.begin(), name.end());
    return e;
}

// ------------------------------------------------------------ line

bool CModuleSim::FaultAt(SimFault kind, int number) const
{
    // An entry with at 0 matches every number.
    for (const SimFaultSpec& f : m_opt.faults)
        if (f.kind == kind && (f.at == 0 || f.at == number)) return true;
    return false;
}

int CModuleSim::ReadByteWait(microseconds timeout, CManualResetEvent* stop)
{
    // A byte pushed back by ReadFrameByte is returned first, without waiting and without counting
    // it again.
    if (m_pushedBack >= 0) {
        int c = m_pushedBack;
        m_pushedBack = -1;
        return c;
    }
    // Without an explicit event, the one Run stored is used, so frame reads also end when the
    // simulator stops.
    if (!stop) stop = m_stop;
    // On a paced line the bytes already taken are still on their way: the
    // wait for the next one starts when the last one would have arrived.
    auto until = (m_opt.pace ? std::max(Clock::now(), m_rxDeliveredAt) : Clock::now()) + timeout;
    for (;;) {
        if (stop && stop->IsSet()) return -1;
        int c = m_port.ReadByte();
        if (c >= 0) {
            if (m_opt.pace) {
                // The byte cannot have arrived before the line delivered it.
                auto now = Clock::now();
                // Two bytes read at the same moment count as delivered one byte time, 1146 µs,
                // apart.
                m_rxDeliveredAt = std::max(now, m_rxDeliveredAt) + kByteTime;
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_lineBytes;
            return c;
        }
        auto now = Clock::now();
        if (now >= until) return -1;
        // The port wakes with the next byte; the stop event is looked at
        // between slices of the wait.
        m_port.WaitReadable(std::min(std::chrono::duration_cast<microseconds>(until - now) + microseconds(1),
                                     kStopLookInterval));
    }
}

void CModuleSim::Put(uint8_t b)
{
    if (m_opt.pace) {
        // A byte goes out no sooner than one byte time after the previous send and after the last
        // received byte has arrived, so an answer never overtakes bytes still on their way in.
        auto at = std::max({Clock::now(), m_txFreeAt, m_rxDeliveredAt}) + kByteTime;
        std::this_thread::sleep_until(at);
        m_txFreeAt = at;
    }
    m_port.WriteByte(b);
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_lineBytes;
}

// A character inside a frame; kNewCall when it is the call of a partner that
// starts over (the character is then read again by the idle loop).
constexpr int kNewCall = -2;

int CModuleSim::ReadFrameByte()
{
    auto start = Clock::now();
    int c = ReadByteWait(m_opt.characterWait);
    // An STX or ENQ that arrives after a pause of at least callPause may be a partner starting
    // over. If another byte follows within callSilence, that byte is pushed back and the STX or
    // ENQ counts as data; if the line stays silent, the STX or ENQ itself is pushed back for the
    // idle loop.
    if ((c != STX && c != ENQ) || Clock::now() - start < m_opt.callPause) return c;
    int next = ReadByteWait(m_opt.callSilence);
    if (next >= 0) {
        m_pushedBack = next;
        return c;
    }
    m_pushedBack = c;
    return kNewCall;
}

// After the PC's STX: answer DLE, take the frame, check it and acknowledge.
bool CModuleSim::ReceiveFrame(std::vector<uint8_t>& payload)
{
    // Frames are numbered from 1 over the whole session, and fault specs refer to these numbers.
    const int number = m_framesDone + 1;
    if (FaultAt(SimFault::nakStx, number)) {
        Put(NAK);
        Logf("fault: NAK to STX of frame " + std::to_string(number));
        // After the PC's third try this frame is over.
        if (++m_stxNaks >= 3) {
            m_stxNaks = 0;
            ++m_framesDone;
        }
        return false;
    }
    m_stxNaks = 0;
    Put(DLE);
    payload.clear();
    // The block check is the XOR of every byte after the DLE answer, both copies of a doubled DLE
    // and the closing DLE with its end byte. The line bytes 02 10 10 10 03 give 0x11, matching the
    // bcc.
    uint8_t bcc = 0;
    int end = -1;
    while (end < 0) {
        int c = ReadFrameByte();
        if (c < 0) {
            Logf(std::string(c == kNewCall ? "frame dropped for a new call" : "frame broken off") + " after " +
                 std::to_string(payload.size()) + " bytes");
            return false;
        }
        bcc ^= static_cast<uint8_t>(c);
        if (c == DLE) {
            int c2 = ReadFrameByte();
            if (c2 < 0) {
                if (c2 == kNewCall) Logf("frame dropped for a new call");
                return false;
            }
            if (c2 == DLE) {
                bcc ^= DLE;
                payload.push_back(DLE);
            } else {
                end = c2;
                bcc ^= static_cast<uint8_t>(c2);
            }
        } else {
            payload.push_back(static_cast<uint8_t>(c));
        }
        // A payload longer than 0xFFFF bytes ends the frame with no answer.
        if (payload.size() > 0xFFFF) {
            Logf("frame too long");
            return false;
        }
    }
    // The check byte is read before the end byte is judged, and the frame counts as done even when
    // it is then refused with NAK.
    int check = ReadByteWait(m_opt.characterWait);
    ++m_framesDone;
    // ETB is accepted as an end as well as ETX.
    if (end != ETX && end != ETB) {
        Logf("frame not ended by DLE ETX");
        Put(NAK);
        return false;
    }
    if (check < 0 || static_cast<uint8_t>(check) != bcc) {
        Logf("wrong block check from the PC: NAK");
        Put(NAK);
        return false;
    }
    // The frame passes its checks but gets no acknowledgement; returning false also keeps it from
    // being recorded or handled.
    if (FaultAt(SimFault::noFinalDle, number)) {
        Logf("fault: no DLE after frame " + std::to_string(number));
        return false;
    }
    // The final DLE is sent by the caller once the telegram is recorded
    // (and a list stored), so that an acknowledged load is really there.
    return true;
}

bool CModuleSim::SendFrame(std::vector<uint8_t> payload)
{
    // m_answerTo is the number of the PC frame being answered, so answer faults use the same
    // numbering as receive faults.
    const int number = m_answerTo;
    if (FaultAt(SimFault::badAnswer, number) && !payload.empty()) {
        Logf("fault: unexpected answer code instead of " + Hex({payload[0]}));
        payload[0] = 0x7E;
    }
    Logf("PX920> " + DescribeTelegram(payload, false));
    bool connected = false;
    // Up to three STX attempts, each waiting characterWait for the PC's DLE.
    for (int attempt = 0; attempt < 3 && !connected; ++attempt) {
        Put(STX);
        int c = ReadByteWait(m_opt.characterWait);
        connected = c == DLE;
    }
    if (!connected) {
        Logf("the PC did not answer STX");
        return false;
    }
    uint8_t bcc = 0;
    // The stall fault stops half-way: a 7-byte payload stops after 3 bytes. Without the fault,
    // size + 1 can never be reached.
    size_t stallAt = FaultAt(SimFault::stall, number) ? payload.size() / 2 : payload.size() + 1;
    for (size_t i = 0; i < payload.size(); ++i) {
        if (i == stallAt) {
            Logf("fault: stalled after " + std::to_string(i) + " bytes");
            return false;
        }
        Put(payload[i]);
        bcc ^= payload[i];
        if (payload[i] == DLE) {
            Put(DLE);
            bcc ^= DLE;
        }
    }
    if (stallAt == payload.size()) {  // an empty or one-byte frame stalls before its end
        Logf("fault: stalled before the frame end");
        return false;
    }
    Put(DLE);
    Put(ETX);
    bcc ^= DLE ^ ETX;
    // Flipping every bit ensures the check byte sent is always wrong.
    if (FaultAt(SimFault::badBcc, number)) {
        Logf("fault: wrong block check");
        bcc ^= 0xFF;
    }
    Put(bcc);
    // There is no retry after the frame; anything but DLE, NAK included, counts as a failed send.
    int answer = ReadByteWait(m_opt.characterWait);
    if (answer != DLE) {
        Logf(answer == NAK ? "the PC answered NAK" : "the PC did not acknowledge");
        return false;
    }
    return true;
}

void CModuleSim::Run(CManualResetEvent& stop)
{
    // The event is stored for ReadByteWait calls made without one inside frame handling; the idle
    // read polls every 200 ms.
    m_stop = &stop;
    while (!stop.IsSet()) {
        int c = ReadByteWait(milliseconds(200), &stop);
        if (c < 0) continue;
        if (c == ENQ) {
            ++m_enqCount;
            // ENQs are counted from 1 across the session for the noEnqAnswer fault.
            if (FaultAt(SimFault::noEnqAnswer, m_enqCount)) {
                Logf("fault: ENQ not answered");
                continue;
            }
            Put(ACK);
            Logf("ENQ -> ACK");
            continue;
        }
        if (c == STX) {
            std::vector<uint8_t> t;
            if (!ReceiveFrame(t)) continue;
            // Answers sent while handling this frame are numbered with it for the answer faults.
            m_answerTo = m_framesDone;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_received.push_back(t);
            }
            Logf("PC   > " + DescribeTelegram(t, true));
            // A frame that completes a pending load is stored and not handled as a telegram; DLE
            // goes out only after the store, and Handle's answers follow the DLE.
            bool stored = StoreLoadData(t);
            Put(DLE);
            if (!stored) Handle(t);
            continue;
        }
        // Outside any frame: the operator keyboard sends bare key codes.
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_keys.push_back(static_cast<uint8_t>(c));
        }
        char buf[40];
        std::snprintf(buf, sizeof buf, "key code %02Xh", c);
        Logf(buf);
    }
}

// ------------------------------------------------------------ telegrams

bool CModuleSim::StoreLoadData(const std::vector<uint8_t>& t)
{
    // The data frame of a load follows its accepted request.
    if (m_pendingLoad.empty()) return false;
    // The pending load is used up by the very next frame whatever its size; only an exact match is
    // stored. A 300-byte request followed by a 298-byte frame is dropped, and true is still
    // returned so the frame is not handled.
    std::string id = m_pendingLoad;
    m_pendingLoad.clear();
    const size_t n = t.size();
    if (n == m_pendingLoadLength) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lists[id] = t;
        SaveList(id);
    }
    Logf(n == m_pendingLoadLength ? "stored " + id + ", " + std::to_string(n) + " bytes"
                                  : "load of " + id + " dropped: " + std::to_string(n) + " bytes instead of " +
                                        std::to_string(m_pendingLoadLength));
    return true;
}

void CModuleSim::Handle(const std::vector<uint8_t>& t)
{
    const size_t n = t.size();
    // The plain positive answer is 03 00; when elementError is set, element answers instead carry
    // 07 and that code.
    auto ack = [this] { SendFrame({0x03, 0x00}); };
    auto elementAck = [this] {
        if (m_opt.elementError >= 0)
            SendFrame({0x07, static_cast<uint8_t>(m_opt.elementError)});
        else
            SendFrame({0x03, 0x00});
    };

    if (n == 0) return;
    // A read request is kept only for an 'S' that comes straight after it; any other telegram
    // cancels it.
    if (t[0] != 'S') m_pendingRead.clear();

    // A module that refuses elements draws none of them.
    bool refusedElement = m_opt.elementError >= 0 && (t[0] & 0x80) && t[0] != 0x81;
    if (!refusedElement) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_screen.Apply(t) && m_opt.screenChanged) {
            preview::CPixelImage image = m_screen.Image();
            lock.unlock();
            m_opt.screenChanged(image);
        }
    }

    switch (t[0]) {
    case 0x00:
        if (n == 1) {
            Logf("closing telegram");
            m_dirOpen = false;
        }
        return;
    case 0x01:
        if (m_opt.refuseOnline) {
            SendFrame({0x01, 0x00});
            return;
        }
        // Online configuration is accepted with 00 00, and only once that answer has been
        // acknowledged does the system block 81 00 80 follow.
        if (SendFrame({0x00, 0x00})) SendFrame({0x81, 0x00, 0x80});
        return;
    case 0x81:
        elementAck();
        return;
    case 0x02:
        // A picture start request is answered with 02 11, and its 3-byte form with 0x11 is
        // acknowledged.
        if (n == 2 && t[1] == 0x00) {
            SendFrame({0x02, 0x11});
        } else if (n == 3 && t[1] == 0x11) {
            ack();
        } else if (n == 7) {
            std::string id = IdentifierOf(t[1], &t[2]);
            uint16_t length = GetU16(&t[5]);
            uint8_t reason = 0;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Refusal reasons are tried in order: an unusable name 252, an existing list 253,
                // an EPROM name 254, and memory 255. With memorySize 8000, 7900 bytes used and a
                // length of 200, the reason is 255.
                if (id.empty() || !IsSafeModuleIdentifier(id))
                    reason = 252;
                else if (m_lists.count(id))
                    reason = 253;
                else if (std::find(m_opt.eprom.begin(), m_opt.eprom.end(), id) != m_opt.eprom.end())
                    reason = 254;
                else if (UsedMemory() + length > m_opt.memorySize)
                    reason = 255;
            }
            if (reason) {
                SendFrame({0x01, reason});
            } else if (SendFrame({0x00, 0x00})) {
                m_pendingLoad = id;
                m_pendingLoadLength = length;
            }
        }
        return;
    case 0x03:
        if (n == 5) {
            std::string id = IdentifierOf(t[1], &t[2]);
            bool deleted = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                auto it = id.empty() ? m_lists.end() : m_lists.find(id);
                // A list is deleted only when its stored type matches the request: "TAB1" whose
                // image starts with 10 is deleted only by a type 10 request; otherwise the answer
                // is 01 FF.
                if (it != m_lists.end() && TypeOf(id, it->second) == t[1]) {
                    RemoveList(id);
                    deleted = true;
                }
            }
            if (deleted) Logf("deleted " + id);
            SendFrame(deleted ? std::vector<uint8_t> {0x00, 0x00} : std::vector<uint8_t> {0x01, 0xFF});
        } else if ((n == 6 && t[1] == 0x20) || (n == 2 && t[1] == 0x0A)) {
            ack();
        }
        return;
    case 0x04:
        // A bare query is answered with the configured state; longer 04 telegrams, the display
        // switch, just get the plain answer.
        if (n == 1)
            SendFrame({static_cast<uint8_t>(m_opt.configState), 0x00});
        else
            ack();
        return;
    case 0x0B:
    case 0x0C:
        ack();
        return;
    case 0x82:
    case 0x83:
    case 0x85:
    case 0x86:
    case 0x89:
        elementAck();
        return;
    case 'P':
        // The identifier is bytes 1 to 4. The answer echoes them with the size low byte then high
        // byte, and remembers the list for the 'S' that follows; a missing list gets '_' and
        // zeros.
        if (n == 7) {
            std::string id(reinterpret_cast<const char*>(&t[1]), 4);
            if (HasList(id)) {
                std::vector<uint8_t> image = ListImage(id);
                m_pendingRead = id;
                SendFrame({'P', t[1], t[2], t[3], t[4], static_cast<uint8_t>(image.size() & 0xFF),
                           static_cast<uint8_t>(image.size() >> 8)});
            } else {
                SendFrame({'_', 0, 0, 0, 0, 0, 0});
            }
        }
        return;
    case 'S':
        if (n == 7 && !m_pendingRead.empty()) {
            std::string id = m_pendingRead;
            m_pendingRead.clear();
            // The whole list image goes out as one frame.
            SendFrame(ListImage(id));
        }
        return;
    case 0x60:
        if (n == 7) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_dirIds.clear();
                m_dirPos = 0;
                // A '*' in byte 2 with byte 3 zero selects every list matching the letter in byte
                // 1; anything else names one four-character list.
                if (t[2] == '*' && t[3] == 0) {
                    for (const auto& [id, image] : m_lists)
                        if (MatchesSelector(id, image, static_cast<char>(t[1]))) m_dirIds.push_back(id);
                } else {
                    std::string id(reinterpret_cast<const char*>(&t[1]), 4);
                    if (m_lists.count(id)) m_dirIds.push_back(id);
                }
                // The six bytes after the code are kept as the token that each following 'b' must
                // repeat.
                std::copy(t.begin() + 1, t.end(), m_dirToken);
                m_dirOpen = true;
            }
            // The request is echoed back as its acknowledgement.
            SendFrame(t);
        }
        return;
    case 'b':
        if (n == 7) {
            std::vector<uint8_t> answer {'o'};
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Each matching 'b' returns the next entry. A closed directory, a different token,
                // the end of the list, or a list removed since the request all give a bare 'o'.
                if (m_dirOpen && std::equal(t.begin() + 1, t.end(), m_dirToken) && m_dirPos < m_dirIds.size()) {
                    const std::string& id = m_dirIds[m_dirPos++];
                    if (m_lists.count(id)) answer = DirectoryEntry(id);
                }
            }
            SendFrame(answer);
        }
        return;
    default:
        // Unknown telegrams are acknowledged at frame level but get no answer telegram.
        Logf("unknown telegram, not answered");
        return;
    }
}
