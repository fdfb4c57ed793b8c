#pragma once
// Draws a process picture as the module shows it on its screen.
#include <string>

#include "preview/PixelImage.h"
#include "preview/RenderSources.h"
#include "preview/RenderValues.h"

class CBild;
class CVFeld;
class CSymbol;
class CGSymbol;
class CFenster;
class CBalken;

namespace preview {

struct RenderOptions {
    // How far the bars are filled, in percent of their length: 0..100 fills
    // the positive side; -100..-1 the negative side of bars that grow both
    // ways (one-way bars then stay empty). Values beyond are clamped.
    int fillPercent = 100;
    // Support points are invisible on the module; with markers they show
    // as small crosses in the marker colour.
    bool markers = false;
    // Pixels drawn beyond the screen's right and lower edge (what the module
    // leaves out, for the designer); the screen stays at the upper left.
    int beyondRight = 0;
    int beyondBelow = 0;
};

// Colour of the support-point markers: none of the module's colour presets.
constexpr Rgb kMarkerColour {255, 128, 0};

// The characters a V-field shows: placeholder digits "0" with the sign of
// integer and fixed-point fields and the decimal point of fixed-point
// fields, "X" for every character of an alphanumeric field, the comment of
// a comment field (its escapes left out), "00" for the clock fields.
std::string VFeldPreviewText(const CVFeld& field);
// The sample text of line (0-based) of a window with a display type.
std::string FensterSampleLine(int displayType, int line);

class CPictureRenderer {
public:
    // With values, elements show those instead of their placeholders.
    explicit CPictureRenderer(const CRenderSources& sources, const IRenderValues* values = nullptr)
        : m_sources(sources), m_values(values) {}

    // The whole screen: 512 pixels wide, 256 or 512 high by the picture
    // format (plus what lies beyond it by the options), filled with the picture's background colour, then the windows,
    // symbols, G-symbols, bars and V-fields drawn in this order (the order
    // in which the module receives them), each list in list order.
    CPixelImage Render(const CBild& picture, const RenderOptions& options = {}) const;

    void DrawVFeld(CPixelImage& img, const CVFeld& field) const;
    void DrawSymbol(CPixelImage& img, const CSymbol& symbol, const RenderOptions& options) const;
    void DrawGSymbol(CPixelImage& img, const CGSymbol& gsymbol) const;
    void DrawFenster(CPixelImage& img, const CFenster& window) const;
    void DrawBalken(CPixelImage& img, const CBalken& bar, int fillPercent) const;

    // A pattern at (x, y), each pixel sizeX x sizeY: set pixels in the
    // foreground colour, clear ones in the background colour.
    void DrawPattern(CPixelImage& img, int x, int y, const SymbolPattern& p, int sizeX, int sizeY, Rgb fg, Rgb bg,
                     bool italic = false) const;
    // Characters of the module's character set side by side.
    void DrawText(CPixelImage& img, int x, int y, const std::string& text, int sizeX, int sizeY, Rgb fg, Rgb bg,
                  bool italic = false) const;

private:
    // value / full of the bar's length (negative: the negative side).
    void DrawBalkenFill(CPixelImage& img, const CBalken& bar, long value, long full) const;

    const CRenderSources& m_sources;
    const IRenderValues* m_values = nullptr;
};

}  // namespace preview
