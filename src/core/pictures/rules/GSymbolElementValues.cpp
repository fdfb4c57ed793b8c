/*
 * Copies the members of a G-symbol and of a single symbol into the dialogs' value structs and
 * back, narrowing each int with static_cast to the member's stored width. Only shift, colour
 * exchange, DB and first DW of a G-symbol are written back. Its number, position and children are
 * only read.
 */
#include "pictures/rules/GSymbolElementValues.h"

#include "pictures/EinzelSymbol.h"
#include "pictures/GSymbol.h"

namespace {
template <class T>
T U(int v) { return static_cast<T>(v); }
}  // namespace

GSymbolValues GSymbolValuesOf(const CGSymbol& g)
{
    GSymbolValues v;
    v.number = g.m_number;
    v.posX = g.PosX();
    v.posY = g.PosY();
    v.shift = g.m_shift;
    v.exchange = g.m_exchange;
    v.db = g.m_db;
    v.firstDw = g.m_firstDw;
    // Set when the G-symbol has one or more children.
    v.hasBearbeitungsfunktionen = g.GetChildCount() > 0;
    return v;
}

void ApplyGSymbolValues(CGSymbol& g, const GSymbolValues& v)
{
    g.m_shift = v.shift;
    g.m_exchange = v.exchange;
    g.m_db = U<uint8_t>(v.db);
    g.m_firstDw = U<uint16_t>(v.firstDw);
}

EinzelSymbolValues EinzelSymbolValuesOf(const CEinzelSymbol& s)
{
    EinzelSymbolValues v;
    v.index = s.m_index;
    v.character = s.m_character;
    v.symbolNumber = s.m_symbolNumber;
    v.posX = s.m_posX;
    v.posY = s.m_posY;
    v.sizeX = s.m_sizeX;
    v.sizeY = s.m_sizeY;
    v.foreground = s.m_foreground;
    v.background = s.m_background;
    v.attribute = s.m_attribute;
    return v;
}

void ApplyEinzelSymbolValues(CEinzelSymbol& s, const EinzelSymbolValues& v)
{
    // The index is not written. Character and symbol number are both stored as given, whatever the
    // kind.
    s.m_character = U<uint8_t>(v.character);
    s.m_symbolNumber = U<uint8_t>(v.symbolNumber);
    s.m_posX = U<uint16_t>(v.posX);
    s.m_posY = U<uint16_t>(v.posY);
    s.m_sizeX = U<uint8_t>(v.sizeX);
    s.m_sizeY = U<uint8_t>(v.sizeY);
    s.m_foreground = U<uint8_t>(v.foreground);
    s.m_background = U<uint8_t>(v.background);
    s.m_attribute = v.attribute;
}
