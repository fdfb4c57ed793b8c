#pragma once
#include <string>
#include <vector>

// One laid-out page as data: every position in twips (1/1440 inch) from the
// paper's top-left corner, x to the right, y downwards. A text run's y is the
// top of its line; the renderer places the text within the line height.
struct PrintTextRun {
    int x = 0;
    int y = 0;
    std::string text;         // display bytes
    bool alignRight = false;  // x is then the right end of the text
};

// A straight line: the horizontal rules and the column separators.
struct PrintStroke {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A rectangle drawn around a table or a form.
struct PrintFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct PrintPage {
    int number = 0;  // 1-based
    std::vector<PrintTextRun> texts;
    std::vector<PrintStroke> lines;
    std::vector<PrintFrame> frames;
};

// The printer font as the layout needs it, measured by the caller on its
// device, in twips.
struct PrintMetrics {
    int lineHeight = 0;  // character height (ascent + descent)
    int charWidth = 0;   // average character width of the fixed-pitch font
};

// The part of the paper the layout uses, in twips from the paper's corner.
struct PrintRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
};

// What a device cannot print at its four sides, in twips.
struct PrintEdges {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class CSettings;

// The page rectangle: each margin of the settings, raised to the device's
// unprintable edge where it is smaller, taken from the paper size of the settings.
PrintRect PageRectangle(const CSettings& settings, const PrintEdges& edges);
