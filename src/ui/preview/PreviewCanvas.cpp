/*
 * Shows a rendered picture magnified by a whole-number zoom and turns mouse and key input into
 * signals in screen pixels for the window that owns it. Each setter stores its value and asks for
 * a repaint only when the value changed. paintEvent then draws the image, the grid, the veil
 * beyond the screen, the highlight frames, the size handle and the band, in that order, so later
 * layers sit on top. Every widget point goes through PixelAt before a signal is sent. A drag
 * reports offsets from the pixel stored at the left press, so Dragged and Released only follow a
 * press made on this widget.
 */
#include "preview/PreviewCanvas.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
// Shift with an arrow key moves by a character cell.
constexpr int kCellWidth = 6;
// With kCellWidth, Shift+Left emits ArrowKey(-6, 0) and Shift+Up emits ArrowKey(0, -8).
constexpr int kCellHeight = 8;
// What lies beyond the screen's edge shows through a dark veil.
const QColor kBeyondVeil(0, 0, 0, 150);
// The dashed line drawn along the right and bottom edges of the screen.
const QColor kEdgeColour(255, 255, 0);
// Semi-transparent, so the picture stays visible under the grid lines.
const QColor kGridColour(128, 128, 128, 110);
}  // namespace

CPreviewCanvas::CPreviewCanvas(QWidget* parent) : QWidget(parent)
{
    // Without tracking, mouseMoveEvent would only arrive while a button is held, and the hovered
    // pixel would not be reported.
    setMouseTracking(true);
    // The canvas must take focus to receive the arrow and edit keys; a left press also gives it
    // focus.
    setFocusPolicy(Qt::StrongFocus);
    // The widget is always resized to the magnified image, and paintEvent covers it entirely, so
    // Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void CPreviewCanvas::SetImage(const preview::CPixelImage& image)
{
    // The source rows are packed at three bytes per pixel, but QImage pads each scanline to four
    // bytes, so rows are copied one by one: a width of 5 gives 15 source bytes per row against a
    // stride of 16.
    QImage img(image.Width(), image.Height(), QImage::Format_RGB888);
    const std::vector<uint8_t>& bytes = image.Bytes();
    const int rowBytes = image.Width() * 3;
    for (int y = 0; y < image.Height(); ++y)
        std::copy_n(bytes.data() + static_cast<size_t>(y) * rowBytes, rowBytes, img.scanLine(y));
    // The fixed size changes only when the image's dimensions change, so redrawing a picture of
    // the same size does not resize the widget.
    bool resized = img.size() != m_image.size();
    m_image = std::move(img);
    if (resized) setFixedSize(sizeHint());
    update();
}

void CPreviewCanvas::SetScreen(const QSize& screen)
{
    if (screen == m_screen) return;
    m_screen = screen;
    update();
}

void CPreviewCanvas::SetBand(const preview::PixelRect& band)
{
    if (band == m_band) return;
    m_band = band;
    update();
}

void CPreviewCanvas::SetHandle(const preview::PixelRect& handle)
{
    if (handle == m_handle) return;
    m_handle = handle;
    update();
}

void CPreviewCanvas::SetGrid(const QSize& cell)
{
    if (cell == m_grid) return;
    m_grid = cell;
    update();
}

void CPreviewCanvas::SetZoom(int zoom)
{
    // SetZoom(7) gives 4 and SetZoom(0) gives 1; the size is set again even when the zoom is
    // unchanged.
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    setFixedSize(sizeHint());
    update();
}

void CPreviewCanvas::SetHighlights(std::vector<preview::PixelRect> boxes)
{
    if (boxes == m_highlights) return;
    m_highlights = std::move(boxes);
    update();
}

QPoint CPreviewCanvas::PixelAt(const QPoint& p) const
{
    // Integer division rounds towards zero; left of the screen stays negative.
    auto cell = [this](int v) { return v >= 0 ? v / m_zoom : (v - m_zoom + 1) / m_zoom; };
    return {cell(p.x()), cell(p.y())};
}

// A 240×128 image at zoom 2 asks for 480×256.
QSize CPreviewCanvas::sizeHint() const { return m_image.size() * m_zoom; }

void CPreviewCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // With smoothing off, each screen pixel becomes a block of zoom×zoom widget pixels in one
    // colour.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), m_image.size() * m_zoom), m_image);
    const QRect all(QPoint(0, 0), m_image.size() * m_zoom);
    if (!m_grid.isEmpty()) {
        painter.setPen(QPen(kGridColour, 1));
        // Lines start one cell in and stop before the image's edge, so no line lies on either
        // border: with a 6-pixel cell and a 20-pixel-wide image, lines fall at x = 6, 12 and 18,
        // or widget x = 12, 24 and 36 at zoom 2.
        for (int x = m_grid.width(); x < m_image.width(); x += m_grid.width())
            painter.drawLine(x * m_zoom, 0, x * m_zoom, all.height());
        for (int y = m_grid.height(); y < m_image.height(); y += m_grid.height())
            painter.drawLine(0, y * m_zoom, all.width(), y * m_zoom);
    }
    // The veil is drawn only when the screen is smaller than the image in at least one direction;
    // an empty screen size skips it.
    if (!m_screen.isEmpty() && (m_screen.width() < m_image.width() || m_screen.height() < m_image.height())) {
        const QRect screen(QPoint(0, 0), m_screen * m_zoom);
        // The right strip takes the full height and the bottom strip only the screen's width, so
        // the two strips never overlap and the corner is not darkened twice.
        painter.fillRect(QRect(screen.right() + 1, 0, all.width() - screen.width(), all.height()), kBeyondVeil);
        painter.fillRect(QRect(0, screen.bottom() + 1, screen.width(), all.height() - screen.height()), kBeyondVeil);
        painter.setPen(QPen(kEdgeColour, 1, Qt::DashLine));
        painter.drawLine(screen.right() + 1, 0, screen.right() + 1, screen.bottom() + 1);
        painter.drawLine(0, screen.bottom() + 1, screen.right() + 1, screen.bottom() + 1);
    }
    // A frame just outside the element, drawn twice (light inside dark) so
    // that it shows on every colour of the screen.
    for (const preview::PixelRect& b : m_highlights) {
        // drawRect with a 1-pixel pen covers width+1 pixels. Starting one pixel before the element
        // and adding 1 to the size puts the outline on the first widget pixel outside each side.
        // The 2-pixel pen then rings it one pixel further out.
        QRect r(b.x * m_zoom - 1, b.y * m_zoom - 1, b.w * m_zoom + 1, b.h * m_zoom + 1);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(r);
        painter.setPen(QPen(QColor(255, 0, 255), 2));
        painter.drawRect(r.adjusted(-1, -1, 1, 1));
    }
    if (!m_handle.Empty()) {
        QRect r(m_handle.x * m_zoom, m_handle.y * m_zoom, m_handle.w * m_zoom, m_handle.h * m_zoom);
        painter.fillRect(r, QColor(255, 0, 255));
        painter.setPen(QPen(Qt::white, 1));
        // Shrinking the rectangle by one keeps the outline inside the filled area.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (!m_band.Empty()) {
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        // Subtracting 1 offsets the extra pixel that drawRect's outline covers, so the band ends
        // on the last widget pixel of its area.
        painter.drawRect(QRect(m_band.x * m_zoom, m_band.y * m_zoom, m_band.w * m_zoom - 1, m_band.h * m_zoom - 1));
    }
}

void CPreviewCanvas::mousePressEvent(QMouseEvent* event)
{
    // Other buttons start no press and emit nothing; a right click reaches contextMenuEvent on its
    // own.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus();
    m_pressed = true;
    // The press pixel is the origin of every later Dragged offset, and the modifiers are kept for
    // PressModifiers.
    m_pressPixel = PixelAt(event->position().toPoint());
    m_pressModifiers = event->modifiers();
    emit PixelPressed(m_pressPixel.x(), m_pressPixel.y());
}

void CPreviewCanvas::mouseMoveEvent(QMouseEvent* event)
{
    QPoint p = PixelAt(event->position().toPoint());
    // Hover reports (-1, -1) outside the image even during a drag; Dragged below still sends
    // offsets to pixels outside, which may be negative.
    if (QRect(QPoint(0, 0), m_image.size()).contains(p))
        emit PixelHovered(p.x(), p.y());
    else
        emit PixelHovered(-1, -1);
    // A press at pixel (10, 4) with the mouse now over (13, 2) emits Dragged(3, -2).
    if (m_pressed && (event->buttons() & Qt::LeftButton)) emit Dragged(p.x() - m_pressPixel.x(), p.y() - m_pressPixel.y());
}

void CPreviewCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // A release without a press on this widget, such as one that began elsewhere, emits no
    // Released.
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    emit Released();
}

void CPreviewCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    QPoint p = PixelAt(event->position().toPoint());
    emit DoubleClicked(p.x(), p.y());
}

void CPreviewCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint p = PixelAt(event->pos());
    emit ContextMenuAt(p.x(), p.y(), event->globalPos());
    // Accepting the event keeps it from reaching the parent widgets.
    event->accept();
}

void CPreviewCanvas::leaveEvent(QEvent* event)
{
    // Reporting (-1, -1) when the mouse leaves lets the receiver clear the shown pixel.
    emit PixelHovered(-1, -1);
    QWidget::leaveEvent(event);
}

void CPreviewCanvas::keyPressEvent(QKeyEvent* event)
{
    // The platform's standard bindings, such as Ctrl+C, are matched before the arrows; each
    // matched key is accepted and nothing else runs.
    for (QKeySequence::StandardKey key : {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Delete})
        if (event->matches(key)) {
            emit EditKey(key);
            event->accept();
            return;
        }
    // Shift turns a step into one character cell. Keys other than the arrows go to QWidget, so
    // they can reach the parent widgets.
    bool cell = event->modifiers() & Qt::ShiftModifier;
    int sx = cell ? kCellWidth : 1, sy = cell ? kCellHeight : 1;
    switch (event->key()) {
    case Qt::Key_Left: emit ArrowKey(-sx, 0); break;
    case Qt::Key_Right: emit ArrowKey(sx, 0); break;
    case Qt::Key_Up: emit ArrowKey(0, -sy); break;
    case Qt::Key_Down: emit ArrowKey(0, sy); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}
