/*
 * Warns at each logged text that is empty after Trim. It visits every list kind that has both a
 * category and a logged-text enumerator, and in that category only the lists of the kind's own
 * list type.
 */
#include "check/TextEmptyRule.h"

#include "check/CheckContext.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "util/Strings.h"

namespace {
void CheckText(CCheckContext& context, const CNode& node, const std::string& text)
{
    if (Trim(text).empty()) context.Warning(node, "Text ist leer");
}
}  // namespace

void CheckEmptyTexts(CCheckContext& context)
{
    for (const ListKind& kind : ListKinds()) {
        if (!kind.category || !kind.loggedTexts) continue;
        for (CFileList* l : context.Lists(kind.category))
            if (l->GetType() == kind.listType)
                kind.loggedTexts(*l, [&](const LoggedText& t) { CheckText(context, t.entry, t.text); });
    }
}
