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
constexpr int IDS_MAX_ENTRIES = 62086;

IPictureOnline* OnlineOf(const CGSymbol* g)
{
    if (!g || !g->m_parent || g->m_parent->GetType() != NT_GSYMBOL_LIST) return nullptr;
    return static_cast<CGSymbolListe*>(g->m_parent)->Online();
}
}  // namespace

// The list's parent is the G-symbol, although it is none of its children.
CEinzelSymbolListe::CEinzelSymbolListe(CNode* gsymbol) : CListNode(gsymbol, 2, std::string()) { m_loaded = 1; }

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
    bool room = GetChildCount() < pic::kMaxSingleSymbols;
    switch (command) {
    case CMD_NEW: return room;
    case CMD_PASTE: return room && ClipboardHasFormat(GetContext().Clipboard());
    case CMD_CLOSE:
    case CMD_SAVE:
    case CMD_CLOSE_PROJECT: return true;
    case CMD_OPEN:
    case CMD_PROPERTIES: return s == 1;
    case CMD_DELETE:
    case CMD_COPY:
    case CMD_CUT: return s >= 1;
    case CMD_DEVICE_LOAD:
    case CMD_DEVICE_READ:
    case CMD_DEVICE_DELETE:
    case CMD_EPROM:
    case CMD_PAKDAT:
    case CMD_ROMGEN: return false;
    default: return CListNode::IsCommandEnabled(command, s, first);
    }
}

bool CEinzelSymbolListe::CheckRoom() const
{
    if (GetChildCount() < pic::kMaxSingleSymbols) return true;
    ReportMessage(GetContext().Ui(), IDS_MAX_ENTRIES, pic::kMaxSingleSymbols);
    return false;
}

void CEinzelSymbolListe::AddChild(CNode* node)
{
    if (!CheckRoom()) {
        delete node;
        return;
    }
    node->m_parent = this;
    m_children.push_back(node);
    Renumber();
}

void CEinzelSymbolListe::InsertChildAfter(CNode* node, int index)
{
    if (!CheckRoom()) {
        delete node;
        return;
    }
    node->m_parent = this;
    CListNode::InsertChildAfter(node, index);
    Renumber();
}

int CEinzelSymbolListe::DeleteChild(CNode* node)
{
    if (IndexOf(node) < 0) return 0;
    if (IPictureOnline* online = OnlineOf(GetGSymbol())) online->SendElement(*node, POM_ERASE);
    CListNode::DeleteChild(node);
    Renumber();
    ChildChanged(nullptr);
    return 1;
}

void CEinzelSymbolListe::Renumber()
{
    int n = 0;
    for (CNode* c : m_children) static_cast<CEinzelSymbol*>(c)->m_index = static_cast<uint8_t>(++n);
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
    for (CNode* c : m_children) n += static_cast<CEinzelSymbol*>(c)->ComputeRecordLength();
    return n;
}
