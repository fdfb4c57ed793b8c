/*
 * Turns laid-out pages into terminal text. Horizontal strokes and text runs are grouped by y in an
 * ordered map, so lines come out top to bottom. Each is placed on a grid of the font's character
 * width, measured from the rect's left, and trailing spaces are then trimmed.
 */
#include "print/PrintText.h"

#include <algorithm>
#include <map>

std::string PagesAsText(const std::vector<PrintPage>& pages, const PrintRect& rect, const PrintMetrics& metrics)
{
    // A zero or negative character width becomes 1, so the divisions below never divide by zero.
    const int cw = std::max(1, metrics.charWidth);
    const size_t width = static_cast<size_t>(std::max(1, rect.Width() / cw));
    std::string out;
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) out += "\f\n";
        // Everything at one height becomes one line of the terminal, top to bottom.
        std::map<int, std::string> lines;
        auto place = [&](std::string& line, size_t column, const std::string& text) {
            if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
            line.replace(column, text.size(), text);
        };
        // Rules go in before text, so text at the same height overwrites the dashes. Only
        // horizontal strokes (y1 == y2) become dashes.
        for (const PrintStroke& l : pages[p].lines)
            if (l.y1 == l.y2) place(lines[l.y1], 0, std::string(width, '-'));
        for (const PrintTextRun& t : pages[p].texts) {
            std::string& line = lines[t.y];
            if (t.alignRight) {
                // For a right-aligned run x is the right end. For example, x - left = 1200 twips
                // with cw 120 gives end column 10, so a 3-byte text starts at column 7. A text
                // longer than end starts at column 0.
                size_t end = static_cast<size_t>(std::max(0, (t.x - rect.left) / cw));
                size_t column = end > t.text.size() ? end - t.text.size() : 0;
                place(line, column, t.text);
            } else {
                place(line, static_cast<size_t>(std::max(0, (t.x - rect.left) / cw)), t.text);
            }
        }
        for (auto& [y, line] : lines) {
            size_t end = line.find_last_not_of(' ');
            out += end == std::string::npos ? std::string() : line.substr(0, end + 1);
            out += '\n';
        }
    }
    return out;
}
