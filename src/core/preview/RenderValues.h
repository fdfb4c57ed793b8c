#pragma once
// What a picture shows with controller data instead of its placeholders.
// The renderer asks for each element; an empty answer keeps the
// placeholder look.
#include <optional>
#include <string>
#include <vector>

class CVFeld;
class CBalken;
class CSymbol;
class CGSymbol;
class CFenster;

namespace preview {

// A bar's value against its 100 % value (full > 0).
struct BarFill {
    long value = 0;
    long full = 100;
};

// How a symbol shows: pattern, colours and shift in pixels.
struct SymbolLook {
    int symbolNumber = 0;
    int foreground = 0;
    int background = 0;
    int dx = 0, dy = 0;
};

// A G-symbol moved as a whole; colours replace those of every single symbol.
struct GroupLook {
    std::optional<int> foreground;
    std::optional<int> background;
    int dx = 0, dy = 0;
};

// Pixel points of a curve, drawn as connected lines.
struct CurveLook {
    int colour = 0;
    std::vector<std::pair<int, int>> points;
};

class IRenderValues {
public:
    virtual ~IRenderValues() = default;
    // The characters a data or clock field shows (as many as the placeholder).
    virtual std::optional<std::string> FieldText(const CVFeld& field) const = 0;
    virtual std::optional<BarFill> BarValue(const CBalken& bar) const = 0;
    virtual std::optional<SymbolLook> SymbolAppearance(const CSymbol& symbol) const = 0;
    virtual std::optional<GroupLook> GroupAppearance(const CGSymbol& gsymbol) const = 0;
    // The lines a window shows, at most lines of them.
    virtual std::optional<std::vector<std::string>> WindowLines(const CFenster& window, int lines) const = 0;
    // The curve a support point stands for; empty for anything else.
    virtual std::optional<CurveLook> Curve(const CSymbol& supportPoint) const = 0;
};

}  // namespace preview
