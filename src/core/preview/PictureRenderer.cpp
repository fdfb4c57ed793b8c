/*
 * Paints a picture into a pixel image as the screen would show it. Render fills the picture's
 * background and draws the lists in a fixed order (windows, symbols, G-symbols, bars, V-fields),
 * so later elements cover earlier ones. Each draw method asks m_values, when set, for live text,
 * curve, look or fill, and otherwise uses sample text or options.fillPercent. Text and patterns
 * use the 6 x 8 font scaled by the element's magnification, clamped to the same range everywhere.
 */
#include "preview/PictureRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "listfile/ByteStream.h"
#include "pictures/Balken.h"
#include "pictures/BalkenListe.h"
#include "pictures/Bild.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/Fenster.h"
#include "pictures/FensterListe.h"
#include "pictures/GSymbol.h"
#include "pictures/GSymbolListe.h"
#include "pictures/PictureBasics.h"
#include "pictures/Symbol.h"
#include "pictures/SymbolListe.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldListe.h"
#include "preview/ElementGeometry.h"
#include "preview/Font6x8.h"

namespace preview {

namespace {

constexpr int kClockDigits = 2;
// Each arm of a support point's marker cross reaches this many pixels from the centre, giving
// 5-pixel strokes.
constexpr int kMarkerArm = 2;
constexpr size_t kEscapeLength = 3;  // ESC and its u16 value

// Positions count from 1; the screen's pixels from 0.
int ToPixel(int pos) { return pos - 1; }
int ClampSize(int size) { return std::clamp(size, pic::kMinSize, pic::kMaxSize); }

// A line of single pixels from (x0, y0) to (x1, y1), clipped by the image.
void DrawLine(CPixelImage& img, int x0, int y0, int x1, int y1, Rgb c)
{
    // Steps the line with one integer error term. E.g. (0,0) to (3,1): dx 3, dy -1, err 2; it sets
    // (0,0), (1,0), (2,1), (3,1).
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        img.Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// Italic characters lean right: the upper rows are shifted further.
int ItalicShift(int row) { return (kCharHeight - 1 - row) / 3; }

}  // namespace

std::string VFeldPreviewText(const CVFeld& f)
{
    switch (f.m_fieldType) {
    case VFT_KOMMENTAR: {
        std::string stored = EscapeText(f.m_comment);
        std::string shown;
        for (size_t i = 0; i < stored.size(); ++i) {
            if (stored[i] == ESC) {
                // Together with the loop's ++ this drops the ESC byte and its two value bytes, so
                // only the plain comment text is shown.
                i += kEscapeLength - 1;
                continue;
            }
            shown += stored[i];
        }
        return shown;
    }
    case VFT_TAG: case VFT_MONAT: case VFT_JAHR: case VFT_STUNDEN: case VFT_MINUTEN: case VFT_SEKUNDEN:
        // Date and time parts show as "00".
        return std::string(kClockDigits, '0');
    default: break;
    }
    if (!VFeldHasData(f.m_fieldType)) return {};
    int digits = f.m_digits;
    switch (f.m_dataType) {
    case VDT_ALPHA: return std::string(static_cast<size_t>(digits), 'X');
    case VDT_BETRAG: return std::string(static_cast<size_t>(digits), '0');
    // E.g. 5 digits give "+00000".
    case VDT_INTEGER: return "+" + std::string(static_cast<size_t>(digits), '0');
    case VDT_FESTPUNKT: {
        // The decimals are capped at the digits, so digits - decimals is never negative; 5 digits
        // and 2 decimals give "+000.00".
        int decimals = std::min<int>(f.m_decimals, digits);
        std::string s = "+" + std::string(static_cast<size_t>(digits - decimals), '0');
        if (decimals > 0) s += "." + std::string(static_cast<size_t>(decimals), '0');
        return s;
    }
    default: return {};
    }
}

std::string FensterSampleLine(int displayType, int line)
{
    static const char* const kSamples[] = {"Meldung", "Dyn. Text", "Schritt", "Trace 8"};
    const char* base = displayType >= 0 && displayType < 4 ? kSamples[displayType] : kSamples[0];
    return std::string(base) + " " + std::to_string(line + 1);
}

void CPictureRenderer::DrawPattern(CPixelImage& img, int x, int y, const SymbolPattern& p, int sizeX, int sizeY,
                                   Rgb fg, Rgb bg, bool italic) const
{
    sizeX = ClampSize(sizeX);
    sizeY = ClampSize(sizeY);
    // The whole cell takes the background, then each set bit fills a sizeX x sizeY block.
    img.FillRect(x, y, kCharWidth * sizeX, kCharHeight * sizeY, bg);
    for (int c = 0; c < kCharWidth; ++c)
        for (int r = 0; r < kCharHeight; ++r)
            if (p[static_cast<size_t>(c)] & (0x80 >> r)) {
                // ItalicShift gives 2 for rows 0 and 1, 1 for rows 2 to 4 and 0 for rows 5 to 7,
                // in units of sizeX pixels.
                int shift = italic ? ItalicShift(r) * sizeX : 0;
                img.FillRect(x + c * sizeX + shift, y + r * sizeY, sizeX, sizeY, fg);
            }
}

void CPictureRenderer::DrawText(CPixelImage& img, int x, int y, const std::string& text, int sizeX, int sizeY, Rgb fg,
                                Rgb bg, bool italic) const
{
    sizeX = ClampSize(sizeX);
    sizeY = ClampSize(sizeY);
    int step = kCharWidth * sizeX;
    // All backgrounds first: an italic character leans into its neighbour's cell.
    img.FillRect(x, y, step * static_cast<int>(text.size()), kCharHeight * sizeY, bg);
    for (size_t i = 0; i < text.size(); ++i) {
        int cx = x + step * static_cast<int>(i);
        // Characters starting at or beyond the image's right edge are not drawn.
        if (cx >= img.Width()) break;
        // The byte is read unsigned, so codes 128 and above index the table.
        const SymbolPattern& g = GlyphOrBox(static_cast<uint8_t>(text[i]), m_sources.cyrillic);
        for (int c = 0; c < kCharWidth; ++c)
            for (int r = 0; r < kCharHeight; ++r)
                if (g[static_cast<size_t>(c)] & (0x80 >> r)) {
                    int shift = italic ? ItalicShift(r) * sizeX : 0;
                    img.FillRect(cx + c * sizeX + shift, y + r * sizeY, sizeX, sizeY, fg);
                }
    }
}

void CPictureRenderer::DrawVFeld(CPixelImage& img, const CVFeld& f) const
{
    // Uses live text when m_values gives one, and the sample from VFeldPreviewText otherwise.
    std::optional<std::string> shown = m_values ? m_values->FieldText(f) : std::nullopt;
    DrawText(img, ToPixel(f.m_posX), ToPixel(f.m_posY), shown ? *shown : VFeldPreviewText(f), f.m_sizeX, f.m_sizeY,
             m_sources.Colour(f.m_foreground), m_sources.Colour(f.m_background), f.m_italic);
}

void CPictureRenderer::DrawSymbol(CPixelImage& img, const CSymbol& s, const RenderOptions& options) const
{
    int x = ToPixel(s.m_posX), y = ToPixel(s.m_posY);
    // A support point draws the live curve, when there is one, as lines between consecutive
    // points, then at most a cross marker, never its pattern.
    if (IsSupportPoint(s, m_sources)) {
        if (std::optional<CurveLook> curve = m_values ? m_values->Curve(s) : std::nullopt) {
            Rgb c = m_sources.Colour(curve->colour);
            for (size_t i = 0; i < curve->points.size(); ++i) {
                auto [x0, y0] = curve->points[i];
                // The last point pairs with itself, so a curve of one point still sets one pixel.
                auto [x1, y1] = i + 1 < curve->points.size() ? curve->points[i + 1] : curve->points[i];
                DrawLine(img, x0, y0, x1, y1, c);
            }
        }
        if (!options.markers) return;
        for (int d = -kMarkerArm; d <= kMarkerArm; ++d) {
            img.Set(x + d, y, kMarkerColour);
            img.Set(x, y + d, kMarkerColour);
        }
        return;
    }
    if (std::optional<SymbolLook> look = m_values ? m_values->SymbolAppearance(s) : std::nullopt) {
        // The live look shifts the pattern and picks its number and colours; the number is cut to
        // its low byte.
        DrawPattern(img, x + look->dx, y + look->dy, m_sources.patterns[static_cast<size_t>(look->symbolNumber & 0xFF)],
                    s.m_sizeX, s.m_sizeY, m_sources.Colour(look->foreground), m_sources.Colour(look->background));
        return;
    }
    DrawPattern(img, x, y, m_sources.patterns[s.m_symbolNumber], s.m_sizeX, s.m_sizeY, m_sources.Colour(s.m_foreground),
                m_sources.Colour(s.m_background));
}

void CPictureRenderer::DrawGSymbol(CPixelImage& img, const CGSymbol& g) const
{
    CEinzelSymbolListe* singles = g.Singles();
    if (!singles) return;
    // One look serves the whole group: its offset moves every single, and a colour it leaves empty
    // falls back to the single's own.
    GroupLook look = m_values ? m_values->GroupAppearance(g).value_or(GroupLook {}) : GroupLook {};
    for (int i = 0; i < singles->GetChildCount(); ++i) {
        const CEinzelSymbol* e = singles->At(i);
        const SymbolPattern& p = e->IsPattern() ? m_sources.patterns[e->m_symbolNumber] : GlyphOrBox(e->m_character, m_sources.cyrillic);
        DrawPattern(img, ToPixel(e->m_posX) + look.dx, ToPixel(e->m_posY) + look.dy, p, e->m_sizeX, e->m_sizeY,
                    m_sources.Colour(look.foreground.value_or(e->m_foreground)),
                    m_sources.Colour(look.background.value_or(e->m_background)));
    }
}

void CPictureRenderer::DrawFenster(CPixelImage& img, const CFenster& w) const
{
    int x = ToPixel(w.m_posX), y = ToPixel(w.m_posY);
    // The whole box takes the window background before any line is drawn, so unused space and
    // short lines show it.
    img.FillRect(x, y, w.m_width, w.m_height, m_sources.Colour(w.m_background));
    int sx = ClampSize(w.m_sizeX), sy = ClampSize(w.m_sizeY);
    // Counts whole scaled characters only, e.g. width 120 at sx 2 gives 120 / 12 = 10 columns.
    int columns = w.m_width / (kCharWidth * sx);
    int lines = w.m_height / (kCharHeight * sy);
    // Static texts show in the text colours, the others in the window's own.
    bool textColours = w.m_displayType == 0;
    Rgb fg = m_sources.Colour(textColours ? w.m_textForeground : w.m_foreground);
    Rgb bg = m_sources.Colour(textColours ? w.m_textBackground : w.m_background);
    std::optional<std::vector<std::string>> shown = m_values ? m_values->WindowLines(w, lines) : std::nullopt;
    for (int line = 0; line < lines; ++line) {
        std::string text;
        // Without live lines every line that fits shows a sample; live lines stop after the last
        // one given, leaving the rest as background.
        if (!shown)
            text = FensterSampleLine(w.m_displayType, line);
        else if (line < static_cast<int>(shown->size()))
            text = (*shown)[static_cast<size_t>(line)];
        else
            break;
        // Text longer than the columns is cut, not wrapped.
        if (static_cast<int>(text.size()) > columns) text.resize(static_cast<size_t>(columns));
        DrawText(img, x, y + line * kCharHeight * sy, text, sx, sy, fg, bg);
    }
}

void CPictureRenderer::DrawBalken(CPixelImage& img, const CBalken& b, int fillPercent) const
{
    std::optional<BarFill> fill = m_values ? m_values->BarValue(b) : std::nullopt;
    // A live value with full > 0 fills value/full of the bar, and a live value with full <= 0
    // draws it empty. Without a live value the option's percent, clamped to ±100, is used.
    if (fill && fill->full > 0)
        DrawBalkenFill(img, b, fill->value, fill->full);
    else if (fill)
        DrawBalkenFill(img, b, 0, 1);
    else
        DrawBalkenFill(img, b, std::clamp(fillPercent, -100, 100), 100);
}

void CPictureRenderer::DrawBalkenFill(CPixelImage& img, const CBalken& b, long value, long full) const
{
    int x = ToPixel(b.m_posX), y = ToPixel(b.m_posY);
    int len = b.m_length, width = b.m_width;
    bool twoWay = HasNegativeZones(b.m_direction);
    // One pixel step along the bar: d = 0 is the origin; the negative side
    // of a two-way bar starts next to it.
    auto plot = [&](int d, bool negative, Rgb c) {
        switch (b.m_direction) {
        case BR_OBEN: img.FillRect(x, y - d, width, 1, c); break;
        case BR_UNTEN: img.FillRect(x, y + d, width, 1, c); break;
        // On a two-way vertical bar the positive side goes up from y, and the negative side starts
        // at y + 1 and goes down.
        case BR_VERTIKAL: img.FillRect(x, negative ? y + 1 + d : y - d, width, 1, c); break;
        case BR_RECHTS: img.FillRect(x + d, y, 1, width, c); break;
        case BR_LINKS: img.FillRect(x - d, y, 1, width, c); break;
        // On a two-way horizontal bar the negative side starts at x - 1 and goes left.
        case BR_HORIZONTAL: img.FillRect(negative ? x - 1 - d : x + d, y, 1, width, c); break;
        default: break;
        }
    };
    auto side = [&](const CFarbzonen& zones, bool negative, long part) {
        // Beyond 100 % the bar stays at its full length.
        int filled = static_cast<int>(std::min<long long>(len, static_cast<long long>(len) * part / full));
        int count = std::clamp<int>(zones.count, 1, kMaxFarbzonen);
        int zone = 0;
        for (int d = 0; d < len; ++d) {
            if (d >= filled) {
                plot(d, negative, m_sources.Colour(b.m_background));
                continue;
            }
            // The zone whose end lies beyond this pixel.
            while (zone < count - 1 && d * 100 >= zones.EndPercent(zone) * len) ++zone;
            plot(d, negative, m_sources.Colour(zones.colours[static_cast<size_t>(zone)]));
        }
    };
    // An unknown direction draws nothing.
    if (b.m_direction >= kBalkenRichtungCount) return;
    side(b.m_positive, false, std::max(value, 0L));
    // The negative side takes the magnitude of a negative value; a positive value leaves it all
    // background.
    if (twoWay) side(b.m_negative, true, value < 0 ? -value : 0L);
}

CPixelImage CPictureRenderer::Render(const CBild& picture, const RenderOptions& options) const
{
    // Negative extra widths count as 0; the extra area past the screen's right and lower edges
    // gives room to show elements placed beyond them.
    CPixelImage img(kScreenWidth + std::max(options.beyondRight, 0), m_sources.ScreenHeight() + std::max(options.beyondBelow, 0),
                    m_sources.Colour(picture.m_background));
    if (CFensterListe* l = picture.Fenster())
        for (int i = 0; i < l->GetChildCount(); ++i) DrawFenster(img, *l->At(i));
    if (CSymbolListe* l = picture.Symbole())
        for (int i = 0; i < l->GetChildCount(); ++i) DrawSymbol(img, *l->At(i), options);
    if (CGSymbolListe* l = picture.GSymbole())
        for (int i = 0; i < l->GetChildCount(); ++i) DrawGSymbol(img, *l->At(i));
    if (CBalkenListe* l = picture.Balken())
        for (int i = 0; i < l->GetChildCount(); ++i) DrawBalken(img, *l->At(i), options.fillPercent);
    if (CVFeldListe* l = picture.VFelder())
        for (int i = 0; i < l->GetChildCount(); ++i) DrawVFeld(img, *l->At(i));
    return img;
}

}  // namespace preview
