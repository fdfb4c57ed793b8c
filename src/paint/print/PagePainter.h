#pragma once
#include <QFont>
#include <QString>
#include <vector>

#include "print/PrintPage.h"

class CSettings;
class QIODevice;
class QPainter;
class QPaintDevice;

// The printer font of the settings (face, size in points, weight, italic,
// underline; always fixed pitch), sized in twips for a painter that draws in
// twips. A height of 0 stands for the system's fixed-pitch font.
QFont PrintFontInTwips(const CSettings& settings);
// Line height (ascent + descent) and average character width of that font, in twips.
PrintMetrics MeasurePrintFont(const QFont& fontInTwips);

// Draws laid-out pages on any paint device. The painter is set up so that
// one unit is one twip and the origin is the paper's corner.
class CPagePainter {
public:
    CPagePainter(const QFont& fontInTwips, const PrintMetrics& metrics, bool cyrillic);

    // Scales the painter of a device to twips (its origin must be the paper's corner).
    static void UseTwips(QPainter& painter, const QPaintDevice& device);
    void Draw(QPainter& painter, const PrintPage& page) const;

private:
    QFont m_font;
    PrintMetrics m_metrics;
    bool m_cyrillic;
    qreal m_ascent;
};

// Writes pages to a PDF file on paper of the given size (twips), without
// margins of its own: the pages carry theirs. Answers false with a message
// when the file cannot be written.
bool WritePagesToPdf(const QString& path, const std::vector<PrintPage>& pages, int paperWidth, int paperHeight,
                     const CPagePainter& painter, QString& error);
// The same into an open device (a buffer the caller writes out itself).
bool WritePagesToPdf(QIODevice& device, const std::vector<PrintPage>& pages, int paperWidth, int paperHeight,
                     const CPagePainter& painter);
