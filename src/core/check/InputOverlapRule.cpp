/*
 * Finds pairs of controller-writing V-fields whose DW ranges of the same DB overlap. Pictures are
 * walked in category order. Each field is compared with every field seen before it, which gives
 * one pass that grows quadratically. The check stops at the first match in the same picture, which
 * is an error. Otherwise it reports the first match in another picture as a warning.
 */
#include "check/InputOverlapRule.h"

#include "check/CheckContext.h"
#include "pictures/Bild.h"
#include "pictures/ElementListe.h"
#include "pictures/VFeld.h"
#include "project/Projekt.h"

namespace {
// Field types whose value the operator types and the module writes to the controller.
bool WritesController(int fieldType)
{
    return fieldType == VFT_EINGABE || fieldType == VFT_EIN_AUSGABE || fieldType == VFT_EA_NORMIERT;
}

// A field seen earlier, with the picture that holds it, so that same-picture clashes can be told
// apart.
struct Writer {
    const CVFeld* field;
    const CBild* picture;
};

std::string Words(const CVFeld& f)
{
    return "DB " + std::to_string(f.m_db) + ", DW " + std::to_string(f.m_firstDw) +
           (f.LastDw() != f.m_firstDw ? " bis " + std::to_string(f.LastDw()) : std::string());
}
}  // namespace

void CheckInputOverlap(CCheckContext& context)
{
    std::vector<Writer> seen;
    for (CBild* picture : context.ListsOf<CBild>(NT_CAT_BILDER)) {
        for (CNode* n : picture->List(CBild::kVFelder)->m_children) {
            auto* f = static_cast<CVFeld*>(n);
            if (!WritesController(f->m_fieldType)) continue;
            bool samePictureFound = false;
            const Writer* otherPicture = nullptr;
            for (const Writer& w : seen) {
                // The ranges are inclusive. DW 10 to 12 and DW 12 to 14 overlap at 12. Different
                // DBs never clash.
                if (w.field->m_db != f->m_db || w.field->LastDw() < f->m_firstDw || f->LastDw() < w.field->m_firstDw)
                    continue;
                if (w.picture == picture) {
                    context.Error(*f, Words(*f) + " \xFC" "berschneidet die Eingabe von " + CheckNodePath(*w.field) +
                                          " (" + Words(*w.field) + ")");
                    samePictureFound = true;
                    break;
                }
                // Only the first cross-picture match is kept. A later same-picture match still
                // takes precedence.
                if (!otherPicture) otherPicture = &w;
            }
            // Across pictures one finding names the first field met.
            if (!samePictureFound && otherPicture)
                context.Warning(*f, Words(*f) + " \xFC" "berschneidet die Eingabe von " + CheckNodePath(*otherPicture->field) +
                                        " (" + Words(*otherPicture->field) + ") in einem anderen Bild");
            // A field is added only after it has been compared, so each pair is reported once, at
            // the later field.
            seen.push_back({f, picture});
        }
    }
}
