#pragma once
// Where the elements of a picture lie on the screen: the pixel boxes the
// renderer fills for them, which element a pixel shows, and how far an
// element may move within the ranges of the element dialogs.
#include "preview/PictureRenderer.h"

class CNode;

namespace preview {

// A box of pixels [x, x + w) x [y, y + h), counted from 0.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    bool Contains(int px, int py) const { return !Empty() && px >= x && py >= y && px < x + w && py < y + h; }
    // The smallest box holding both (an empty box adds nothing).
    PixelRect United(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// Whether a symbol is a curve's support point, which the module never draws.
bool IsSupportPoint(const CSymbol& symbol, const CRenderSources& sources);

// The pixels the renderer may paint for an element of a picture (a V-field,
// symbol, G-symbol, window or bar, or a single symbol of a G-symbol): the
// whole length of a bar whatever its fill, the leaning of italic fields, the
// marker of a support point when markers are drawn. Empty for what draws
// nothing (a support point without markers, a field without text) and for
// other nodes. Not clipped to the screen.
PixelRect ElementBounds(const CNode& element, const CRenderSources& sources, const RenderOptions& options = {});

// The element a pixel shows: the one drawn last there, as the renderer
// draws them (windows, symbols, G-symbols, bars, V-fields, each list in
// order). list is the picture's list index (CBild::ListIndex), row the
// element's row in it; list -1 when the pixel shows only the background.
struct ElementHit {
    int list = -1;
    int row = -1;
    bool operator==(const ElementHit&) const = default;
};
ElementHit HitTest(const CBild& picture, const CRenderSources& sources, int x, int y, const RenderOptions& options = {});

// The element of a picture at a hit; null when there is none.
CNode* ElementAt(const CBild& picture, const ElementHit& hit);

// Position of an element as its dialog shows it (Pos X, Pos Y); a G-symbol
// is where its first single symbol is. False for other nodes and for a
// G-symbol without single symbols.
bool ElementPosition(const CNode& element, int& posX, int& posY);

// How far (dx, dy) an element may really move: every position it holds (a
// G-symbol's single symbols all move together) stays inside the dialogs'
// ranges; a position already outside them does not move further out.
struct MoveStep {
    int dx = 0, dy = 0;
    bool operator==(const MoveStep&) const = default;
};
MoveStep ClampMove(const CNode& element, int dx, int dy);

}  // namespace preview
