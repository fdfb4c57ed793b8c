#include "model/HeaderIdentifier.h"

#include "model/FileList.h"
#include "util/Strings.h"

namespace {
// Prefix letter and the three characters of the identifier.
constexpr size_t kBaseNameLength = 4;
}  // namespace

std::string HeaderIdentifier(const CFileList& list)
{
    std::string base = list.GetBaseName();
    if (base.size() == kBaseNameLength) return ToUpper(base.substr(1));
    return ToUpper(list.GetIdentifier());
}
