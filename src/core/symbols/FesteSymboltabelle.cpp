/*
 * Reads the fixed symbol table. The constructor probes the three-byte header to set m_valid, and
 * Load hands the file image to ParseFile, which creates the 128 symbol entries. Nothing here
 * writes the file back.
 */
#include "symbols/FesteSymboltabelle.h"

#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "listfile/ListImageInHand.h"
#include "model/ProjectContext.h"
#include "symbols/SymbolEintrag.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"

namespace {
constexpr int kImageIndex = 9;
constexpr int kNameId = 63367;
constexpr int kColumnWidth = 5;
}  // namespace

CFesteSymboltabelle::CFesteSymboltabelle(CNode* parent, const std::string& fileName) : CFileList(parent, fileName)
{
    m_imageIndex = kImageIndex;
    m_name = LoadString(kNameId);
    m_valid = 0;
    std::vector<uint8_t> head;
    fsx::FileStatus st;
    if (!ReadListHead(GetPath(), kHeaderBytes, head, st)) return;
    try {
        CByteReader in(head);
        uint8_t type = in.ReadU8();
        uint16_t length = in.ReadU16();
        // The stated length must be the file size as for every list, and
        // both must leave room for the 128 patterns.
        if (type != LTC_FIXED_SYMBOLS || length <= kMinRejectedLength || !TakeFileStatus(st, length)) return;
        m_fileLength = length;
        m_valid = 1;
    } catch (const CFileException&) {
        m_valid = 0;
    }
}

CSymbolEintrag* CFesteSymboltabelle::Symbol(int index) const { return static_cast<CSymbolEintrag*>(GetChild(index)); }

int CFesteSymboltabelle::GetColumnWidth(int column) const { return column == 0 ? kColumnWidth : 0; }

bool CFesteSymboltabelle::IsCommandEnabled(int command, int s, int first)
{
    switch (command) {
    // Only copying out of the table is offered; each listed command that would change the table or
    // its file is off.
    case CMD_COPY: return s > 0;
    case CMD_CLOSE_PROJECT: return true;
    case CMD_NEW:
    case CMD_OPEN:
    case CMD_CLOSE:
    case CMD_SAVE:
    case CMD_DELETE:
    case CMD_PROPERTIES:
    case CMD_DEVICE_LOAD:
    case CMD_DEVICE_READ:
    case CMD_DEVICE_DELETE:
    case CMD_EPROM:
    case CMD_PAKDAT:
    case CMD_ROMGEN:
    case CMD_PRINT:
    case CMD_PASTE:
    case CMD_CUT: return false;
    default: return CListNode::IsCommandEnabled(command, s, first);
    }
}

void CFesteSymboltabelle::ParseFile(std::span<const uint8_t> data)
{
    CByteReader in(data);
    uint8_t type = in.ReadU8();
    uint16_t length = in.ReadU16();
    // Repeats the probe's type and length rule on the full image.
    if (type != LTC_FIXED_SYMBOLS || length <= kMinRejectedLength) CFileException::ThrowGeneric("not a fixed symbol table");
    for (int i = 0; i < kSymbolsPerTable; ++i) {
        // Fixed symbols are numbered 0 to 127 and are all defined, unlike the user entries.
        auto* sym = new CSymbolEintrag(this, i);
        sym->m_valid = 1;
        m_children.push_back(sym);
        in.ReadBytes(sym->m_pattern.data(), kSymbolPatternBytes);
    }
}

bool CFesteSymboltabelle::Load()
{
    if (m_loaded) return true;
    // A table that is already loaded is not read again.
    return LoadFileImage([this](std::span<const uint8_t> image) { ParseFile(image); });
}
