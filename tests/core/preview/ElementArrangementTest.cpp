#include <gtest/gtest.h>

#include <vector>

#include "PreviewFixture.h"
#include "pictures/rules/ElementRanges.h"
#include "preview/ElementArrangement.h"
#include "preview/ElementResize.h"
#include "preview/NewElementShape.h"
#include "preview/RenderSources.h"

using preview::Alignment;
using preview::MoveStep;
using preview::PixelRect;

namespace {
// Three boxes of different sizes, none aligned with another.
const std::vector<PixelRect> kBoxes = {{10, 40, 20, 8}, {50, 10, 6, 30}, {35, 70, 13, 5}};
}  // namespace

TEST(ElementArrangement, AlignLinesUpEdgesAndCentresOfTheUnion)
{
    // Union: x 10..56, y 10..75; centre x 33, centre y 42.5.
    struct Case {
        Alignment alignment;
        std::vector<MoveStep> expected;
    };
    const Case cases[] = {
        {Alignment::Left, {{0, 0}, {-40, 0}, {-25, 0}}},
        {Alignment::Right, {{26, 0}, {0, 0}, {8, 0}}},
        {Alignment::Top, {{0, -30}, {0, 0}, {0, -60}}},
        {Alignment::Bottom, {{0, 27}, {0, 35}, {0, 0}}},
        // Centres: box 1 at 20 goes to 33, box 2 at 53, box 3 at 41.5; halves round away from zero.
        {Alignment::CentreHorizontal, {{13, 0}, {-20, 0}, {-9, 0}}},
        {Alignment::CentreVertical, {{0, -2}, {0, 18}, {0, -30}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(preview::AlignSteps(kBoxes, c.alignment), c.expected) << static_cast<int>(c.alignment);
    // An element that draws nothing stays where it is and does not stretch the union.
    EXPECT_EQ(preview::AlignSteps({{10, 0, 5, 5}, {}, {30, 0, 5, 5}}, Alignment::Left),
              (std::vector<MoveStep> {{0, 0}, {0, 0}, {-20, 0}}));
}

TEST(ElementArrangement, DistributeSpreadsBetweenTheOutermost)
{
    // Horizontally by centres: box 0 (20), box 2 (41.5), box 1 (53). Room
    // 56 - 10 - (20 + 6 + 13) = 7, shared 3.5 / 7 (rounded up): box 2 to 34.
    EXPECT_EQ(preview::DistributeSteps(kBoxes, true), (std::vector<MoveStep> {{0, 0}, {0, 0}, {-1, 0}}));
    // Vertically: box 1 (25), box 0 (44), box 2 (72.5); room 65 - 43 = 22, box 0 to 10 + 30 + 11.
    EXPECT_EQ(preview::DistributeSteps(kBoxes, false), (std::vector<MoveStep> {{0, 11}, {0, 0}, {0, 0}}));
    // Four equal boxes crowded at the left end get equal gaps.
    std::vector<PixelRect> row = {{0, 0, 10, 10}, {12, 0, 10, 10}, {24, 0, 10, 10}, {90, 0, 10, 10}};
    EXPECT_EQ(preview::DistributeSteps(row, true), (std::vector<MoveStep> {{0, 0}, {18, 0}, {36, 0}, {0, 0}}));
    // Overlapping boxes wider than their room overlap evenly; the outermost stay.
    std::vector<PixelRect> wide = {{0, 0, 40, 8}, {5, 0, 40, 8}, {30, 0, 40, 8}};
    EXPECT_EQ(preview::DistributeSteps(wide, true), (std::vector<MoveStep> {{0, 0}, {10, 0}, {0, 0}}));
    // Two boxes, or an empty one among three: nothing moves.
    EXPECT_EQ(preview::DistributeSteps({kBoxes[0], kBoxes[1]}, true), (std::vector<MoveStep>(2)));
    EXPECT_EQ(preview::DistributeSteps({kBoxes[0], {}, kBoxes[1]}, true), (std::vector<MoveStep>(3)));
}

TEST(ElementArrangement, SnapToTheCellOfTheSize)
{
    struct Case {
        int pos, cell, expected;
    };
    const Case cases[] = {
        {1, 6, 1},    {3, 6, 1},   {4, 6, 7},     {7, 6, 7},     {9, 6, 7}, {11, 6, 13},
        {1, 8, 1},    {5, 8, 9},   {20, 16, 17},  {24, 16, 17},  {26, 16, 33},
        {-5, 6, 1},   // a position before the first snaps to the first
        {12, 0, 12},  // no cell: unchanged
    };
    for (const Case& c : cases) EXPECT_EQ(preview::SnapPosition(c.pos, c.cell), c.expected) << c.pos << "/" << c.cell;
    EXPECT_EQ(preview::CellOf(2, 3).w, 12);
    EXPECT_EQ(preview::CellOf(2, 3).h, 24);
    EXPECT_EQ(preview::CellOf(0, 40).h, 8 * picrange::kMaxSize);  // stored sizes beyond the range count as the range's ends
    EXPECT_EQ(preview::SnapStep(7, 9, 4, 2, preview::CellOf(1, 1)), (MoveStep {6, 0}));
}

TEST_F(PreviewFixture, GroupMoveStopsAtTheOutermostElement)
{
    CVFeld* left = AddVFeld(VFT_TAG, 5, 100);
    CBalken* low = AddBalken(BR_RECHTS, 200, picrange::kMaxPosY - 2, 4, 20);
    std::vector<const CNode*> both {left, low};
    EXPECT_EQ(preview::ClampGroupMove(both, -10, 10), (MoveStep {-4, 2}));
    EXPECT_EQ(preview::ClampGroupMove(both, 7, -7), (MoveStep {7, -7}));
    // A G-symbol without singles holds no place: it stops the whole group.
    CGSymbol* empty = AddGSymbol();
    EXPECT_EQ(preview::ClampGroupMove({left, empty}, 3, 3), (MoveStep {}));
}

TEST_F(PreviewFixture, BandAndOffScreenCountFollowTheBoxes)
{
    AddFenster(11, 11, 60, 16);            // pixels 10..69, 10..25
    AddVFeld(VFT_TAG, 101, 101);           // "00" at 100..111, 100..107
    AddBalken(BR_RECHTS, 500, 20, 8, 40);  // beyond the right edge
    AddVFeld(VFT_TAG, 1, 300)->m_foreground = 7;  // below a flat screen, on a tall one
    preview::CRenderSources sources;
    auto rows = [&](const PixelRect& band) {
        std::vector<int> types;
        for (CNode* n : preview::ElementsInBand(*picture, sources, band)) types.push_back(n->GetType());
        return types;
    };
    EXPECT_EQ(rows({0, 0, 11, 11}), (std::vector<int> {NT_FENSTER}));
    EXPECT_EQ(rows({60, 20, 50, 85}), (std::vector<int> {NT_FENSTER, NT_VFELD}));
    EXPECT_TRUE(rows({70, 26, 30, 74}).empty());
    sources.pictureFormat = 1;
    EXPECT_EQ(preview::CountOffScreen(*picture, sources), 2);
    EXPECT_EQ(preview::BeyondScreen(*picture, sources, 100), (preview::Beyond {27, 51}));
    EXPECT_EQ(preview::BeyondScreen(*picture, sources, 30), (preview::Beyond {27, 30}));
    // Drawn beyond the edge, the field below the screen shows on the image too.
    preview::RenderOptions options;
    options.beyondRight = 27;
    options.beyondBelow = 51;
    preview::CPixelImage image = preview::CPictureRenderer(sources).Render(*picture, options);
    EXPECT_EQ(image.Width(), 512 + 27);
    EXPECT_EQ(image.Height(), 256 + 51);
    int drawn = 0;
    for (int y = 299; y < 307; ++y)
        for (int x = 0; x < 12; ++x) drawn += image.At(x, y) != image.At(100, 280);
    EXPECT_GT(drawn, 0);
    sources.pictureFormat = 2;
    EXPECT_EQ(preview::CountOffScreen(*picture, sources), 1);
    EXPECT_EQ(preview::BeyondScreen(*picture, sources, 100), (preview::Beyond {27, 0}));
}

TEST_F(PreviewFixture, NewElementTakesTheClickOrTheRectangle)
{
    struct Case {
        const char* what;
        CNode* element;
        preview::NewElementShape shape;
        PixelRect expected;  // the element's box afterwards
    };
    preview::CRenderSources sources;
    auto window = std::make_unique<CFenster>(picture->Fenster());
    auto window2 = std::make_unique<CFenster>(picture->Fenster());
    auto window3 = std::make_unique<CFenster>(picture->Fenster());
    auto tall = std::make_unique<CBalken>(picture->Balken());
    auto flat = std::make_unique<CBalken>(picture->Balken());
    auto clicked = std::make_unique<CBalken>(picture->Balken());
    const Case cases[] = {
        // Whole characters and lines: 62 x 21 pixels are 10 columns, 3 lines.
        {"window", window.get(), {0, 0, {20, 30, 62, 21}}, {20, 30, 60, 24}},
        // Beyond the dialog's ranges: 80 columns, 25 lines at most, one at least.
        {"huge window", window2.get(), {0, 0, {0, 0, 511, 300}}, {0, 0, 480, 200}},
        {"window clicked", window3.get(), {7, 9, {}}, {7, 9, 6, 8}},
        {"upward bar", tall.get(), {0, 0, {100, 50, 10, 40}}, {100, 50, 10, 40}},
        {"bar to the right", flat.get(), {0, 0, {100, 50, 40, 10}}, {100, 50, 40, 10}},
    };
    for (const Case& c : cases) {
        preview::ApplyNewElementShape(*c.element, c.shape);
        EXPECT_EQ(preview::ElementBounds(*c.element, sources), c.expected) << c.what;
    }
    // A click keeps the bar's own direction and size.
    clicked->m_direction = BR_UNTEN;
    clicked->m_length = 7;
    preview::ApplyNewElementShape(*clicked, {30, 40, {}});
    EXPECT_EQ(preview::ElementBounds(*clicked, sources), (PixelRect {30, 40, 1, 7}));
    // A click beyond the positions' range lands on its last position.
    CVFeld field(picture->VFelder());
    preview::ApplyNewElementShape(field, {700, 1200, {}});
    EXPECT_EQ(field.m_posX, picrange::kMaxPosX);
    EXPECT_EQ(field.m_posY, picrange::kMaxPosY);
}

// The handle's drag in the element's own steps, inside the dialogs' ranges.
TEST_F(PreviewFixture, HandleSizesFollowTheDragInTheirSteps)
{
    using preview::ElementSize;
    CVFeld* field = AddVFeld(VFT_TAG, 10, 10);  // "00": 12 pixels a magnification
    CFenster* window = AddFenster(1, 1, 60, 16);
    CBalken* flat = AddBalken(BR_RECHTS, 100, 100, 8, 40);
    CBalken* tall = AddBalken(BR_OBEN, 200, 200, 8, 40);
    CGSymbol* group = AddGSymbol();
    AddSingle(*group, 'A', 0, 300, 20);
    AddSingle(*group, 'B', 0, 306, 20)->m_sizeX = 3;
    struct Case {
        const char* what;
        CNode* element;
        int dx, dy;
        std::vector<ElementSize> expected;
    };
    const Case cases[] = {
        {"field: one step from 6 pixels on", field, 6, 4, {{2, 2}}},
        {"field: less than half a step", field, 5, 3, {{1, 1}}},
        {"field: not below 1", field, -40, -40, {{1, 1}}},
        {"field: not above 16", field, 1000, 1000, {{16, 16}}},
        {"window: columns and lines", window, 14, -9, {{12, 1}}},
        {"window: at most 80 x 25", window, 1000, 1000, {{80, 25}}},
        {"bar to the right: length along x", flat, 10, 3, {{50, 11}}},
        {"upward bar: width along x", tall, 3, 10, {{11, 50}}},
        {"bar: length at least 1", flat, -100, 0, {{1, 8}}},
        {"G-symbol: every single by the same steps", group, 6, 8, {{2, 2}, {4, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(preview::SizesAfterDrag(*c.element, preview::SizesOf(*c.element), c.dx, c.dy), c.expected);
    }
    // Set, the sizes show in the element's box.
    preview::CRenderSources sources;
    EXPECT_TRUE(preview::SetSizes(*window, {{12, 3}}));
    EXPECT_EQ(preview::ElementBounds(*window, sources), (preview::PixelRect {0, 0, 72, 24}));
    EXPECT_FALSE(preview::SetSizes(*window, {{12, 3}}));
    EXPECT_TRUE(preview::SetSizes(*tall, {{11, 50}}));
    EXPECT_EQ(int(tall->m_width), 11);
    EXPECT_EQ(int(tall->m_length), 50);
    EXPECT_TRUE(preview::SetSizes(*group, {{2, 2}, {4, 2}}));
    EXPECT_EQ(int(group->Singles()->At(1)->m_sizeX), 4);
}
