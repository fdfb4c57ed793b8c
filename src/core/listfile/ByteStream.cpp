/*
 * Implements the bounds-checked reader and the growing writer for list files. It also converts
 * between a text's editing form, where "@" and up to three digits stand for a value, and its
 * stored form of ESC followed by a little-endian u16. Every read checks the remaining bytes first
 * through Need and throws the generic file error instead of returning partial data. The escaping,
 * appending and measuring helpers all go through ScanEditingForm, so they agree on what counts as
 * an escape.
 */
#include "listfile/ByteStream.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "util/FileException.h"

void CByteReader::Need(size_t n) const
{
    // The check compares against what remains rather than m_pos + n, so a huge n cannot wrap
    // around and pass.
    if (n > m_data.size() - m_pos) CFileException::ThrowGeneric("unexpected end of data");
}

uint8_t CByteReader::ReadU8()
{
    Need(1);
    return m_data[m_pos++];
}

uint16_t CByteReader::ReadU16()
{
    Need(2);
    uint16_t v = GetU16(m_data.data() + m_pos);
    m_pos += 2;
    return v;
}

void CByteReader::ReadBytes(uint8_t* out, size_t n)
{
    Need(n);
    for (size_t i = 0; i < n; ++i) out[i] = m_data[m_pos + i];
    m_pos += n;
}

std::string CByteReader::ReadChars(size_t n)
{
    Need(n);
    std::string s(reinterpret_cast<const char*>(m_data.data() + m_pos), n);
    m_pos += n;
    return s;
}

std::string CByteReader::ReadShortString()
{
    // The length byte counts itself: L of 1 is the empty string, and 81 gives 80 characters, the
    // most WriteShortString writes.
    uint8_t len = AtEnd() ? 0 : ReadU8();  // a length byte beyond the end counts as 0
    if (len == 0 || len > 81) CFileException::ThrowGeneric("bad short string length");
    return ReadChars(len - 1u);
}

std::string CByteReader::ReadZString()
{
    std::string s;
    for (;;) {
        // Reaching the end without a 0 throws from ReadU8.
        uint8_t c = ReadU8();
        if (c == 0) break;
        s += static_cast<char>(c);
    }
    return s;
}

std::string CByteReader::ReadEscapedText() { return std::string(ReadEscapedTextView()); }

std::string_view CByteReader::ReadEscapedTextView()
{
    // Find the end first, then take the text in one piece. The end is the
    // first 0 that is not one of the two value bytes after an ESC.
    const uint8_t* begin = m_data.data() + m_pos;
    const uint8_t* limit = m_data.data() + m_data.size();
    const uint8_t* p = begin;
    for (;;) {
        auto* zero = static_cast<const uint8_t*>(std::memchr(p, 0, static_cast<size_t>(limit - p)));
        // Also reached when p is at the end, since memchr over zero bytes finds nothing.
        if (!zero) CFileException::ThrowGeneric("unexpected end of data");
        auto* esc = static_cast<const uint8_t*>(std::memchr(p, ESC, static_cast<size_t>(zero - p)));
        if (!esc) {
            p = zero;
            break;
        }
        // An ESC needs its two value bytes plus at least one byte after them for the terminator.
        if (limit - esc <= 3) CFileException::ThrowGeneric("unexpected end of data");
        // Example: for 'A', ESC, 0, 1, 'B', 0 the first 0 lies inside the escape, so the search
        // resumes at 'B' and the text is five bytes long.
        p = esc + 3;
    }
    std::string_view s(reinterpret_cast<const char*>(begin), static_cast<size_t>(p - begin));
    // The extra byte consumes the terminating 0, which the view leaves out.
    m_pos += s.size() + 1;
    return s;
}

void CByteReader::Skip(size_t n)
{
    Need(n);
    m_pos += n;
}

void CByteReader::Seek(size_t pos)
{
    if (pos > m_data.size()) CFileException::ThrowGeneric("seek beyond end");
    m_pos = pos;
}

CByteReader CByteReader::Sub(size_t n)
{
    Need(n);
    CByteReader r(m_data.subspan(m_pos, n));
    m_pos += n;
    return r;
}

void CByteWriter::WriteU16(uint16_t v)
{
    m_data.push_back(static_cast<uint8_t>(v & 0xFF));
    m_data.push_back(static_cast<uint8_t>(v >> 8));
}

void CByteWriter::WriteShortString(const std::string& s)
{
    if (s.size() > 80) CFileException::ThrowGeneric("short string longer than 80 characters");
    WriteU8(static_cast<uint8_t>(s.size() + 1));
    WriteChars(s);
}

void CByteWriter::WriteZString(const std::string& s)
{
    WriteChars(s);
    WriteU8(0);
}

void CByteWriter::WriteEscapedText(const std::string& s)
{
    WriteChars(s);
    WriteU8(0);
}

void CByteWriter::PatchU16(size_t pos, uint16_t v)
{
    if (pos + 2 > m_data.size()) CFileException::ThrowGeneric("patch beyond end");
    PutU16(m_data.data() + pos, v);
}

namespace {
// Walks the editing form: "@" followed by one to three digits is one escape
// with their value, every other character stands for itself. Plain
// characters come in runs.
template <class Plain, class Escape>
void ScanEditingForm(std::string_view editing, Plain plain, Escape escape)
{
    auto digit = [&editing](size_t k) { return k < editing.size() && isdigit(static_cast<unsigned char>(editing[k])); };
    size_t runStart = 0;
    for (size_t at = editing.find('@'); at != std::string_view::npos; at = editing.find('@', at + 1)) {
        // An "@" without a digit after it stays part of the plain run.
        if (!digit(at + 1)) continue;
        plain(editing.data() + runStart, at - runStart);
        unsigned value = 0;
        size_t j = at + 1;
        while (j < at + 4 && digit(j)) value = value * 10 + static_cast<unsigned>(editing[j++] - '0');
        escape(value);
        runStart = j;
        // The loop's next find resumes at j, just after the digits.
        at = j - 1;
    }
    plain(editing.data() + runStart, editing.size() - runStart);
}

// ESC and the u16 value.
constexpr size_t kEscapeSize = 3;
}  // namespace

std::string EscapeText(const std::string& editing)
{
    // Text without "@" has no escapes and is returned unchanged.
    if (editing.find('@') == std::string::npos) return editing;
    std::string out;
    out.reserve(editing.size());
    ScanEditingForm(
        editing, [&out](const char* p, size_t n) { out.append(p, n); },
        [&out](unsigned value) {
            const char escape[kEscapeSize] = {ESC, static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
            out.append(escape, kEscapeSize);
        });
    return out;
}

void AppendEscapedText(std::vector<uint8_t>& out, std::string_view editing)
{
    ScanEditingForm(
        editing, [&out](const char* p, size_t n) { out.insert(out.end(), p, p + n); },
        [&out](unsigned value) {
            out.push_back(static_cast<uint8_t>(ESC));
            out.push_back(static_cast<uint8_t>(value & 0xFF));
            out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
        });
}

size_t EscapedTextLength(const std::string& editing)
{
    size_t n = 0;
    // Example: "ab@12c" counts 2 plain, 3 for the escape and 1 plain, giving 6.
    ScanEditingForm(editing, [&n](const char*, size_t run) { n += run; }, [&n](unsigned) { n += kEscapeSize; });
    return n;
}

std::string UnescapeText(std::string_view stored)
{
    size_t esc = stored.find(ESC);
    if (esc == std::string_view::npos) return std::string(stored);
    std::string out;
    out.reserve(stored.size() + stored.size() / 2);
    size_t runStart = 0;
    for (; esc != std::string_view::npos; esc = stored.find(ESC, runStart)) {
        out.append(stored.substr(runStart, esc - runStart));
        // Value bytes cut off by the end of the text count as 0.
        unsigned lo = esc + 1 < stored.size() ? static_cast<unsigned char>(stored[esc + 1]) : 0;
        unsigned hi = esc + 2 < stored.size() ? static_cast<unsigned char>(stored[esc + 2]) : 0;
        // "@" and the value with at least three digits.
        unsigned value = lo | (hi << 8);
        char digits[8];
        int n = 0;
        do {
            // Digits are built from the lowest up and padded to three, so ESC 5 0 becomes "@005".
            // A value of 1000 or more keeps all its digits, at most five for a u16.
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (n < 3) digits[n++] = '0';
        out += '@';
        while (n > 0) out += digits[--n];
        // Clamped so that an escape cut off at the end does not start the next search past the
        // string.
        runStart = std::min(esc + 3, stored.size());
    }
    out.append(stored.substr(runStart));
    return out;
}

// The text is built in full just to count it, because the width of each escape depends on its
// value.
size_t StoredTextLength(const std::string& stored) { return UnescapeText(stored).size(); }
