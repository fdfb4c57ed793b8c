#include "symbols/SymbolIcon.h"

#include <QPainter>

#include "symbols/SymbolEintrag.h"

namespace symbolicon {
namespace {
const QColor kLightGrey(192, 192, 192);
const QColor kMidGrey(128, 128, 128);
const QColor kTeal(0, 128, 128);
const QColor kBlue(0, 0, 255);
// The grid: cells at x = 4, 7, ..., 25 and y = 1, 4, ..., 28.
constexpr int kGridX = 4, kGridY = 1, kGridColumns = 8, kGridRows = 10;
// The page's outline and fold.
constexpr int kPageLeft = 3, kPageTop = 0, kPageRight = 28, kPageBottom = 30, kFold = 8;

bool UnderFold(int column, int row) { return row <= kFoldLastRow && column >= kFoldFirstColumn; }

QImage Picture(bool defined)
{
    QImage img(kSize, kSize, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    // The page: a white (or grey) sheet whose top-right corner is folded down.
    QPolygon page;
    page << QPoint(kPageLeft, kPageTop) << QPoint(kPageRight - kFold, kPageTop) << QPoint(kPageRight, kPageTop + kFold)
         << QPoint(kPageRight, kPageBottom) << QPoint(kPageLeft, kPageBottom);
    // Black is the icons' mask colour: the outline is a dark grey so that it stays.
    p.setPen(QColor(64, 64, 64));
    p.setBrush(defined ? QColor(Qt::white) : kLightGrey);
    p.drawPolygon(page);
    p.fillRect(kGridX, kGridY, kGridColumns * kPitch - 1, kGridRows * kPitch - 1, kLightGrey);
    for (int gc = 0; gc < kGridColumns; ++gc) {
        for (int gr = 0; gr < kGridRows; ++gr) {
            bool outer = gc == 0 || gr == 0 || gc == kGridColumns - 1 || gr == kGridRows - 1;
            QColor colour = defined ? (outer ? kTeal : QColor(Qt::white)) : kMidGrey;
            p.fillRect(kGridX + gc * kPitch, kGridY + gr * kPitch, kCell, kCell, colour);
        }
    }
    // The fold covers the cells of rows 0 and 1 in columns 4 and 5.
    QPolygon fold;
    fold << QPoint(kPageRight - kFold, kPageTop) << QPoint(kPageRight - kFold, kPageTop + kFold)
         << QPoint(kPageRight, kPageTop + kFold);
    p.setBrush(defined ? kLightGrey : kMidGrey);
    p.drawPolygon(fold);
    p.fillRect(kFirstX + kFoldFirstColumn * kPitch, kFirstY, 2 * kPitch, (kFoldLastRow + 1) * kPitch,
               defined ? kLightGrey : kMidGrey);
    return img;
}
}  // namespace

QImage DefinedPicture() { return Picture(true); }
QImage UndefinedPicture() { return Picture(false); }

QImage Build(const CSymbolEintrag& symbol, bool defined)
{
    if (!defined) return UndefinedPicture();
    QImage img = DefinedPicture();
    QPainter p(&img);
    bool drawn = false;
    for (int c = 0; c < kSymbolColumns; ++c) {
        for (int r = 0; r < kSymbolRows; ++r) {
            if (UnderFold(c, r) || !symbol.Pixel(c, r)) continue;
            p.fillRect(kFirstX + kPitch * c, kFirstY + kPitch * r, kCell, kCell, kBlue);
            drawn = true;
        }
    }
    if (drawn) {
        p.setPen(Qt::white);
        const QPoint line[] = {{17, 3}, {6, 3}, {6, 27}, {24, 27}, {24, 10}};
        p.drawPolyline(line, 5);
    }
    return img;
}
}  // namespace symbolicon
