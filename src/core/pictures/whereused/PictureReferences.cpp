#include "pictures/whereused/PictureReferences.h"

#include <functional>

#include "model/NodeTypes.h"
#include "model/ProjectContext.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/Bild.h"
#include "pictures/Fenster.h"
#include "pictures/FensterListe.h"
#include "pictures/GSymbol.h"
#include "pictures/GSymbolListe.h"
#include "pictures/Symbol.h"
#include "pictures/SymbolListe.h"
#include "pictures/TextgruppenLink.h"
#include "pictures/BearbeitungsfunktionOwner.h"
#include "texts/TextDialogRules.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
// One text-group reference of a picture: its holder (symbol, G-symbol or
// window), the 1-based positions, and the two identifiers it holds.
struct Entry {
    CListNode* holder;
    CNode* node;
    int holderType;
    int holderPosition;
    int entryPosition;
    std::string* group;
    std::string* list;
};

// The work functions of every symbol (or every G-symbol) of one list.
void ForEachBearbeitungsfunktion(CListNode* owners, int ownerType, const std::function<void(const Entry&)>& visit)
{
    if (!owners) return;
    for (int i = 0; i < owners->GetChildCount(); ++i) {
        auto* owner = static_cast<CBearbeitungsfunktionOwner*>(owners->GetChild(i));
        for (int j = 0; j < owner->GetChildCount(); ++j) {
            CBearbeitungsfunktion* f = owner->Bearbeitungsfunktion(j);
            visit({owner, f, ownerType, i + 1, j + 1, &f->m_textGroup, &f->m_textList});
        }
    }
}

// Symbols, then G-symbols, then windows, each with its entries in order.
void ForEachEntry(CBild& picture, const std::function<void(const Entry&)>& visit)
{
    ForEachBearbeitungsfunktion(picture.Symbole(), NT_SYMBOL, visit);
    ForEachBearbeitungsfunktion(picture.GSymbole(), NT_GSYMBOL, visit);
    if (CFensterListe* windows = picture.Fenster()) {
        for (int i = 0; i < windows->GetChildCount(); ++i) {
            CFenster* w = windows->At(i);
            for (int j = 0; j < w->GetChildCount(); ++j) {
                CTextgruppenLink* l = w->Link(j);
                visit({w, l, NT_FENSTER, i + 1, j + 1, &l->m_textGroup, &l->m_textList});
            }
        }
    }
}

// Each picture of the category in its order, loaded; one that does not
// load is reported and skipped.
void ForEachPicture(CCategory& pictures, IUserInteraction& ui, const std::function<void(CBild&)>& visit)
{
    // A load never adds or removes pictures, but walk a copy all the same.
    std::vector<CNode*> children = pictures.m_children;
    for (CNode* c : children) {
        auto* picture = dynamic_cast<CBild*>(c);
        if (!picture) continue;
        if (!picture->m_loaded && !picture->Load()) {
            CErrorInfo err;
            err.Set(IDS_FILE_ACCESS, picture->GetFileName(), 0);
            err.Report(ui, 0, picture->GetFileName());
            continue;
        }
        visit(*picture);
    }
}

// Applies change to every entry that matches, then tells each holder: the
// notification may re-sort, so nothing is changed while walking. An entry
// that already holds the new identifier is left alone, so that a picture
// with nothing to change is neither marked nor written.
void ReplaceWhere(CCategory& pictures, IUserInteraction& ui, const std::function<bool(const Entry&)>& matches,
                  const std::function<void(const Entry&)>& change)
{
    ForEachPicture(pictures, ui, [&](CBild& picture) {
        std::vector<Entry> hits;
        ForEachEntry(picture, [&](const Entry& e) {
            if (matches(e)) hits.push_back(e);
        });
        for (const Entry& e : hits) {
            change(e);
            e.holder->ChildChanged(e.node);
        }
    });
}
}  // namespace

bool SearchTextReferences(CCategory& pictures, const std::string& groupBaseName, const std::string& listFilter,
                          std::vector<CKennungVerwendung>& result, IUserInteraction& ui)
{
    if (groupBaseName.empty()) return false;
    const size_t before = result.size();
    ForEachPicture(pictures, ui, [&](CBild& picture) {
        ForEachEntry(picture, [&](const Entry& e) {
            if (!IEquals("T" + *e.group, groupBaseName)) return;
            if (!listFilter.empty() && !IEquals(*e.list, listFilter)) return;
            result.push_back(
                {picture.GetBaseName(), picture.GetDesignation(), e.holderType, e.holderPosition, e.entryPosition});
        });
    });
    return result.size() == before;
}

void ReplaceTextListIdentifier(CCategory& pictures, const std::string& groupId, const std::string& oldListId,
                               const std::string& newListId, IUserInteraction& ui)
{
    if (oldListId.empty() || oldListId == newListId) return;
    ReplaceWhere(
        pictures, ui,
        [&](const Entry& e) { return IEquals(*e.group, groupId) && IEquals(*e.list, oldListId) && *e.list != newListId; },
        [&](const Entry& e) { *e.list = newListId; });
}

void ReplaceTextGroupIdentifier(CCategory& pictures, const std::string& oldGroupId, const std::string& newGroupId,
                                IUserInteraction& ui)
{
    if (oldGroupId.empty() || oldGroupId == newGroupId) return;
    ReplaceWhere(
        pictures, ui, [&](const Entry& e) { return IEquals(*e.group, oldGroupId) && *e.group != newGroupId; },
        [&](const Entry& e) { *e.group = newGroupId; });
}

std::string KennungVerwendungElementText(const CKennungVerwendung& usage)
{
    const char* kind = usage.holderType == NT_FENSTER ? "Fenster " : usage.holderType == NT_GSYMBOL ? "G-Symbol " : "Symbol ";
    return kind + std::to_string(usage.holderPosition);
}

void RegisterPictureReferenceHooks()
{
    SetTextGroupReferenceFinder([](CCategory& pictures, const std::string& group, const std::string& list,
                                   std::vector<CKennungVerwendung>& result) {
        SearchTextReferences(pictures, group, list, result, pictures.GetContext().Ui());
    });
    SetTextReferenceRenamer([](CCategory& pictures, const std::string& oldGroupId, const std::string& newGroupId,
                               const std::string& oldListId, const std::string& newListId) {
        IUserInteraction& ui = pictures.GetContext().Ui();
        if (oldListId.empty())
            ReplaceTextGroupIdentifier(pictures, oldGroupId, newGroupId, ui);
        else
            ReplaceTextListIdentifier(pictures, oldGroupId, oldListId, newListId, ui);
    });
}
