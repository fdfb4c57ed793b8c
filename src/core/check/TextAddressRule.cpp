/*
 * Within each text group, finds texts in different lists that share a DB (taken from their list),
 * a DW and a bit. Each later text is reported as an error that names the first text found at that
 * address.
 */
#include "check/TextAddressRule.h"

#include <map>
#include <tuple>

#include "check/CheckContext.h"
#include "project/Projekt.h"
#include "texts/Meldetext.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"

void CheckTextAddresses(CCheckContext& context)
{
    for (CTextgruppe* group : context.ListsOf<CTextgruppe>(NT_CAT_TEXTGRUPPEN)) {
        // DB, DW, bit -> the first text there. Twice in one list is the
        // list's own check (list-damaged); here only across lists.
        std::map<std::tuple<int, int, int>, const CMeldetext*> first;
        for (CNode* l : group->m_children) {
            auto* list = static_cast<CTextliste*>(l);
            for (CNode* t : list->m_children) {
                auto* text = static_cast<CMeldetext*>(t);
                auto [it, inserted] = first.try_emplace({list->m_db, text->m_dw, text->m_bit}, text);
                // try_emplace keeps the first text for each address. A clash is reported only when
                // that first text sits in another list, so a third matching list is reported
                // against the first text, not the second.
                if (!inserted && it->second->m_parent != list)
                    context.Error(*text, "DB " + std::to_string(list->m_db) + ", DW " + std::to_string(text->m_dw) +
                                             ", Bit " + std::to_string(text->m_bit) + " hat schon " +
                                             CheckNodePath(*it->second));
            }
        }
    }
}
