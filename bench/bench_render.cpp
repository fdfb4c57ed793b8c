// Drawing a 512 x 512 picture with 500 elements (V-fields of every data
// type, comment fields, symbols, G-symbols of characters and patterns,
// windows and bars) as the preview does after every change. Prints the time
// of one drawing at the end; the preview should follow every keystroke
// (below 5 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "pictures/Balken.h"
#include "pictures/BalkenListe.h"
#include "pictures/Bild.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/Fenster.h"
#include "pictures/FensterListe.h"
#include "pictures/GSymbol.h"
#include "pictures/GSymbolListe.h"
#include "pictures/Symbol.h"
#include "pictures/SymbolListe.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldListe.h"
#include "preview/PictureRenderer.h"

namespace {

// Split by i % 10 into 200 V-fields, 150 symbols, and 50 each of G-symbols, windows and bars.
constexpr int kElements = 500;

// Built in memory only, with no category; nothing is written to disk.
std::unique_ptr<CBild> MakePicture()
{
    std::unique_ptr<CBild> b(CBild::CreateNew(nullptr, "920"));
    b->m_background = 0;
    for (int i = 0; i < kElements; ++i) {
        // x runs from 1 to 460 and y from 1 to 480. For i = 10, x = 1 + 370 = 371 and y = 1 + 530
        // % 480 = 51.
        int x = 1 + (i * 37) % 460, y = 1 + (i * 53) % 480;
        switch (i % 10) {
        case 0: case 1: case 2: case 3: {  // 200 V-fields
            auto* f = new CVFeld(b->VFelder());
            // Only case 0 holds values of i divisible by 20, so 25 of the 200 V-fields are comment
            // fields and the rest are output fields.
            f->m_fieldType = static_cast<uint8_t>(i % 20 == 0 ? VFT_KOMMENTAR : VFT_AUSGABE);
            f->m_dataType = static_cast<uint8_t>(1 + i % 4);
            f->m_digits = 6;
            f->m_decimals = 2;
            f->m_comment = "Messstelle Zulauf";
            f->m_posX = static_cast<uint16_t>(x);
            f->m_posY = static_cast<uint16_t>(y);
            f->m_foreground = 7;
            // The height alternates between 1 and 2.
            f->m_sizeY = static_cast<uint8_t>(1 + i % 2);
            b->VFelder()->AppendRead(f);
            break;
        }
        case 4: case 5: case 6: {  // 150 symbols
            auto* s = new CSymbol(b->Symbole());
            // Symbol numbers 0 to 127, in sizes 1 to 3.
            s->m_symbolNumber = static_cast<uint8_t>(i % 128);
            s->m_posX = static_cast<uint16_t>(x);
            s->m_posY = static_cast<uint16_t>(y);
            s->m_sizeX = s->m_sizeY = static_cast<uint8_t>(1 + i % 3);
            s->m_foreground = 2;
            b->Symbole()->AppendRead(s);
            break;
        }
        case 7: {  // 50 G-symbols of four single symbols
            auto* g = new CGSymbol(b->GSymbole());
            for (int k = 0; k < 4; ++k) {
                auto* e = new CEinzelSymbol(g->Singles());
                // Even k uses pic::kSymbolTableCharacter with symbol k; odd k gives the letters
                // 'B' and 'D'. The four singles sit 6 pixels apart.
                e->m_character = static_cast<uint8_t>(k % 2 ? 'A' + k : pic::kSymbolTableCharacter);
                e->m_symbolNumber = static_cast<uint8_t>(k);
                e->m_posX = static_cast<uint16_t>(x + 6 * k);
                e->m_posY = static_cast<uint16_t>(y);
                e->m_foreground = 3;
                g->Singles()->m_children.push_back(e);
            }
            b->GSymbole()->AppendRead(g);
            break;
        }
        case 8: {  // 50 windows
            auto* w = new CFenster(b->Fenster());
            w->m_posX = static_cast<uint16_t>(x);
            w->m_posY = static_cast<uint16_t>(y);
            w->m_width = 20 * 6;
            w->m_height = 3 * 8;
            w->m_background = 1;
            w->m_textForeground = 6;
            b->Fenster()->AppendRead(w);
            break;
        }
        default: {  // 50 bars
            auto* r = new CBalken(b->Balken());
            // Here i always ends in 9, so it is odd and i % 6 yields only 1, 3 or 5.
            r->m_direction = static_cast<uint8_t>(i % 6);
            r->m_posX = static_cast<uint16_t>(x + 20);
            r->m_posY = static_cast<uint16_t>(y + 20);
            r->m_width = 10;
            r->m_length = 60;
            // count matches the three colours and the three thresholds.
            r->m_positive.count = 3;
            r->m_positive.colours = {2, 6, 4};
            r->m_positive.percents = {50, 80, 100};
            b->Balken()->AppendRead(r);
            break;
        }
        }
    }
    return b;
}

preview::CRenderSources Sources()
{
    preview::CRenderSources s;
    s.pictureFormat = 2;
    for (int i = 0; i < preview::kPatternCount; ++i)
        s.patterns[static_cast<size_t>(i)] = {static_cast<uint8_t>(i), 0x81, 0x42, 0x24, 0x18, 0xFF};
    return s;
}

void BM_Render512x512With500Elements(benchmark::State& state)
{
    auto picture = MakePicture();
    auto sources = Sources();
    // Picture, sources and renderer are built once, so only Render is timed.
    preview::CPictureRenderer renderer(sources);
    preview::RenderOptions options;
    options.fillPercent = 70;
    for (auto _ : state) {
        auto img = renderer.Render(*picture, options);
        benchmark::DoNotOptimize(img.Bytes().data());
    }
}
BENCHMARK(BM_Render512x512With500Elements)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Shutdown comes before the plain timing loop below, which needs no benchmark library.
    benchmark::Shutdown();

    auto picture = MakePicture();
    auto sources = Sources();
    preview::CPictureRenderer renderer(sources);
    constexpr int kRuns = 50;
    auto start = std::chrono::steady_clock::now();
    size_t check = 0;
    // This uses the default options, unlike fillPercent 70 in the benchmark. Adding byte i of each
    // image keeps the drawing from being optimized away, and requires every image to hold at least
    // 50 bytes.
    for (int i = 0; i < kRuns; ++i) check += renderer.Render(*picture).Bytes()[i];
    // Total time divided by 50 runs gives the milliseconds per drawing.
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRuns;
    std::printf("Bild 512 x 512 mit %d Elementen: %.2f ms je Darstellung (Ziel: unter 5 ms) [%zu]\n", kElements, ms,
                check % 10);
    return 0;
}
