/*
 * Copies a CSymbol's members into the SymbolValues that the symbol dialog edits, and writes edited
 * values back. It also builds the two pattern tests that the symbol rules take from a user symbol
 * table.
 */
#include "pictures/rules/SymbolElementValues.h"

#include "pictures/Symbol.h"
#include "symbols/AnwenderSymboltabelle.h"

SymbolValues SymbolValuesOf(const CSymbol& s)
{
    SymbolValues v;
    v.number = s.m_number;
    v.symbolNumber = s.m_symbolNumber;
    v.exchange = s.m_exchange;
    v.shift = s.m_shift;
    v.colourMode = s.m_colourMode;
    v.posX = s.m_posX;
    v.posY = s.m_posY;
    v.sizeX = s.m_sizeX;
    v.sizeY = s.m_sizeY;
    v.foreground = s.m_foreground;
    v.background = s.m_background;
    v.db = s.m_db;
    v.firstDw = s.m_firstDw;
    // Any child counts as a work function, and the symbol rules then keep the symbol plain and
    // static.
    v.hasBearbeitungsfunktionen = s.GetChildCount() > 0;
    return v;
}

void ApplySymbolValues(CSymbol& s, const SymbolValues& v)
{
    s.m_sizePresent = true;
    // Each int is narrowed by a cast to its member's width, for example uint8_t for DB and
    // uint16_t for first DW.
    s.m_symbolNumber = static_cast<uint8_t>(v.symbolNumber);
    s.m_exchange = v.exchange;
    s.m_shift = v.shift;
    s.m_colourMode = static_cast<uint8_t>(v.colourMode);
    s.m_posX = static_cast<uint16_t>(v.posX);
    s.m_posY = static_cast<uint16_t>(v.posY);
    s.m_sizeX = static_cast<uint8_t>(v.sizeX);
    s.m_sizeY = static_cast<uint8_t>(v.sizeY);
    s.m_foreground = static_cast<uint8_t>(v.foreground);
    s.m_background = static_cast<uint8_t>(v.background);
    s.m_db = static_cast<uint8_t>(v.db);
    s.m_firstDw = static_cast<uint16_t>(v.firstDw);
}

SymbolPatternTest VisiblePatternTest(const CAnwenderSymboltabelle* table)
{
    if (!table) return {};
    return [table](int number) { return !table->IsSymbolEmpty(number); };
}

SymbolPatternTest DefinedPatternTest(const CAnwenderSymboltabelle* table)
{
    if (!table) return {};
    return [table](int number) {
        // Defined means inside the table. With kFirstUserSymbolNumber 128 and a table of 10
        // symbols, numbers 128 to 137 pass and 138 fails.
        int index = number - kFirstUserSymbolNumber;
        return index >= 0 && index < table->SymbolCount();
    };
}
