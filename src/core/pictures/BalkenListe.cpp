/*
 * Column widths and header texts of the bar list view, eight columns matching
 * CBalken::GetColumnText.
 */
#include "pictures/BalkenListe.h"

CBalkenListe::CBalkenListe(CNode* parent) : CElementListeT(parent, "Balkenliste") {}

int CBalkenListe::GetColumnWidth(int column) const
{
    static const int widths[] = {10, 20, 5, 5, 5, 7, 7, 7};
    return column >= 0 && column < 8 ? widths[column] : 0;
}

std::string CBalkenListe::GetColumnHeaders() const { return "Element\nTyp\nNr.\nX\nY\nDB-Nr\nDWMin\nDWMax"; }
