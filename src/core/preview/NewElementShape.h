#pragma once
// Where a new element drawn on the preview goes: the pixel clicked, or the
// rectangle dragged for a window or a bar, turned into the values its "Neu"
// dialog opens with, inside the dialog's ranges.
#include "preview/ElementGeometry.h"

class CNode;

namespace preview {

struct NewElementShape {
    int x = 0, y = 0;  // the pixel clicked (counted from 0)
    PixelRect box;     // the rectangle dragged; empty for a click
};

// Sets Pos X/Pos Y of a new V-field, symbol, single symbol, window or bar to
// the clicked pixel (the dragged rectangle's upper left corner), and for a
// window its columns and lines, for a bar its length, width and direction
// (upwards when the rectangle is at least as high as wide, to the right
// otherwise) from the rectangle. Other nodes stay as they are.
void ApplyNewElementShape(CNode& element, const NewElementShape& shape);

}  // namespace preview
