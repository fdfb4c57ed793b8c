// The simulator's screen while elements are edited online: an element that
// "element done" follows stays, one that "end of editing" follows was only
// being edited and goes again, so that an element moved or changed in its
// dialog ends up drawn once, at its final place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/PixelImage.h"
#include "sim/SimScreen.h"

namespace {
using Telegram = std::vector<uint8_t>;
const Telegram kPictureStart = {0x02, 0x11, 0x00};  // background colour 0
const Telegram kEndOfEditing = {0x0B};
const Telegram kElementDone = {0x0C};

Telegram Position(int x, int y)
{
    return {0x03, 0x20, static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(y),
            static_cast<uint8_t>(y >> 8)};
}
// Fixed symbol 0 (an empty pattern): a 6 x 8 cell in its background colour.
Telegram Cell(int colour) { return {0x83, 0x00, static_cast<uint8_t>(colour), 0x11}; }

// Which of three cells at x 1, 21 and 41 (y 1) show something other than
// the background: "x.." for the first only.
std::string CellsShown(const CSimScreen& screen)
{
    std::string shown;
    for (int x : {0, 20, 40}) shown += screen.Image().At(x + 2, 3) == screen.Image().At(500, 200) ? '.' : 'x';
    return shown;
}
}  // namespace

TEST(SimScreen, ElementsUnderEditGoWhenEditingEnds)
{
    struct Case {
        const char* what;
        std::vector<Telegram> telegrams;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"new element", {Position(1, 1), Cell(3), kElementDone}, "x.."},
        {"done, then an edit of another element ends", {Position(1, 1), Cell(3), kElementDone, kEndOfEditing}, "x.."},
        {"a new element cancelled in its dialog", {Position(1, 1), Cell(3), kEndOfEditing}, "..."},
        {"moved in its dialog: erase, begin, end at the new place",
         {Position(1, 1), Cell(3), kElementDone,                     // uploaded
          Position(1, 1), Cell(0), kElementDone,                     // erased
          Position(1, 1), Cell(3),                                   // begin editing
          kEndOfEditing, Cell(5),                                    // an update
          kEndOfEditing, Position(21, 1), Cell(5), kElementDone},    // the end
         ".x."},
        {"cancelled dialog: sent unchanged at its place",
         {Position(41, 1), Cell(3), kElementDone, Position(41, 1), Cell(0), kElementDone, Position(41, 1), Cell(3),
          kEndOfEditing, Position(41, 1), Cell(3), kElementDone},
         "..x"},
        {"a new picture forgets the element under edit",
         {Position(1, 1), Cell(3), kPictureStart, Position(21, 1), Cell(3), kElementDone, kEndOfEditing}, ".x."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSimScreen screen;
        screen.Apply(kPictureStart);
        for (const Telegram& t : c.telegrams) screen.Apply(t);
        EXPECT_EQ(CellsShown(screen), c.shown);
    }
}

TEST(SimScreen, EndOfEditingWithNothingUnderEditChangesNothing)
{
    CSimScreen screen;
    screen.Apply(kPictureStart);
    EXPECT_FALSE(screen.Apply(kEndOfEditing));
    EXPECT_FALSE(screen.Apply({0x0B, 0x00}));  // malformed
    screen.Apply(Position(1, 1));
    EXPECT_TRUE(screen.Apply(Cell(3)));
    EXPECT_FALSE(screen.Apply({0x0C, 0x01}));  // malformed: not a done, the cell stays under edit
    EXPECT_TRUE(screen.Apply(kEndOfEditing));
    EXPECT_EQ(CellsShown(screen), "...");
}
