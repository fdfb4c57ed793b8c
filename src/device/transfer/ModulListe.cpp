/*
 * Turns directory answers from the module into list nodes. Each 4-character identifier is checked
 * before it becomes part of a file name. Fill parses one answer and writes the entry's fields only
 * after every check has passed. Standard identifiers get their fixed designation; other
 * identifiers take the module's own text.
 */
#include "transfer/ModuleDirectory.h"

#include "listfile/ByteStream.h"
#include "transfer/DirectoryRules.h"
#include "util/StringTable.h"
#include "util/Strings.h"

using namespace moddir;

// ------------------------------------------------------------ CModulListe

bool IsSafeModuleIdentifier(const std::string& identifier)
{
    // Exactly 4 bytes, each from 0x21 to 0x7E; for example, "TB L" fails on the blank.
    if (identifier.size() != 4) return false;
    for (unsigned char c : identifier)
        if (c < 0x21 || c >= 0x7F) return false;  // control characters, blanks and 8-bit bytes
    return IsValidNamePart(identifier);
}

std::string FixedDesignation(const std::string& identifier)
{
    // Case-insensitive match against the fixed table.
    for (const auto& f : kFixedDesignations)
        if (IEquals(identifier, f.id)) return LoadString(f.text);
    return {};
}

// Example: identifier "sdat" with extension "920" gives "SDAT.920". An empty identifier gives an
// empty file name.
CModulListe::CModulListe(CNode* parent, const std::string& identifier, const std::string& extension)
    : CFileList(parent, identifier.empty() ? std::string() : ToUpper(identifier) + "." + extension),
      m_extension(extension),
      m_identifier(identifier)
{
}

int CModulListe::Compare(const CNode& other) const
{
    if (other.GetType() != NT_DEVICE_LIST) return 0;
    return ICompare(GetBaseName(), static_cast<const CModulListe&>(other).GetBaseName());
}

bool CModulListe::Load()
{
    // Nothing is read here; the data comes from Fill.
    m_loaded = 1;
    return true;
}

bool CModulListe::Fill(const uint8_t* answer, size_t length)
{
    // 'b', identifier (4), length (2), L, L-1 characters.
    if (!answer || length < 8 || answer[0] != 'b') return false;
    std::string id(reinterpret_cast<const char*>(answer + 1), 4);
    if (!IsSafeModuleIdentifier(id)) return false;
    size_t nameLength = answer[7];
    // L counts itself, so the name spans bytes 8..8+L-2. For example, length 12 with L=5 passes
    // (8+4=12). L=0 is refused, so L-1 cannot wrap around.
    if (nameLength == 0 || 8 + (nameLength - 1) > length) return false;
    std::string designation = FixedDesignation(id);
    // Module text is used only when no fixed designation exists. Its control bytes become blanks,
    // and m_displayConvert marks the text for conversion.
    if (designation.empty()) {
        designation.assign(reinterpret_cast<const char*>(answer + 8), nameLength - 1);
        for (char& c : designation)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        m_displayConvert = 1;
    } else {
        m_displayConvert = 0;
    }
    m_fileName = ToUpper(id) + "." + m_extension;
    m_identifier = id;
    m_fileLength = GetU16(answer + 5);
    m_name = designation;
    m_fileDate.clear();
    m_found = true;
    return true;
}

