// Element boxes, the hit test and the clamped moves of the picture preview:
// the boxes must hold every pixel the renderer paints for the element (and
// be tight), the hit test must answer the element drawn on top, and moves
// must stop at the ranges of the element dialogs.
#include <functional>

#include "PreviewFixture.h"
#include "preview/ElementGeometry.h"

using preview::ClampMove;
using preview::ElementBounds;
using preview::ElementHit;
using preview::HitTest;
using preview::MoveStep;
using preview::PixelRect;
using preview::RenderOptions;

namespace {
// The smallest box around every pixel that differs from the background colour 0.
PixelRect PaintedBox(const preview::CPixelImage& img, preview::Rgb background)
{
    PixelRect box;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (!(img.At(x, y) == background)) box = box.United({x, y, 1, 1});
    return box;
}
}  // namespace

// Each element alone on a black screen, painted in colours that are not
// black: the painted pixels fill the box exactly.
TEST_F(PreviewFixture, BoundsAreTheBoxTheRendererPaints)
{
    struct Case {
        const char* what;
        std::function<CNode*()> make;
        PixelRect expected;
        bool tight = true;  // false: the glyphs need not reach the last lean column
    };
    auto field = [this](bool italic, int sizeX) {
        CVFeld* f = AddVFeld(VFT_AUSGABE, 11, 21);
        f->m_dataType = VDT_FESTPUNKT;
        f->m_digits = 4;
        f->m_decimals = 1;  // "+000.0"
        f->m_sizeX = static_cast<uint8_t>(sizeX);
        f->m_sizeY = 2;
        f->m_italic = italic;
        f->m_foreground = 7;
        f->m_background = 4;
        return f;
    };
    auto bar = [this](int direction) {
        CBalken* b = AddBalken(direction, 101, 101, 5, 30);
        b->m_background = 2;
        b->m_positive.colours[0] = 3;
        b->m_negative.colours[0] = 5;
        return b;
    };
    const std::vector<Case> cases = {
        {"fixed-point field 2x2", [&] { return field(false, 2); }, {10, 20, 6 * 6 * 2, 16}},
        {"italic field leans out of its cells", [&] { return field(true, 1); }, {10, 20, 6 * 6 + 2, 16}, false},
        {"symbol 3x2", [&] {
             SetPattern(130, {"######", "######", "######", "######", "######", "######", "######", "######"});
             CSymbol* s = AddSymbol(130, 50, 60);
             s->m_sizeX = 3;
             s->m_sizeY = 2;
             s->m_foreground = 7;
             return s;
         }, {49, 59, 18, 16}},
        {"window", [&] {
             CFenster* w = AddFenster(30, 40, 60, 24);
             w->m_background = 6;
             w->m_textForeground = 7;
             w->m_textBackground = 6;
             return w;
         }, {29, 39, 60, 24}},
        {"bar up", [&] { return bar(BR_OBEN); }, {100, 71, 5, 30}},
        {"bar down", [&] { return bar(BR_UNTEN); }, {100, 100, 5, 30}},
        {"bar both ways vertically", [&] { return bar(BR_VERTIKAL); }, {100, 71, 5, 60}},
        {"bar right", [&] { return bar(BR_RECHTS); }, {100, 100, 30, 5}},
        {"bar left", [&] { return bar(BR_LINKS); }, {71, 100, 30, 5}},
        {"bar both ways horizontally", [&] { return bar(BR_HORIZONTAL); }, {70, 100, 60, 5}},
        {"G-symbol of two singles", [&] {
             CGSymbol* g = AddGSymbol();
             CEinzelSymbol* a = AddSingle(*g, 'A', 0, 200, 100);
             CEinzelSymbol* b = AddSingle(*g, 'B', 0, 230, 120);
             b->m_sizeX = 2;
             for (CEinzelSymbol* e : {a, b}) {
                 e->m_foreground = 7;
                 e->m_background = 3;
             }
             return g;
         }, {199, 99, 30 + 12, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        CNode* element = c.make();
        EXPECT_EQ(ElementBounds(*element, sources), c.expected);
        PixelRect painted = PaintedBox(Render(), sources.palette[0]);
        if (c.tight)
            EXPECT_EQ(painted, c.expected);
        else
            EXPECT_EQ(painted.United(c.expected), c.expected);
    }
}

TEST_F(PreviewFixture, SupportPointsAndEmptyFieldsHaveNoBoxUnlessMarked)
{
    CSymbol* point = AddSymbol(250, 40, 40);
    CVFeld* empty = AddVFeld(VFT_KOMMENTAR, 5, 5);
    RenderOptions marked;
    marked.markers = true;
    EXPECT_TRUE(ElementBounds(*point, sources).Empty());
    EXPECT_EQ(ElementBounds(*point, sources, marked), (PixelRect {37, 37, 5, 5}));
    EXPECT_EQ(PaintedBox(Render(marked), sources.palette[0]), (PixelRect {37, 37, 5, 5}));
    EXPECT_TRUE(ElementBounds(*empty, sources, marked).Empty());
    EXPECT_EQ(HitTest(*picture, sources, 39, 39), ElementHit {});
    EXPECT_EQ(HitTest(*picture, sources, 39, 39, marked), (ElementHit {CBild::kSymbole, 0}));
}

// A window, a bar across it and a V-field on the bar: the pixel answers
// what is drawn last there, the last row first within a list.
TEST_F(PreviewFixture, HitTestAnswersTheElementOnTop)
{
    AddFenster(1, 1, 120, 80);
    AddBalken(BR_RECHTS, 11, 11, 10, 100);
    CVFeld* f = AddVFeld(VFT_AUSGABE, 21, 13);
    f->m_dataType = VDT_BETRAG;
    f->m_digits = 3;
    AddVFeld(VFT_AUSGABE, 25, 13)->m_dataType = VDT_BETRAG;  // one digit, over the first field
    SetPattern(131, {"#.....", "......", "......", "......", "......", "......", "......", "......"});
    AddSymbol(131, 200, 200);
    struct Case {
        int x, y;
        ElementHit hit;
    };
    const Case cases[] = {
        {0, 0, {CBild::kFenster, 0}},
        {119, 79, {CBild::kFenster, 0}},
        {120, 79, {}},
        {10, 10, {CBild::kBalken, 0}},
        {20, 12, {CBild::kVFelder, 0}},
        {25, 12, {CBild::kVFelder, 1}},
        {199, 199, {CBild::kSymbole, 0}},
        {204, 206, {CBild::kSymbole, 0}},  // a clear pixel of the pattern still hits it
        {300, 300, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(HitTest(*picture, sources, c.x, c.y), c.hit);
    }
    EXPECT_EQ(preview::ElementAt(*picture, {CBild::kVFelder, 1}), picture->VFelder()->GetChild(1));
    EXPECT_EQ(preview::ElementAt(*picture, {CBild::kVFelder, 2}), nullptr);
    EXPECT_EQ(preview::ElementAt(*picture, {}), nullptr);
}

TEST_F(PreviewFixture, MovesStopAtTheRangesOfTheDialogs)
{
    CBalken* bar = AddBalken(BR_OBEN, 5, 990, 2, 10);
    CVFeld* outside = AddVFeld(VFT_TAG, 600, 20);  // Pos X beyond the dialog's range
    CGSymbol* g = AddGSymbol();
    AddSingle(*g, 'A', 0, 3, 50);
    AddSingle(*g, 'B', 0, 510, 60);
    CGSymbol* none = AddGSymbol();
    struct Case {
        const char* what;
        const CNode* element;
        int dx, dy;
        MoveStep expected;
    };
    const Case cases[] = {
        {"inside", bar, 3, -4, {3, -4}},
        {"to the left edge", bar, -10, 0, {-4, 0}},
        {"to the last line", bar, 0, 20, {0, 9}},
        {"out of range stays put outwards", outside, 5, 0, {0, 0}},
        {"out of range moves back in", outside, -5, 0, {-5, 0}},
        {"G-symbol held by its right single", g, 5, 0, {2, 0}},
        {"G-symbol held by its left single", g, -5, 0, {-2, 0}},
        {"G-symbol without singles", none, 1, 1, {0, 0}},
        {"not an element", picture->Balken(), 1, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClampMove(*c.element, c.dx, c.dy), c.expected);
    }
    int x = 0, y = 0;
    EXPECT_TRUE(preview::ElementPosition(*g, x, y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 50);
    EXPECT_FALSE(preview::ElementPosition(*none, x, y));
}
