/*
 * Copies a work function's fields into the value struct the dialog edits, and back again, and
 * builds the starting values for a new one. ApplyBearbeitungsfunktionValues masks priority and
 * colours to 0..7. It writes the symbol-table number only when the stored function is itself in
 * symbol context, so the stored number and context keep their values.
 */
#include "pictures/rules/BearbeitungsfunktionElementValues.h"

#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/Symbol.h"

BearbeitungsfunktionValues BearbeitungsfunktionValuesOf(const CBearbeitungsfunktion& f)
{
    BearbeitungsfunktionValues v;
    v.number = f.m_number;
    v.symbolContext = f.m_symbolContext;
    v.symbolNumber = f.m_symbolNumber;
    v.priority = f.m_priority;
    v.foreground = f.m_foreground;
    v.background = f.m_background;
    v.textGroup = f.m_textGroup;
    v.textList = f.m_textList;
    return v;
}

BearbeitungsfunktionValues NewBearbeitungsfunktionValues(const CBearbeitungsfunktionOwner& owner, int insertAfter)
{
    BearbeitungsfunktionValues v;
    int count = owner.GetChildCount();
    // Numbers start at one. With 5 rows, insertAfter 2 gives 4, the row right after index 2. An
    // insertAfter of -1, or any value outside 0..4, gives 6, the end.
    v.number = insertAfter >= 0 && insertAfter < count ? insertAfter + 2 : count + 1;
    // If the owner casts to CSymbol, the values are in symbol context and take its table number.
    // Any other owner gets no symbol context and table number 0.
    const auto* symbol = dynamic_cast<const CSymbol*>(&owner);
    v.symbolContext = symbol != nullptr;
    v.symbolNumber = symbol ? symbol->m_symbolNumber : 0;
    return v;
}

void ApplyBearbeitungsfunktionValues(CBearbeitungsfunktion& f, const BearbeitungsfunktionValues& v)
{
    f.m_priority = static_cast<uint8_t>(v.priority & 7);
    if (f.m_symbolContext) f.m_symbolNumber = static_cast<uint8_t>(v.symbolNumber);
    f.m_foreground = static_cast<uint8_t>(v.foreground & 7);
    f.m_background = static_cast<uint8_t>(v.background & 7);
    f.m_textGroup = v.textGroup;
    f.m_textList = v.textList;
}
