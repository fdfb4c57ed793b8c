/*
 * Builds a picture in memory, renders it, and turns the pixels back into colour-index text so
 * tests can compare whole grids at once. SetUp gives each test an empty picture. The Add helpers
 * append elements to their lists with AppendRead and return a pointer, so a test can set more
 * fields before calling Render. Render builds a fresh renderer over the shared sources on every
 * call, so any change to sources or fields between calls shows in the next image. Grid and Cell
 * read the image back as text, and Rows expands the compact "N x ROW" form used for expected
 * grids.
 */
#pragma once
// A picture built in memory (no project) and the screen drawn from it as a
// readable grid: one character per pixel, the colour index 0..7 it shows
// ("*" for a marker, "?" for anything else).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
#include "symbols/SymbolPatternText.h"

class PreviewFixture : public ::testing::Test {
protected:
    // Tests that loop over cases reset picture themselves, so each case starts from an empty
    // picture again.
    void SetUp() override { picture.reset(CBild::CreateNew(nullptr, "920")); }

    // Elements are appended as the reader does, keeping their fields as set.
    CVFeld* AddVFeld(int type, int x, int y)
    {
        auto* f = new CVFeld(picture->VFelder());
        f->m_fieldType = static_cast<uint8_t>(type);
        // The casts wrap silently: an x of 70000 becomes 4464, so tests keep positions within 16
        // bits.
        f->m_posX = static_cast<uint16_t>(x);
        f->m_posY = static_cast<uint16_t>(y);
        picture->VFelder()->AppendRead(f);
        return f;
    }
    CSymbol* AddSymbol(int number, int x, int y)
    {
        auto* s = new CSymbol(picture->Symbole());
        // The symbol number is cast to uint8_t, so 256 would become 0.
        s->m_symbolNumber = static_cast<uint8_t>(number);
        s->m_posX = static_cast<uint16_t>(x);
        s->m_posY = static_cast<uint16_t>(y);
        picture->Symbole()->AppendRead(s);
        return s;
    }
    CBalken* AddBalken(int direction, int x, int y, int width, int length)
    {
        auto* b = new CBalken(picture->Balken());
        b->m_direction = static_cast<uint8_t>(direction);
        b->m_posX = static_cast<uint16_t>(x);
        b->m_posY = static_cast<uint16_t>(y);
        b->m_width = static_cast<uint8_t>(width);
        b->m_length = static_cast<uint16_t>(length);
        picture->Balken()->AppendRead(b);
        return b;
    }
    CFenster* AddFenster(int x, int y, int width, int height)
    {
        auto* w = new CFenster(picture->Fenster());
        w->m_posX = static_cast<uint16_t>(x);
        w->m_posY = static_cast<uint16_t>(y);
        w->m_width = static_cast<uint16_t>(width);
        w->m_height = static_cast<uint16_t>(height);
        picture->Fenster()->AppendRead(w);
        return w;
    }
    CGSymbol* AddGSymbol()
    {
        auto* g = new CGSymbol(picture->GSymbole());
        picture->GSymbole()->AppendRead(g);
        return g;
    }
    static CEinzelSymbol* AddSingle(CGSymbol& g, int character, int number, int x, int y)
    {
        auto* e = new CEinzelSymbol(g.Singles());
        e->m_character = static_cast<uint8_t>(character);
        e->m_symbolNumber = static_cast<uint8_t>(number);
        e->m_posX = static_cast<uint16_t>(x);
        e->m_posY = static_cast<uint16_t>(y);
        // Single symbols go straight into the children vector of their G-symbol, not through
        // AppendRead.
        g.Singles()->m_children.push_back(e);
        return e;
    }
    void SetPattern(int number, const std::vector<std::string>& rows)
    {
        SymbolPattern p {};
        // ASSERT_TRUE only returns from this helper. A pattern that fails to parse marks the test
        // as failed and leaves sources.patterns unchanged.
        ASSERT_TRUE(LinesToPattern(rows, p));
        sources.patterns[static_cast<size_t>(number)] = p;
    }

    preview::CPixelImage Render(const preview::RenderOptions& options = {})
    {
        // Because the renderer is built per call, changes to palette, patterns, pictureFormat or
        // cyrillic apply to the next Render.
        return preview::CPictureRenderer(sources).Render(*picture, options);
    }
    // The pixels [x, x + w) x [y, y + h) as colour indices.
    std::vector<std::string> Grid(const preview::CPixelImage& img, int x, int y, int w, int h) const
    {
        std::vector<std::string> rows;
        for (int yy = y; yy < y + h; ++yy) {
            std::string row;
            for (int xx = x; xx < x + w; ++xx) row += Cell(img.At(xx, yy));
            rows.push_back(row);
        }
        return rows;
    }
    char Cell(preview::Rgb c) const
    {
        // The first palette index with an equal colour wins. The marker colour is tested only when
        // no palette entry matches.
        for (int i = 0; i < preview::kColourCount; ++i)
            if (sources.palette[static_cast<size_t>(i)] == c) return static_cast<char>('0' + i);
        return c == preview::kMarkerColour ? '*' : '?';
    }
    // Rows given as text, "N x ROW" repeating a row N times.
    static std::vector<std::string> Rows(const std::vector<std::string>& spec)
    {
        std::vector<std::string> out;
        for (const std::string& s : spec) {
            size_t at = s.find(" x ");
            if (at == std::string::npos) {
                out.push_back(s);
                continue;
            }
            // For "4 x 0110" the count 4 is parsed and "0110" is appended four times. A text with
            // " x " but no leading number makes std::stoi throw.
            int n = std::stoi(s.substr(0, at));
            for (int i = 0; i < n; ++i) out.push_back(s.substr(at + 3));
        }
        return out;
    }

    std::unique_ptr<CBild> picture;
    preview::CRenderSources sources;
};
