/*
 * Supplies the window list's view columns, its commands and its sub-records. Each window's link
 * record counts toward the list's sub-record sum and is written by WriteSubRecords in list order.
 */
#include "pictures/FensterListe.h"

CFensterListe::CFensterListe(CNode* parent) : CElementListeT(parent, "Fensterliste") {}

int CFensterListe::GetColumnWidth(int column) const
{
    static const int widths[] = {10, 20, 5, 5, 5};
    return column >= 0 && column < 5 ? widths[column] : 0;
}

std::string CFensterListe::GetColumnHeaders() const { return "Element\nTyp\nNr.\nX\nY"; }

bool CFensterListe::IsCommandEnabled(int command, int s, int first)
{
    // The command needs a single selection, and At(first) must also return an element.
    if (command == CMD_WORK_LIST) return s == 1 && At(first) != nullptr;
    return CElementListe::IsCommandEnabled(command, s, first);
}

size_t CFensterListe::ElementSubRecordLength(const CNode& e) const
{
    return static_cast<const CFenster&>(e).ComputeSubRecordLength();
}

void CFensterListe::WriteSubRecords(CByteWriter& w) const
{
    for (CNode* c : m_children) static_cast<CFenster*>(c)->WriteLinkRecord(w);
}
