/*
 * Turns a click or a dragged rectangle on the preview into the starting values of a new element.
 * Pixels become 1-based positions clamped to the position ranges; windows and bars also take their
 * size from the rectangle.
 */
#include "preview/NewElementShape.h"

#include <algorithm>

#include "pictures/Balken.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/Fenster.h"
#include "pictures/Symbol.h"
#include "pictures/VFeld.h"
#include "pictures/rules/BalkenRules.h"
#include "pictures/rules/ElementRanges.h"
#include "pictures/rules/FensterRules.h"

namespace preview {

namespace {
// Pixel 0 becomes position 1; the renderer subtracts the 1 again.
uint16_t PosX(int pixel) { return static_cast<uint16_t>(std::clamp(pixel + 1, picrange::kMinPos, picrange::kMaxPosX)); }
uint16_t PosY(int pixel) { return static_cast<uint16_t>(std::clamp(pixel + 1, picrange::kMinPos, picrange::kMaxPosY)); }

// Whole cells of a dragged extent, the nearest count within [lo, hi].
int Cells(int pixels, int cell, int lo, int hi) { return std::clamp((pixels + cell / 2) / cell, lo, hi); }

template <class E>
void Place(CNode& n, int x, int y)
{
    auto& e = static_cast<E&>(n);
    e.m_posX = PosX(x);
    e.m_posY = PosY(y);
}

void ShapeFenster(CFenster& w, const PixelRect& box)
{
    w.m_width = static_cast<uint16_t>(Cells(box.w, kCharPixels, kMinWindowChars, kMaxWindowChars) * kCharPixels);
    w.m_height = static_cast<uint16_t>(Cells(box.h, kLinePixels, kMinWindowLines, kMaxWindowLines) * kLinePixels);
}

void ShapeBalken(CBalken& b, const PixelRect& box)
{
    // Only a strictly wider rectangle goes right, so a square one gives an upward bar.
    if (box.w > box.h) {
        b.m_direction = BR_RECHTS;
        b.m_length = static_cast<uint16_t>(std::clamp(box.w, kMinBarLengthSpin, kMaxBarLength));
        b.m_width = static_cast<uint8_t>(std::clamp(box.h, kMinBarWidth, kMaxBarWidth));
        return;
    }
    // Upwards the bar grows from its position: the rectangle's lower edge.
    b.m_direction = BR_OBEN;
    b.m_length = static_cast<uint16_t>(std::clamp(box.h, kMinBarLengthSpin, kMaxBarLength));
    b.m_width = static_cast<uint8_t>(std::clamp(box.w, kMinBarWidth, kMaxBarWidth));
    // Uses the clamped length: box.y 10 and h 20 (a length within range) give posY = PosY(29) =
    // 30, and the bar drawn up from pixel 29 reaches pixel 10.
    b.m_posY = PosY(box.y + b.m_length - 1);
}
}  // namespace

void ApplyNewElementShape(CNode& element, const NewElementShape& shape)
{
    // A non-empty box wins over the click; its upper left corner becomes the position.
    const bool dragged = !shape.box.Empty();
    const int x = dragged ? shape.box.x : shape.x;
    const int y = dragged ? shape.box.y : shape.y;
    switch (element.GetType()) {
    case NT_VFELD: Place<CVFeld>(element, x, y); break;
    case NT_SYMBOL: Place<CSymbol>(element, x, y); break;
    case NT_EINZELSYMBOL: Place<CEinzelSymbol>(element, x, y); break;
    case NT_FENSTER:
        Place<CFenster>(element, x, y);
        // A click leaves width and height at what the element already has.
        if (dragged) ShapeFenster(static_cast<CFenster&>(element), shape.box);
        break;
    case NT_BALKEN:
        Place<CBalken>(element, x, y);
        if (dragged) ShapeBalken(static_cast<CBalken&>(element), shape.box);
        break;
    default: break;
    }
}

}  // namespace preview
