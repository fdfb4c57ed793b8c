#pragma once
// The screen of the simulated module: what the online picture configuration
// has drawn on it, telegram by telegram, with the desktop's picture renderer.
#include <cstdint>
#include <optional>
#include <vector>

#include "preview/PixelImage.h"
#include "preview/RenderSources.h"

class CSimScreen {
public:
    CSimScreen();

    // Draws what a telegram from the PC draws (system block, picture start,
    // position, element, end of editing); true when the screen may have
    // changed. Short or malformed telegrams change nothing.
    //
    // An element stays on the screen once "element done" follows it. An
    // element that "end of editing" follows instead was only being edited
    // (the begin and the updates of a dialog, a new element cancelled): it
    // goes from the screen again, which then shows what it showed before.
    // Otherwise an element moved in its dialog would stay at its old place.
    bool Apply(const std::vector<uint8_t>& t);

    const preview::CPixelImage& Image() const { return m_image; }

private:
    void Clear(uint8_t background);
    bool DrawElement(const std::vector<uint8_t>& t);
    bool DrawVField(const std::vector<uint8_t>& t);
    bool DrawSymbol(const std::vector<uint8_t>& t);
    bool DrawSingleSymbol(const std::vector<uint8_t>& t);
    bool DrawWindow(const std::vector<uint8_t>& t);
    bool DrawBar(const std::vector<uint8_t>& t);

    preview::CRenderSources m_sources;
    preview::CPixelImage m_image;
    uint8_t m_background = 0;
    int m_x = 1, m_y = 1;  // position of the next element, counted from 1
    // The screen before the last element drawn, while no "element done" has followed it.
    std::optional<preview::CPixelImage> m_beforeElement;
};
