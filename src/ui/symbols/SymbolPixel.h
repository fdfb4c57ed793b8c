#pragma once
#include <QRect>

// One cell of the pixel editor: its state and its square in client pixels.
class CSymbolPixel {
public:
    static constexpr int kSize = 20;
    static constexpr int kLeft = 75;
    static constexpr int kTop = 55;

    CSymbolPixel(int column, int row, bool on)
        : m_on(on), m_rect(kLeft + kSize * column, kTop + kSize * row, kSize, kSize)
    {
    }
    bool IsOn() const { return m_on; }
    void Toggle() { m_on = !m_on; }
    const QRect& Rect() const { return m_rect; }

private:
    bool m_on;
    QRect m_rect;
};
