#include "check/ListSizeRule.h"

#include "check/CheckContext.h"
#include "pictures/Bild.h"
#include "project/Projekt.h"
#include "protocol/ProtokollListe.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "texts/Textgruppe.h"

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
    for (CBild* l : context.ListsOf<CBild>(NT_CAT_BILDER)) CheckSize(context, *l, l->ComputeTotalLength());
    for (CTextgruppe* l : context.ListsOf<CTextgruppe>(NT_CAT_TEXTGRUPPEN)) CheckSize(context, *l, l->ComputeTotalLength());
    for (CSchrittkettenGruppe* l : context.ListsOf<CSchrittkettenGruppe>(NT_CAT_SCHRITTKETTEN))
        CheckSize(context, *l, l->ComputeTotalLength());
    for (CProtokollListe* l : context.ListsOf<CProtokollListe>(NT_CAT_PROTOKOLLE))
        CheckSize(context, *l, l->ComputeTotalLength());
}
