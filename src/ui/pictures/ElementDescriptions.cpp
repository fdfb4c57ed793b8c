/*
 * Converts the values edited in the V-field and bar dialogs into OnlineElementDesc records for the
 * online link. Colours are masked to three bits and sizes narrowed to bytes.
 */
#include "pictures/ElementDescriptions.h"

namespace {
OnlineBarZones Zones(const ZoneSetValues& z, int length)
{
    OnlineBarZones out;
    out.length = static_cast<uint16_t>(length);
    // The zone count is clamped to 1..kMaxZones, and the last zone is forced to 100 percent; for
    // example, a count of 0 yields one zone at 100 percent in colour 0's slot.
    int n = z.count < 1 ? 1 : (z.count > kMaxZones ? kMaxZones : z.count);
    for (int i = 0; i < n; ++i)
        out.zones.emplace_back(i == n - 1 ? uint8_t(100) : z.percents[i], static_cast<uint8_t>(z.colours[i] & 7));
    return out;
}
}  // namespace

OnlineElementDesc DescribeVFeld(const VFeldValues& v)
{
    OnlineElementDesc d;
    d.kind = OnlineElementKind::vfield;
    d.x = v.posX;
    d.y = v.posY;
    d.foreground = static_cast<uint8_t>(v.foreground & 7);
    d.background = static_cast<uint8_t>(v.background & 7);
    d.widthFactor = static_cast<uint8_t>(v.sizeX);
    d.heightFactor = static_cast<uint8_t>(v.sizeY);
    d.fieldType = v.fieldType;
    // The data type goes with the types that have one, as in the file.
    d.dataType = VFeldHasData(v.fieldType) ? v.dataType : 0;
    d.italic = v.italic;
    d.digits = v.digits;
    d.comment = v.comment;
    return d;
}

OnlineElementDesc DescribeBalken(const BalkenValues& v)
{
    OnlineElementDesc d;
    d.kind = OnlineElementKind::bar;
    d.x = v.posX;
    d.y = v.posY;
    d.background = static_cast<uint8_t>(v.background & 7);
    d.direction = v.direction;
    d.barWidth = static_cast<uint8_t>(v.width);
    d.positive = Zones(v.positive, v.length);
    d.negative = Zones(v.negative, v.length);
    return d;
}
