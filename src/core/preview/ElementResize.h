#pragma once
// The sizes an element's handle changes: a window's columns and lines, a
// bar's length and width, the Größe X/Y (magnification steps) of V-fields,
// symbols and the single symbols of a G-symbol. A drag of the handle at the
// lower right corner of the element's box by (dx, dy) pixels gives new sizes
// within the ranges of the element dialogs.
#include <vector>

class CNode;

namespace preview {

// Along the screen's x and y: columns/lines, Größe X/Y, or for a bar its
// length and width as they lie on the screen.
struct ElementSize {
    int x = 0, y = 0;
    bool operator==(const ElementSize&) const = default;
};

// Whether the element has a size the handle changes.
bool HasSize(const CNode& element);
// The sizes of the element (a G-symbol: one per single symbol).
std::vector<ElementSize> SizesOf(const CNode& element);
// The sizes after a drag of (dx, dy) pixels from the start sizes, in the
// element's steps (whole characters, lines, magnifications), within the
// dialogs' ranges.
std::vector<ElementSize> SizesAfterDrag(const CNode& element, const std::vector<ElementSize>& start, int dx, int dy);
// Gives the element the sizes and changes it as its dialog's OK does.
// False when they are the sizes it has.
bool SetSizes(CNode& element, const std::vector<ElementSize>& sizes);

}  // namespace preview
