// Wickburn on prepared fields: the fire along drawn fuse networks (failure and undo, ignition,
// scoring), the aftermath (blasts, rocks, collapse, the charge list found again, the level), the
// rocks, the play screen and its banner, the piece supply and the falling-piece loop.
#include "field/charges.h"
#include "field/fuse_field.h"
#include "field/pieces.h"
#include "fuse/detonation.h"
#include "fuse/fuse_game.h"
#include "game_fixture.h"
#include "menus/pause.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/music.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"
#include "temp_program_folder.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using testgame::GameTest;
using testgame::StopLoop;

// Colours of the prepared pictures; none is black, the burnt colour or a fill tile colour.
constexpr std::uint16_t kFuseA = 0xC618, kFuseB = 0xC619;
// The charge tile has the edge colour everywhere but at (10, 10), so a test can tell an ordinary
// charge pixel from the centre pixel.
constexpr std::uint16_t kChargeEdge = 0x0A0A, kChargeCentre = 0x0B0B;
constexpr std::uint16_t kBody = testgame::kPieceColour;
constexpr std::uint16_t kStone = 0x5AEB; // placed "rocks": solid matter painted by the tests
constexpr std::uint16_t kCrack = 0x2104;
constexpr std::uint16_t kBlast = 0xFD20; // the fixture's blast frames
constexpr std::uint16_t kFault = 0x3A10, kKaboom = 0x3A11;
constexpr std::uint16_t kRockColours[3] = {0x9001, 0x9002, 0x9003};

// Reads a pixel row by row, as y * width + x. The index is unchecked, so callers must keep the
// point inside the surface.
std::uint16_t Pixel(const Surface& s, int x, int y) {
    return s.pixels[static_cast<std::size_t>(y * s.width + x)];
}

// Gives the surface a new size and one raw colour; the empty rectangle stands for the whole
// surface.
void Solid(Surface& s, int w, int h, std::uint16_t raw) {
    CreateBlankSurface(s, w, h, 0);
    BltColorFill(s, {}, raw);
}

// Paints Wickburn fields pixel by pixel instead of playing them into place. The field is 13
// columns by 21 rows of 20-pixel cells, 260 x 420 in all. The helpers paint cells, fuses, charges
// and a landed detonator; a test then calls the game code directly and reads the result with
// Cells, Count or Pixel. Painting a charge is not enough: it must also be recorded in the charge
// list, which Charge and ThinCharge do.
class FuseTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The real sound slots, so that the tests can see which sounds started.
        SetProgramFolder(BRIXELLA_PROGRAM_DIR);
        // The sounds load while the program folder points at the built program. The next call
        // switches back to the temporary folder, where the tests put their own pictures.
        CreateSound();
        SetProgramFolder(folder.string());
        sfxOn = voiceOn = 1;

        game.gameMode = 2;
        game.pieceKindCount = 16;
        game.frameX = 163;
        game.frameY = 20;
        game.frameWidth = 299;
        game.frameHeight = 571;
        // These two are globals that a detonation or a drawn frame changes, so each test has to
        // start from known values.
        fuseBurning = 0;
        chargeTilePhase = 0;
        for (int f = 0; f < 8; ++f) {
            // Eight identical tiles keep a charge's look independent of the flicker phase. The
            // flicker test paints them in different colours itself.
            Surface& tile = fuseCellTiles[static_cast<std::size_t>(f)];
            Solid(tile, 20, 20, kChargeEdge);
            BltColorFill(tile, {10, 10, 11, 11}, kChargeCentre);
        }
        // The long piece carries the fuse colours where the fire looks for them.
        Surface& longPiece = PieceSurface(0, 0, 0);
        // The block body fills rows 20 to 39 of the picture and the fuse its rows 29 and 30.
        // Measured from the top of that cell these are rows 9 and 10, the same two that FuseAcross
        // paints.
        BltColorFill(longPiece, {0, 20, 80, 40}, kBody);
        BltColorFill(longPiece, {0, 29, 80, 30}, kFuseA);
        BltColorFill(longPiece, {0, 30, 80, 31}, kFuseB);
        Solid(bombsSurface, 260, 20, 0);
        // Each of the 13 frames has its own colour, 0x4000 plus its number, so one pixel of a
        // charge piece tells which frame was drawn. The detonator's eight frames below work the
        // same way from 0x4100.
        for (int f = 0; f < 13; ++f)
            BltColorFill(bombsSurface, {20 * f, 0, 20 * f + 20, 20},
                         static_cast<std::uint16_t>(0x4000 + f));
        Solid(detonatorsSurface, 160, 20, 0);
        for (int f = 0; f < 8; ++f)
            BltColorFill(detonatorsSurface, {20 * f, 0, 20 * f + 20, 20},
                         static_cast<std::uint16_t>(0x4100 + f));
        // A cross-shaped crack; the rest of the picture is transparent.
        Solid(crackedSurface, 20, 20, 0);
        BltColorFill(crackedSurface, {9, 0, 11, 20}, kCrack);
        BltColorFill(crackedSurface, {0, 9, 20, 11}, kCrack);
        // Size classes 0, 1 and 2 are squares of 20, 40 and 60 pixels. Each has its own colour, so
        // counting a colour divided by 400, 1600 or 3600 gives the number of whole rocks.
        for (int c = 0; c < 3; ++c)
            Solid(rockSurfaces[static_cast<std::size_t>(c)], 20 * (c + 1), 20 * (c + 1),
                  kRockColours[c]);
        Solid(faultBanner, 220, 40, kFault);
        Solid(kaboomBanner, 220, 40, kKaboom);
        frames = 0;
    }

    // The cell (col, row): its top-left field pixel.
    static int X(int col) { return 20 * col; }
    static int Y(int row) { return 20 * row; }

    // Takes a width and a height, while the fill wants right and bottom edges that are not painted
    // themselves; x = 20 with w = 20 fills 20 to 39.
    void Paint(int x, int y, int w, int h, std::uint16_t colour) {
        BltColorFill(fieldSurfaces[0], {x, y, x + w, y + h}, colour);
    }
    void Body(int col, int row) { Paint(X(col), Y(row), 20, 20, kBody); }
    void Stone(int col, int row, int cells) {
        Paint(X(col), Y(row), 20 * cells, 20 * cells, kStone);
    }
    // A fuse cell as the pieces draw them: block body with a two-pixel fuse across its middle.
    void FuseAcross(int col, int row) {
        Body(col, row);
        Paint(X(col), Y(row) + 9, 20, 1, kFuseA);
        Paint(X(col), Y(row) + 10, 20, 1, kFuseB);
    }
    // A one-pixel fuse along a field row or column, end points included.
    void Line(int x1, int y1, int x2, int y2) {
        // The + 1 takes in both end points, and min with abs lets the ends come in either order.
        // Only straight lines work: two points that differ in both directions would fill a
        // rectangle.
        Paint(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1,
              kFuseA);
    }
    // A listed charge whose only burnable pixels run along its row 9, through (9, 9) but clear of
    // its centre: fire from either side ignites it without scoring its cell.
    void ThinCharge(int col, int row) {
        // The strip covers only row 9, so the cell centre (10, 10) keeps the body colour, which
        // does not burn.
        Body(col, row);
        Paint(X(col), Y(row) + 9, 20, 1, kChargeEdge);
        RecordCharge(X(col), Y(row));
    }
    // A listed charge showing the charge tile.
    void Charge(int col, int row) {
        BltOpaque(fieldSurfaces[0], X(col), Y(row), 20, 20, fuseCellTiles[0], 0, 0, 20, 20);
        RecordCharge(X(col), Y(row));
    }
    // The detonator landed in cell (col, row): its box has the cell at offset (40, 20).
    void Detonator(int col, int row) {
        // For cell (6, 15), whose corner is (120, 300), this gives pieceX = 80 and pieceY = 280.
        // The detonator is not painted on the field, so tests that fill its cell clear it first.
        game.currentPiece = 13;
        game.currentRotation = 0;
        game.currentFuse = 0;
        game.pieceX = X(col) - 40;
        game.pieceY = Y(row) - 20;
    }

    // Returns a copy of the pixels, so a snapshot stays as it was while the fire changes the
    // field.
    std::vector<std::uint16_t> Field() const { return fieldSurfaces[0].pixels; }
    int Count(std::uint16_t colour) const {
        int n = 0;
        for (std::uint16_t p : fieldSurfaces[0].pixels) n += p == colour;
        return n;
    }
    // The cells of a row: '.' empty, 'S' stone, 'C' charge, '#' anything else.
    std::string Cells(int row) const {
        // Judges a cell by its pixel (10, 10) alone, so matter elsewhere in the cell does not
        // show. 'R' stands for one of the three rock colours, as opposed to the 'S' of painted
        // stone.
        std::string text;
        for (int c = 0; c < 13; ++c) {
            const std::uint16_t p = Pixel(fieldSurfaces[0], X(c) + 10, Y(row) + 10);
            const bool rock = p == kRockColours[0] || p == kRockColours[1] || p == kRockColours[2];
            text += p == 0 ? '.' : p == kStone ? 'S' : p == kChargeEdge ? 'C' : rock ? 'R' : '#';
        }
        return text;
    }
    void FillRows(int first, int last) {
        for (int row = first; row <= last; ++row)
            for (int col = 0; col < 13; ++col) Body(col, row);
    }
    void Clear(int col, int row) { Paint(X(col), Y(row), 20, 20, 0); }
};

// ---------------------------------------------------------------- the fire, failing

TEST_F(FuseTest, ADetonatorTouchingNoFuseFizzlesAtOnceAndChangesNothing) {
    // The fuse and its charge at columns 2 and 3 of row 17 are far from the detonator at (8, 10),
    // so none of its four sides meets anything that burns.
    FillRows(18, 20);
    FuseAcross(2, 17);
    Charge(3, 17);
    Detonator(8, 10);
    game.score = 1234;
    // The shown figures start behind the real ones. CheckFuse brings them level at once, without a
    // frame of rolling, before the fire starts to score.
    game.displayedScore = 1000;
    game.lines = 7;
    game.displayedLines = 5;
    const auto before = Field();
    const long long sounds = SoundsStarted();

    CheckFuse();

    EXPECT_EQ(frames, 0) << "the four fronts die before a frame is due";
    EXPECT_TRUE(Field() == before);
    EXPECT_EQ(game.score, 1234);
    EXPECT_EQ(game.displayedScore, 1234);
    EXPECT_EQ(game.lines, 7);
    EXPECT_EQ(game.displayedLines, 7);
    EXPECT_EQ(LastSoundStarted(), 22);
    EXPECT_EQ(SoundsStarted() - sounds, 2) << "the hiss, then the fizzle";
    EXPECT_EQ(chargeCount, 1);
    EXPECT_EQ(ignitedCount, 0);
    EXPECT_EQ(fuseBurning, 0);
    EXPECT_EQ(game.fieldHidden, 0);
    // The fault banner, without digits, starts opening.
    EXPECT_EQ(game.bannerGrow, 110);
    EXPECT_EQ(game.bannerY, 90);
    for (int x = 0; x < 220; x += 7) EXPECT_EQ(Pixel(bannerSurface, x, 30), kFault) << x;
}

TEST_F(FuseTest, ANetworkWithoutChargeBurnsVisiblyThenEverythingIsUndone) {
    FillRows(11, 20);
    // Column 6 stays open for the detonator, so the fire runs left through six cells and right
    // through six. That is 12 x 20 x 2 = 480 fuse pixels, well above the 200 burnt ones asked for
    // below.
    for (int col = 0; col < 13; ++col)
        if (col != 6) FuseAcross(col, 15);
    Clear(6, 15);
    Detonator(6, 15);
    game.score = 500;
    game.displayedScore = 500;
    game.lines = 30;
    game.displayedLines = 30;
    const auto before = Field();

    std::int64_t mostScore = 0;
    int mostBurnt = 0;
    OnFrame([&] {
        // The score and the burnt pixels are undone before CheckFuse returns, so they can only be
        // observed from inside a frame, as running maxima.
        mostScore = std::max(mostScore, game.score);
        mostBurnt = std::max(mostBurnt, Count(kBurntPixel));
        EXPECT_EQ(std::string(CurrentScreen()), "burning");
        EXPECT_EQ(fuseBurning, 1);
    });
    CheckFuse();
    // The hook holds references to locals of this test, so it is taken out before they go away.
    OnFrame(nullptr);

    EXPECT_GT(frames, 5);
    EXPECT_GT(mostScore, 500) << "the fire scores while it burns";
    EXPECT_GT(mostBurnt, 200);
    EXPECT_TRUE(Field() == before) << "field, burnt pixels and branch paint are all undone";
    EXPECT_EQ(game.score, 500);
    EXPECT_EQ(game.displayedScore, 500);
    EXPECT_EQ(game.lines, 30);
    EXPECT_EQ(game.displayedLines, 30);
    EXPECT_EQ(LastSoundStarted(), 22);
}

// A sampled colour that is black or the burnt colour never burns: the fire would otherwise run
// over the empty field and beyond it, or to and fro over pixels it cannot change, for ever.
TEST_F(FuseTest, BlackOrBurntSampleColoursNeverBurn) {
    for (std::uint16_t sample : {std::uint16_t{0}, kBurntPixel}) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        // CheckFuse takes its edge colour from pixel (0, 0) of the first charge tile, so changing
        // that single pixel is enough to feed it a bad sample.
        BltColorFill(fuseCellTiles[0], {0, 0, 1, 1}, sample);
        // This strip touches the right side of the detonator's cell. If the burnt colour could
        // burn, the fire would enter it and frames would pass; zero frames shows that it does not.
        Paint(X(7), Y(10) + 10, 60, 1, kBurntPixel); // left by an earlier detonation
        Detonator(6, 10);
        frames = 0;
        CheckFuse();
        EXPECT_EQ(chargeColourEdge, sample);
        EXPECT_FALSE(Burnable(sample));
        EXPECT_EQ(frames, 0);
        EXPECT_EQ(LastSoundStarted(), 22);
    }
}

// ---------------------------------------------------------------- ignition and scoring

TEST_F(FuseTest, AChargeIgnitesOnlyWhenTheFireReachesItsNinthPixel) {
    struct Case {
        const char* name;
        bool wholeTile; // else only a strip at its left edge has the charge colour
        int ignited;
    };
    for (const Case c : {Case{"whole charge", true, 1}, Case{"edge strip", false, 0}}) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        chargeCount = 0;
        FuseAcross(7, 10);
        if (c.wholeTile) {
            Charge(8, 10);
        } else {
            Body(8, 10);
            // The strip covers x offsets 0 to 5 of the charge's cell. The fire enters it from the
            // left but dies before offset 9, so the listed charge does not go off.
            Paint(X(8), Y(10) + 9, 6, 2, kChargeEdge);
            RecordCharge(X(8), Y(10));
        }
        Detonator(6, 10);
        const long long sounds = SoundsStarted();
        CheckFuse();
        EXPECT_EQ(ignitedCount, c.ignited) << c.name;
        if (c.ignited == 0) {
            EXPECT_EQ(LastSoundStarted(), 22) << c.name;
            EXPECT_EQ(chargeCount, 1) << c.name << ": the list stays as it was";
            // Columns 7 and 8 are the fuse cell and the charge's body, both still standing because
            // a fire without ignition is undone.
            EXPECT_EQ(Cells(10), ".......##....") << c.name;
        } else {
            EXPECT_EQ(SoundsStarted() - sounds, 2) << c.name << ": the hiss, the blast";
            EXPECT_EQ(LastSoundStarted(), 0) << c.name;
            // The list of ignited charges counts from 1 and holds the pixel that was hit, the
            // charge's corner plus (9, 9), not the corner itself.
            EXPECT_EQ(ignitedCharges[1].x, X(8) + 9);
            EXPECT_EQ(ignitedCharges[1].y, Y(10) + 9);
            EXPECT_EQ(chargeCount, 0) << c.name << ": the blasted charge is gone";
            EXPECT_EQ(Count(kChargeEdge), 0) << c.name;
        }
    }
}

// A one-pixel fuse from the detonator's right along row 5 and back along row 6 passes 25 cell
// centres, then leads down into a charge below the last one.
TEST_F(FuseTest, EachCellCentreScoresMoreAtHigherLevelsUpTo7500) {
    struct Case {
        int level;
        std::int64_t points;
    };
    for (const Case c : {Case{0, 25}, Case{4, 478}, Case{20, 93343}}) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        chargeCount = 0;
        game.level = c.level;
        game.score = 100;
        game.lines = 0;
        // y = 110 and y = 130 run through the centres of rows 5 and 6. The first line passes
        // columns 1 to 12 and the second columns 0 to 12, which makes 12 + 13 = 25 centres. The
        // way back passes ten empty pixel rows below the detonator's cell, so the fire cannot take
        // a short cut into it.
        Line(20, 110, 250, 110);
        Line(250, 110, 250, 130);
        Line(0, 130, 250, 130);
        Line(10, 130, 10, 149);
        // The body overwrites the end of the fuse. Its upper half is then cleared and the last ten
        // fuse pixels are painted again, leading to (9, 149). The cell's centre (10, 150) keeps
        // the body colour, so the charge's cell adds no 26th score.
        Body(0, 7);
        Paint(0, 140, 20, 10, 0);
        RecordCharge(0, 140);
        Paint(9, 149, 1, 1, kFuseA); // the charge's (9, 9)
        Paint(10, 140, 1, 10, kFuseA);
        Detonator(0, 5);
        CheckFuse();
        EXPECT_EQ(ignitedCount, 1) << "level " << c.level;
        EXPECT_EQ(game.score - 100, c.points) << "level " << c.level;
        EXPECT_EQ(game.lines, 25) << "level " << c.level;
        // 25 cells are fewer than the 50 that a level takes, so level 0 stays, and the higher
        // starting levels do not fall back either.
        EXPECT_EQ(game.level, c.level);
    }
}

// Fuse along the row above the cell centres, with single fuse pixels on the centres: the fire
// paints them as branches, which score nothing.
TEST_F(FuseTest, OnlyMovingFrontsScore) {
    for (bool onCentres : {false, true}) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        // Row offset 10 passes through the cell centres and offset 9 just above them. In the
        // second case the centres are single pixels hanging below the fuse.
        const int y = onCentres ? Y(10) + 10 : Y(10) + 9;
        Line(X(7), y, X(12) + 19, y);
        if (!onCentres)
            for (int col = 7; col <= 11; ++col) Paint(X(col) + 10, Y(10) + 10, 1, 1, kFuseA);
        Detonator(6, 10);
        game.score = 0;
        game.lines = 0;
        std::int64_t mostScore = 0;
        std::vector<std::uint16_t> last;
        OnFrame([&] {
            mostScore = std::max(mostScore, game.score);
            // This network has no charge, so the field is restored at the end. The last frame's
            // copy is the only place where the burnt centres can still be seen.
            last = Field();
        });
        CheckFuse();
        OnFrame(nullptr);
        ASSERT_FALSE(last.empty());
        if (onCentres) {
            EXPECT_EQ(mostScore, 6) << "moving along the centres of columns 7..12";
        } else {
            EXPECT_EQ(mostScore, 0);
            for (int col = 7; col <= 11; ++col)
                EXPECT_EQ(last[static_cast<std::size_t>((Y(10) + 10) * 260 + X(col) + 10)],
                          kBurntPixel)
                    << "the centre of column " << col << " burnt";
        }
    }
}

// ---------------------------------------------------------------- the aftermath

TEST_F(FuseTest, TwoChargesBothBlastTheirSquaresAndTheFieldCollapses) {
    FillRows(11, 20);
    Clear(6, 15);
    FuseAcross(5, 15);
    FuseAcross(7, 15);
    ThinCharge(4, 15);
    ThinCharge(8, 15);
    Detonator(6, 15);
    game.score = 0;

    std::vector<std::uint16_t> blasted;
    int blastFramesSeen = 0;
    std::vector<std::string> screens;
    OnFrame([&] {
        if (screens.empty() || screens.back() != CurrentScreen())
            screens.push_back(CurrentScreen());
        // The shake: the aftermath draws the field itself; the charges are still listed.
        if (game.fieldHidden == 1 && chargeCount > 0) {
            blasted = Field();
            // Each blast covers 280 x 280 from (charge + (9, 9)) + (61, 27); these points lie in
            // one blast only.
            const bool left = Pixel(primarySurface, 160, 476) == kBlast;
            // The left blast starts at x = 80 + 9 + 61 = 150 and the right one at 160 + 9 + 61 =
            // 230, each 280 wide. So x = 160 lies only in the left blast and x = 500 only in the
            // right. Both start at y = 336, and 476 is halfway down.
            const bool right = Pixel(primarySurface, 500, 476) == kBlast;
            if (left && right) ++blastFramesSeen;
        }
    });
    CheckFuse();
    OnFrame(nullptr);

    EXPECT_EQ(ignitedCount, 2);
    EXPECT_GT(blastFramesSeen, 60) << "both blasts play";
    EXPECT_EQ(burntCellCount, 2) << "the two fuse cells; charges are no fragments";
    // Right after the shake: both 5 x 5 squares are empty, the rest stands.
    const std::vector<std::uint16_t> after = Field();
    // Cells reads the live field surface, so each snapshot is put back into it before being
    // examined. The final state has to be saved first, as is done just above.
    fieldSurfaces[0].pixels = blasted;
    EXPECT_EQ(Cells(10), ".............");
    EXPECT_EQ(Cells(11), "#############");
    EXPECT_EQ(Cells(12), "#############");
    // The squares reach two cells out from each charge: columns 2 to 6 and 6 to 10, rows 13 to 17.
    // Together they clear columns 2 to 10.
    for (int row = 13; row <= 17; ++row) EXPECT_EQ(Cells(row), "##.........##") << row;
    for (int row = 18; row <= 20; ++row) EXPECT_EQ(Cells(row), "#############") << row;
    // After the collapse the two rows above the hole have dropped by five cells.
    fieldSurfaces[0].pixels = after;
    for (int row = 11; row <= 15; ++row) EXPECT_EQ(Cells(row), "##.........##") << row;
    for (int row = 16; row <= 20; ++row) EXPECT_EQ(Cells(row), "#############") << row;
    EXPECT_EQ(chargeCount, 0);
    EXPECT_EQ(game.score, 2) << "two cells at level 0";
    EXPECT_EQ(Pixel(bannerSurface, 5, 5), kKaboom);
    EXPECT_EQ(Pixel(bannerSurface, 205, 25), scoreDigits[2].pixels[0]) << "the points written";
    // With two burnt cells the chance of a rock, 1 - 3 / cells, is below zero, so no rock screen
    // can follow whatever the random state.
    EXPECT_EQ(screens, (std::vector<std::string>{"burning", "aftermath"}))
        << "two cells burnt: never a rock";
    EXPECT_EQ(fuseBurning, 0);
    EXPECT_EQ(game.fieldHidden, 0);
}

TEST_F(FuseTest, ABlastTakesThePartOfARockInItsSquareTheFireNone) {
    // The four fuse cells lead from the detonator to the charge; only columns 9 and 10 of them lie
    // inside the blast square.
    for (int col = 7; col <= 10; ++col) FuseAcross(col, 15);
    Charge(11, 15);                        // its square: columns 9..12, rows 13..17
    Stone(7, 14, 1);                       // over the burning fuse, outside the square
    Paint(X(7) + 9, Y(15), 2, 10, kFuseA); // the fire runs up to the small rock's edge
    Stone(11, 12, 2);                      // its lower half inside the square
    FillRows(16, 20);
    Detonator(6, 15);

    std::vector<std::uint16_t> blasted;
    OnFrame([&] {
        if (game.fieldHidden == 1 && chargeCount > 0) blasted = Field();
    });
    CheckFuse();
    OnFrame(nullptr);
    ASSERT_FALSE(blasted.empty());
    const std::vector<std::uint16_t> after = Field();
    fieldSurfaces[0].pixels = blasted;
    EXPECT_EQ(Cells(12), "...........SS");
    EXPECT_EQ(Cells(13), ".............");
    EXPECT_EQ(Cells(14), ".......S.....");
    // The small stone keeps its 400 pixels. The large one of 1600 loses row 13 to the blast and
    // keeps 800.
    EXPECT_EQ(Count(kStone), 400 + 800);
    fieldSurfaces[0].pixels = after;
    EXPECT_EQ(Count(kStone), 400 + 800) << "the rocks fall whole into the holes";
    EXPECT_EQ(Cells(15).substr(7, 1), "S") << "the small rock drops onto the row below";
}

TEST_F(FuseTest, ACollapseFillsEveryHoleFromAboveColumnByColumn) {
    // Column 2 holds blocks between burnt fuse cells; everything above each hole drops.
    for (int row = 8; row <= 20; ++row) Body(2, row);
    FuseAcross(3, 20);
    for (int col = 4; col <= 10; ++col) FuseAcross(col, 20);
    Charge(11, 20);
    Paint(X(2), Y(11), 20, 20, 0); // a hole already there
    // The fire starts at (2, 15), burns down through rows 16 to 19, turns right in row 20 and
    // follows that row to the charge in column 11.
    Detonator(2, 15);
    Clear(2, 15);
    // The detonator's cell is empty; fire goes down column 2 through a vertical fuse.
    for (int row : {16, 17, 18, 19}) {
        Body(2, row);
        Paint(X(2) + 9, Y(row), 2, 20, kFuseA);
    }
    Paint(X(2) + 9, Y(20), 2, 10, kFuseA);
    Paint(X(2) + 9, Y(20) + 9, 11, 2, kFuseA);
    CheckFuse();
    ASSERT_EQ(ignitedCount, 1);
    // Column 2 kept rows 8..10 and 12..14 (six blocks); everything else in it burnt or blasted.
    int blocks = 0;
    for (int row = 0; row <= 20; ++row) blocks += Cells(row)[2] == '#';
    EXPECT_EQ(blocks, 6);
    // Six blocks remain, from rows 8 to 10 and 12 to 14. Dropped without gaps they fill rows 15 to
    // 20, so the hole that was there before the fire has closed as well.
    for (int row = 15; row <= 20; ++row) EXPECT_EQ(Cells(row)[2], '#') << row;
    for (int row = 0; row <= 14; ++row) EXPECT_NE(Cells(row)[2], '#') << "a block left at " << row;
}

TEST_F(FuseTest, ChargesTheFireMissedAreListedAgainWhereTheyFell) {
    FuseAcross(7, 15);
    // This charge's square covers columns 6 to 10 and rows 13 to 17. The charges in columns 2 and
    // 12 are outside it and survive.
    Charge(8, 15);
    for (int col = 2; col <= 5; ++col) FuseAcross(col, 15);
    Charge(2, 14); // above a burning fuse cell, not on the fuse
    Charge(12, 3); // far away, on nothing: the collapse lets it down onto the rows below
    FillRows(16, 20);
    Detonator(6, 15);
    CheckFuse();
    EXPECT_EQ(ignitedCount, 1);
    ASSERT_EQ(chargeCount, 2);
    // The list counts from 1. Both survivors end in row 15, so the one in column 2 comes before
    // the one in column 12.
    EXPECT_EQ(chargeCells[1].x, X(2));
    EXPECT_EQ(chargeCells[1].y, Y(15)) << "dropped into the burnt cell below it";
    EXPECT_EQ(chargeCells[2].x, X(12));
    EXPECT_EQ(chargeCells[2].y, Y(15)) << "the list is rebuilt row by row, left to right";
}

TEST_F(FuseTest, TheListHoldsTwoHundredChargesAndIgnoresMore) {
    for (int i = 0; i < 203; ++i) RecordCharge(i % 13 * 20, i / 13 * 20);
    EXPECT_EQ(chargeCount, kMaxCharges);
    // Entry 200 is the one recorded with i = 199. As 199 = 15 * 13 + 4, it lies at x = 80, y =
    // 300; the three calls after it changed nothing.
    EXPECT_EQ(chargeCells[200].x, 199 % 13 * 20);
    EXPECT_EQ(chargeCells[200].y, 199 / 13 * 20);
}

// ---------------------------------------------------------------- rocks

TEST_F(FuseTest, ARockComesToRestOnTheFirstMatterUnderAnyOfItsColumns) {
    struct Case {
        int sizeClass, x, top;
    };
    // On an empty field the top is 420 minus the rock's side: 400, 380 and 360.
    for (const Case c : {Case{0, 0, 400}, Case{1, 0, 380}, Case{2, 0, 360}}) {
        EXPECT_EQ(RockLandingTop(c.sizeClass, c.x), c.top) << "empty field, size " << c.sizeClass;
    }
    Body(3, 10);
    // The block at (3, 10) spans x 60 to 79 and has its top at y = 200. The first three rocks each
    // have it under one of their columns and rest at 200 minus their side. The two at x = 80 start
    // just past it and fall to the bottom.
    for (const Case c : {Case{0, 60, 180}, Case{1, 40, 160}, Case{2, 20, 140}, Case{2, 80, 360},
                         Case{1, 80, 380}}) {
        EXPECT_EQ(RockLandingTop(c.sizeClass, c.x), c.top) << c.sizeClass << " at " << c.x;
    }
    // This block spans x 120 to 139, under the last third of a large rock at 80. Its top is at 0,
    // so the rock's top comes to 0 - 60.
    Body(6, 0);
    EXPECT_EQ(RockLandingTop(2, 80), -60) << "on a full column the rock stays above the field";

    BltOpaque(fieldSurfaces[1], 0, 0, 260, 420, fieldSurfaces[0], 0, 0, 260, 420);
    int lastY = -1000;
    OnFrame([&] {
        int top = 420;
        // The scan runs upward and overwrites top, so it ends with the highest rock pixel in the
        // column x = 50. A frame without one counts as 420, after which any higher position would
        // fail the check.
        for (int y = 419; y >= 0; --y)
            if (Pixel(fieldSurfaces[0], 50, y) == kRockColours[1]) top = y;
        EXPECT_GE(top, lastY) << "the rock only falls";
        lastY = top;
    });
    DropRock(1, 40, -40, 1, 0.25);
    OnFrame(nullptr);
    // A rock of class 1 is 40 x 40 = 1600 pixels. Over the block in column 3 it rests at y = 160,
    // which is where the loop below looks for it.
    EXPECT_EQ(Count(kRockColours[1]), 1600);
    for (int y = 160; y < 200; y += 13)
        for (int x = 40; x < 80; x += 13) EXPECT_EQ(Pixel(fieldSurfaces[0], x, y), kRockColours[1]);
    EXPECT_EQ(LastSoundStarted(), 10);
}

// Twelve fuse cells along the bottom row lead to a charge over the last one; after the blast and
// the collapse the field is empty, so a rock, when one comes, lands on the bottom.
TEST_F(FuseTest, AfterADetonationARockMayFallAndLandsOnTheBottomOfAnEmptyColumn) {
    int rocks = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        chargeCount = 0;
        for (int col = 1; col <= 12; ++col) FuseAcross(col, 20);
        // The short upright fuse in column 12 links row 20 to the charge above it. The blast and
        // the fire together then leave the whole field empty.
        Paint(X(12) + 9, Y(20), 2, 10, kFuseA);
        Charge(12, 19);
        Detonator(0, 20);
        game.lines = 0;
        // Seeding just before each detonation makes every round repeatable, so the number of rocks
        // over the 40 seeds is the same on each run.
        Randomize(seed);
        CheckFuse();
        ASSERT_EQ(ignitedCount, 1);
        const int scored = game.lines;
        EXPECT_GE(scored, 12);
        int found = 0;
        for (int c = 0; c < 3; ++c) {
            const int size = 20 * (c + 1), n = Count(kRockColours[c]);
            if (n == 0) continue;
            ++found;
            EXPECT_EQ(n, size * size) << "seed " << seed;
            EXPECT_LT(c, 2) << "fewer than 25 cells never give the large rock";
            // Finds the rock's first column along the bottom row, then checks that it ends exactly
            // one side higher: its top pixel has the rock's colour and the pixel above that is
            // black.
            for (int x = 0; x < 260; ++x)
                if (Pixel(fieldSurfaces[0], x, 419) == kRockColours[c]) {
                    EXPECT_EQ(Pixel(fieldSurfaces[0], x, 420 - size), kRockColours[c]);
                    EXPECT_EQ(Pixel(fieldSurfaces[0], x, 419 - size), 0);
                    break;
                }
        }
        EXPECT_LE(found, 1);
        rocks += found;
        EXPECT_EQ(Count(0) + Count(kRockColours[0]) + Count(kRockColours[1]), 260 * 420)
            << "seed " << seed << ": nothing else is left";
    }
    // A rock comes with probability 1 - 3 / cells.
    EXPECT_GT(rocks, 25);
    EXPECT_LT(rocks, 40);
}

TEST_F(FuseTest, StartingRocksTwoPerHeightNeverRestAboveRow5AndScoreBySize) {
    struct Case {
        int height, level;
    };
    for (const Case c : {Case{0, 0}, Case{3, 2}, Case{9, 0}}) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        game.height = c.height;
        game.level = c.level;
        game.score = 0;
        Randomize(static_cast<std::uint64_t>(c.height) + 11);
        frames = 0;
        DropStartingRocks();
        int rocks = 0, weight = 0;
        for (int s = 0; s < 3; ++s) {
            const int area = 400 * (s + 1) * (s + 1);
            const int n = Count(kRockColours[s]) / area;
            EXPECT_EQ(Count(kRockColours[s]) % area, 0) << "rocks lie whole";
            rocks += n;
            weight += n * (s + 1) * (s + 1);
        }
        EXPECT_EQ(rocks, 2 * c.height);
        // Each rock scores (level + 1) * height * 10 times its area in cells. At height 3 and
        // level 2 a small rock gives 90 points and a large one, nine cells, 810.
        EXPECT_EQ(game.score, (c.level + 1) * c.height * 10 * weight);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 260; ++x) ASSERT_EQ(Pixel(fieldSurfaces[0], x, y), 0);
        if (c.height > 0) {
            EXPECT_GT(frames, 2 * c.height * 4);
        }
    }
}

TEST_F(FuseTest, StartingRocksStopWhenNoRockCanRestLowEnough) {
    // Even the smallest rock would rest on row 5 with its top at y = 80, above the limit of 100.
    // The drop must give up then instead of searching for a place without end.
    FillRows(5, 20);
    game.height = 4;
    Randomize(3);
    DropStartingRocks();
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(frames, 0);
}

// ---------------------------------------------------------------- the level

TEST_F(FuseTest, TheLevelFollowsTheBurntCellsOnePerFiftyAtMostTwenty) {
    struct Case {
        int level, lines, want;
        bool rises;
    };
    // The level becomes lines / 50 when that is higher, but at most 20: 149 cells give 2, and 2000
    // would give 40 but stop at 20. 100 cells also give 2, which does not pull level 5 down.
    for (const Case c :
         {Case{0, 49, 0, false}, Case{0, 50, 1, true}, Case{0, 149, 2, true},
          Case{5, 100, 5, false}, Case{19, 2000, 20, true}, Case{20, 5000, 20, false}}) {
        game.level = c.level;
        game.lines = c.lines;
        fuseBurning = 1;
        game.fieldHidden = 1;
        const long long sounds = SoundsStarted();
        FinishDetonation();
        EXPECT_EQ(game.level, c.want) << c.lines << " cells from level " << c.level;
        // A rise starts two sounds, the last of them slot 14; without a rise nothing is played.
        // The two flags checked below are cleared in either case.
        EXPECT_EQ(SoundsStarted() - sounds, c.rises ? 2 : 0);
        if (c.rises) {
            EXPECT_EQ(LastSoundStarted(), 14);
        }
        EXPECT_EQ(fuseBurning, 0);
        EXPECT_EQ(game.fieldHidden, 0);
    }
}

// ---------------------------------------------------------------- the play screen

TEST_F(FuseTest, ChargesFlickerInTheFieldOnlyWhileNoDetonationRuns) {
    for (int f = 0; f < 8; ++f)
        Solid(fuseCellTiles[static_cast<std::size_t>(f)], 20, 20,
              static_cast<std::uint16_t>(0x4200 + f));
    RecordCharge(X(3), Y(7));
    std::vector<int> shown;
    for (int i = 0; i < 34; ++i) {
        DrawFuseField();
        shown.push_back(Pixel(fieldSurfaces[0], X(3) + 5, Y(7) + 5) - 0x4200);
    }
    // Four frames a tile, 32 frames a cycle.
    for (int i = 0; i < 34; ++i) EXPECT_EQ(shown[i], (i + 1) / 4 % 8) << "frame " << i;
    fuseBurning = 1;
    const double phase = chargeTilePhase;
    // While a detonation runs, the charges are not drawn over the field. A redrawn tile would
    // cover this burnt pixel and hide the fire's trace from the code that reads the field.
    PlotPixel(fieldSurfaces[0], X(3) + 9, Y(7) + 9);
    for (int i = 0; i < 10; ++i) DrawFuseField();
    EXPECT_EQ(chargeTilePhase, phase);
    EXPECT_EQ(Pixel(fieldSurfaces[0], X(3) + 9, Y(7) + 9), kBurntPixel);
}

TEST_F(FuseTest, ChargeAndDetonatorPiecesPlayTheirFrames) {
    std::vector<int> charge, detonator;
    for (int i = 0; i < 120; ++i) {
        DrawFuseField();
        charge.push_back(Pixel(PieceSurface(12, 0, 0), 45, 25) - 0x4000);
        // The piece of kind 9 with fuse 1 carries a charge in the same cell of its box, so it has
        // to show the same frame as the single charge.
        EXPECT_EQ(Pixel(PieceSurface(9, 0, 1), 45, 25), Pixel(PieceSurface(12, 0, 0), 45, 25));
        detonator.push_back(Pixel(PieceSurface(13, 0, 0), 45, 25) - 0x4100);
    }
    for (int i = 0; i < 120; ++i) {
        const int phase = (i + 1) % 60; // in half frames
        // The charge advances half a frame per screen frame and rests on its last one: phase 23
        // shows frame 11, phases 24 to 59 show frame 12, then it starts over. The detonator
        // changes every five screen frames and repeats after 40.
        EXPECT_EQ(charge[i], phase < 24 ? phase / 2 : 12) << "frame " << i;
        EXPECT_EQ(detonator[i], (i + 1) % 40 / 5) << "frame " << i;
    }
    EXPECT_EQ(Pixel(PieceSurface(12, 1, 0), 45, 25), 0) << "only rotation 0 is animated";
}

TEST_F(FuseTest, TheFiguresRollUpAndTheCellCounterOnlyCountsUp) {
    game.gameType = 1; // left stored by the menu; Wickburn has no types
    game.score = 1234567;
    game.displayedScore = 0;
    game.lines = 3;
    game.displayedLines = 0;
    std::vector<std::int64_t> steps;
    std::int64_t last = 0;
    // The limit of 200 draws ends the loop if the shown score should stop moving; the equality
    // check after it then fails.
    for (int i = 0; i < 200 && game.displayedScore < game.score; ++i) {
        DrawFuseField();
        steps.push_back(game.displayedScore - last);
        last = game.displayedScore;
        EXPECT_LE(game.displayedScore, game.score);
    }
    EXPECT_EQ(game.displayedScore, game.score);
    EXPECT_EQ(steps.front(), 111111);
    EXPECT_EQ(game.displayedLines, 3);
    EXPECT_EQ(game.pieceAlive, 1);
    // A failed fire sets the real count back, but the shown one must not roll backwards by itself.
    game.lines = 1;
    DrawFuseField();
    EXPECT_EQ(game.displayedLines, 3) << "never counts down";
}

TEST_F(FuseTest, TheFieldIsLeftOutWhileHidden) {
    Body(0, 0);
    game.fieldHidden = 0;
    DrawFuseField();
    EXPECT_EQ(Pixel(backBuffer, 181 + 5, 147 + 5), kBody);
    // Empties the back buffer; otherwise the block from the first drawing would still be there and
    // hide a correct second result.
    FlipAndClear(0);
    game.fieldHidden = 1;
    DrawFuseField();
    EXPECT_EQ(Pixel(backBuffer, 181 + 5, 147 + 5), 0);
}

TEST_F(FuseTest, TheDetonationBannerShowsThePointsOrTheFault) {
    struct Case {
        std::int64_t points;
        int firstDigitX;
    };
    // The last digit starts at x = 200 and each one before it 16 pixels further left, so the five
    // digits of 12345 start at 200 - 4 * 16 = 136. Zero points stand for a failed detonation and
    // select the other picture.
    for (const Case c : {Case{7, 200}, Case{12345, 136}, Case{0, -1}}) {
        game.bannerGrow = 0;
        FlashScore2(c.points);
        EXPECT_EQ(game.bannerGrow, 110);
        EXPECT_EQ(game.bannerX, 201);
        EXPECT_EQ(game.bannerY, 90);
        EXPECT_EQ(game.bannerW, 220);
        EXPECT_EQ(game.bannerH, 40);
        EXPECT_EQ(game.bannerHold, 0);
        if (c.points == 0) {
            for (int x = 0; x < 220; x += 11) EXPECT_EQ(Pixel(bannerSurface, x, 30), kFault);
            continue;
        }
        const std::string digits = std::to_string(c.points);
        EXPECT_EQ(Pixel(bannerSurface, c.firstDigitX - 1, 30), kKaboom);
        EXPECT_EQ(Pixel(bannerSurface, c.firstDigitX + 1, 30), 0x0200 + (digits[0] - '0'));
        EXPECT_EQ(Pixel(bannerSurface, 219, 30), 0x0200 + (digits.back() - '0'));
        EXPECT_EQ(Pixel(bannerSurface, 100, 10), kKaboom);
    }
}

TEST_F(FuseTest, ThePauseShowsTheWickburnScreenAndHoldsTheCharges) {
    WriteSolidBmp(folder / "graphics" / "pause.bmp", 26, 42, 200, 0, 0);
    Charge(5, 20);
    Body(6, 20);
    const auto before = Field();
    chargeTilePhase = 1.5;
    game.quakeAnimPhase = 0;
    long long pauseFrames = 0;
    OnFrame([&] {
        ++pauseFrames;
        EXPECT_EQ(fuseBurning, 1);
        EXPECT_EQ(chargeTilePhase, 1.5);
        // The first Escape is let go at frame 40. The pause ends only after a fresh press, made at
        // 50, has been released too.
        if (frames == 40) headless::SetKey(kKeyEscape, false);
        if (frames == 50) headless::SetKey(kKeyEscape, true);
        if (frames == 55) headless::SetKey(kKeyEscape, false);
    });
    headless::SetKey(kKeyEscape, true);
    pauseRequested = 1;
    PauseScreen();
    OnFrame(nullptr);
    EXPECT_EQ(fuseBurning, 0);
    EXPECT_TRUE(Field() == before);
    // DrawFuseField drew every frame: the charge piece's phase steps by half a frame each time.
    EXPECT_DOUBLE_EQ(game.quakeAnimPhase, std::fmod(0.5 * static_cast<double>(pauseFrames), 30));
}

// ---------------------------------------------------------------- the piece supply

TEST_F(FuseTest, NoDetonatorIsDealtWhileNoChargeLies) {
    Randomize(9);
    const int draws = 36000;
    for (int charges : {0, 1}) {
        chargeCount = charges;
        std::vector<int> kinds(16, 0);
        std::set<int> fuses;
        for (int i = 0; i < draws; ++i) {
            FreshNex();
            ++kinds[static_cast<std::size_t>(game.nextPiece)];
            if (game.nextPiece > 11) {
                EXPECT_EQ(game.nextFuse, 0);
            } else {
                fuses.insert(game.nextFuse);
            }
        }
        EXPECT_EQ(fuses, (std::set<int>{0, 1, 2}));
        EXPECT_EQ(kinds[14] + kinds[15], 0);
        // Without a charge the detonator's share is drawn again: 15 equal parts remain.
        const double one = charges == 0 ? 1.0 / 15 : 1.0 / 18;
        for (int k = 0; k < 12; ++k)
            EXPECT_NEAR(kinds[static_cast<std::size_t>(k)] / double(draws), one, one * 0.1) << k;
        EXPECT_NEAR(kinds[12] / double(draws), 3 * one, one * 0.3);
        if (charges == 0)
            EXPECT_EQ(kinds[13], 0);
        else
            EXPECT_NEAR(kinds[13] / double(draws), 3 * one, one * 0.3);
    }
}

// ---------------------------------------------------------------- the loop

class FuseLoopTest : public FuseTest {
  protected:
    // Gives the pieces simple shapes, so their landing places can be worked out by hand. In the
    // plus and the single block, the cell at column 2, row 1 of the box is the one at offset (40,
    // 20), where a charge is listed.
    void SetUp() override {
        FuseTest::SetUp();
        const char* const square[4] = {"....", ".##.", ".##.", "...."};
        const char* const plus[4] = {"..#.", ".###", "..#.", "...."};
        const char* const single[4] = {"....", "..#.", "....", "...."};
        PaintPiece(1, square);
        for (int fuse = 0; fuse < 3; ++fuse) PaintPicture(9, fuse, plus);
        PaintPicture(12, 0, single);
        PaintPicture(13, 0, single);
    }
    void PaintPicture(int kind, int fuse, const char* const rows[4]) {
        // All four rotations get the same picture, so turning a piece changes its rotation number
        // but not where it lands.
        for (int q = 0; q < 4; ++q) {
            Surface& picture = PieceSurface(kind, q, fuse);
            BltColorFill(picture, {}, 0);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    if (rows[y][x] == '#')
                        BltColorFill(picture, {20 * x, 20 * y, 20 * x + 20, 20 * y + 20}, kBody);
        }
    }
    void Deal(std::vector<ForcedPiece> pieces) {
        forcedNextPieces.clear();
        for (const ForcedPiece& p : pieces) forcedNextPieces.push_back(p);
        // Squares follow the wanted pieces, so what comes next stays known and pieceStats[1] tells
        // when the piece under test has been replaced.
        for (int i = 0; i < 6; ++i) forcedNextPieces.push_back({1, 0});
        // A piece passes through the preview first: FreshNex puts the first forced piece there and
        // FreshCurrent brings it into play, so the order of the two calls matters.
        FreshNex();
        FreshCurrent();
        frames = 0;
    }
    // Runs FuseGame until the action throws StopLoop, the loop returns or the ending begins.
    void Run(std::function<void()> action) {
        OnFrame([this, action] {
            const std::string screen = CurrentScreen();
            // Stops before the ending is played. The exception leaves FuseGame from inside a
            // frame, so the tests see the globals as they stood at that moment.
            if (screen == "gameover" || screen == "gameover2") throw StopLoop{};
            action();
        });
        try {
            FuseGame();
        } catch (const StopLoop&) {
        }
        OnFrame(nullptr);
    }
};

TEST_F(FuseLoopTest, ChargesAreListedWhereTheyLandAndDetonatorsNeverStamped) {
    struct Case {
        int kind, fuse, rotations, charges;
    };
    for (const Case c : {Case{9, 1, 0, 1}, Case{9, 0, 0, 0}, Case{9, 2, 0, 0}, Case{12, 0, 2, 1},
                         Case{12, 0, 3, 1}}) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        chargeCount = 0;
        game.pieceStats = {};
        Deal({{c.kind, c.fuse}});
        int landedX = 0, landedY = 0, rotation = 0;
        Run([&] {
            if (game.currentPiece == c.kind) {
                landedX = game.pieceX;
                landedY = game.pieceY;
                rotation = game.currentRotation;
                // Tap flip until the rotation is reached, then drop.
                const bool turning = game.currentRotation < c.rotations;
                // The key is down for two frames and up for two, since each turn needs a new
                // press. Once the rotation is right, Down takes over and the piece drops.
                headless::SetKey(kKeyUp, turning && frames % 4 < 2);
                headless::SetKey(kKeyDown, !turning);
            }
            // The first square in play means that the piece under test has landed and been dealt
            // with, so the charge list can be read.
            if (game.pieceStats[1] == 1) throw StopLoop{};
        });
        headless::SetKey(kKeyDown, false);
        headless::SetKey(kKeyUp, false);
        const std::string what = "kind " + std::to_string(c.kind) + " fuse " +
                                 std::to_string(c.fuse) + " rotated " + std::to_string(c.rotations);
        EXPECT_EQ(rotation, c.rotations) << what;
        ASSERT_EQ(chargeCount, c.charges) << what;
        if (c.charges == 1) {
            EXPECT_EQ(chargeCells[1].x, landedX + 40) << what;
            EXPECT_EQ(chargeCells[1].y, landedY + 20) << what;
        }
    }
    // A detonator lands, fizzles and leaves nothing.
    BltColorFill(fieldSurfaces[0], {}, 0);
    chargeCount = 0;
    RecordCharge(X(12), Y(20)); // a charge far away, which the fire never reaches
    game.pieceStats = {};
    Deal({{13, 0}});
    Run([&] {
        if (game.currentPiece == 13) headless::SetKey(kKeyDown, true);
        if (game.pieceStats[1] == 1) throw StopLoop{};
    });
    headless::SetKey(kKeyDown, false);
    EXPECT_EQ(Count(kBody), 0) << "the detonator is never stamped";
    EXPECT_EQ(game.bannerGrow > 0 || game.bannerHold > 0, true) << "the fault banner shows";
}

TEST_F(FuseLoopTest, HoldingDownThroughALandingDoesNotDriveTheNextPiece) {
    Deal({});
    headless::SetKey(kKeyDown, true);
    int sinceLanding = -1;
    int yAtEntry = 0;
    Run([&] {
        // The second square has just come into play while Down is still held from the first one.
        // Its height is noted here and must be the same when the count reaches 60.
        if (sinceLanding < 0 && game.pieceStats[1] == 2) {
            sinceLanding = 0;
            yAtEntry = game.pieceY;
        }
        if (sinceLanding >= 0 && ++sinceLanding == 60) throw StopLoop{};
    });
    headless::SetKey(kKeyDown, false);
    EXPECT_EQ(game.pieceY, yAtEntry) << "a second of level 0 passes without a fall step";
    // The first square lies in columns 5 and 6: its box stood at x = 80, and the shape fills
    // columns 1 and 2 of the box.
    EXPECT_EQ(Cells(20), ".....##......");
}

TEST_F(FuseLoopTest, TheDangerZoneIsTheTopFiveRows) {
    for (int row : {4, 5}) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        Body(0, row);
        game.dangerZone = 0;
        game.level = 20;
        SetMusicTempo(100);
        Deal({});
        Run([&] {
            if (frames == 5) throw StopLoop{};
        });
        EXPECT_EQ(game.dangerZone, row < 5 ? 1 : 0) << "row " << row;
        // Matter in row 4 sets the zone and speeds the music up to 125 percent; row 5, which
        // starts at y = 100, is just outside it. The tempo is a global, so each round sets it back
        // to 100 first.
        EXPECT_EQ(MusicTempoPercent(), row < 5 ? 125 : 100) << "row " << row;
    }
}

TEST_F(FuseLoopTest, ANewPieceOnSettledMatterEndsTheGame) {
    // The first square comes to rest on this row, filling rows 1 and 2 where new pieces enter. The
    // second one overlaps it at once and ends the game.
    for (int col = 1; col < 13; ++col) Body(col, 3);
    Deal({});
    bool stopped = false;
    Run([&] {
        // Ends the test if the game should never finish. Otherwise Run stops at the first frame of
        // the ending and this flag stays false.
        if (frames >= 3000) {
            stopped = true;
            throw StopLoop{};
        }
    });
    EXPECT_FALSE(stopped);
    EXPECT_EQ(game.pieceAlive, 0);
    EXPECT_EQ(game.pieceStats[1], 2);
    EXPECT_EQ(Cells(0), ".............") << "the overlapping piece is not stamped";
}

} // namespace
