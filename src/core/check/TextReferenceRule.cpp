/*
 * Checks every work function under the symbol and group symbol elements of each picture, and every
 * text group link under its windows, for a text group and list the project has. A group is found
 * by the base name "T" plus its id, upper-cased. A list is looked for only once its group has
 * loaded.
 */
#include "check/TextReferenceRule.h"

#include "check/CheckContext.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/Bild.h"
#include "pictures/ElementListe.h"
#include "pictures/Fenster.h"
#include "pictures/TextgruppenLink.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "texts/Textgruppe.h"
#include "util/Strings.h"

namespace {
// Checks one reference to group (and list, when not empty).
void CheckReference(CCheckContext& context, const CNode& node, const std::string& groupId, const std::string& listId)
{
    CCategory* groups = context.Root().GetCategory(NT_CAT_TEXTGRUPPEN);
    // A missing text group category is treated the same as a missing group.
    auto* group = groups ? dynamic_cast<CTextgruppe*>(groups->FindByBaseName(ToUpper("T" + groupId))) : nullptr;
    if (!group) {
        // A file the project left out is named by the refused-file rule; say that it is there.
        std::string file = context.Root().FindFile(context.Root().MakeFileName(ToUpper("T" + groupId)));
        context.Error(node, "Textgruppe T" + groupId +
                                (file.empty() ? " fehlt im Projekt" : " fehlt im Projekt (Datei " + file + " nicht aufgenommen)"));
        return;
    }
    // An empty list id means the reference names the whole group, so the group being present is
    // enough.
    if (listId.empty()) return;
    // A group that cannot be read is named by the list-damaged rule.
    if (!context.EnsureLoaded(*group)) return;
    if (!group->FindList(listId))
        context.Error(node, "Textliste N" + listId + " fehlt in der Textgruppe T" + groupId);
}
}  // namespace

void CheckTextReferences(CCheckContext& context)
{
    for (CBild* picture : context.ListsOf<CBild>(NT_CAT_BILDER)) {
        for (int l : {CBild::kSymbole, CBild::kGSymbole}) {
            for (CNode* element : picture->List(l)->m_children)
                for (CNode* f : static_cast<CListNode*>(element)->m_children) {
                    auto* wf = static_cast<CBearbeitungsfunktion*>(f);
                    CheckReference(context, *wf, wf->m_textGroup, wf->m_textList);
                }
        }
        for (CNode* window : picture->List(CBild::kFenster)->m_children)
            for (CNode* k : static_cast<CListNode*>(window)->m_children) {
                auto* link = static_cast<CTextgruppenLink*>(k);
                CheckReference(context, *link, link->m_textGroup, link->m_textList);
            }
    }
}
