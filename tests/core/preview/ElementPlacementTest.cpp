#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PreviewFixture.h"
#include "pictures/rules/ElementRanges.h"
#include "preview/ElementGeometry.h"
#include "preview/ElementPlacement.h"

using preview::CElementPlacement;

namespace {
std::pair<int, int> PositionOf(const CNode& n)
{
    int x = 0, y = 0;
    preview::ElementPosition(n, x, y);
    return {x, y};
}
}  // namespace

// Each kind moves by its own Pos X/Pos Y, stops at the screen's edges and
// marks the picture changed only when it really moved.
TEST_F(PreviewFixture, PlacementMovesEachKindWithinTheScreen)
{
    using picrange::kMaxPosX;
    using picrange::kMaxPosY;
    using picrange::kMinPos;
    struct Case {
        const char* what;
        std::function<CNode*()> make;
        int dx, dy;
        std::pair<int, int> expected;  // the element's position afterwards
        bool moved;
    };
    const Case cases[] = {
        {"V-field", [this] { return AddVFeld(VFT_TAG, 10, 20); }, 5, -3, {15, 17}, true},
        {"V-field at the left edge", [this] { return AddVFeld(VFT_TAG, 3, 20); }, -10, 0, {kMinPos, 20}, true},
        {"symbol", [this] { return AddSymbol(1, 100, 100); }, -20, 30, {80, 130}, true},
        {"symbol at the right edge", [this] { return AddSymbol(1, 500, 100); }, 40, 0, {kMaxPosX, 100}, true},
        {"window", [this] { return AddFenster(50, 60, 10, 10); }, 0, 7, {50, 67}, true},
        {"window at the top", [this] { return AddFenster(50, kMinPos, 10, 10); }, 0, -5, {50, kMinPos}, false},
        {"bar", [this] { return AddBalken(BR_OBEN, 5, 990, 2, 10); }, 2, 20, {7, kMaxPosY}, true},
        {"bar already at the bottom", [this] { return AddBalken(BR_OBEN, 5, kMaxPosY, 2, 10); }, 0, 1, {5, kMaxPosY},
         false},
        {"nothing asked", [this] { return AddVFeld(VFT_TAG, 10, 20); }, 0, 0, {10, 20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNode* element = c.make();
        picture->m_modified = 0;
        CElementPlacement placement(*element);
        EXPECT_EQ(placement.MoveTo(c.dx, c.dy), c.moved);
        EXPECT_EQ(PositionOf(*element), c.expected);
        EXPECT_EQ(picture->m_modified != 0, c.moved);
    }
}

// A drag is measured from where it began: beyond an edge and back gives
// the same place, and a G-symbol's singles keep their distances.
TEST_F(PreviewFixture, PlacementFollowsADragFromItsStart)
{
    CSymbol* symbol = AddSymbol(1, 10, 10);
    CElementPlacement drag(*symbol);
    EXPECT_TRUE(drag.MoveTo(-30, 0));
    EXPECT_EQ(PositionOf(*symbol), std::make_pair(1, 10));
    EXPECT_FALSE(drag.MoveTo(-40, 0));  // further out: already at the edge
    EXPECT_TRUE(drag.MoveTo(4, 2));
    EXPECT_EQ(PositionOf(*symbol), std::make_pair(14, 12));
    EXPECT_EQ(drag.Dx(), 4);
    EXPECT_EQ(drag.Dy(), 2);

    CGSymbol* g = AddGSymbol();
    CEinzelSymbol* left = AddSingle(*g, 'A', 0, 3, 50);
    CEinzelSymbol* right = AddSingle(*g, 'B', 0, 510, 60);
    CElementPlacement group(*g);
    ASSERT_EQ(group.Carriers().size(), 2u);
    EXPECT_TRUE(group.MoveTo(5, 1));  // held by the right single
    EXPECT_EQ(PositionOf(*left), std::make_pair(5, 51));
    EXPECT_EQ(PositionOf(*right), std::make_pair(picrange::kMaxPosX, 61));
    EXPECT_TRUE(group.MoveTo(-9, 0));  // held by the left single
    EXPECT_EQ(PositionOf(*left), std::make_pair(1, 50));
    EXPECT_EQ(PositionOf(*right), std::make_pair(508, 60));

    CGSymbol* empty = AddGSymbol();
    CElementPlacement none(*empty);
    EXPECT_TRUE(none.Carriers().empty());
    EXPECT_FALSE(none.MoveTo(3, 3));
}
