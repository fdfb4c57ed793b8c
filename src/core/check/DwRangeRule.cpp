/*
 * Checks that the data words of picture elements, message texts and protocol fields lie within the
 * range their dialogs accept. Each element with data words reports its DB and its first and last
 * DW. CheckRange compares the first DW against the element's lowest allowed DW and the last DW
 * against the "MAX DW Number" option. Picture elements use the picture-rule minimum, while texts
 * and protocol fields use 0. Symbol kinds, and so their word counts, depend on the user symbol
 * table fetched once per run.
 */
#include "check/DwRangeRule.h"

#include "check/CheckContext.h"
#include "pictures/Balken.h"
#include "pictures/Bild.h"
#include "pictures/ElementListe.h"
#include "pictures/GSymbol.h"
#include "pictures/Symbol.h"
#include "pictures/VFeld.h"
#include "pictures/rules/ElementRanges.h"
#include "project/Projekt.h"
#include "protocol/ProtokollListe.h"
#include "protocol/ProtokollVFeld.h"
#include "protocol/VFeldZeile.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "texts/Meldetext.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"

namespace {
// Message texts and protocol fields accept DW 0; picture elements start at 1.
constexpr long kLowestTextDw = 0;

// At most one finding is made per element, and the lower bound is tested first. For example, with
// a maximum of 255, DB 5 DW 250 to 260 gives "DB 5, DW 250 bis 260: DW 260 ..." naming 255.
void CheckRange(CCheckContext& context, const CNode& node, int db, long first, long last, long lowest)
{
    long highest = context.Options().maxDwNumber;
    std::string words = "DB " + std::to_string(db) + ", DW " + std::to_string(first) +
                        (last != first ? " bis " + std::to_string(last) : std::string());
    // Only the first word is tested against the lower bound and only the last against the upper
    // bound. The range is assumed to run upward.
    if (first < lowest)
        context.Error(node, words + ": erstes DW unter " + std::to_string(lowest));
    else if (last > highest)
        context.Error(node, words + ": DW " + std::to_string(last) + " \xFC" "ber der h\xF6" "chsten DW-Nummer " +
                                std::to_string(highest) + " (MAX DW Number)");
}

void CheckPicture(CCheckContext& context, CBild& picture, const CAnwenderSymboltabelle* userSymbols)
{
    const long lowest = picrange::kMinDw;
    for (CNode* n : picture.List(CBild::kVFelder)->m_children) {
        auto* f = static_cast<CVFeld*>(n);
        // V-fields are checked only when HasData is true. The other element lists are checked only
        // when their element has data words.
        if (f->HasData()) CheckRange(context, *f, f->m_db, f->m_firstDw, f->LastDw(), lowest);
    }
    for (CNode* n : picture.List(CBild::kSymbole)->m_children) {
        auto* s = static_cast<CSymbol*>(n);
        // The kind is resolved with the user symbol table, which is null when that list is missing
        // or does not load.
        SymbolKind kind = s->Kind(userSymbols);
        if (s->DataWords(kind) > 0) CheckRange(context, *s, s->m_db, s->m_firstDw, s->LastDw(kind), lowest);
    }
    for (CNode* n : picture.List(CBild::kGSymbole)->m_children) {
        auto* g = static_cast<CGSymbol*>(n);
        if (g->DataWords() > 0) CheckRange(context, *g, g->m_db, g->m_firstDw, g->LastDw(), lowest);
    }
    for (CNode* n : picture.List(CBild::kBalken)->m_children) {
        auto* b = static_cast<CBalken*>(n);
        if (b->DataWords() > 0) CheckRange(context, *b, b->m_db, b->m_firstDw, b->LastDw(), lowest);
    }
}
}  // namespace

void CheckDwRange(CCheckContext& context)
{
    // The table is fetched once and shared by all pictures.
    const CAnwenderSymboltabelle* userSymbols = context.UserSymbols();
    for (CBild* picture : context.ListsOf<CBild>(NT_CAT_BILDER)) CheckPicture(context, *picture, userSymbols);
    for (CTextgruppe* group : context.ListsOf<CTextgruppe>(NT_CAT_TEXTGRUPPEN))
        for (CNode* l : group->m_children) {
            auto* list = static_cast<CTextliste*>(l);
            for (CNode* t : list->m_children) {
                auto* text = static_cast<CMeldetext*>(t);
                // A message text holds one word. Its DB comes from the text list that contains it.
                CheckRange(context, *text, list->m_db, text->m_dw, text->m_dw, kLowestTextDw);
            }
        }
    for (CProtokollListe* protocol : context.ListsOf<CProtokollListe>(NT_CAT_PROTOKOLLE))
        for (CNode* line : protocol->m_children) {
            // Only V-field lines carry fields with data words.
            if (line->GetType() != NT_PROT_VFELD_LINE) continue;
            for (CNode* f : static_cast<CVFeldZeile*>(line)->m_children) {
                auto* field = static_cast<CProtokollVFeld*>(f);
                // Comment fields have no data words and are skipped.
                if (!field->IsComment()) CheckRange(context, *field, field->m_db, field->m_firstDw, field->LastDw(), kLowestTextDw);
            }
        }
}
