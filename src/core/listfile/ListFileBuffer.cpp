/*
 * Wraps one list file. Read mode loads the whole file at construction and serves reads from
 * memory. Write mode collects the bytes and writes them out in one atomic step on Close.
 */
#include "listfile/ListFileBuffer.h"

#include "listfile/ListImageInHand.h"
#include "util/FileException.h"
#include "util/FileSystem.h"

CListFileBuffer::CListFileBuffer(const std::string& path, Mode mode) : m_path(path), m_mode(mode)
{
    if (mode == modeRead) {
        std::string err;
        if (!ReadListFile(path, m_data, &err))
            throw CFileException(CFileException::fileNotFound, "cannot read " + path + ": " + err);
        // The reader looks into m_data, so m_data must stay unchanged while reading.
        m_reader = CByteReader(m_data);
    }
}

void CListFileBuffer::Close()
{
    if (m_closed) return;
    // Set before writing, so a second Close after a failed write does not write again.
    m_closed = true;
    if (m_mode == modeWrite) {
        std::string err;
        if (!fsx::WriteFileAtomic(m_path, m_writer.Data().data(), m_writer.Size(), &err))
            throw CFileException(CFileException::diskError, "cannot write " + m_path + ": " + err);
    }
}
