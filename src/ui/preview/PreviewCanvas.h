#pragma once
#include <QImage>
#include <QKeySequence>
#include <QWidget>
#include <vector>

#include "preview/ElementGeometry.h"
#include "preview/PixelImage.h"

// The module's screen in the preview window: the rendered picture magnified
// 1 to 4 times without smoothing, frames around the highlighted elements,
// the screen's edge with what lies beyond it dimmed, the grid, a rubber
// band, and the mouse and arrow keys in screen pixels.
class CPreviewCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 4;

    explicit CPreviewCanvas(QWidget* parent = nullptr);

    void SetImage(const preview::CPixelImage& image);
    const QImage& Image() const { return m_image; }
    // Clamped to kMinZoom..kMaxZoom; the widget takes the magnified size.
    void SetZoom(int zoom);
    int Zoom() const { return m_zoom; }
    void SetHighlights(std::vector<preview::PixelRect> boxes);
    const std::vector<preview::PixelRect>& Highlights() const { return m_highlights; }
    // The module's screen at the upper left of the image; the rest of the
    // image lies beyond its edge.
    void SetScreen(const QSize& screen);
    QSize Screen() const { return m_screen; }
    // The rectangle of a rubber band or of an element being drawn; empty for none.
    void SetBand(const preview::PixelRect& band);
    const preview::PixelRect& Band() const { return m_band; }
    // The size handle of the selected element; empty for none.
    void SetHandle(const preview::PixelRect& handle);
    const preview::PixelRect& Handle() const { return m_handle; }
    // Grid lines every cell (pixels); an empty size shows none.
    void SetGrid(const QSize& cell);
    QSize Grid() const { return m_grid; }
    // The keys held at the last press of the left button.
    Qt::KeyboardModifiers PressModifiers() const { return m_pressModifiers; }
    // The screen pixel under a point of the widget (may lie outside the screen).
    QPoint PixelAt(const QPoint& widgetPos) const;
    QSize sizeHint() const override;

signals:
    // The pixel under the mouse; (-1, -1) when the mouse left the screen.
    void PixelHovered(int x, int y);
    void PixelPressed(int x, int y);
    // The mouse moved with the left button held, (dx, dy) pixels from the press.
    void Dragged(int dx, int dy);
    void Released();
    void ArrowKey(int dx, int dy);
    void DoubleClicked(int x, int y);
    // Ausschneiden, Kopieren, Einfügen or Löschen by their keys.
    void EditKey(QKeySequence::StandardKey key);
    // A right click at a pixel; global is where the menu goes.
    void ContextMenuAt(int x, int y, const QPoint& global);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage m_image;
    int m_zoom = 2;
    std::vector<preview::PixelRect> m_highlights;
    QSize m_screen;
    preview::PixelRect m_band;
    preview::PixelRect m_handle;
    QSize m_grid;
    bool m_pressed = false;
    QPoint m_pressPixel;
    Qt::KeyboardModifiers m_pressModifiers;
};
