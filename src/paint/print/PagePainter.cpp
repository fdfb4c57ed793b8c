/*
 * Renders laid-out print pages in twips, one twentieth of a point, so 1440 per inch.
 * PrintFontInTwips builds a fixed-pitch font whose pixel size is given in twips, and
 * MeasurePrintFont derives the line height and character width that a layout counts in.
 * CPagePainter draws a page's rules, frames and text runs once UseTwips has scaled the painter to
 * the device. The PDF writers set the writer's resolution to 1440 dpi and its paper size from the
 * twip dimensions, then draw every page with the same painter.
 */
#include "print/PagePainter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <cstdlib>

#include "app/Settings.h"
#include "util/Charset.h"

namespace {
constexpr qreal kTwipsPerInch = 1440.0;
// Rules and frames: half a point.
constexpr qreal kPenWidth = 10.0;
// Settings weights at or above this value are drawn bold.
constexpr int kBoldWeight = 600;
}  // namespace

QFont PrintFontInTwips(const CSettings& s)
{
    QFont font;
    // A height of 0 selects the system fixed font. Its point size times 20 becomes the size in
    // twips, so 10 pt gives 200; the 10 pt fallback covers a font whose size is set in pixels,
    // where pointSizeF is not positive.
    if (s.printFontHeight == 0) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
        font.setPixelSize(static_cast<int>(std::lround(points * 20)));
    } else {
        font = QFont(QString::fromStdString(s.printFontFaceName));
        // The magnitude of the stored height is taken as the size in painter units, which are
        // twips.
        font.setPixelSize(std::abs(s.printFontHeight));
        font.setItalic(s.printFontItalic != 0);
        font.setUnderline(s.printFontUnderline != 0);
        font.setBold(s.printFontWeight >= kBoldWeight);
    }
    // Whatever face was chosen, the font is forced to fixed pitch without kerning so that every
    // character falls on the layout's column grid.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    // The same metrics on the screen, the printer and in a PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

PrintMetrics MeasurePrintFont(const QFont& font)
{
    QFontMetricsF fm(font);
    PrintMetrics m;
    // The values are rounded to whole twips; for example, ascent 160.4 plus descent 40.3 gives a
    // line height of 201.
    m.lineHeight = static_cast<int>(std::lround(fm.ascent() + fm.descent()));
    m.charWidth = static_cast<int>(std::lround(fm.averageCharWidth()));
    return m;
}

CPagePainter::CPagePainter(const QFont& fontInTwips, const PrintMetrics& metrics, bool cyrillic)
    : m_font(fontInTwips), m_metrics(metrics), m_cyrillic(cyrillic)
{
    // Every character on the grid of the layout's character width, even when
    // the font's own advance differs from it by a fraction.
    qreal advance = QFontMetricsF(m_font).horizontalAdvance(QLatin1Char('M'));
    // Letter spacing adds the difference to each character: an advance of 119.6 and a charWidth of
    // 120 gives +0.4. Differences within 0.01 are left alone, and a charWidth of 0 turns the
    // adjustment off.
    if (metrics.charWidth > 0 && std::abs(advance - metrics.charWidth) > 0.01)
        m_font.setLetterSpacing(QFont::AbsoluteSpacing, metrics.charWidth - advance);
    // The ascent is measured after the spacing change and moves each text run down from the line's
    // top to its baseline in Draw.
    m_ascent = QFontMetricsF(m_font).ascent();
}

void CPagePainter::UseTwips(QPainter& painter, const QPaintDevice& device)
{
    // Scales by the logical dpi over 1440: a 300 dpi device gets about 0.208 device units per
    // twip, and the 1440 dpi PDF writer gets exactly 1.
    painter.scale(device.logicalDpiX() / kTwipsPerInch, device.logicalDpiY() / kTwipsPerInch);
}

void CPagePainter::Draw(QPainter& painter, const PrintPage& page) const
{
    // Saving and restoring keeps the pen, brush and font set here from leaking into the caller's
    // painter.
    painter.save();
    // Square caps and miter joins make rule ends and frame corners meet fully instead of leaving
    // rounded gaps.
    QPen pen(Qt::black, kPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const PrintStroke& l : page.lines) painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    for (const PrintFrame& f : page.frames)
        painter.drawRect(QRectF(QPointF(f.left, f.top), QPointF(f.right, f.bottom)));
    painter.setFont(m_font);
    for (const PrintTextRun& t : page.texts) {
        // Each run is converted from the display charset to UTF-8, using the cyrillic flag, at
        // draw time.
        QString text = QString::fromStdString(DisplayToUtf8(t.text, m_cyrillic));
        qreal x = t.x;
        // Right-aligned runs end at x: five characters at 120 twips each start at x − 600.
        if (t.alignRight) x -= static_cast<qreal>(t.text.size()) * m_metrics.charWidth;
        // The text's top is the line's top, as the layout counts it.
        painter.drawText(QPointF(x, t.y + m_ascent), text);
    }
    painter.restore();
}

namespace {
// With the resolution at 1440, one PDF device unit is one twip. The page size is given in inches,
// so 11906 × 16838 twips becomes about 8.27 × 11.69 in.
bool DrawPdf(QPdfWriter& writer, const std::vector<PrintPage>& pages, int paperWidth, int paperHeight,
             const CPagePainter& pagePainter)
{
    writer.setCreator(QStringLiteral("PX920Win"));
    writer.setResolution(static_cast<int>(kTwipsPerInch));
    writer.setPageSize(QPageSize(QSizeF(paperWidth / kTwipsPerInch, paperHeight / kTwipsPerInch), QPageSize::Inch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    // A writer that cannot begin painting, for example because the file cannot be opened, ends the
    // whole call with false.
    if (!painter.begin(&writer)) return false;
    for (size_t i = 0; i < pages.size(); ++i) {
        // A new page is started only between pages, so that N pages give N PDF pages.
        if (i > 0) writer.newPage();
        // The scale is applied inside save/restore for each page, so it does not build up from
        // page to page.
        painter.save();
        CPagePainter::UseTwips(painter, writer);
        pagePainter.Draw(painter, pages[i]);
        painter.restore();
    }
    // The result of end() is what finally reports whether the output was written.
    return painter.end();
}
}  // namespace

bool WritePagesToPdf(const QString& path, const std::vector<PrintPage>& pages, int paperWidth, int paperHeight,
                     const CPagePainter& pagePainter, QString& error)
{
    QPdfWriter writer(path);
    if (!DrawPdf(writer, pages, paperWidth, paperHeight, pagePainter)) {
        // The writer cannot tell why it failed, so the message only names the path.
        error = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(path);
        return false;
    }
    return true;
}

bool WritePagesToPdf(QIODevice& device, const std::vector<PrintPage>& pages, int paperWidth, int paperHeight,
                     const CPagePainter& pagePainter)
{
    QPdfWriter writer(&device);
    return DrawPdf(writer, pages, paperWidth, paperHeight, pagePainter);
}
