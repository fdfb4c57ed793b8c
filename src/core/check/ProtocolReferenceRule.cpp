#include "check/ProtocolReferenceRule.h"

#include <set>

#include "check/CheckContext.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "protocol/ProtokollListe.h"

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
    for (const ListKind& kind : ListKinds()) {
        if (!kind.category || !kind.loggedTexts) continue;
        for (CFileList* l : context.Lists(kind.category))
            if (l->GetType() == kind.listType)
                kind.loggedTexts(*l, [&](const LoggedText& t) { check(t.entry, t.protocolNumber, t.protocolMode); });
    }
}
