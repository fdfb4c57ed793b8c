#include "check/ListSizeRule.h"

#include "check/CheckContext.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"

namespace {
// The length field of a list file has 16 bits.
constexpr size_t kMaxListBytes = 0xFFFF;
// Above this share of the limit a list has little room left to grow.
constexpr size_t kWarnPercent = 90;

void CheckSize(CCheckContext& context, const CNode& list, size_t bytes)
{
    std::string counts = std::to_string(bytes) + " von " + std::to_string(kMaxListBytes) + " Bytes";
    if (bytes > kMaxListBytes)
        context.Error(list, counts + ": die Liste ist zu gro\xDF f\xFC" "r eine Listendatei");
    else if (bytes * 100 > kMaxListBytes * kWarnPercent)
        context.Warning(list, counts + " (" + std::to_string(bytes * 100 / kMaxListBytes) + " %): kaum noch Platz");
}
}  // namespace

void CheckListSizes(CCheckContext& context)
{
    // Each kind that can grow towards the limit says how big its file would be.
    for (const ListKind& kind : ListKinds()) {
        if (!kind.category || !kind.fileSize) continue;
        for (CFileList* l : context.Lists(kind.category))
            if (l->GetType() == kind.listType) CheckSize(context, *l, kind.fileSize(*l));
    }
}
