/*
 * Collects, for one picture, every data word its elements read and every word whose bits are
 * described by message texts, keyed by DB and DW. WordsUsedBy walks the picture's V-fields, bars,
 * symbols, G-symbols and windows in that order and feeds them all into one CCollector. Words adds
 * an element's name as a user of each word in a range. List adds the user and a bit-to-text entry
 * for each message of the linked text lists. The collector keeps its entries in a map, so Result
 * returns them in the map's key order, whatever order the elements came in.
 */
#include "simulation/WordsUsed.h"

#include <algorithm>

#include "pictures/Balken.h"
#include "pictures/BalkenListe.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/Bild.h"
#include "pictures/Fenster.h"
#include "pictures/FensterListe.h"
#include "pictures/GSymbol.h"
#include "pictures/GSymbolListe.h"
#include "pictures/Symbol.h"
#include "pictures/SymbolListe.h"
#include "pictures/TextgruppenLink.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldListe.h"
#include "texts/Meldetext.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"
#include "util/Strings.h"

namespace simulation {

namespace {

// A picture element reads at most this many words (a curve of 81 points on two axes).
constexpr int kMaxWordsPerElement = 2 * 81;

class CCollector {
public:
    // Only a reference to the texts is kept, so they must outlive the collector.
    CCollector(const SimulationTexts& texts, int maxDw) : m_texts(texts), m_maxDw(maxDw) {}

    void Words(int db, int firstDw, int count, const std::string& user)
    {
        // Caps the range at kMaxWordsPerElement words. For example, a count of 200 from DW 10
        // marks only DW 10 to 171.
        count = std::min(count, kMaxWordsPerElement);
        for (int i = 0; i < count; ++i) {
            WordUse* u = At(db, firstDw + i);
            // Skips the user only when it is already the last name listed for the word. A name
            // added earlier, with another user in between, is appended again.
            if (u && (u->users.empty() || u->users.back() != user)) u->users.push_back(user);
        }
    }
    void List(const std::string& group, const std::string& listId, const std::string& user)
    {
        // An unknown group adds nothing. An empty listId takes every list of the group; otherwise
        // identifiers compare ignoring case.
        const SimulationTextGroup* g = m_texts.FindGroup(group);
        if (!g) return;
        for (const SimulationTextList& l : g->lists) {
            if (!listId.empty() && !IEquals(l.identifier, listId)) continue;
            for (const SimulationMessage& m : l.messages) {
                WordUse* u = At(l.db, m.dw);
                if (!u) continue;
                if (u->users.empty() || u->users.back() != user) u->users.push_back(user);
                // emplace keeps the first text seen for a bit, so a later message with the same
                // bit in the same word does not replace it.
                u->bitTexts.emplace(m.bit, ShownMessageText(m.text, m_texts.standardTexts));
            }
        }
    }
    std::vector<WordUse> Result() const
    {
        std::vector<WordUse> out;
        for (const auto& [address, use] : m_uses) out.push_back(use);
        return out;
    }

private:
    WordUse* At(int db, int dw)
    {
        // Addresses outside kMinDb..kMaxDb or DW 0..maxDw give null and are skipped by the
        // callers. Otherwise the entry is created on first use and its address is set, which is
        // how words with no bit texts still appear in the result.
        if (db < kMinDb || db > kMaxDb || dw < 0 || dw > m_maxDw) return nullptr;
        WordUse& u = m_uses[{db, dw}];
        u.address = {db, dw};
        return &u;
    }

    const SimulationTexts& m_texts;
    int m_maxDw;
    std::map<WordAddress, WordUse> m_uses;
};

// Takes every child of the element as a work function and collects the message words of the text
// group and list it names.
template <class Owner>
void WorkFunctions(CCollector& c, const Owner& owner, const std::string& user)
{
    for (int i = 0; i < owner.GetChildCount(); ++i) {
        const auto* wf = static_cast<const CBearbeitungsfunktion*>(owner.GetChild(i));
        c.List(wf->m_textGroup, wf->m_textList, user);
    }
}

}  // namespace

std::vector<WordUse> WordsUsedBy(const CBild& picture, const SimulationTexts& texts, int maxDw)
{
    CCollector c(texts, maxDw);
    if (CVFeldListe* l = picture.VFelder())
        for (int i = 0; i < l->GetChildCount(); ++i) {
            const CVFeld& f = *l->At(i);
            // A field's words are counted only when HasData is true. The user name is the field
            // type's name plus its number, for example "Ausgabefeld 2".
            if (f.HasData()) c.Words(f.m_db, f.m_firstDw, f.DataWords(), VFeldTypeName(f.m_fieldType) + " " + std::to_string(f.m_number));
        }
    if (CBalkenListe* l = picture.Balken())
        for (int i = 0; i < l->GetChildCount(); ++i) {
            const CBalken& b = *l->At(i);
            if (b.m_dynamic) c.Words(b.m_db, b.m_firstDw, b.DataWords(), "Balken " + std::to_string(b.m_number));
        }
    if (CSymbolListe* l = picture.Symbole())
        for (int i = 0; i < l->GetChildCount(); ++i) {
            const CSymbol& s = *l->At(i);
            std::string user = "Symbol " + std::to_string(s.m_number);
            SymbolKind kind = s.Kind();
            // A symbol's own words count when it is dynamic or of a kind other than plain, and the
            // kind decides how many words it reads. Its work functions are collected in every
            // case.
            if (s.IsDynamic() || kind != SymbolKind::plain) c.Words(s.m_db, s.m_firstDw, s.DataWords(kind), user);
            WorkFunctions(c, s, user);
        }
    if (CGSymbolListe* l = picture.GSymbole())
        for (int i = 0; i < l->GetChildCount(); ++i) {
            const CGSymbol& g = *l->At(i);
            std::string user = "G-Symbol " + std::to_string(g.m_number);
            if (g.IsDynamic()) c.Words(g.m_db, g.m_firstDw, g.DataWords(), user);
            WorkFunctions(c, g, user);
        }
    if (CFensterListe* l = picture.Fenster())
        for (int i = 0; i < l->GetChildCount(); ++i) {
            const CFenster& w = *l->At(i);
            std::string user = "Fenster " + std::to_string(w.m_number);
            for (int k = 0; k < w.GetChildCount(); ++k) {
                // Every child of a window is taken as a text group link, whose messages mark their
                // words with the window's name.
                const auto* link = static_cast<const CTextgruppenLink*>(w.GetChild(k));
                c.List(link->m_textGroup, link->m_textList, user);
            }
        }
    return c.Result();
}

}  // namespace simulation
