#pragma once
// What a picture is drawn with besides its own elements: the colour table
// and picture format of the system data list and the patterns of the two
// symbol tables.
#include <array>
#include <cstdint>

#include "preview/PixelImage.h"
#include "symbols/SymbolEintrag.h"

class CSystemdatenListe;
class CFesteSymboltabelle;
class CAnwenderSymboltabelle;
class CProjekt;

namespace preview {

constexpr int kScreenWidth = 512;
// Picture format 1 is 256 lines high, format 2 512.
constexpr int kFormatTallHeight = 512;
constexpr int kFormatFlatHeight = 256;
constexpr int kColourCount = 8;
constexpr int kPatternCount = 256;

// A colour word of the system data list (red bits 0-3, green 4-7, blue
// 8-11, each in tenths of full intensity) as RGB; tenths above 10, which
// the nibbles allow, count as full intensity.
Rgb ColourWordToRgb(uint16_t word);

struct CRenderSources {
    CRenderSources();

    // Colour table (8 words) and picture format of the list.
    void TakeSystemData(const CSystemdatenListe& sysdata);
    // Patterns 0..127 of the fixed table.
    void TakeFixedSymbols(const CFesteSymboltabelle& table);
    // Patterns 128..255: the defined user symbols; the rest stay empty.
    void TakeUserSymbols(const CAnwenderSymboltabelle& table);

    int ScreenHeight() const { return pictureFormat == 2 ? kFormatTallHeight : kFormatFlatHeight; }
    Rgb Colour(int index) const { return palette[static_cast<size_t>(index & 7)]; }

    std::array<Rgb, kColourCount> palette {};   // the "Farbe" preset until a list is taken
    int pictureFormat = 1;                      // 1: 512 x 256, 2: 512 x 512
    bool cyrillic = false;                      // texts in the Cyrillic character set (KOI-7 N2)
    std::array<SymbolPattern, kPatternCount> patterns {};  // empty patterns draw nothing
};

// The sources of a project: its system data list and symbol tables, each
// loaded when it is not. Lists the project lacks, or that cannot be read,
// leave the defaults (colour preset, format 1, empty patterns).
CRenderSources RenderSourcesOfProject(CProjekt& root);

}  // namespace preview
