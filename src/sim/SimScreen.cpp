/*
 * Replays the PC's picture-configuration telegrams onto a pixel image of the simulated module's
 * screen. Apply dispatches on the first byte of each telegram. A system block loads the palette,
 * the picture format and the user patterns into m_sources. A picture start clears the screen, and
 * a position sets where the next element goes. Element telegrams go through DrawElement, which
 * keeps a copy of the image from before the element so that "end of editing" can put it back;
 * "element done" discards that copy. All drawing uses a CPictureRenderer built on m_sources, so a
 * system block changes how every later element looks.
 */
#include "sim/SimScreen.h"

#include <algorithm>

#include "pictures/Balken.h"
#include "pictures/VFeld.h"
#include "preview/Font6x8.h"
#include "preview/PictureRenderer.h"

namespace {

// First bytes of the telegrams Apply handles. A picture start is {0x02, 0x11, background} and a
// position is {0x03, 0x20, x low, x high, y low, y high}.
constexpr uint8_t kSystemBlock = 0x81;
constexpr uint8_t kSingleSymbol = 0x82;
constexpr uint8_t kSymbol = 0x83;
constexpr uint8_t kWindow = 0x85;
constexpr uint8_t kVField = 0x86;
constexpr uint8_t kBar = 0x89;
constexpr uint8_t kPictureGroup = 0x02, kPictureStart = 0x11;
constexpr uint8_t kPositionGroup = 0x03, kPosition = 0x20;
constexpr uint8_t kEndOfEditing = 0x0B, kElementDone = 0x0C;
constexpr size_t kColourTableBytes = 16;
constexpr size_t kPatternBytes = 6;
// Single-symbol kinds: a character, a user pattern sent along, a fixed symbol.
constexpr uint8_t kSingleCharacter = 10, kSinglePattern = 11, kSingleFixed = 12;

// Little-endian: the bytes 0x34, 0x12 give 0x1234.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Bits 3..5 hold the foreground colour index and bits 0..2 the background, so 0x2B gives
// foreground 5 and background 3.
int Fg(uint8_t colours) { return (colours >> 3) & 7; }
int Bg(uint8_t colours) { return colours & 7; }
// The high nibble is the width factor and the low nibble the height factor: 0x21 gives width 2 and
// height 1.
int WidthFactor(uint8_t sizes) { return sizes >> 4; }
int HeightFactor(uint8_t sizes) { return sizes & 0x0F; }

// Copies the six pattern bytes starting at at; every caller checks beforehand that they are
// present.
SymbolPattern PatternAt(const std::vector<uint8_t>& t, size_t at)
{
    SymbolPattern p {};
    for (size_t i = 0; i < kPatternBytes; ++i) p[i] = t[at + i];
    return p;
}

}  // namespace

// Before any system block the screen has the flat format's height; Clear later sizes it by
// m_sources.ScreenHeight(), which follows the format the system block sets.
CSimScreen::CSimScreen() : m_image(preview::kScreenWidth, preview::kFormatFlatHeight, m_sources.Colour(0)) {}

void CSimScreen::Clear(uint8_t background)
{
    // A saved pre-element image belongs to the old picture and must not be restored onto the new
    // one.
    m_beforeElement.reset();
    // Only the low three bits are kept, giving a colour index 0..7.
    m_background = background & 7;
    m_image = preview::CPixelImage(preview::kScreenWidth, m_sources.ScreenHeight(), m_sources.Colour(m_background));
}

bool CSimScreen::Apply(const std::vector<uint8_t>& t)
{
    if (t.empty()) return false;
    switch (t[0]) {
    case kSystemBlock: {
        // The layout is the kind byte, the 16-byte colour table read as little-endian words, the
        // format byte at 17, a pattern count at 18, and 6-byte patterns from 19. Anything shorter
        // than 19 bytes is rejected.
        if (t.size() < 1 + kColourTableBytes + 2) return false;
        for (int i = 0; i < preview::kColourCount; ++i)
            m_sources.palette[static_cast<size_t>(i)] = preview::ColourWordToRgb(U16(&t[1 + 2 * static_cast<size_t>(i)]));
        // Any format byte other than 2 selects format 1.
        m_sources.pictureFormat = t[1 + kColourTableBytes] == 2 ? 2 : 1;
        size_t count = t[2 + kColourTableBytes];
        size_t at = 3 + kColourTableBytes;
        // The loop stops at the announced count, at the table size, or at the last complete
        // pattern. A count of 3 with only 14 bytes left loads 2 patterns.
        for (size_t i = 0; i < count && i < kSymbolsPerTable && at + kPatternBytes <= t.size(); ++i, at += kPatternBytes)
            m_sources.patterns[kFirstUserSymbol + i] = PatternAt(t, at);
        // The palette and format may have changed, so the screen is rebuilt in the current
        // background colour at the height of the new format.
        Clear(m_background);
        return true;
    }
    case kPictureGroup:
        if (t.size() != 3 || t[1] != kPictureStart) return false;
        Clear(t[2]);
        return true;
    case kPositionGroup:
        if (t.size() != 6 || t[1] != kPosition) return false;
        m_x = U16(&t[2]);
        m_y = U16(&t[4]);
        // A position draws nothing, so it reports no change.
        return false;
    case kElementDone:
        if (t.size() != 1) return false;
        m_beforeElement.reset();
        return false;
    case kEndOfEditing:
        // "End of editing" with no element pending leaves the screen as it is.
        if (t.size() != 1 || !m_beforeElement) return false;
        m_image = std::move(*m_beforeElement);
        m_beforeElement.reset();
        return true;
    case kVField:
    case kSymbol:
    case kSingleSymbol:
    case kWindow:
    case kBar: return DrawElement(t);
    default: return false;
    }
}

bool CSimScreen::DrawElement(const std::vector<uint8_t>& t)
{
    // Copied before drawing, so the screen can return to this state if editing ends without
    // "element done".
    preview::CPixelImage before = m_image;
    bool drawn = false;
    switch (t[0]) {
    case kVField: drawn = DrawVField(t); break;
    case kSymbol: drawn = DrawSymbol(t); break;
    case kSingleSymbol: drawn = DrawSingleSymbol(t); break;
    case kWindow: drawn = DrawWindow(t); break;
    case kBar: drawn = DrawBar(t); break;
    default: break;
    }
    // Of elements sent one after the other without "element done" between
    // them, editing ends the last one only.
    if (drawn) m_beforeElement = std::move(before);
    return drawn;
}

bool CSimScreen::DrawVField(const std::vector<uint8_t>& t)
{
    if (t.size() < 5) return false;
    preview::CPictureRenderer renderer(m_sources);
    // The high nibble of byte 1 is the field type and the low nibble is the data type.
    int fieldType = t[1] >> 4, dataType = t[1] & 0x0F;
    std::string text;
    if (fieldType == VFT_KOMMENTAR) {
        // The comment text is t[4] bytes long, clipped to what arrived: with t[4] = 10 in a
        // 12-byte telegram, 7 characters are shown.
        size_t n = std::min<size_t>(t[4], t.size() - 5);
        text.assign(reinterpret_cast<const char*>(&t[5]), n);
    } else {
        // The module only learns the places of the field; the sign and the
        // decimal point it is sent count among them.
        CVFeld field(nullptr);
        field.m_fieldType = static_cast<uint8_t>(fieldType);
        field.m_dataType = static_cast<uint8_t>(dataType);
        // Worked example with t[4] = 6: an integer field keeps 5 digits after its sign, a
        // fixed-point field keeps 4, and a negative result becomes 0.
        int digits = t[4] - (dataType == VDT_INTEGER ? 1 : 0) - (dataType == VDT_FESTPUNKT ? 2 : 0);
        field.m_digits = static_cast<uint8_t>(std::max(digits, 0));
        text = preview::VFeldPreviewText(field);
    }
    // Positions count from 1 and the renderer counts from 0, hence the minus one.
    renderer.DrawText(m_image, m_x - 1, m_y - 1, text, WidthFactor(t[2]), HeightFactor(t[2]),
                      m_sources.Colour(Fg(t[3])), m_sources.Colour(Bg(t[3])), (t[3] & 0x40) != 0);
    return true;
}

bool CSimScreen::DrawSymbol(const std::vector<uint8_t>& t)
{
    if (t.size() < 4) return false;
    int number = t[1];
    // A user symbol carries its pattern in bytes 4..9. It is stored in the table so that later
    // single symbols of the fixed kind can draw it. Here byte 2 holds the colours and byte 3 the
    // sizes.
    if (number >= kFirstUserSymbol) {
        if (t.size() < 4 + kPatternBytes) return false;
        m_sources.patterns[static_cast<size_t>(number)] = PatternAt(t, 4);
    }
    preview::CPictureRenderer renderer(m_sources);
    renderer.DrawPattern(m_image, m_x - 1, m_y - 1, m_sources.patterns[static_cast<size_t>(number)], WidthFactor(t[3]),
                         HeightFactor(t[3]), m_sources.Colour(Fg(t[2])), m_sources.Colour(Bg(t[2])));
    return true;
}

bool CSimScreen::DrawSingleSymbol(const std::vector<uint8_t>& t)
{
    // In this telegram byte 2 holds the sizes, byte 3 the colours, byte 4 the kind and byte 5 the
    // character or symbol code.
    if (t.size() < 6) return false;
    SymbolPattern pattern {};
    if (t[4] == kSingleCharacter)
        pattern = preview::GlyphOrBox(t[5], m_sources.cyrillic);
    else if (t[4] == kSingleFixed)
        pattern = m_sources.patterns[t[5] & 0x7F];
    else if (t[4] == kSinglePattern && t.size() >= 5 + kPatternBytes)
        pattern = PatternAt(t, 5);
    else
        return false;
    preview::CPictureRenderer renderer(m_sources);
    renderer.DrawPattern(m_image, m_x - 1, m_y - 1, pattern, WidthFactor(t[2]), HeightFactor(t[2]),
                         m_sources.Colour(Fg(t[3])), m_sources.Colour(Bg(t[3])));
    return true;
}

bool CSimScreen::DrawWindow(const std::vector<uint8_t>& t)
{
    // The width is t[1] characters and the height t[2] character lines, converted to pixels by the
    // character cell size.
    if (t.size() < 4) return false;
    // The module shows a window empty in its background colour until the
    // controller fills it.
    m_image.FillRect(m_x - 1, m_y - 1, t[1] * preview::kCharWidth, t[2] * preview::kCharHeight,
                     m_sources.Colour(Bg(t[3])));
    return true;
}

bool CSimScreen::DrawBar(const std::vector<uint8_t>& t)
{
    // Directions at or beyond kBalkenRichtungCount are rejected before the bar is built.
    if (t.size() < 7 || t[1] >= kBalkenRichtungCount) return false;
    CBalken bar(nullptr);
    bar.m_direction = t[1];
    bar.m_width = t[2];
    bar.m_posX = static_cast<uint16_t>(m_x);
    bar.m_posY = static_cast<uint16_t>(m_y);
    bar.m_background = m_background;
    size_t at = 3;
    // Reads one zone set: a 2-byte length, a count clamped to 1..kMaxFarbzonen, the last colour,
    // then count-1 percent/colour pairs. A count of 3 takes 4 + 4 bytes.
    auto zones = [&](CFarbzonen& z) -> bool {
        if (at + 4 > t.size()) return false;
        uint16_t length = U16(&t[at]);
        int count = std::clamp<int>(t[at + 2], 1, kMaxFarbzonen);
        uint8_t last = t[at + 3];
        at += 4;
        if (at + 2 * static_cast<size_t>(count - 1) > t.size()) return false;
        z.count = static_cast<uint8_t>(count);
        for (int i = 0; i + 1 < count; ++i, at += 2) {
            z.percents[static_cast<size_t>(i)] = t[at];
            z.colours[static_cast<size_t>(i)] = t[at + 1];
        }
        z.colours[static_cast<size_t>(count - 1)] = last;
        bar.m_length = length;
        return true;
    };
    if (!zones(bar.m_positive)) return false;
    // The zones lambda writes m_length on every call, so the positive length is saved here and
    // restored after the negative set is read.
    uint16_t positiveLength = bar.m_length;
    // Only directions for which HasNegativeZones holds carry a second zone set.
    if (HasNegativeZones(bar.m_direction) && !zones(bar.m_negative)) return false;
    bar.m_length = positiveLength;
    preview::CPictureRenderer renderer(m_sources);
    renderer.DrawBalken(m_image, bar, 100);
    return true;
}
