/*
 * Copies the members of a variable field and of a bar into the value structs the dialogs edit, and
 * back again. The Apply functions narrow each int with a static_cast to the member's stored width,
 * so a value outside that width wraps around. The number is read but not written back. A bar's
 * positive and negative colour zones go through the same pair of zone helpers.
 */
#include "pictures/rules/ElementValues.h"

#include "pictures/Balken.h"
#include "pictures/VFeld.h"

namespace {
// Shorthand for the narrowing cast: U<uint8_t>(300) gives 44.
template <class T>
T U(int v) { return static_cast<T>(v); }

ZoneSetValues ZonesOf(const CFarbzonen& z)
{
    ZoneSetValues out;
    out.count = z.count;
    // Copies only as many entries as both kMaxZones and the element's colour list allow. Slots
    // beyond that keep their defaults.
    for (size_t i = 0; i < kMaxZones && i < z.colours.size(); ++i) {
        out.colours[i] = z.colours[i];
        out.percents[i] = z.percents[i];
    }
    return out;
}

void ApplyZones(CFarbzonen& z, const ZoneSetValues& v)
{
    // count is stored as given. The loop below writes slots up to the same bound no matter what
    // count says.
    z.count = U<uint8_t>(v.count);
    for (size_t i = 0; i < kMaxZones && i < z.colours.size(); ++i) {
        z.colours[i] = v.colours[i];
        z.percents[i] = v.percents[i];
    }
}
}  // namespace

VFeldValues VFeldValuesOf(const CVFeld& f)
{
    VFeldValues v;
    v.number = f.m_number;
    v.fieldType = f.m_fieldType;
    v.dataType = f.m_dataType;
    v.posX = f.m_posX;
    v.posY = f.m_posY;
    v.foreground = f.m_foreground;
    v.background = f.m_background;
    v.italic = f.m_italic;
    v.sizeX = f.m_sizeX;
    v.sizeY = f.m_sizeY;
    v.keySwitch = f.m_keySwitch;
    v.autoCursor = f.m_autoCursor;
    v.mandatory = f.m_mandatory;
    v.dual = f.m_dual;
    v.digits = f.m_digits;
    v.decimals = f.m_decimals;
    v.db = f.m_db;
    v.firstDw = f.m_firstDw;
    v.comment = f.m_comment;
    return v;
}

void ApplyVFeldValues(CVFeld& f, const VFeldValues& v)
{
    // Each member is narrowed to its stored width. The field's number is left untouched.
    f.m_fieldType = U<uint8_t>(v.fieldType);
    f.m_dataType = U<uint8_t>(v.dataType);
    f.m_posX = U<uint16_t>(v.posX);
    f.m_posY = U<uint16_t>(v.posY);
    f.m_foreground = U<uint8_t>(v.foreground);
    f.m_background = U<uint8_t>(v.background);
    f.m_italic = v.italic;
    f.m_sizeX = U<uint8_t>(v.sizeX);
    f.m_sizeY = U<uint8_t>(v.sizeY);
    f.m_keySwitch = v.keySwitch;
    f.m_autoCursor = v.autoCursor;
    f.m_mandatory = v.mandatory;
    f.m_dual = v.dual;
    f.m_digits = U<uint8_t>(v.digits);
    f.m_decimals = U<uint8_t>(v.decimals);
    f.m_db = U<uint8_t>(v.db);
    f.m_firstDw = U<uint16_t>(v.firstDw);
    f.m_comment = v.comment;
}

BalkenValues BalkenValuesOf(const CBalken& b)
{
    BalkenValues v;
    v.number = b.m_number;
    v.direction = b.m_direction;
    v.dynamic = b.m_dynamic;
    v.posX = b.m_posX;
    v.posY = b.m_posY;
    v.background = b.m_background;
    v.width = b.m_width;
    v.length = b.m_length;
    v.db = b.m_db;
    v.firstDw = b.m_firstDw;
    v.value100 = b.m_fullValue;
    v.positive = ZonesOf(b.m_positive);
    v.negative = ZonesOf(b.m_negative);
    return v;
}

void ApplyBalkenValues(CBalken& b, const BalkenValues& v)
{
    b.m_direction = U<uint8_t>(v.direction);
    b.m_dynamic = v.dynamic;
    b.m_posX = U<uint16_t>(v.posX);
    b.m_posY = U<uint16_t>(v.posY);
    b.m_background = U<uint8_t>(v.background);
    b.m_width = U<uint8_t>(v.width);
    b.m_length = U<uint16_t>(v.length);
    b.m_db = U<uint8_t>(v.db);
    b.m_firstDw = U<uint16_t>(v.firstDw);
    // The full-scale value is narrowed to a signed 16-bit member, so negative values keep their
    // sign.
    b.m_fullValue = U<int16_t>(v.value100);
    ApplyZones(b.m_positive, v.positive);
    ApplyZones(b.m_negative, v.negative);
}
