#include "check/ProtocolReferenceRule.h"

#include <set>

#include "check/CheckContext.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "protocol/ProtokollListe.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "stepseq/SchrittkettenText.h"
#include "texts/Meldetext.h"
#include "texts/Textgruppe.h"

namespace {
// Protocol number 31 without a mode is direct output to the log printer
// ("BA0"), not a stored log: it names no list.
constexpr int kDirectOutput = 31;

bool NamesProtocolList(int number, int mode) { return number != 0 && !(mode == 0 && number == kDirectOutput); }

std::string Missing(int number)
{
    std::string two = (number < 10 ? "0" : "") + std::to_string(number);
    return "Protokoll-Nr. " + std::to_string(number) + ": keine Protokoll-Liste P@" + two + " im Projekt";
}
}  // namespace

void CheckProtocolReferences(CCheckContext& context)
{
    // The numbers the project has: a damaged list still counts, the
    // list-damaged rule names it.
    std::set<int> present;
    if (CCategory* protocols = context.Root().GetCategory(NT_CAT_PROTOKOLLE))
        for (CNode* p : protocols->m_children)
            if (auto* list = dynamic_cast<CProtokollListe*>(p)) present.insert(list->GetNumber());
    // The texts are logged all the same; only the layout of their log is missing.
    auto check = [&](const CNode& node, int number, int mode) {
        if (NamesProtocolList(number, mode) && !present.count(number)) context.Warning(node, Missing(number));
    };
    for (CTextgruppe* group : context.ListsOf<CTextgruppe>(NT_CAT_TEXTGRUPPEN))
        for (CNode* list : group->m_children)
            for (CNode* t : static_cast<CListNode*>(list)->m_children)
                check(*t, static_cast<CMeldetext*>(t)->m_protocolNumber, static_cast<CMeldetext*>(t)->m_protocolMode);
    for (CSchrittkettenGruppe* group : context.ListsOf<CSchrittkettenGruppe>(NT_CAT_SCHRITTKETTEN))
        for (CNode* list : group->m_children)
            for (CNode* t : static_cast<CListNode*>(list)->m_children)
                check(*t, static_cast<CSchrittkettenText*>(t)->m_protocolNumber,
                      static_cast<CSchrittkettenText*>(t)->m_protocolMode);
}
