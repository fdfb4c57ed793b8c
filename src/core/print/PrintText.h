#pragma once
#include <string>
#include <vector>

#include "print/PrintPage.h"

// Pages as plain text for a terminal: every text run on a character grid of
// the font's character width, runs at the same height on one line, rules as
// a line of '-'. Frames and column separators are left out. Pages are
// separated by a form feed. The result holds display bytes.
std::string PagesAsText(const std::vector<PrintPage>& pages, const PrintRect& rect, const PrintMetrics& metrics);
