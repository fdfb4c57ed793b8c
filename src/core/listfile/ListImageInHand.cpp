/*
 * Lets a probe of a list file keep the file's bytes, so the load that follows need not read the
 * disk again. Each CListImageInHand scope pushes itself onto a per-thread chain when constructed
 * and restores the outer scope when destroyed. ReadListHead fills the innermost scope with the
 * whole file when it fits. ReadListFile then takes those bytes once for the same path. A scope
 * holds at most one image at a time.
 */
#include "listfile/ListImageInHand.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {
thread_local CListImageInHand* t_current = nullptr;
}  // namespace

CListImageInHand::CListImageInHand() : m_outer(t_current) { t_current = this; }

CListImageInHand::~CListImageInHand() { t_current = m_outer; }

CListImageInHand* CListImageInHand::Current() { return t_current; }

const std::vector<uint8_t>* CListImageInHand::Find(const std::string& path) const
{
    // Matches on the exact path string.
    return m_held && m_path == path ? &m_bytes : nullptr;
}

void CListImageInHand::Keep(const std::string& path, std::vector<uint8_t> bytes)
{
    m_path = path;
    m_bytes = std::move(bytes);
    m_held = true;
}

bool CListImageInHand::Take(const std::string& path, std::vector<uint8_t>& data)
{
    if (!Find(path)) return false;
    // The bytes move out, so a second Take for the same path finds nothing and the load reads from
    // disk.
    data = std::move(m_bytes);
    Drop();
    return true;
}

void CListImageInHand::Drop()
{
    m_held = false;
    m_path.clear();
    m_bytes.clear();
}

bool ReadListHead(const std::string& path, size_t maxBytes, std::vector<uint8_t>& head, fsx::FileStatus& status)
{
    CListImageInHand* hand = CListImageInHand::Current();
    // Without a scope, or when the caller asks for at least the largest list size anyway, the head
    // is read plainly and nothing is kept.
    if (!hand || maxBytes >= kLargestListFile) return fsx::ReadFileHead(path, maxBytes, head, status);
    // One byte past the largest list tells a whole file from a cut one.
    std::vector<uint8_t> image;
    if (!fsx::ReadFileHead(path, kLargestListFile + 1, image, status)) {
        // A failed read also drops any earlier image, so it cannot serve a different load.
        hand->Drop();
        return false;
    }
    // The head is cut to maxBytes from the larger read, or is the whole image when the file is
    // shorter.
    head.assign(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(std::min(maxBytes, image.size())));
    // Only what is the file as a whole serves a later load.
    if (static_cast<int64_t>(image.size()) == status.size) hand->Keep(path, std::move(image));
    else hand->Drop();
    return true;
}

bool ReadListFile(const std::string& path, std::vector<uint8_t>& data, std::string* error)
{
    if (CListImageInHand* hand = CListImageInHand::Current(); hand && hand->Take(path, data)) return true;
    // Falls back to the disk when nothing is held for this path.
    return fsx::ReadWholeFile(path, data, error);
}
