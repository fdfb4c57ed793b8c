/*
 * Checks whether a file is a list of a given type by reading only its head. It then lets the
 * caller read the kind's own fields from the same reader.
 */
#include "listfile/ListFileProbe.h"

#include <vector>

#include "listfile/ByteStream.h"
#include "listfile/ListImageInHand.h"
#include "util/FileException.h"
#include "util/Strings.h"

bool ProbeListFile(const std::string& path, const std::string& baseName, uint8_t type, size_t headLength,
                   ListFileProbe& out, const std::function<void(CByteReader&)>& readKindFields)
{
    if (baseName.size() != 4) return false;
    std::vector<uint8_t> head;
    if (!ReadListHead(path, headLength, head, out.status)) return false;
    try {
        CByteReader in(head);
        out.header.Read(in);
        // Example: base name "B012" needs the identifier "012", in any case.
        if (out.header.type != type || !IEquals(out.header.identifier, baseName.substr(1))) return false;
        if (readKindFields) readKindFields(in);
        return true;
    } catch (const CFileException&) {
        return false;
    }
}
