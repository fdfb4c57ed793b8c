/*
 * Derives the page rectangle in twips from the settings' paper size and margins, each margin
 * raised to at least the device's unprintable edge.
 */
#include "print/PrintPage.h"

#include <algorithm>

#include "app/Settings.h"

PrintRect PageRectangle(const CSettings& s, const PrintEdges& e)
{
    PrintRect r;
    r.left = std::max(s.leftMargin, e.left);
    r.top = std::max(s.topMargin, e.top);
    r.right = s.pageWidth - std::max(s.rightMargin, e.right);
    r.bottom = s.pageHeight - std::max(s.bottomMargin, e.bottom);
    return r;
}
