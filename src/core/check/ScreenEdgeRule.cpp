/*
 * Measures every element in every element list of each picture with preview::ElementBounds and the
 * context's render sources, then compares the box with the screen. The screen's width is fixed and
 * its height comes from the render sources. A box whose top-left corner lies off the screen is an
 * error. A box that starts inside but runs past the right or bottom edge is a warning.
 */
#include "check/ScreenEdgeRule.h"

#include "check/CheckContext.h"
#include "pictures/Bild.h"
#include "pictures/ElementListe.h"
#include "preview/ElementGeometry.h"
#include "preview/RenderSources.h"
#include "project/Projekt.h"

namespace {
std::string FormatText(const preview::CRenderSources& sources)
{
    // Height comes first and width second, as the screen format reads in both messages.
    return std::to_string(sources.ScreenHeight()) + " * " + std::to_string(preview::kScreenWidth);
}
}  // namespace

void CheckScreenEdge(CCheckContext& context)
{
    const preview::CRenderSources& sources = context.RenderSources();
    const int width = preview::kScreenWidth, height = sources.ScreenHeight();
    for (CBild* picture : context.ListsOf<CBild>(NT_CAT_BILDER)) {
        for (int l = 0; l < CBild::kListCount; ++l) {
            for (CNode* element : picture->List(l)->m_children) {
                // What the module never draws (a support point, an empty field) cannot leave the screen.
                preview::PixelRect box = preview::ElementBounds(*element, sources);
                if (box.Empty()) continue;
                // Pixels count from 0, positions from 1.
                std::string where = "Pos X " + std::to_string(box.x + 1) + ", Pos Y " + std::to_string(box.y + 1);
                // Example, if the screen were 240 wide: a box at x 230 with w 20 starts inside, so
                // only the second test fires, and the warning says it reaches X 250.
                if (box.x < 0 || box.y < 0 || box.x >= width || box.y >= height)
                    context.Error(*element, where + " liegt au\xDF" "erhalb des Bildformats " + FormatText(sources));
                else if (box.x + box.w > width || box.y + box.h > height)
                    context.Warning(*element, where + ": reicht bis X " + std::to_string(box.x + box.w) + ", Y " +
                                                  std::to_string(box.y + box.h) + ", \xFC" "ber den Rand des Bildformats " +
                                                  FormatText(sources));
            }
        }
    }
}
