/*
 * Converts a window between its stored pixel values and the dialog's character and line counts,
 * checks it on OK, and builds values for the module while the user types. FensterFormFrom divides
 * by the cell sizes, and CheckFensterForm multiplies back after its range checks. FensterPreview
 * applies the module's pixel limits instead of the dialog's character and line limits. In every
 * direction, a display type out of range falls back to 0 and colours are masked to 0..7.
 */
#include "pictures/rules/FensterRules.h"

#include "pictures/rules/ElementRanges.h"

namespace {
// The module takes a window up to these pixel sizes, and a full 512.
constexpr long kWidthBelow = 511, kHeightBelow = 505, kFullPixels = 512;

std::string Num(long v) { return std::to_string(v); }
}  // namespace

const char* FensterDisplayTypeButton(int displayType)
{
    static const char* const names[kFensterDisplayTypes] = {"0: immer alle Texte", "1: dyn.Texteintrag",
                                                             "2: Schrittketten", "3: Trace 8 "};
    // Any display type outside 0..3 gets an empty label.
    return displayType >= 0 && displayType < kFensterDisplayTypes ? names[displayType] : "";
}

bool FensterUsesTextColours(int displayType) { return displayType == 0; }

FensterForm FensterFormFrom(const FensterValues& v)
{
    FensterForm f;
    f.number = Num(v.number);
    f.posX = Num(v.posX);
    f.posY = Num(v.posY);
    f.sizeX = Num(v.sizeX);
    f.sizeY = Num(v.sizeY);
    // Integer division drops the remainder. A stored width of 100 pixels shows as 16 characters
    // and comes back from the check as 96.
    f.width = Num(v.width / kCharPixels);
    f.height = Num(v.height / kLinePixels);
    f.maxMessages = Num(v.maxMessages);
    f.displayType = v.displayType >= 0 && v.displayType < kFensterDisplayTypes ? v.displayType : 0;
    f.foreground = v.foreground & 7;
    f.background = v.background & 7;
    f.textForeground = v.textForeground & 7;
    f.textBackground = v.textBackground & 7;
    return f;
}

DialogCheck CheckFensterForm(const FensterForm& f, const FensterValues& before, FensterValues& out)
{
    using namespace picrange;
    out = before;
    // One scratch value serves every check. Each field is copied to out right after its own check,
    // so on a failure out already holds the fields checked before it.
    long v = 0;
    DialogCheck c;
    if (!(c = CheckInt(winctl::PosX, f.posX, kMinPos, kMaxPosX, v)).ok) return c;
    out.posX = static_cast<int>(v);
    if (!(c = CheckInt(winctl::PosY, f.posY, kMinPos, kMaxPosY, v)).ok) return c;
    out.posY = static_cast<int>(v);
    if (!(c = CheckInt(winctl::SizeX, f.sizeX, kMinSize, kMaxSize, v)).ok) return c;
    out.sizeX = static_cast<int>(v);
    if (!(c = CheckInt(winctl::SizeY, f.sizeY, kMinSize, kMaxSize, v)).ok) return c;
    out.sizeY = static_cast<int>(v);
    if (!(c = CheckInt(winctl::Width, f.width, kMinWindowChars, kMaxWindowChars, v)).ok) return c;
    // Characters become pixels, so 80 characters give 480.
    out.width = static_cast<int>(v) * kCharPixels;
    if (!(c = CheckInt(winctl::Height, f.height, kMinWindowLines, kMaxWindowLines, v)).ok) return c;
    // Lines become pixels, so 25 lines give 200.
    out.height = static_cast<int>(v) * kLinePixels;
    if (!(c = CheckInt(winctl::MaxMessages, f.maxMessages, 0, kMaxWindowMessages, v)).ok) return c;
    out.maxMessages = static_cast<int>(v);
    out.displayType = f.displayType >= 0 && f.displayType < kFensterDisplayTypes ? f.displayType : 0;
    out.foreground = f.foreground & 7;
    out.background = f.background & 7;
    out.textForeground = f.textForeground & 7;
    out.textBackground = f.textBackground & 7;
    return DialogCheck::Pass();
}

bool FensterPreview(const FensterForm& f, const FensterValues& before, FensterValues& out)
{
    using namespace picrange;
    out = before;
    long sx = 0, sy = 0, w = 0, h = 0;
    // Position and message count are not read here; the preview keeps before's values for them.
    if (!ParseInRange(f.sizeX, kMinSize, kMaxSize, sx) || !ParseInRange(f.sizeY, kMinSize, kMaxSize, sy)) return false;
    // Before scaling, width and height only need to be 1..512. The pixel test below sets the real
    // bound.
    if (!ParseInRange(f.width, 1, kFullPixels, w) || !ParseInRange(f.height, 1, kFullPixels, h)) return false;
    w *= kCharPixels;
    h *= kLinePixels;
    // After scaling, 85 characters give 510 pixels and pass, while 86 give 516 and fail. For
    // height, 63 lines give 504 and pass, 64 give 512 and pass as the full height, and 65 give 520
    // and fail.
    if (!(w < kWidthBelow || w == kFullPixels) || !(h < kHeightBelow || h == kFullPixels)) return false;
    out.sizeX = static_cast<int>(sx);
    out.sizeY = static_cast<int>(sy);
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.displayType = f.displayType >= 0 && f.displayType < kFensterDisplayTypes ? f.displayType : 0;
    out.foreground = f.foreground & 7;
    out.background = f.background & 7;
    out.textForeground = f.textForeground & 7;
    out.textBackground = f.textBackground & 7;
    return true;
}
