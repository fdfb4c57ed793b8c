/*
 * Supplies the symbol list's nine-column layout, enables the work-function command only for a
 * single static symbol, and writes the work-function sub-records of all symbols in child order
 * after the elements.
 */
#include "pictures/SymbolListe.h"

#include "model/ProjectContext.h"

CSymbolListe::CSymbolListe(CNode* parent) : CElementListeT(parent, "Symbolliste") {}

int CSymbolListe::GetColumnWidth(int column) const
{
    // Widths of the nine columns named in GetColumnHeaders; any other column gets 0.
    static const int widths[] = {10, 20, 5, 10, 5, 5, 7, 7, 7};
    return column >= 0 && column < 9 ? widths[column] : 0;
}

std::string CSymbolListe::GetColumnHeaders() const { return "Element\nTyp\nNr.\nSymbol-Nr.\nX\nY\nDB-Nr\nDWMin\nDWMax"; }

bool CSymbolListe::IsCommandEnabled(int command, int s, int first)
{
    // The work functions of exactly one static symbol.
    if (command == CMD_WORK_LIST) return s == 1 && At(first) && !At(first)->IsDynamic();
    // Every other command is judged by the generic element list.
    return CElementListe::IsCommandEnabled(command, s, first);
}

size_t CSymbolListe::ElementSubRecordLength(const CNode& e) const
{
    return static_cast<const CSymbol&>(e).ComputeSubRecordLength();
}

void CSymbolListe::WriteSubRecords(CByteWriter& w) const
{
    // One work-function record per symbol, in the order of the children.
    for (CNode* c : m_children) static_cast<CSymbol*>(c)->WriteBearbeitungsfunktionRecord(w);
}
