/*
 * Warns at message texts that are longer than the narrowest window that shows them. A first pass
 * goes through each picture's windows, resolves every text group link to its group and lists, and
 * records for each text the fewest characters any such window holds. A second pass walks the
 * groups in their own order and compares the visible length of each recorded text with that count.
 */
#include "check/TextWidthRule.h"

#include <cctype>
#include <map>

#include "check/CheckContext.h"
#include "pictures/Bild.h"
#include "pictures/ElementListe.h"
#include "pictures/Fenster.h"
#include "pictures/TextgruppenLink.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "texts/Meldetext.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"
#include "util/Strings.h"

namespace {
// A window is as wide as its characters times the character cell.
constexpr int kCharacterWidth = 6;
// "@" and up to three digits stand for a value the module inserts.
constexpr size_t kEscapeDigits = 3;

// The characters a text shows for certain: its escapes left out, since how
// wide their values print is not known here.
size_t VisibleLength(const std::string& text)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        size_t digits = 0;
        // At most three digits are taken, so "@1234" skips "@123" and counts the "4", giving a
        // length of 1. An "@" with no digit after it counts as a visible character, so "T@12x" has
        // a length of 2.
        while (text[i] == '@' && digits < kEscapeDigits && i + 1 + digits < text.size() &&
               std::isdigit(static_cast<unsigned char>(text[i + 1 + digits])))
            ++digits;
        if (digits) {
            i += 1 + digits;
            continue;
        }
        ++n;
        ++i;
    }
    return n;
}

struct Narrowest {
    int characters = 0;
    const CFenster* window = nullptr;
};
}  // namespace

void CheckTextWidth(CCheckContext& context)
{
    std::map<const CMeldetext*, Narrowest> shownIn;
    CCategory* groups = context.Root().GetCategory(NT_CAT_TEXTGRUPPEN);
    // Without a text group category no link can resolve, so nothing is checked.
    if (!groups) return;
    for (CBild* picture : context.ListsOf<CBild>(NT_CAT_BILDER)) {
        for (CNode* w : picture->List(CBild::kFenster)->m_children) {
            auto* window = static_cast<CFenster*>(w);
            // This is integer division: a window 100 wide holds 16 characters.
            int characters = window->m_width / kCharacterWidth;
            for (CNode* k : window->m_children) {
                auto* link = static_cast<CTextgruppenLink*>(k);
                auto* group = dynamic_cast<CTextgruppe*>(groups->FindByBaseName(ToUpper("T" + link->m_textGroup)));
                if (!group || !context.EnsureLoaded(*group)) continue;
                for (CNode* l : group->m_children) {
                    auto* list = static_cast<CTextliste*>(l);
                    // An empty list id takes every list of the group; otherwise only the list
                    // whose identifier matches, ignoring case, is taken.
                    if (!link->m_textList.empty() && !IEquals(list->m_identifier, link->m_textList)) continue;
                    for (CNode* t : list->m_children) {
                        Narrowest& n = shownIn[static_cast<CMeldetext*>(t)];
                        // The first window to show a text always enters. A later window replaces
                        // it only when it is strictly narrower, so a tie keeps the earlier window.
                        if (!n.window || characters < n.characters) n = {characters, window};
                    }
                }
            }
        }
    }
    // In the order of the groups, not of the windows.
    for (CTextgruppe* group : context.ListsOf<CTextgruppe>(NT_CAT_TEXTGRUPPEN))
        for (CNode* l : group->m_children)
            for (CNode* t : static_cast<CListNode*>(l)->m_children) {
                auto it = shownIn.find(static_cast<CMeldetext*>(t));
                if (it == shownIn.end()) continue;
                size_t length = VisibleLength(static_cast<CMeldetext*>(t)->m_text);
                if (length > static_cast<size_t>(it->second.characters))
                    context.Warning(*t, "Text mit " + std::to_string(length) + " Zeichen, Fenster " +
                                            CheckNodePath(*it->second.window) + " zeigt " +
                                            std::to_string(it->second.characters));
            }
}
