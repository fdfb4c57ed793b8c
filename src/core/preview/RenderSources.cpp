/*
 * Fills a CRenderSources from a project's lists. The constructor starts the palette from a colour
 * preset. Each Take method overwrites the palette and format, or one half of the patterns.
 * RenderSourcesOfProject finds the system data list and both symbol tables, loads each one not yet
 * loaded, and skips any that is absent or unreadable.
 */
#include "preview/RenderSources.h"

#include <algorithm>

#include "project/Projekt.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/FesteSymboltabelle.h"
#include "sysdata/SystemdatenListe.h"

namespace preview {

namespace {
constexpr int kFullTenths = 10;

uint8_t TenthsToByte(int tenths)
{
    tenths = std::min(tenths, kFullTenths);
    // Rounds half up. Tenths 5 give (1275 + 5) / 10 = 128. Tenths 15 are first clamped to 10 and
    // give 255.
    return static_cast<uint8_t>((tenths * 255 + kFullTenths / 2) / kFullTenths);
}

// Loads a list that is not loaded; false when it cannot be read.
bool EnsureLoaded(CFileList* list)
{
    // Load runs only for a list not yet loaded. A null list gives false.
    return list && (list->m_loaded || list->Load());
}
}  // namespace

Rgb ColourWordToRgb(uint16_t word)
{
    return {TenthsToByte(word & 0x0F), TenthsToByte((word >> 4) & 0x0F), TenthsToByte((word >> 8) & 0x0F)};
}

CRenderSources::CRenderSources()
{
    auto preset = CSystemdatenListe::ColourPreset(true);
    for (int i = 0; i < kColourCount; ++i) palette[static_cast<size_t>(i)] = ColourWordToRgb(preset[static_cast<size_t>(i)]);
}

void CRenderSources::TakeSystemData(const CSystemdatenListe& sysdata)
{
    for (int i = 0; i < kColourCount; ++i)
        palette[static_cast<size_t>(i)] = ColourWordToRgb(sysdata.m_colours[static_cast<size_t>(i)]);
    // Any format other than 2 counts as 1, so ScreenHeight sees only 256 or 512.
    pictureFormat = sysdata.m_pictureFormat == 2 ? 2 : 1;
}

void CRenderSources::TakeFixedSymbols(const CFesteSymboltabelle& table)
{
    for (int i = 0; i < kSymbolsPerTable; ++i)
        if (const CSymbolEintrag* s = table.Symbol(i)) patterns[static_cast<size_t>(i)] = s->m_pattern;
}

void CRenderSources::TakeUserSymbols(const CAnwenderSymboltabelle& table)
{
    for (int i = 0; i < kSymbolsPerTable; ++i) {
        // All 128 user slots are rewritten. Slots past the table's symbol count become empty, so
        // no pattern from an earlier call survives.
        const CSymbolEintrag* s = i < table.SymbolCount() ? table.Symbol(i) : nullptr;
        patterns[static_cast<size_t>(kFirstUserSymbol + i)] = s ? s->m_pattern : SymbolPattern {};
    }
}

CRenderSources RenderSourcesOfProject(CProjekt& root)
{
    CRenderSources sources;
    auto* sysdata = static_cast<CSystemdatenListe*>(root.FindFixedList(NT_SYSDATA));
    if (sysdata && EnsureLoaded(sysdata)) sources.TakeSystemData(*sysdata);
    auto* fixed = static_cast<CFesteSymboltabelle*>(root.FindFixedList(NT_FIXED_SYMBOLS));
    if (EnsureLoaded(fixed)) sources.TakeFixedSymbols(*fixed);
    auto* user = static_cast<CAnwenderSymboltabelle*>(root.FindFixedList(NT_USER_SYMBOLS));
    if (EnsureLoaded(user)) sources.TakeUserSymbols(*user);
    return sources;
}

}  // namespace preview
