#include "preview/PreviewCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
// Shift with an arrow key moves by a character cell.
constexpr int kCellWidth = 6;
constexpr int kCellHeight = 8;
}  // namespace

CPreviewCanvas::CPreviewCanvas(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void CPreviewCanvas::SetImage(const preview::CPixelImage& image)
{
    QImage img(image.Width(), image.Height(), QImage::Format_RGB888);
    const std::vector<uint8_t>& bytes = image.Bytes();
    const int rowBytes = image.Width() * 3;
    for (int y = 0; y < image.Height(); ++y)
        std::copy_n(bytes.data() + static_cast<size_t>(y) * rowBytes, rowBytes, img.scanLine(y));
    bool resized = img.size() != m_image.size();
    m_image = std::move(img);
    if (resized) setFixedSize(sizeHint());
    update();
}

void CPreviewCanvas::SetZoom(int zoom)
{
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

QSize CPreviewCanvas::sizeHint() const { return m_image.size() * m_zoom; }

void CPreviewCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), m_image.size() * m_zoom), m_image);
    // A frame just outside the element, drawn twice (light inside dark) so
    // that it shows on every colour of the screen.
    for (const preview::PixelRect& b : m_highlights) {
        QRect r(b.x * m_zoom - 1, b.y * m_zoom - 1, b.w * m_zoom + 1, b.h * m_zoom + 1);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(r);
        painter.setPen(QPen(QColor(255, 0, 255), 2));
        painter.drawRect(r.adjusted(-1, -1, 1, 1));
    }
}

void CPreviewCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus();
    m_pressed = true;
    m_pressPixel = PixelAt(event->position().toPoint());
    emit PixelPressed(m_pressPixel.x(), m_pressPixel.y());
}

void CPreviewCanvas::mouseMoveEvent(QMouseEvent* event)
{
    QPoint p = PixelAt(event->position().toPoint());
    if (QRect(QPoint(0, 0), m_image.size()).contains(p))
        emit PixelHovered(p.x(), p.y());
    else
        emit PixelHovered(-1, -1);
    if (m_pressed && (event->buttons() & Qt::LeftButton)) emit Dragged(p.x() - m_pressPixel.x(), p.y() - m_pressPixel.y());
}

void CPreviewCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    emit Released();
}

void CPreviewCanvas::leaveEvent(QEvent* event)
{
    emit PixelHovered(-1, -1);
    QWidget::leaveEvent(event);
}

void CPreviewCanvas::keyPressEvent(QKeyEvent* event)
{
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
