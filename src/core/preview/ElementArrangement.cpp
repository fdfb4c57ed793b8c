/*
 * Works out moves for several picture elements at once, in pixels, on top of the single-element
 * geometry of ElementGeometry. A group step is the part of the wished step that ClampMove allows
 * every element; align and distribute steps come from the elements' boxes; snapping rounds a
 * target position to the element's character cell. The band, off-screen and beyond-screen queries
 * walk the picture's element lists and compare each ElementBounds with a rectangle or with the
 * screen of the picture's format. Empty boxes, such as hidden support points, never meet a band,
 * never count as off screen and never widen a union.
 */
#include "preview/ElementArrangement.h"

#include <algorithm>
#include <numeric>

#include "pictures/Bild.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/ElementListe.h"
#include "pictures/Fenster.h"
#include "pictures/GSymbol.h"
#include "pictures/PictureBasics.h"
#include "pictures/Symbol.h"
#include "pictures/VFeld.h"
#include "preview/Font6x8.h"

namespace preview {

namespace {
// Rounds a / b to the nearest whole number (b > 0), halves away from zero.
int RoundDiv(int a, int b) { return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b); }

// Overlap is strict: boxes that only touch share no pixel, so {0,0,6,8} and {6,0,6,8} do not meet,
// and an empty box meets nothing.
bool Meets(const PixelRect& a, const PixelRect& b)
{
    return !a.Empty() && !b.Empty() && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Edges may coincide, so a box flush with the screen's right edge is still inside; emptiness is
// not checked here, which is why CountOffScreen tests it first.
bool Inside(const PixelRect& inner, const PixelRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
}  // namespace

// Null entries are skipped. ClampMove keeps the sign of the step and never makes it larger, so
// passing each result on to the next element gives the smallest allowance of all elements,
// whatever their order.
MoveStep ClampGroupMove(const std::vector<const CNode*>& elements, int dx, int dy)
{
    // Each element narrows the step towards zero; what is left suits all.
    MoveStep step {dx, dy};
    for (const CNode* e : elements)
        if (e) step = ClampMove(*e, step.dx, step.dy);
    return step;
}

std::vector<MoveStep> AlignSteps(const std::vector<PixelRect>& boxes, Alignment alignment)
{
    // Steps start at zero, so skipped boxes stay where they are.
    std::vector<MoveStep> steps(boxes.size());
    PixelRect all;
    // United ignores empty boxes, so the union spans only the non-empty ones; when every box is
    // empty all steps stay zero.
    for (const PixelRect& b : boxes) all = all.United(b);
    if (all.Empty()) return steps;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const PixelRect& b = boxes[i];
        if (b.Empty()) continue;
        // For CentreHorizontal, a union at x 0 with width 20 and a box at x 4 with width 5 give
        // doubled centres of 20 and 13, so the step is RoundDiv(7, 2) = 4.
        switch (alignment) {
        case Alignment::Left: steps[i].dx = all.x - b.x; break;
        case Alignment::Right: steps[i].dx = (all.x + all.w) - (b.x + b.w); break;
        case Alignment::Top: steps[i].dy = all.y - b.y; break;
        case Alignment::Bottom: steps[i].dy = (all.y + all.h) - (b.y + b.h); break;
        // Centres compared doubled, so that odd sizes need no rounding until the end.
        case Alignment::CentreHorizontal: steps[i].dx = RoundDiv((2 * all.x + all.w) - (2 * b.x + b.w), 2); break;
        case Alignment::CentreVertical: steps[i].dy = RoundDiv((2 * all.y + all.h) - (2 * b.y + b.h), 2); break;
        }
    }
    return steps;
}

std::vector<MoveStep> DistributeSteps(const std::vector<PixelRect>& boxes, bool horizontal)
{
    std::vector<MoveStep> steps(boxes.size());
    const size_t n = boxes.size();
    // With fewer than three boxes there is nothing between the outermost two, and an empty box has
    // no extent to place, so both cases return zero steps.
    if (n < 3 || std::any_of(boxes.begin(), boxes.end(), [](const PixelRect& b) { return b.Empty(); })) return steps;
    auto start = [&](const PixelRect& b) { return horizontal ? b.x : b.y; };
    auto extent = [&](const PixelRect& b) { return horizontal ? b.w : b.h; };
    // Ordered by their centres along the axis; equal ones keep their order.
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return 2 * start(boxes[a]) + extent(boxes[a]) < 2 * start(boxes[b]) + extent(boxes[b]);
    });
    const PixelRect& first = boxes[order.front()];
    const PixelRect& last = boxes[order.back()];
    // Runs from the start of the box with the lowest centre to the end of the one with the
    // highest.
    int span = start(last) + extent(last) - start(first);
    int sum = 0;
    for (const PixelRect& b : boxes) sum += extent(b);
    // The room left between the boxes, shared out evenly (a negative room
    // overlaps them evenly); the outermost two end where they are.
    int room = span - sum;
    // Each target is the first box's start, plus the extents of the boxes placed before, plus k
    // shares of the room. So k = 0 stays put and k = n - 1 lands on its own start. With boxes at
    // 0, 12 and 40, each 10 wide, span is 50 and room 20, so the middle box targets 0 + 10 + 10 =
    // 20, a step of 8, which leaves gaps of 10 and 10.
    int before = 0;
    for (size_t k = 0; k < n; ++k) {
        const PixelRect& b = boxes[order[k]];
        // Each share is rounded from room * k as a whole, so every target lies within half a pixel
        // of the exact one and rounding does not add up along the row.
        int target = start(first) + before + RoundDiv(room * static_cast<int>(k), static_cast<int>(n - 1));
        (horizontal ? steps[order[k]].dx : steps[order[k]].dy) = target - start(b);
        before += extent(b);
    }
    return steps;
}

// Sizes outside pic::kMinSize..kMaxSize are clamped first, so a stored size beyond the range still
// gives a usable cell; a Größe X of 2 gives a cell twice kCharWidth wide.
Cell CellOf(int sizeX, int sizeY)
{
    return {kCharWidth * std::clamp(sizeX, pic::kMinSize, pic::kMaxSize),
            kCharHeight * std::clamp(sizeY, pic::kMinSize, pic::kMaxSize)};
}

// A G-symbol snaps on the cell of its first single symbol. With no singles it uses the 1 x 1 cell,
// as bars and every other type do.
Cell CellOfElement(const CNode& element)
{
    switch (element.GetType()) {
    case NT_VFELD: return CellOf(static_cast<const CVFeld&>(element).m_sizeX, static_cast<const CVFeld&>(element).m_sizeY);
    case NT_SYMBOL: return CellOf(static_cast<const CSymbol&>(element).m_sizeX, static_cast<const CSymbol&>(element).m_sizeY);
    case NT_FENSTER: return CellOf(static_cast<const CFenster&>(element).m_sizeX, static_cast<const CFenster&>(element).m_sizeY);
    case NT_EINZELSYMBOL:
        return CellOf(static_cast<const CEinzelSymbol&>(element).m_sizeX, static_cast<const CEinzelSymbol&>(element).m_sizeY);
    case NT_GSYMBOL: {
        const CEinzelSymbolListe* singles = static_cast<const CGSymbol&>(element).Singles();
        if (const CEinzelSymbol* first = singles ? singles->At(0) : nullptr) return CellOfElement(*first);
        return CellOf(1, 1);
    }
    default: return CellOf(1, 1);
    }
}

// With a cell of 12, position 20 is pixel 19, and RoundDiv(19, 12) = 2 gives 24 + 1 = 25. A cell
// of zero or less leaves pos unchanged, and positions below 1 go to 1.
int SnapPosition(int pos, int cell)
{
    if (cell <= 0) return pos;
    // Cells begin at pixel 0, which is position 1.
    int pixel = std::max(pos - 1, 0);
    return RoundDiv(pixel, cell) * cell + 1;
}

// The target is snapped, not the step, so the element lands on the grid whatever its start. Start
// 7 with dx 10 in a 12-wide cell snaps 17 to 13, a step of 6.
MoveStep SnapStep(int startX, int startY, int dx, int dy, const Cell& cell)
{
    return {SnapPosition(startX + dx, cell.w) - startX, SnapPosition(startY + dy, cell.h) - startY};
}

std::vector<CNode*> ElementsInBand(const CBild& picture, const CRenderSources& sources, const PixelRect& band,
                                   const RenderOptions& options)
{
    std::vector<CNode*> found;
    // Windows, symbols, G-symbols, bars and then V-fields, the reverse of HitTest's order, so the
    // result follows drawing order.
    const int order[] = {CBild::kFenster, CBild::kSymbole, CBild::kGSymbole, CBild::kBalken, CBild::kVFelder};
    for (int l : order) {
        const CElementListe* list = picture.List(l);
        if (!list) continue;
        for (int row = 0; row < list->GetChildCount(); ++row) {
            CNode* e = list->GetChild(row);
            // Null children are skipped, and Meets drops elements whose box is empty.
            if (e && Meets(ElementBounds(*e, sources, options), band)) found.push_back(e);
        }
    }
    return found;
}

int CountOffScreen(const CBild& picture, const CRenderSources& sources, const RenderOptions& options)
{
    // The screen starts at pixel 0,0; its height comes from sources, the width is fixed.
    const PixelRect screen {0, 0, kScreenWidth, sources.ScreenHeight()};
    int count = 0;
    for (int l = 0; l < CBild::kListCount; ++l) {
        const CElementListe* list = picture.List(l);
        if (!list) continue;
        for (int row = 0; row < list->GetChildCount(); ++row) {
            PixelRect box = ElementBounds(*list->GetChild(row), sources, options);
            if (!box.Empty() && !Inside(box, screen)) ++count;
        }
    }
    return count;
}

Beyond BeyondScreen(const CBild& picture, const CRenderSources& sources, int limit, const RenderOptions& options)
{
    PixelRect all;
    for (int l = 0; l < CBild::kListCount; ++l) {
        const CElementListe* list = picture.List(l);
        if (!list) continue;
        for (int row = 0; row < list->GetChildCount(); ++row)
            all = all.United(ElementBounds(*list->GetChild(row), sources, options));
    }
    if (all.Empty()) return {};
    // The overflow is the union's right (lower) edge minus the screen's width (height), never
    // below 0 and never above limit, and a negative limit counts as 0. A union ending 20 pixels
    // past the right edge with limit 16 gives right = 16.
    return {std::clamp(all.x + all.w - kScreenWidth, 0, std::max(limit, 0)),
            std::clamp(all.y + all.h - sources.ScreenHeight(), 0, std::max(limit, 0))};
}

}  // namespace preview
