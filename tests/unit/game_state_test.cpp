// The picture field: occupancy is the colour of a cell's centre pixel; tables are indexed only
// after a check.
#include "field/game_state.h"
#include "platform/fatal.h"
#include "shell/graphics.h"

#include <gtest/gtest.h>

namespace {

TEST(Field, CellIsOccupiedWhenItsCentrePixelIsNotBlack) {
    CreateBlankSurface(fieldSurfaces[0], 260, 420, 0);
    AttachClip(fieldSurfaces[0], fieldClipRect);
    BltColorFill(fieldSurfaces[0], {40, 400, 60, 420}, 0x1234);
    EXPECT_TRUE(CellOccupied(50, 410));
    EXPECT_FALSE(CellOccupied(70, 410));
    // Only the centre counts: a block whose centre pixel is black reads as empty.
    fieldSurfaces[0].pixels[410 * 260 + 50] = 0;
    EXPECT_FALSE(CellOccupied(50, 410));
    // Above the field nothing is stored.
    EXPECT_FALSE(CellOccupied(50, -10));
}

TEST(Tables, IndexOutOfRangeIsFatal) {
    std::array<int, 5> table{};
    EXPECT_NO_THROW(At(table, 4, "table") = 1);
    EXPECT_THROW(At(table, 5, "table"), FatalError);
    EXPECT_THROW(At(table, -1, "table"), FatalError);
    EXPECT_THROW(PieceSurface(16, 0, 0), FatalError);
    EXPECT_THROW(PieceSurface(0, 4, 0), FatalError);
    EXPECT_THROW(PieceSurface(0, 0, 3), FatalError);
    EXPECT_EQ(&PieceSurface(15, 3, 2), &pieceSurfaces[15 + 48 + 128]);
}

TEST(Tables, SizesOfTheSharedLists) {
    EXPECT_EQ(particles.size(), 901u);
    EXPECT_EQ(garbageBlocks.size(), 241u);
    EXPECT_EQ(scratchTiles.size(), 313u);
    EXPECT_EQ(game.clearedRowTop.size(), 26u);
    EXPECT_EQ(game.pieceStats.size(), 17u);
    EXPECT_EQ(game.bombSparkList.size(), 101u);
    EXPECT_EQ(game.arrowSparkList.size(), 51u);
}

} // namespace
