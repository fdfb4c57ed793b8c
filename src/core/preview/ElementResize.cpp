/*
 * Turns a drag of an element's resize handle into new sizes and writes them back. SizesOf reads
 * the sizes once when the drag starts. On every step SizesAfterDrag gets those start sizes and the
 * whole drag so far, and SetSizes stores the result and announces the change. A G-symbol carries
 * one size per single symbol; each other element carries one. A bar swaps length and width
 * according to how its direction lies on the screen.
 */
#include "preview/ElementResize.h"

#include <algorithm>

#include "pictures/Balken.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/Fenster.h"
#include "pictures/GSymbol.h"
#include "pictures/PictureBasics.h"
#include "pictures/Symbol.h"
#include "pictures/VFeld.h"
#include "pictures/rules/BalkenRules.h"
#include "pictures/rules/FensterRules.h"
#include "preview/Font6x8.h"
#include "preview/PictureRenderer.h"

namespace preview {

namespace {
// Whole steps of a drag, rounded to the nearest (halves away from zero).
int Steps(int pixels, int step) { return pixels >= 0 ? (pixels + step / 2) / step : -((-pixels + step / 2) / step); }

// True for the three directions that run along the screen's x, so the bar's length is its x size;
// every other direction makes the length its y size.
bool LiesAlongX(const CBalken& b) { return b.m_direction == BR_RECHTS || b.m_direction == BR_LINKS || b.m_direction == BR_HORIZONTAL; }

// Reads a stored magnification within pic::kMinSize..kMaxSize, the same range the renderer clamps
// to, so a drag starts from the size actually drawn.
int Magnification(int size) { return std::clamp(size, pic::kMinSize, pic::kMaxSize); }

// Adds the drag's whole steps to each axis separately, then clamps to [min, max]; a step below 1
// counts as 1. E.g. x 2, dx 13, step 6: (13 + 3) / 6 = 2 steps, so x becomes 4.
ElementSize Grown(const ElementSize& s, int dx, int dy, int stepX, int stepY, int maxX, int maxY, int minX = 1, int minY = 1)
{
    return {std::clamp(s.x + Steps(dx, std::max(stepX, 1)), minX, maxX), std::clamp(s.y + Steps(dy, std::max(stepY, 1)), minY, maxY)};
}

template <class E>
void SetMagnification(CNode& n, const ElementSize& s)
{
    auto& e = static_cast<E&>(n);
    e.m_sizeX = static_cast<uint8_t>(s.x);
    e.m_sizeY = static_cast<uint8_t>(s.y);
}
}  // namespace

// A G-symbol's size is that of its singles, so one without singles has nothing to resize.
bool HasSize(const CNode& element)
{
    switch (element.GetType()) {
    case NT_VFELD:
    case NT_SYMBOL:
    case NT_FENSTER:
    case NT_BALKEN: return true;
    case NT_GSYMBOL: {
        const CEinzelSymbolListe* singles = static_cast<const CGSymbol&>(element).Singles();
        return singles && singles->GetChildCount() > 0;
    }
    default: return false;
    }
}

std::vector<ElementSize> SizesOf(const CNode& element)
{
    switch (element.GetType()) {
    case NT_VFELD: {
        const auto& f = static_cast<const CVFeld&>(element);
        return {{Magnification(f.m_sizeX), Magnification(f.m_sizeY)}};
    }
    case NT_SYMBOL: {
        const auto& s = static_cast<const CSymbol&>(element);
        return {{Magnification(s.m_sizeX), Magnification(s.m_sizeY)}};
    }
    case NT_FENSTER: {
        const auto& w = static_cast<const CFenster&>(element);
        // Stored in pixels; the integer division drops a partial column or line.
        return {{w.m_width / kCharPixels, w.m_height / kLinePixels}};
    }
    case NT_BALKEN: {
        const auto& b = static_cast<const CBalken&>(element);
        return LiesAlongX(b) ? std::vector<ElementSize> {{b.m_length, b.m_width}}
                             : std::vector<ElementSize> {{b.m_width, b.m_length}};
    }
    case NT_GSYMBOL: {
        std::vector<ElementSize> sizes;
        if (const CEinzelSymbolListe* singles = static_cast<const CGSymbol&>(element).Singles())
            for (int i = 0; i < singles->GetChildCount(); ++i)
                sizes.push_back({Magnification(singles->At(i)->m_sizeX), Magnification(singles->At(i)->m_sizeY)});
        return sizes;
    }
    default: return {};
    }
}

std::vector<ElementSize> SizesAfterDrag(const CNode& element, const std::vector<ElementSize>& start, int dx, int dy)
{
    std::vector<ElementSize> sizes = start;
    switch (element.GetType()) {
    case NT_VFELD: {
        // A field's width is its characters at the magnification.
        int chars = std::max(static_cast<int>(VFeldPreviewText(static_cast<const CVFeld&>(element)).size()), 1);
        for (ElementSize& s : sizes) s = Grown(s, dx, dy, kCharWidth * chars, kCharHeight, pic::kMaxSize, pic::kMaxSize);
        break;
    }
    case NT_SYMBOL:
    case NT_GSYMBOL:
        // Each single of a G-symbol gets the same change in steps, clamped on its own, so singles
        // of different sizes keep their difference until one reaches a limit.
        for (ElementSize& s : sizes) s = Grown(s, dx, dy, kCharWidth, kCharHeight, pic::kMaxSize, pic::kMaxSize);
        break;
    case NT_FENSTER:
        for (ElementSize& s : sizes)
            s = Grown(s, dx, dy, kCharPixels, kLinePixels, kMaxWindowChars, kMaxWindowLines, kMinWindowChars, kMinWindowLines);
        break;
    case NT_BALKEN: {
        bool alongX = LiesAlongX(static_cast<const CBalken&>(element));
        for (ElementSize& s : sizes)
            s = Grown(s, dx, dy, 1, 1, alongX ? kMaxBarLength : kMaxBarWidth, alongX ? kMaxBarWidth : kMaxBarLength,
                      alongX ? kMinBarLengthSpin : kMinBarWidth, alongX ? kMinBarWidth : kMinBarLengthSpin);
        break;
    }
    default: break;
    }
    return sizes;
}

bool SetSizes(CNode& element, const std::vector<ElementSize>& sizes)
{
    // The comparison is with SizesOf's clamped reading, so sizes equal to that reading change
    // nothing and return false.
    if (sizes.empty() || sizes == SizesOf(element)) return false;
    switch (element.GetType()) {
    case NT_VFELD: {
        auto& f = static_cast<CVFeld&>(element);
        SetMagnification<CVFeld>(element, sizes.front());
        f.ParametersChanged(f.m_fieldType);
        return true;
    }
    case NT_SYMBOL:
        SetMagnification<CSymbol>(element, sizes.front());
        static_cast<CSymbol&>(element).ParametersChanged();
        return true;
    case NT_FENSTER: {
        auto& w = static_cast<CFenster&>(element);
        // Columns and lines go back to pixels, the inverse of SizesOf.
        w.m_width = static_cast<uint16_t>(sizes.front().x * kCharPixels);
        w.m_height = static_cast<uint16_t>(sizes.front().y * kLinePixels);
        w.ParametersChanged();
        return true;
    }
    case NT_BALKEN: {
        auto& b = static_cast<CBalken&>(element);
        const ElementSize& s = sizes.front();
        b.m_length = static_cast<uint16_t>(LiesAlongX(b) ? s.x : s.y);
        b.m_width = static_cast<uint8_t>(LiesAlongX(b) ? s.y : s.x);
        b.ParametersChanged();
        return true;
    }
    case NT_GSYMBOL: {
        CEinzelSymbolListe* singles = static_cast<CGSymbol&>(element).Singles();
        if (!singles) return false;
        // Only as many singles as both lists have are set; ChildChanged on the list then passes
        // the change on to the G-symbol and the picture.
        for (int i = 0; i < singles->GetChildCount() && i < static_cast<int>(sizes.size()); ++i)
            SetMagnification<CEinzelSymbol>(*singles->At(i), sizes[static_cast<size_t>(i)]);
        singles->ChildChanged(nullptr);
        return true;
    }
    default: return false;
    }
}

}  // namespace preview
