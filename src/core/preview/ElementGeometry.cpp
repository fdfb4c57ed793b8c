/*
 * Gives each picture element its pixel box and position, finds the element under a point and
 * limits how far one may move. Positions are counted from 1 and become pixels by subtracting 1.
 * Character elements are a count of characters times the clamped magnification, bars grow from
 * their position by direction, windows carry pixel sizes, and a G-symbol is the union of its
 * singles. HitTest and the arrangement code build on ElementBounds, and ClampMove narrows a wished
 * step so that each position stays within the picrange limits.
 */
#include "preview/ElementGeometry.h"

#include <algorithm>

#include "pictures/Balken.h"
#include "pictures/BalkenListe.h"
#include "pictures/Bild.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/ElementListe.h"
#include "pictures/Fenster.h"
#include "pictures/FensterListe.h"
#include "pictures/GSymbol.h"
#include "pictures/GSymbolListe.h"
#include "pictures/PictureBasics.h"
#include "pictures/Symbol.h"
#include "pictures/SymbolListe.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldListe.h"
#include "pictures/rules/ElementRanges.h"
#include "preview/Font6x8.h"

namespace preview {

namespace {

// Symbol-table numbers from here on may name invisible support points.
constexpr int kFirstSupportNumber = 240;
// A support point's marker reaches this many pixels on each side of its position, giving a box of
// 2 * 2 + 1 = 5 pixels square.
constexpr int kMarkerArm = 2;
// The upper rows of an italic character lean this many cells to the right.
constexpr int kItalicLean = (kCharHeight - 1) / 3;

// Position 1 is pixel 0.
int ToPixel(int pos) { return pos - 1; }
int ClampSize(int size) { return std::clamp(size, pic::kMinSize, pic::kMaxSize); }

// A count of zero or less gives an empty box. The italic lean is added once to the plain width
// before Größe X multiplies it, so three italic characters at size 2 are (3 * kCharWidth +
// kItalicLean) * 2 wide.
PixelRect CharacterBox(int posX, int posY, int sizeX, int sizeY, int count, bool italic)
{
    int sx = ClampSize(sizeX), sy = ClampSize(sizeY);
    if (count <= 0) return {};
    return {ToPixel(posX), ToPixel(posY), (kCharWidth * count + (italic ? kItalicLean : 0)) * sx, kCharHeight * sy};
}

// BR_OBEN ends at the position's row, so at pixel row 10 with length 4 it covers rows 7 to 10.
// BR_LINKS ends at its column in the same way. BR_VERTIKAL and BR_HORIZONTAL take twice the
// length, starting len - 1 above or len left of the position. An unknown direction gives an empty
// box.
PixelRect BarBox(const CBalken& b)
{
    int x = ToPixel(b.m_posX), y = ToPixel(b.m_posY);
    int len = b.m_length, width = b.m_width;
    switch (b.m_direction) {
    case BR_OBEN: return {x, y - len + 1, width, len};
    case BR_UNTEN: return {x, y, width, len};
    case BR_VERTIKAL: return {x, y - len + 1, width, 2 * len};
    case BR_RECHTS: return {x, y, len, width};
    case BR_LINKS: return {x - len + 1, y, len, width};
    case BR_HORIZONTAL: return {x - len, y, 2 * len, width};
    default: return {};
    }
}

// A single symbol is one plain character at its own magnification.
PixelRect SingleBox(const CEinzelSymbol& e) { return CharacterBox(e.m_posX, e.m_posY, e.m_sizeX, e.m_sizeY, 1, false); }

// Walks backwards, so the child drawn last wins; returns its row, or -1 when the list is missing
// or nothing contains the point.
template <class List>
int TopmostIn(const List* list, const CRenderSources& sources, const RenderOptions& options, int x, int y)
{
    if (!list) return -1;
    for (int i = list->GetChildCount() - 1; i >= 0; --i)
        if (ElementBounds(*list->GetChild(i), sources, options).Contains(x, y)) return i;
    return -1;
}

// Narrows [lo, hi] to the steps that keep pos inside [min, max] (or, when it
// is outside already, that do not take it further out).
void Narrow(int pos, int min, int max, int& lo, int& hi)
{
    lo = std::max(lo, std::min(min - pos, 0));
    hi = std::min(hi, std::max(max - pos, 0));
}

}  // namespace

// An empty operand changes nothing; otherwise the result is the smallest box covering both.
PixelRect PixelRect::United(const PixelRect& o) const
{
    if (o.Empty()) return *this;
    if (Empty()) return o;
    int left = std::min(x, o.x), top = std::min(y, o.y);
    int right = std::max(x + w, o.x + o.w), bottom = std::max(y + h, o.y + o.h);
    return {left, top, right - left, bottom - top};
}

// A symbol with children, or one numbered below kFirstSupportNumber, is never a support point;
// from there on only an all-zero pattern makes one.
bool IsSupportPoint(const CSymbol& s, const CRenderSources& sources)
{
    if (s.GetChildCount() > 0 || s.m_symbolNumber < kFirstSupportNumber) return false;
    const SymbolPattern& p = sources.patterns[s.m_symbolNumber];
    return std::all_of(p.begin(), p.end(), [](uint8_t b) { return b == 0; });
}

PixelRect ElementBounds(const CNode& element, const CRenderSources& sources, const RenderOptions& options)
{
    switch (element.GetType()) {
    case NT_VFELD: {
        const auto& f = static_cast<const CVFeld&>(element);
        // The width follows the length of the field's preview text, so an empty preview text gives
        // an empty box.
        return CharacterBox(f.m_posX, f.m_posY, f.m_sizeX, f.m_sizeY, static_cast<int>(VFeldPreviewText(f).size()),
                            f.m_italic);
    }
    case NT_SYMBOL: {
        const auto& s = static_cast<const CSymbol&>(element);
        if (IsSupportPoint(s, sources)) {
            // With markers off, a support point has an empty box, so it is not hit, not caught by
            // a band and not counted off screen.
            if (!options.markers) return {};
            return {ToPixel(s.m_posX) - kMarkerArm, ToPixel(s.m_posY) - kMarkerArm, 2 * kMarkerArm + 1, 2 * kMarkerArm + 1};
        }
        return CharacterBox(s.m_posX, s.m_posY, s.m_sizeX, s.m_sizeY, 1, false);
    }
    case NT_EINZELSYMBOL: return SingleBox(static_cast<const CEinzelSymbol&>(element));
    case NT_GSYMBOL: {
        // With no singles the box stays empty.
        PixelRect box;
        if (const CEinzelSymbolListe* singles = static_cast<const CGSymbol&>(element).Singles())
            for (int i = 0; i < singles->GetChildCount(); ++i) box = box.United(SingleBox(*singles->At(i)));
        return box;
    }
    case NT_FENSTER: {
        const auto& w = static_cast<const CFenster&>(element);
        // Window width and height are already in pixels and are used unclamped.
        return {ToPixel(w.m_posX), ToPixel(w.m_posY), w.m_width, w.m_height};
    }
    case NT_BALKEN: return BarBox(static_cast<const CBalken&>(element));
    default: return {};
    }
}

ElementHit HitTest(const CBild& picture, const CRenderSources& sources, int x, int y, const RenderOptions& options)
{
    // The reverse of the drawing order: what is drawn last lies on top.
    const int order[] = {CBild::kVFelder, CBild::kBalken, CBild::kGSymbole, CBild::kSymbole, CBild::kFenster};
    // The first list, in this order, that holds a hit wins, so a V-field over a window is the one
    // found.
    for (int list : order) {
        int row = TopmostIn(picture.List(list), sources, options, x, y);
        if (row >= 0) return {list, row};
    }
    return {};
}

CNode* ElementAt(const CBild& picture, const ElementHit& hit)
{
    // A list index outside 0..kListCount - 1 gives nullptr.
    if (hit.list < 0 || hit.list >= CBild::kListCount) return nullptr;
    CElementListe* list = picture.List(hit.list);
    return list ? list->GetChild(hit.row) : nullptr;
}

// Writes the stored position, counted from 1. A G-symbol answers with its first single's position;
// a G-symbol without singles, or a type without a position, returns false and leaves posX and posY
// as they were.
bool ElementPosition(const CNode& element, int& posX, int& posY)
{
    switch (element.GetType()) {
    case NT_VFELD: posX = static_cast<const CVFeld&>(element).m_posX; posY = static_cast<const CVFeld&>(element).m_posY; return true;
    case NT_SYMBOL: posX = static_cast<const CSymbol&>(element).m_posX; posY = static_cast<const CSymbol&>(element).m_posY; return true;
    case NT_FENSTER: posX = static_cast<const CFenster&>(element).m_posX; posY = static_cast<const CFenster&>(element).m_posY; return true;
    case NT_BALKEN: posX = static_cast<const CBalken&>(element).m_posX; posY = static_cast<const CBalken&>(element).m_posY; return true;
    case NT_EINZELSYMBOL:
        posX = static_cast<const CEinzelSymbol&>(element).m_posX;
        posY = static_cast<const CEinzelSymbol&>(element).m_posY;
        return true;
    case NT_GSYMBOL: {
        const CEinzelSymbolListe* singles = static_cast<const CGSymbol&>(element).Singles();
        const CEinzelSymbol* first = singles ? singles->At(0) : nullptr;
        if (!first) return false;
        posX = first->m_posX;
        posY = first->m_posY;
        return true;
    }
    default: return false;
    }
}

// The bounds start as the range between zero and the wish, so the result never reverses direction
// or exceeds the wish. Every single of a G-symbol narrows it, so none leaves the range; a G-symbol
// without singles, like an element without a position, does not move.
MoveStep ClampMove(const CNode& element, int dx, int dy)
{
    // Start from the wish and narrow it per position.
    int loX = std::min(dx, 0), hiX = std::max(dx, 0);
    int loY = std::min(dy, 0), hiY = std::max(dy, 0);
    auto narrow = [&](int x, int y) {
        Narrow(x, picrange::kMinPos, picrange::kMaxPosX, loX, hiX);
        Narrow(y, picrange::kMinPos, picrange::kMaxPosY, loY, hiY);
    };
    if (element.GetType() == NT_GSYMBOL) {
        const CEinzelSymbolListe* singles = static_cast<const CGSymbol&>(element).Singles();
        if (!singles || singles->GetChildCount() == 0) return {};
        for (int i = 0; i < singles->GetChildCount(); ++i) narrow(singles->At(i)->m_posX, singles->At(i)->m_posY);
    } else {
        int x = 0, y = 0;
        if (!ElementPosition(element, x, y)) return {};
        narrow(x, y);
    }
    // An X at kMinPos + 3 with dx = -10 leaves loX at -3, so the step is -3.
    return {std::clamp(dx, loX, hiX), std::clamp(dy, loY, hiY)};
}

}  // namespace preview
