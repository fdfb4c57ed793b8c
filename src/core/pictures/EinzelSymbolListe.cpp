/*
 * Keeps the single symbols of one G-symbol as a bounded child list and ties their changes back to
 * that G-symbol. Edits reach the G-symbol through ChildChanged, which calls its ParametersChanged
 * so its record length is recomputed. Pasted and deleted symbols are announced to the module
 * through the online sink of the G-symbol list. That sink is looked up fresh on each call and is
 * null when the G-symbol is not inside such a list.
 */
#include "pictures/EinzelSymbolListe.h"

#include "model/DocumentLink.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "pictures/Bild.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/GSymbol.h"
#include "pictures/GSymbolListe.h"
#include "pictures/PictureBasics.h"
#include "pictures/PictureOnline.h"

using namespace recfields;

namespace {
// Returns null when there is no G-symbol or when it does not sit in a G-symbol list, as with a
// trial element built only to measure a paste, so nothing is sent then.
IPictureOnline* OnlineOf(const CGSymbol* g)
{
    if (!g || !g->m_parent || g->m_parent->GetType() != NT_GSYMBOL_LIST) return nullptr;
    return static_cast<CGSymbolListe*>(g->m_parent)->Online();
}
}  // namespace

// The list's parent is the G-symbol, although it is none of its children.
CEinzelSymbolListe::CEinzelSymbolListe(CNode* gsymbol) : CBoundedChildList(gsymbol, pic::kMaxSingleSymbols) {}

CGSymbol* CEinzelSymbolListe::GetGSymbol() const
{
    return m_parent && m_parent->GetType() == NT_GSYMBOL ? static_cast<CGSymbol*>(m_parent) : nullptr;
}

CEinzelSymbol* CEinzelSymbolListe::At(int i) const { return static_cast<CEinzelSymbol*>(GetChild(i)); }

std::string CEinzelSymbolListe::GetColumnText(int column) const
{
    switch (column) {
    case 0: return m_name;
    case 1: return Dec(GetChildCount());
    case 2: return Dec(static_cast<long>(ComputeEntriesLength()));
    default: return {};
    }
}

bool CEinzelSymbolListe::IsCommandEnabled(int command, int s, int first)
{
    if (command == CMD_OPEN) return s == 1;
    return CBoundedChildList::IsCommandEnabled(command, s, first);
}

void CEinzelSymbolListe::SetChildNumber(CNode& child, int number)
{
    static_cast<CEinzelSymbol&>(child).m_index = static_cast<uint8_t>(number);
}

void CEinzelSymbolListe::BeforeChildDeleted(CNode& child)
{
    if (IPictureOnline* online = OnlineOf(GetGSymbol())) online->SendElement(child, POM_ERASE);
}

int CEinzelSymbolListe::ChildChanged(CNode* child)
{
    int r = CListNode::ChildChanged(child);
    if (CGSymbol* g = GetGSymbol()) g->ParametersChanged();
    return r;
}

int CEinzelSymbolListe::GetColumnWidth(int column) const
{
    static const int widths[] = {15, 10, 10, 7, 7, 7, 7};
    return column >= 0 && column < 7 ? widths[column] : 0;
}

std::string CEinzelSymbolListe::GetColumnHeaders() const
{
    return pic::Text("Element\nIndex\nSymbol-Nr.\nPos X\nPos Y\nGröße X\nGröße Y");
}

CNode* CEinzelSymbolListe::CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record)
{
    auto single = std::make_unique<CEinzelSymbol>(this);
    // The record is parsed before the room check; on either failure the unique_ptr frees the
    // symbol and null is returned, leaving the list untouched.
    if (!single->ReadRecord(record)) return nullptr;
    if (!CheckRoom()) return nullptr;
    single->m_skipDelete = true;
    CEinzelSymbol* s = single.release();
    InsertChildAfter(s, insertAfter);
    if (IPictureOnline* online = OnlineOf(GetGSymbol())) online->SendElement(*s, POM_NEW);
    return s;
}

size_t CEinzelSymbolListe::ComputeEntriesLength() const
{
    size_t n = 0;
    // Counts 7 per character and 8 per pattern, so two characters and one pattern give 7 + 7 + 8 =
    // 22.
    for (CNode* c : m_children) n += static_cast<CEinzelSymbol*>(c)->ComputeRecordLength();
    return n;
}
