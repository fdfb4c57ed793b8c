#pragma once
#include <cstdint>
#include <vector>

namespace preview {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// An RGB image, three bytes per pixel, rows top to bottom. Drawing outside
// the image is clipped.
class CPixelImage {
public:
    CPixelImage() = default;
    CPixelImage(int width, int height, Rgb fill = {});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    Rgb At(int x, int y) const;
    void Set(int x, int y, Rgb c);
    // The rectangle [x, x + w) x [y, y + h), clipped; nothing for w or h <= 0.
    void FillRect(int x, int y, int w, int h, Rgb c);
    // Every pixel repeated factor times in both directions (factor >= 1).
    CPixelImage Scaled(int factor) const;
    const std::vector<uint8_t>& Bytes() const { return m_rgb; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_rgb;
};

}  // namespace preview
