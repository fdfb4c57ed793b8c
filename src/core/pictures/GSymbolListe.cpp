/*
 * The list node of a picture's G-symbols: it gives the eight table columns, measures and writes
 * the work-function sub-records of its G-symbols, erases the single symbols online when a G-symbol
 * goes, and builds G-symbols from pasted records.
 */
#include "pictures/GSymbolListe.h"

#include "pictures/EinzelSymbolListe.h"
#include "pictures/PictureOnline.h"

CGSymbolListe::CGSymbolListe(CNode* parent) : CElementListeT(parent, "G-Symbolliste") {}

int CGSymbolListe::GetColumnWidth(int column) const
{
    static const int widths[] = {15, 15, 5, 5, 5, 7, 7, 7};
    return column >= 0 && column < 8 ? widths[column] : 0;
}

std::string CGSymbolListe::GetColumnHeaders() const { return "Element\nTyp\nNr.\nX\nY\nDB-Nr\nDWMin\nDWMax"; }

bool CGSymbolListe::IsCommandEnabled(int command, int s, int first)
{
    // The work-list command is enabled only for exactly one selected G-symbol that neither shifts
    // nor exchanges colours.
    if (command == CMD_WORK_LIST) return s == 1 && At(first) && !At(first)->IsDynamic();
    return CElementListe::IsCommandEnabled(command, s, first);
}

size_t CGSymbolListe::ElementSubRecordLength(const CNode& e) const
{
    return static_cast<const CGSymbol&>(e).ComputeSubRecordLength();
}

void CGSymbolListe::WriteSubRecords(CByteWriter& w) const
{
    for (CNode* c : m_children) static_cast<CGSymbol*>(c)->WriteBearbeitungsfunktionRecord(w);
}

void CGSymbolListe::SendErase(CNode& e)
{
    IPictureOnline* online = Online();
    if (!online) return;
    CEinzelSymbolListe* singles = static_cast<CGSymbol&>(e).Singles();
    // Each single symbol is erased on its own; the G-symbol itself is not sent.
    for (CNode* s : singles->m_children) online->SendElement(*s, POM_ERASE);
}

CNode* CGSymbolListe::CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record)
{
    // No skip-delete flag and no announcement of its own: its single symbols were announced.
    auto g = std::make_unique<CGSymbol>(this);
    // If the record fails to read, the unique_ptr frees the new G-symbol and the result is null.
    if (!g->ReadRecord(record)) return nullptr;
    CGSymbol* node = g.release();
    InsertChildAfter(node, insertAfter);
    RecomputeSizes();
    return node;
}
