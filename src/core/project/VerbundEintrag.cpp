/*
 * Probes one member file of a composite list to fill the entry's row, and writes the entry's
 * record into the composite file. The constructor reads only the file head and takes the name,
 * length and date from it. Any read or parse failure leaves m_valid 0. GetColumnText shows these
 * fields, and converts the name's charset only for long headers.
 */
#include "project/VerbundEintrag.h"

#include "listfile/OptionHeader.h"
#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "model/ProjectContext.h"
#include "util/Charset.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

// ------------------------------------------------------- CVerbundEintrag

CVerbundEintrag::CVerbundEintrag(CListNode* composite, const std::string& fileName) : CFileList(composite, fileName)
{
    m_valid = 0;
    std::string path = GetPath();
    std::vector<uint8_t> head;
    // The longest header: type, length, two short strings of 81 bytes, the identifier.
    fsx::FileStatus st;
    if (!fsx::ReadFileHead(path, 4 + 81 + 3 + 81, head, st)) return;
    try {
        std::string base = GetBaseName();
        // Bases starting with C or ERST are read as option headers; every other base is read as a
        // list header.
        if (IStartsWith(base, "C") || IStartsWith(base, "ERST")) {
            OptionHeader h = ParseOptionHeader(head);
            // An option list is an opaque block: a length field other than
            // its size does not make it damaged ("validate" warns).
            TakeFileStatus(st, h.length);
            if (!OptionBaseName(h.code).empty()) m_name = OptionDisplayName(h);
            m_fileLength = h.length;
            m_valid = 1;
            return;
        }
        CByteReader in(head);
        AnyListHeader h;
        h.Read(in);
        // When TakeFileStatus rejects the file status against the header length, the entry stays
        // invalid.
        if (!TakeFileStatus(st, h.length)) return;
        m_fileLength = h.length;
        switch (h.form) {
        case HeaderForm::Short:
            m_name = LoadString(h.type == LTC_SYSDATA ? 63258 : h.type == LTC_STANDARD_TEXTS ? 63257 : 63256);
            break;
        case HeaderForm::Long:
            m_name = h.name;
            m_displayConvert = 1;
            break;
        case HeaderForm::TypeAndLength:
            m_name = LoadString(63367);
            break;
        }
        m_valid = 1;
    } catch (const CFileException&) {
        m_valid = 0;
    }
}

std::string CVerbundEintrag::GetColumnText(int column) const
{
    switch (column) {
    case 0: return GetBaseName();
    case 1: return GetExtension();
    // Column 3 stays empty; the date is column 4 and the length column 5.
    case 2: return m_displayConvert ? ToDisplayCharset(m_name, GetContext().IsCyrillic()) : m_name;
    case 4: return m_fileDate;
    case 5: return std::to_string(m_fileLength);
    default: return {};
    }
}

int CVerbundEintrag::Compare(const CNode& other) const { return CompareBaseNames(*this, other); }

uint16_t CVerbundEintrag::GetRecordSize() const { return static_cast<uint16_t>(GetBaseName().size() + 4); }

bool CVerbundEintrag::WriteRecord(std::vector<uint8_t>& out) const
{
    std::string base = GetBaseName();
    // Base LDAT1 gives size 9 and the bytes 9, 0, L, D, A, T, 1, 0, 0: the size low byte first,
    // then the name, a terminating zero and the pad.
    uint16_t size = GetRecordSize();
    out.push_back(static_cast<uint8_t>(size & 0xFF));
    out.push_back(static_cast<uint8_t>(size >> 8));
    out.insert(out.end(), base.begin(), base.end());
    out.push_back(0);
    out.push_back(0);  // pad byte, never read
    return true;
}

