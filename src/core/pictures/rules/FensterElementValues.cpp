/*
 * Copies a window's members into the dialog's value struct and back. Width and height stay in
 * pixels here; the form functions convert them to characters and lines.
 */
#include "pictures/rules/FensterElementValues.h"

#include "pictures/Fenster.h"

FensterValues FensterValuesOf(const CFenster& w)
{
    FensterValues v;
    v.number = w.m_number;
    v.posX = w.m_posX;
    v.posY = w.m_posY;
    v.sizeX = w.m_sizeX;
    v.sizeY = w.m_sizeY;
    v.width = w.m_width;
    v.height = w.m_height;
    v.maxMessages = w.m_maxMessages;
    v.displayType = w.m_displayType;
    v.foreground = w.m_foreground;
    v.background = w.m_background;
    v.textForeground = w.m_textForeground;
    v.textBackground = w.m_textBackground;
    return v;
}

void ApplyFensterValues(CFenster& w, const FensterValues& v)
{
    // Each int is narrowed by static_cast to the member's stored width: positions and pixel sizes
    // to 16 bits, the rest to 8. Values out of range wrap around. The number is not written.
    w.m_posX = static_cast<uint16_t>(v.posX);
    w.m_posY = static_cast<uint16_t>(v.posY);
    w.m_sizeX = static_cast<uint8_t>(v.sizeX);
    w.m_sizeY = static_cast<uint8_t>(v.sizeY);
    w.m_width = static_cast<uint16_t>(v.width);
    w.m_height = static_cast<uint16_t>(v.height);
    w.m_maxMessages = static_cast<uint8_t>(v.maxMessages);
    w.m_displayType = static_cast<uint8_t>(v.displayType);
    w.m_foreground = static_cast<uint8_t>(v.foreground);
    w.m_background = static_cast<uint8_t>(v.background);
    w.m_textForeground = static_cast<uint8_t>(v.textForeground);
    w.m_textBackground = static_cast<uint8_t>(v.textBackground);
}
