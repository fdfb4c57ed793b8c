#include "check/TextEmptyRule.h"

#include "check/CheckContext.h"
#include "project/Projekt.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "stepseq/SchrittkettenText.h"
#include "texts/Meldetext.h"
#include "texts/Textgruppe.h"
#include "util/Strings.h"

namespace {
void CheckText(CCheckContext& context, const CNode& node, const std::string& text)
{
    if (Trim(text).empty()) context.Warning(node, "Text ist leer");
}
}  // namespace

void CheckEmptyTexts(CCheckContext& context)
{
    for (CTextgruppe* group : context.ListsOf<CTextgruppe>(NT_CAT_TEXTGRUPPEN))
        for (CNode* list : group->m_children)
            for (CNode* t : static_cast<CListNode*>(list)->m_children) CheckText(context, *t, static_cast<CMeldetext*>(t)->m_text);
    for (CSchrittkettenGruppe* group : context.ListsOf<CSchrittkettenGruppe>(NT_CAT_SCHRITTKETTEN))
        for (CNode* list : group->m_children)
            for (CNode* t : static_cast<CListNode*>(list)->m_children)
                CheckText(context, *t, static_cast<CSchrittkettenText*>(t)->m_text);
}
