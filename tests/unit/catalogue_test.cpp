// CreateGraphics over the generated pictures: the item count, the cut strips and the field
// preparation.
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/startup.h"
#include "shell/graphics.h"

#include <gtest/gtest.h>

namespace {

// Runs the start-up steps once for the whole suite, program folder first, then screen, then
// pictures, and checks the global surfaces they leave behind. Both tests just read those globals,
// so they share one load and can run in either order.
class Catalogue : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SetProgramFolder(BRIXELLA_PROGRAM_DIR);
        InitScreen();
        CreateGraphics();
    }
};

// A surface with no pixels counts as black too, because the loop finds nothing to refuse.
bool AllBlack(const Surface& s) {
    for (std::uint16_t p : s.pixels)
        if (p != 0) return false;
    return true;
}

TEST_F(Catalogue, LoadsItsItemsAndCutsTheStrips) {
    EXPECT_EQ(loadCount, 785);
    for (int i = 0; i < 10; ++i) {
        const Surface& tile = digitTiles[static_cast<std::size_t>(i)];
        ASSERT_EQ(tile.width, 29);
        EXPECT_FALSE(AllBlack(tile)) << "digit " << i;
        // Column 28 is the last of a 29-pixel tile, so the digit itself may fill columns 0-27 at
        // most.
        for (int y = 0; y < 36; ++y)
            EXPECT_EQ(ReadPixel(tile, 28, y), 0u) << "the 29th column stays black";
    }
    EXPECT_TRUE(AllBlack(digitTiles[10])) << "the strip is too short for an eleventh tile";
    EXPECT_EQ(bigGlyphs[47].width, 50) << "the end key is cut";
    EXPECT_EQ(bigGlyphs[49].width, 50);
    EXPECT_EQ(smallGlyphs[47].width, 25);
    EXPECT_EQ(smallGlyphs[49].width, 0) << "never created";
    EXPECT_EQ(statDigits[9].width, 10);
    EXPECT_EQ(scoreDigits[9].width, 20);
    EXPECT_EQ(rockSurfaces[2].width, 60);
    EXPECT_EQ(rockSurfaces[0].width, 20);
    for (const Surface& piece : pieceSurfaces) EXPECT_TRUE(AllBlack(piece));
}

TEST_F(Catalogue, FieldPicturesClipAndDrawSolidBlack) {
    // One picture holds 13 columns by 21 rows of 20-pixel cells, hence 260 by 420, and the clip
    // ends at the same edges.
    for (const Surface& field : fieldSurfaces) {
        EXPECT_EQ(field.width, 260);
        EXPECT_EQ(field.height, 420);
        EXPECT_TRUE(field.clipped);
        EXPECT_EQ(field.clip.right, 260);
        EXPECT_EQ(field.clip.bottom, 420);
        EXPECT_EQ(field.fillStyle, 0);
        EXPECT_EQ(field.foreColour, 0u);
        EXPECT_EQ(field.fillColour, 0u);
    }
}

} // namespace
