#pragma once
// Several elements of a picture at once: the steps that move them together,
// line them up or spread them evenly, the grid their positions snap to, the
// elements a rubber band touches and the ones beyond the screen's edge.
// Steps are in pixels; the callers move every element by its step through
// the elements' own change path.
#include <vector>

#include "preview/ElementGeometry.h"

namespace preview {

// How far (dx, dy) every one of the elements may move together: the step
// the outermost element allows (no element leaves the dialogs' ranges).
MoveStep ClampGroupMove(const std::vector<const CNode*>& elements, int dx, int dy);

enum class Alignment { Left, Right, Top, Bottom, CentreHorizontal, CentreVertical };

// The step of each box (in the order given) that lines it up with the
// others: left edges on the leftmost, right edges on the rightmost, top on
// the topmost, bottom on the lowest, centres on the middle of the boxes'
// union. Empty boxes stay where they are.
std::vector<MoveStep> AlignSteps(const std::vector<PixelRect>& boxes, Alignment alignment);

// The step of each box (in the order given) that spreads three or more
// boxes evenly between the two outermost ones, which stay: equal gaps
// between neighbours, or equal distances of their left (top) edges where
// the boxes together are wider (taller) than the room between. Fewer than
// three boxes, or an empty one among them, move nothing.
std::vector<MoveStep> DistributeSteps(const std::vector<PixelRect>& boxes, bool horizontal);

// The character cell of an element of that magnification: 6 x 8 pixels times Größe X/Y.
struct Cell {
    int w = 0, h = 0;
};
Cell CellOf(int sizeX, int sizeY);
// The cell that an element's positions snap to (its Größe X/Y; 1 x 1 for
// elements without a magnification).
Cell CellOfElement(const CNode& element);

// A position (counted from 1) on the nearest cell border of the screen, at
// least the first position.
int SnapPosition(int pos, int cell);

// The step from an element's position at the start of a move plus (dx, dy)
// to the nearest cell border.
MoveStep SnapStep(int startX, int startY, int dx, int dy, const Cell& cell);

// The elements of a picture (in drawing order) whose boxes meet the band.
std::vector<CNode*> ElementsInBand(const CBild& picture, const CRenderSources& sources, const PixelRect& band,
                                   const RenderOptions& options = {});

// The elements of a picture that lie wholly or in part beyond the screen of
// the picture's format: the module leaves out what lies there.
int CountOffScreen(const CBild& picture, const CRenderSources& sources, const RenderOptions& options = {});

// How far the image must reach beyond the screen's right and lower edge to
// show every element of the picture, at most limit pixels each way.
struct Beyond {
    int right = 0, below = 0;
    bool operator==(const Beyond&) const = default;
};
Beyond BeyondScreen(const CBild& picture, const CRenderSources& sources, int limit, const RenderOptions& options = {});

}  // namespace preview
