/*
 * Implements the clipped RGB buffer. The constructor sizes the byte vector and paints it through
 * FillRect. At and Set find a pixel's three bytes row by row after a bounds test. Scaled builds a
 * larger image by filling factor-by-factor blocks.
 */
#include "preview/PixelImage.h"

#include <algorithm>

namespace preview {

CPixelImage::CPixelImage(int width, int height, Rgb fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0))
{
    // Negative sizes were clamped to zero above, so this yields an empty buffer rather than a huge
    // allocation.
    m_rgb.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 3);
    FillRect(0, 0, m_width, m_height, fill);
}

Rgb CPixelImage::At(int x, int y) const
{
    // A pixel outside the image reads as the default Rgb, black.
    if (!Contains(x, y)) return {};
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 3;
    return {m_rgb[i], m_rgb[i + 1], m_rgb[i + 2]};
}

void CPixelImage::Set(int x, int y, Rgb c)
{
    if (!Contains(x, y)) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 3;
    m_rgb[i] = c.r;
    m_rgb[i + 1] = c.g;
    m_rgb[i + 2] = c.b;
}

void CPixelImage::FillRect(int x, int y, int w, int h, Rgb c)
{
    // 64-bit ends: positions and sizes come from files and may be large.
    long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    // Ends are summed in 64 bits: x = 2147483600 with w = 100 would overflow int. A w or h of zero
    // or less leaves the end at or before the start, so the loops draw nothing.
    long long x1 = std::min<long long>(static_cast<long long>(x) + w, m_width);
    long long y1 = std::min<long long>(static_cast<long long>(y) + h, m_height);
    for (long long yy = y0; yy < y1; ++yy) {
        size_t i = (static_cast<size_t>(yy) * static_cast<size_t>(m_width) + static_cast<size_t>(x0)) * 3;
        for (long long xx = x0; xx < x1; ++xx, i += 3) {
            m_rgb[i] = c.r;
            m_rgb[i + 1] = c.g;
            m_rgb[i + 2] = c.b;
        }
    }
}

CPixelImage CPixelImage::Scaled(int factor) const
{
    // A factor of 0 or below returns an unchanged copy.
    if (factor <= 1) return *this;
    // For example, a 512 x 256 image at factor 2 becomes 1024 x 512, with each source pixel a 2 x
    // 2 block.
    CPixelImage out(m_width * factor, m_height * factor);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) out.FillRect(x * factor, y * factor, factor, factor, At(x, y));
    return out;
}

}  // namespace preview
