#pragma once
#include <QImage>

class CSymbolEintrag;

// The 32 x 32 icons of the symbol view. The defined-symbol picture (190) is
// a white page with a folded corner on which a 6 x 8 grid of 2 x 2 cells at
// a pitch of 3 stands for the pixels; the undefined picture (191) is the
// same in greys.
namespace symbolicon {
constexpr int kSize = 32;
constexpr int kPitch = 3;
constexpr int kCell = 2;
// Top-left of the cell of pixel (0, 0); the grid's teal outer ring lies one pitch outside.
constexpr int kFirstX = 7;
constexpr int kFirstY = 4;
// Pixels of rows 0 and 1 in columns 4 and 5 lie under the fold.
constexpr int kFoldLastRow = 1;
constexpr int kFoldFirstColumn = 4;

QImage DefinedPicture();    // 190
QImage UndefinedPicture();  // 191
// The icon of a symbol: 191 as it is when undefined; otherwise 190 with a
// blue cell per set pixel (none under the fold) and, when at least one was
// drawn, the white lines that frame the page.
QImage Build(const CSymbolEintrag& symbol, bool defined);
}  // namespace symbolicon
