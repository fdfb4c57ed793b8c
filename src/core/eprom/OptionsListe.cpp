#include "eprom/OptionsListe.h"

#include <algorithm>

#include "listfile/ByteStream.h"
#include "listfile/ListImageInHand.h"
#include "util/FileSystem.h"
#include "util/Format.h"
#include "util/StringTable.h"
#include "util/Strings.h"

COptionsListe::COptionsListe(CListNode* parent, const std::string& fileName) : CFileList(parent, fileName)
{
    m_imageIndex = 6;
    m_valid = 0;
    std::vector<uint8_t> head;
    fsx::FileStatus st;
    if (!ReadListHead(GetPath(), kOptionHeaderSize, head, st)) return;
    OptionHeader h = ParseOptionHeader(head);
    // The program never reads past the header: a length field other than
    // the size leaves the list usable ("validate" warns about it).
    TakeFileStatus(st, h.length);
    m_name = OptionDisplayName(h);
    m_fileLength = h.length;
    m_valid = 1;
}

int COptionsListe::Compare(const CNode& other) const { return CompareBaseNames(*this, other); }
