// The game core of Classic and Bonus on prepared fields: cells read from piece pictures, the
// supply of pieces, the movement tests, the falling-piece loop driven by keys, the row search
// with its scores, lines and levels, the collapse, the rolling figures, banners and sparks, and
// the starting garbage.
#include "field/banner_sparks.h"
#include "field/game_frame.h"
#include "field/pieces.h"
#include "field/playfield.h"
#include "field/steering.h"
#include "game/garbage.h"
#include "game/line_check.h"
#include "game/setup.h"
#include "game/standard_game.h"
#include "game_fixture.h"
#include "platform/fatal.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/program.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/options.h"
#include "shell/random.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using testgame::GameTest;
using testgame::StopLoop;
using testgame::TileColour;

// Each string is one row of a 4 by 4 box, top row first, and each '#' becomes a 20 by 20 pixel
// cell when painted. The square fills box columns and rows 1 to 2, so with its box at x 80 it
// covers field columns 5 and 6.
const char* const kSquare[4] = {"....", ".##.", ".##.", "...."};
const char* const kBar[4] = {".#..", ".#..", ".#..", ".#.."};
const char* const kSingle[4] = {"....", "..#.", "....", "...."};

// Rows lie one after the other without padding, so the index is y * width + x. There is no bounds
// check: x and y must lie inside the surface.
std::uint16_t Pixel(const Surface& s, int x, int y) {
    return s.pixels[static_cast<std::size_t>(y * s.width + x)];
}

// ---------------------------------------------------------------- pieces

TEST_F(GameTest, CellsAreListedColumnByColumnAndShortPiecesRepeatTheFirst) {
    // The offsets are cell centres, 20 * cell + 10. Column 0 holds one cell in row 1, giving (10,
    // 30); column 1 holds rows 0 to 2, giving x 30 with y 10, 30 and 50. The fifth slot has no
    // cell left and repeats (10, 30).
    const char* const tee[4] = {".#..", "##..", ".#..", "...."};
    PaintPiece(3, tee);
    DeriveCells(3, 0);
    const CellOffset want[5] = {{10, 30}, {30, 10}, {30, 30}, {30, 50}, {10, 30}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(game.pieceCells[0][k].x, want[k].x) << "slot " << k;
        EXPECT_EQ(game.pieceCells[0][k].y, want[k].y) << "slot " << k;
    }

    // The one cell, in column 2 and row 1, must fill all five slots in every rotation with its
    // centre (50, 30).
    PaintPiece(12, kSingle);
    DeriveCells(12, 0);
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(game.pieceCells[q][k].x, 50);
            EXPECT_EQ(game.pieceCells[q][k].y, 30);
        }

    // With five cells no slot is left to repeat the first one. The last cell in column order is
    // column 1, row 3, hence (30, 70).
    const char* const five[4] = {"#...", "#...", "#...", "##.."};
    PaintPiece(9, five);
    DeriveCells(9, 0);
    EXPECT_EQ(game.pieceCells[0][4].x, 30);
    EXPECT_EQ(game.pieceCells[0][4].y, 70);
}

TEST_F(GameTest, APictureWithoutCellsOrWithSixCellsIsAFatalError) {
    // SetUp paints the piece pictures black, so kind 5 has no cell until this test paints one. Six
    // cells are one more than the five slots of pieceCells can hold.
    EXPECT_THROW(DeriveCells(5, 0), FatalError) << "an all-black picture";
    const char* const six[4] = {"###.", "###.", "....", "...."};
    PaintPiece(5, six);
    EXPECT_THROW(DeriveCells(5, 0), FatalError);
}

TEST_F(GameTest, NextPiecePictureIsPlacedByKind) {
    struct Case {
        int kind, x, y;
    };
    const Case cases[] = {{0, 296, 47}, {1, 291, 52},  {2, 296, 42},  {6, 291, 52},  {7, 291, 52},
                          {8, 291, 47}, {10, 291, 47}, {11, 296, 52}, {12, 291, 47}, {15, 291, 47}};
    for (const Case& c : cases) {
        // The entry is queued right before the draw that uses it up, so each round sees its own
        // kind and not one left from the round before.
        forcedNextPieces.push_back({c.kind, 0});
        FreshNex();
        EXPECT_EQ(game.nextPiece, c.kind);
        EXPECT_EQ(game.nextPiecePos.x, c.x) << "kind " << c.kind;
        EXPECT_EQ(game.nextPiecePos.y, c.y) << "kind " << c.kind;
    }
}

TEST_F(GameTest, ClassicDealsTheSevenKindsAndBonusAddsTheBonusPiecesRarely) {
    Randomize(5);
    std::set<int> classic;
    // With seven kinds expected, 2000 draws make a missing kind practically impossible, so the set
    // can be compared exactly.
    for (int i = 0; i < 2000; ++i) {
        FreshNex();
        classic.insert(game.nextPiece);
        EXPECT_EQ(game.nextFuse, 0);
    }
    EXPECT_EQ(classic, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));

    game.gameMode = 1;
    // The expected shares add up to one: twelve kinds at 1/13 and the four kinds 12 to 15 at 1/52,
    // which together make the thirteenth part.
    game.pieceKindCount = 13;
    std::vector<int> counts(16, 0);
    // 52000 draws give about 4000 of each common kind and 1000 of each rare one. The tolerance of
    // a tenth then allows 400 and 100, roughly three standard deviations for the rare kinds.
    const int draws = 52000;
    for (int i = 0; i < draws; ++i) {
        FreshNex();
        ++counts[static_cast<std::size_t>(game.nextPiece)];
    }
    for (int kind = 0; kind < 16; ++kind) {
        const double share = counts[static_cast<std::size_t>(kind)] / double(draws);
        const double want = kind < 12 ? 1.0 / 13 : 1.0 / 52;
        EXPECT_NEAR(share, want, want * 0.1) << "kind " << kind;
    }
}

TEST_F(GameTest, FreshCurrentSpawnsSlidesInCountsAndDerivesCells) {
    PaintPiece(0, kBar);
    PaintPiece(1, kSquare);
    struct Case {
        int kind, x, y;
    };
    for (const Case c : {Case{0, 100, -20}, Case{1, 80, 0}}) {
        forcedNextPieces.push_back({c.kind, 0});
        FreshNex();
        // FreshCurrent turns the waiting piece into the current one and draws a new waiting piece,
        // so a second entry must be queued before the call.
        forcedNextPieces.push_back({1, 0});
        // The count is set to zero here so that it covers the slide of FreshCurrent alone.
        frames = 0;
        FreshCurrent();
        EXPECT_EQ(game.currentPiece, c.kind);
        EXPECT_EQ(game.nextPiece, 1);
        EXPECT_EQ(game.pieceX, c.x);
        EXPECT_EQ(game.pieceY, c.y);
        EXPECT_EQ(game.currentRotation, 0);
        // The picture slides 5 pixels a frame from the next box (y 47 or 52) to the field.
        const int startY = c.kind == 0 ? 47 : 52;
        // Kind 0 slides from 47 to 127, 80 pixels or 16 steps, giving 18 frames. Kind 1 slides
        // from 52 to 147, 95 pixels or 19 steps, giving 21.
        EXPECT_EQ(frames, (147 + c.y - startY) / 5 + 1 + 1);
    }
    // A piece is counted when it becomes current, not when it is drawn as the next one: kind 1 has
    // been drawn three times by now but has entered once.
    EXPECT_EQ(game.pieceStats[0], 1);
    EXPECT_EQ(game.pieceStats[1], 1);
    // These are the square's cells, from the second round. Cells left over from the bar would
    // start at (30, 10).
    EXPECT_EQ(game.pieceCells[0][0].x, 30);
    EXPECT_EQ(game.pieceCells[0][0].y, 30);
    // The count of kind 1 is written at y = 30 x 1 + 10 of the panel, its last digit at x = 60.
    EXPECT_EQ(Pixel(statusPanelSurface, 65, 45), statDigits[1].pixels[0]);
    // Ten more squares bring the count from 1 to 11, which needs a second digit. It stands 10
    // pixels to the left, so x 55 now shows a 1 as well.
    for (int i = 0; i < 10; ++i) {
        forcedNextPieces.push_back({1, 0});
        FreshCurrent();
    }
    EXPECT_EQ(game.pieceStats[1], 11);
    EXPECT_EQ(Pixel(statusPanelSurface, 55, 45), statDigits[1].pixels[0]);
    EXPECT_EQ(Pixel(statusPanelSurface, 65, 45), statDigits[1].pixels[0]);
}

// ---------------------------------------------------------------- movement tests

TEST_F(GameTest, MovementTestsByMove) {
    // PaintPiece gives the four rotations the same picture, so the Rotate cases below depend on
    // the position alone and not on a changed shape.
    const char* const flat[4] = {"##..", "....", "....", "...."}; // cells at (10, 10), (30, 10)
    PaintPiece(2, flat);
    DeriveCells(2, 0);
    // The block in column 6 covers x 120 to 139 of the lowest row. The full row 0 tells cells on
    // the top row apart from cells above the field.
    Row(20, "......#......");
    Row(0, "#############");
    struct Case {
        PieceMove move;
        int px, py;
        bool blocked;
        const char* why;
    };
    // Left, Right and Fall test the place one column or row further on, Spawn and Rotate the given
    // place itself. Fall from (100, 380) moves the cells in columns 5 and 6 from row 19 to row 20
    // and hits column 6; Rotate at (100, 400) is already on it.
    const Case cases[] = {
        {PieceMove::Left, 0, 100, true, "left wall"},
        {PieceMove::Left, 20, 100, false, "one column from the wall"},
        {PieceMove::Right, 220, 100, true, "right wall"},
        {PieceMove::Right, 200, 100, false, "one column from the wall"},
        {PieceMove::Fall, 100, 380, true, "lands on the block in row 20"},
        {PieceMove::Fall, 20, 400, true, "the floor"},
        {PieceMove::Fall, 20, 380, false, "room below"},
        {PieceMove::Left, 140, 400, true, "the block to the left in row 20"},
        {PieceMove::Right, 80, 400, true, "the block to the right in row 20"},
        {PieceMove::Spawn, 80, 0, true, "a cell on the full top row"},
        {PieceMove::Spawn, 80, -20, false, "cells above the top are never read"},
        {PieceMove::Left, 80, -20, false, "moving over a full top row above the field"},
        {PieceMove::Rotate, 80, 200, false, "inside"},
        {PieceMove::Rotate, 100, 400, true, "onto the block in row 20"},
        {PieceMove::Rotate, -20, 100, true, "a cell left of the field"},
        {PieceMove::Rotate, 240, 100, true, "a cell right of the field"},
    };
    for (const Case& c : cases) EXPECT_EQ(PieceBlocked(c.move, c.px, c.py, 0), c.blocked) << c.why;
}

TEST(MoveRepeat, DelayByLevel) {
    // This test runs without the GameTest fixture, whose SetUp would otherwise fill the table.
    FillFallDelayTable();
    // The delay stays at 100 up to level 14 and then drops by 5 a level, from 95 at level 15 to 70
    // at level 20. Level 21 lies past the end and must throw.
    const int want[21] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                          100, 100, 100, 100, 95,  90,  85,  80,  75,  70};
    for (int level = 0; level <= 20; ++level)
        EXPECT_EQ(MoveRepeatDelay(level), want[level]) << "level " << level;
    EXPECT_THROW(MoveRepeatDelay(21), FatalError);
}

// ---------------------------------------------------------------- the falling-piece loop

class LoopTest : public GameTest {
  protected:
    // Of the four queued squares FreshNex takes one and FreshCurrent another, which leaves two for
    // the pieces that enter later. The first square is already counted, so pieceStats[1] == 2 in
    // the tests means that the second has entered. The slide used up frames, hence the reset of
    // the count.
    void SetUp() override {
        GameTest::SetUp();
        PaintPiece(1, kSquare);
        for (int i = 0; i < 4; ++i) forcedNextPieces.push_back({1, 0});
        FreshNex();
        FreshCurrent();
        frames = 0;
    }
    // Runs StandardGame until the action throws StopLoop or the loop returns.
    void Run(std::function<void()> action) {
        // The action runs inside the frame hook, so a StopLoop thrown there unwinds through
        // StandardGame to the catch below. The game-over screen is tested first, which ends the
        // run before the action sees a frame of it.
        OnFrame([this, action] {
            if (std::string(CurrentScreen()) == "gameover") throw StopLoop{};
            action();
        });
        try {
            StandardGame();
        } catch (const StopLoop&) {
        }
        // The actions refer to local variables of the tests, so the hook must be gone before those
        // variables are.
        OnFrame(nullptr);
    }
    // Holds Left from box column x and gives the times of the first `count` sideways steps.
    std::vector<Tick> HeldLeftSteps(int x, std::size_t count) {
        // x has to be a multiple of 20, or the first step away from it would not be counted below.
        game.pieceX = x;
        game.pieceY = 0;
        std::vector<Tick> steps;
        int lastX = game.pieceX;
        headless::SetKey(kKeyLeft, true);
        Run([&] {
            // A step counts on the frame in which x leaves a column position. Changes that start
            // between two columns belong to a step already counted and are passed over.
            if (game.pieceX != lastX && lastX % 20 == 0) steps.push_back(TickCount());
            lastX = game.pieceX;
            // The limit on pieceY ends the run before the piece reaches the floor if too few steps
            // come. The callers then notice the short list by its size.
            if (steps.size() == count || game.pieceY > 300) throw StopLoop{};
        });
        headless::SetKey(kKeyLeft, false);
        return steps;
    }
};

TEST_F(LoopTest, HeldLeftRepeatsAfterTheDelayOfTheLevel) {
    // The wanted gaps are 100 to 134 at level 0 and 70 to 104 at level 20. The 34 on top allow for
    // two frames of 17 milliseconds, as a step can be seen only once a frame.
    for (int level : {0, 20}) {
        game.level = level;
        const std::vector<Tick> moves = HeldLeftSteps(160, 3);
        ASSERT_EQ(moves.size(), 3u) << "level " << level;
        for (std::size_t i = 1; i < moves.size(); ++i) {
            const Tick gap = moves[i] - moves[i - 1];
            EXPECT_GE(gap, MoveRepeatDelay(level)) << "level " << level;
            EXPECT_LE(gap, MoveRepeatDelay(level) + 2 * 17) << "level " << level;
        }
    }
}

TEST_F(LoopTest, LeftAndRightTogetherDoNothing) {
    headless::SetKey(kKeyLeft, true);
    headless::SetKey(kKeyRight, true);
    // The piece must stay at its entry column, x 80, for 30 frames with both keys held.
    Run([&] {
        EXPECT_EQ(game.pieceX, 80);
        if (frames == 30) throw StopLoop{};
    });
}

TEST_F(LoopTest, SoftDropPointsCountOnlyForAnUnbrokenDescent) {
    game.level = 2;
    headless::SetKey(kKeyDown, true);
    Run([&] {
        // pieceY 0 alone would also be true of the first piece on its first frames. The count of
        // two makes it the second one, before it has fallen.
        if (game.currentPiece == 1 && game.pieceY == 0 && game.pieceStats[1] == 2)
            throw StopLoop{}; // the next piece has entered
    });
    headless::SetKey(kKeyDown, false);
    // From pieceY 0 to 360: 18 fall steps and the landing frame, 3 points each.
    EXPECT_EQ(game.score, 19 * 3);
    EXPECT_EQ(RowAt(20), ".....PP......");
    EXPECT_EQ(RowAt(19), ".....PP......");

    // Let go halfway: the points collected so far are lost.
    const std::int64_t before = game.score;
    headless::SetKey(kKeyDown, true);
    Run([&] {
        // The key is released after five rows, so the piece lands without Down held. The third
        // piece entering shows that the landing, where points would have been added, is over.
        if (game.pieceY >= 100) headless::SetKey(kKeyDown, false);
        if (game.pieceStats[1] == 3) throw StopLoop{};
    });
    EXPECT_EQ(game.score, before);
}

TEST_F(LoopTest, ANewPieceOnSettledBlocksEndsTheGame) {
    // The gap in column 0 keeps row 3 from being a full row, so the line check leaves it standing.
    // The square cannot fall from pieceY 0 and settles in rows 1 and 2, just where the next square
    // enters.
    Row(3, ".############");
    Run([&] {
        // This limit keeps a game that does not end from running forever. The expected way out is
        // the game-over test in Run.
        if (frames >= 2000) {
            ADD_FAILURE() << "the game should have ended";
            throw StopLoop{};
        }
    });
    EXPECT_EQ(game.pieceAlive, 0);
    EXPECT_EQ(game.pieceStats[1], 2) << "the first piece lands on row 3, the second overlaps it";
    EXPECT_EQ(RowAt(1), ".....PP......");
    EXPECT_EQ(RowAt(2), ".....PP......");
    EXPECT_EQ(RowAt(0), ".............") << "the overlapping piece is not drawn into the field";
    EXPECT_EQ(game.dangerZone, 1);
}

TEST_F(LoopTest, F10LeavesTheLoopWithoutAnEnding) {
    Run([&] {
        if (frames == 10) headless::SetKey(kKeyF10, true);
        if (frames > 20) throw StopLoop{};
    });
    // The loop must stop within two frames of the key press at frame 10. pieceAlive still being 1
    // tells this way out from a lost game, which leaves it at 0.
    EXPECT_FALSE(programRunning);
    EXPECT_EQ(game.pieceAlive, 1);
    EXPECT_LE(frames, 12);
}

TEST_F(LoopTest, HardDropLandsAtOnceWithThePointsOfDownHeldAllTheWay) {
    game.level = 2;
    headless::SetKey(kKeySpace, true);
    long long entered = 0;
    Run([&] {
        // The frame of the second piece's entry is stored once. The run then goes on for 20 frames
        // with Space still down, long enough for a wrongly repeated drop to show in pieceY or in
        // the piece count.
        if (game.pieceStats[1] == 2 && entered == 0) entered = frames; // the next piece is in
        if (entered > 0 && frames == entered + 20) throw StopLoop{};
    });
    headless::SetKey(kKeySpace, false);
    // The soft drop from pieceY 0 scores 18 fall steps and the landing frame, 3 points each.
    EXPECT_EQ(game.score, 19 * 3);
    EXPECT_EQ(RowAt(20), ".....PP......");
    EXPECT_EQ(RowAt(19), ".....PP......");
    EXPECT_LT(entered, 60) << "dropped at once, not a row a frame";
    EXPECT_LT(game.pieceY, 100) << "a held Space drops one piece per press";
    EXPECT_EQ(game.pieceStats[1], 2);
}

TEST_F(LoopTest, RepeatDelayAndIntervalTimeTheFirstAndTheLaterRepeats) {
    gameOptions.repeatDelay = 300;
    gameOptions.repeatInterval = 150;
    // The start at x 200 leaves room for four steps to the left, down to x 120. That gives three
    // gaps: the first is the delay of 300, the other two are the interval of 150.
    const std::vector<Tick> moves = HeldLeftSteps(200, 4);
    // The options are global and SetUp does not reset them. They are restored before the ASSERT,
    // which leaves the test at once when it fails.
    gameOptions = {};
    ASSERT_EQ(moves.size(), 4u);
    const Tick wants[3] = {300, 150, 150};
    for (std::size_t i = 1; i < moves.size(); ++i) {
        EXPECT_GE(moves[i] - moves[i - 1], wants[i - 1]) << "repeat " << i;
        EXPECT_LE(moves[i] - moves[i - 1], wants[i - 1] + 2 * 17) << "repeat " << i;
    }
}

TEST_F(LoopTest, RotateBackTurnsTheOtherWay) {
    keyBindings.rotateBack = {kKeyQ};
    int frame = 0;
    std::vector<int> rotations;
    // Each key is down for two frames and the rotation is read two frames after its release, so
    // one press gives one turn. Turning back goes from 0 to 3 and then to 2, and the normal turn
    // with Up goes from 2 to 3.
    Run([&] {
        ++frame;
        if (frame == 2) headless::SetKey(kKeyQ, true);
        if (frame == 4) headless::SetKey(kKeyQ, false);
        if (frame == 6) rotations.push_back(game.currentRotation), headless::SetKey(kKeyQ, true);
        if (frame == 8) headless::SetKey(kKeyQ, false);
        if (frame == 10) rotations.push_back(game.currentRotation), headless::SetKey(kKeyUp, true);
        if (frame == 12) headless::SetKey(kKeyUp, false);
        if (frame == 14) rotations.push_back(game.currentRotation), throw StopLoop{};
    });
    // The bindings are global too, and SetUp leaves them alone, so later tests would otherwise
    // inherit Q.
    keyBindings = {};
    EXPECT_EQ(rotations, (std::vector<int>{3, 2, 3}));
}

TEST_F(LoopTest, TheGhostPieceIsDrawnWhereThePieceWouldLandAndNeverIntoTheField) {
    Row(20, "#############");
    game.pieceX = 80;
    game.pieceY = 0;
    // The first call is made with the option off and must leave the pixel black; the same pixel is
    // checked again below with the option on.
    DrawGhostPiece();
    EXPECT_EQ(Pixel(backBuffer, kFieldScreenX + 100 + 1, kFieldScreenY + 360 + 1), 0)
        << "off unless GhostPiece=1";
    gameOptions.ghostPiece = true;
    DrawGhostPiece();
    // 0x7BEF holds 15, 31 and 15 in its 5, 6 and 5 bits of red, green and blue. Each part is
    // halved by itself, to 7, 15 and 7, so that no bit slips into the neighbouring colour.
    const std::uint16_t dim =
        ((0x7BEF >> 11 & 31) / 2) << 11 | ((0x7BEF >> 5 & 63) / 2) << 5 | (0x7BEF & 31) / 2;
    // The square's cells (box cells 1..2 across and down) rest on row 20: rows 18 and 19.
    for (const auto& [x, y] : {std::pair{100, 360}, {120, 360}, {100, 380}, {120, 380}}) {
        EXPECT_EQ(Pixel(backBuffer, kFieldScreenX + x + 1, kFieldScreenY + y + 1), dim) << x << y;
        EXPECT_EQ(Pixel(backBuffer, kFieldScreenX + x + 10, kFieldScreenY + y + 10), 0)
            << "an outline";
        // The field surface is what the movement tests and the row search read, so a ghost drawn
        // there would act as settled blocks.
        EXPECT_EQ(Pixel(fieldSurfaces[0], x + 10, y + 10), 0);
    }
    gameOptions = {};
}

// ---------------------------------------------------------------- line check

TEST_F(GameTest, ScoreByRowsAndLevel) {
    struct Case {
        int rows, level;
        std::int64_t points;
    };
    // One to four rows score their base times level + 1, as 975 * 10 = 9750. Five and six rows add
    // 1775 a level instead: 3550 + 7 * 1775 = 15975 and 5325 + 20 * 1775 = 40825.
    const Case cases[] = {{1, 0, 125},   {2, 0, 375},    {3, 0, 615},  {4, 0, 975},
                          {5, 0, 3550},  {6, 0, 5325},   {1, 9, 1250}, {4, 9, 9750},
                          {2, 20, 7875}, {6, 20, 40825}, {3, 4, 3075}, {5, 7, 15975}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClearPoints(c.rows, c.level), c.points);
        BltColorFill(fieldSurfaces[0], {}, 0);
        // The mixed tiles show that a row counts as full whatever its colours are. The single
        // block above the full rows must end in row 20, which shows how far the collapse moved it.
        for (int r = 0; r < c.rows; ++r) Row(20 - r, "0123401234012");
        Row(20 - c.rows, "1............");
        game.level = c.level;
        game.lines = 10 * c.level; // keeps the level where it is
        game.score = 1000;
        game.displayedScore = 1000;
        frames = 0;
        CheckLine();
        EXPECT_EQ(game.linesThisCheck, c.rows);
        EXPECT_EQ(game.lastClearPoints, c.points);
        EXPECT_EQ(game.score, 1000 + c.points);
        EXPECT_EQ(game.lines, 10 * c.level + c.rows);
        EXPECT_EQ(game.level, c.level);
        EXPECT_EQ(game.clearedRowTop[1], 400) << "slot 1 is the lowest row";
        // The slots go from the bottom up: with four rows, slot 4 holds 420 - 80 = 340, the top of
        // row 17.
        EXPECT_EQ(game.clearedRowTop[c.rows], 420 - 20 * c.rows);
        EXPECT_EQ(RowAt(20), "1............") << c.rows << " rows";
        EXPECT_EQ(RowAt(19), ".............");
        EXPECT_GE(frames, 50) << "the clear animation";
        // The banner names the clear: single, double, triple, Quadrel, MegaQuadrel.
        const int banner = c.rows < 5 ? c.rows - 1 : 4;
        EXPECT_EQ(Pixel(bannerSurface, 2, 2), 0x3000 + banner);
    }
}

TEST_F(GameTest, NoFullRowChangesNothing) {
    // One empty cell in column 6 is enough to keep the row. Zero frames show that CheckLine
    // returns without playing the clear animation.
    Row(20, "000000.000000");
    CheckLine();
    EXPECT_EQ(game.linesThisCheck, 0);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(RowAt(20), "000000.000000");
}

TEST_F(GameTest, SeparatedFullRowsCollapseByTheRowsBelow) {
    Row(20, "#############");
    Row(19, "..3..........");
    Row(18, "#############");
    Row(17, ".....1.......");
    Row(16, "2............");
    CheckLine();
    EXPECT_EQ(game.linesThisCheck, 2);
    EXPECT_EQ(game.clearedRowTop[1], 400);
    EXPECT_EQ(game.clearedRowTop[2], 360);
    EXPECT_EQ(RowAt(20), "..3..........") << "the row between moves down one row";
    EXPECT_EQ(RowAt(19), ".....1.......") << "the rows above move down two";
    EXPECT_EQ(RowAt(18), "2............");
    for (int r = 0; r < 18; ++r) EXPECT_EQ(RowAt(r), ".............") << "row " << r;
}

TEST_F(GameTest, LinesAndLevelsByGameType) {
    struct Case {
        int type, level, lines, rows, wantLines, wantLevel;
        const char* why;
    };
    // In type A the level changes only when the tens of the line count pass it: 4 lines at level 5
    // leave it at 5, while 58 + 2 = 60 lines raise it to 6. Type B stops at 0 when 3 rows are
    // taken from 2.
    const Case cases[] = {
        {0, 0, 9, 1, 10, 1, "type A: the tenth line raises the level"},
        {0, 5, 0, 4, 4, 5, "a start level stays until the tens overtake it"},
        {0, 5, 58, 2, 60, 6, "60 lines at start level 5"},
        {0, 20, 208, 4, 212, 20, "never above 20"},
        {1, 3, 2, 3, 0, 3, "type B counts down, not below 0"},
        {1, 3, 30, 4, 26, 3, "type B"},
        {2, 4, 7, 2, 9, 4, "type C counts up; its level rises by detonations only"},
    };
    for (const Case& c : cases) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        for (int r = 0; r < c.rows; ++r) Row(20 - r, "#############");
        game.gameType = c.type;
        game.level = c.level;
        game.lines = c.lines;
        game.bombX = 120;
        game.bombY = 0; // out of the way of these rows
        CheckLine();
        EXPECT_EQ(game.lines, c.wantLines) << c.why;
        EXPECT_EQ(game.level, c.wantLevel) << c.why;
        EXPECT_EQ(game.levelUpPending, 0) << c.why;
    }
}

TEST_F(GameTest, TheLevelStopsAtTwentyWithoutFurtherLevelRises) {
    struct Case {
        int level, lines, rows;
        bool rises;
        const char* why;
    };
    const Case cases[] = {
        {19, 198, 2, true, "200 lines reach level 20"},
        {20, 208, 4, false, "212 lines: no level 21, not even during the clear"},
        {20, 215, 1, false, "every further ten lines are no level rise either"},
    };
    for (const Case& c : cases) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        // The background is blackened for each case, or the picture loaded by the first one would
        // look like a level rise in the next two.
        BltColorFill(backgroundSurface, {}, 0);
        for (int r = 0; r < c.rows; ++r) Row(20 - r, "#############");
        game.level = c.level;
        game.lines = c.lines;
        int highest = c.level;
        // The level is watched on every frame of the clear, because a short rise to 21 that is
        // taken back before CheckLine returns would not show in the final value.
        OnFrame([&] { highest = std::max(highest, game.level); });
        CheckLine();
        OnFrame(nullptr);
        EXPECT_EQ(game.level, 20) << c.why;
        EXPECT_EQ(highest, 20) << c.why;
        // A level rise loads the new level's background; none leaves the screen as it was.
        EXPECT_EQ(Pixel(backgroundSurface, 790, 10) != 0, c.rises) << c.why;
    }
}

TEST_F(GameTest, LevelRiseLoadsTheBackgroundOfTheNewLevel) {
    game.transparency = 5;
    for (int r = 0; r < 2; ++r) Row(20 - r, "#############");
    game.lines = 8;
    CheckLine();
    EXPECT_EQ(game.level, 1);
    // The level's picture (red 10 x level + 20) fills the screen, darkened behind the field by
    // the transparency.
    Surface level1;
    LoadSurface(level1, "\\graphics\\backgrounds\\classic\\1.bmp", 1, 1, 0);
    // The colour is kept before FadeRect darkens the same surface. The transparency of 5
    // corresponds to the factor 0.5 here.
    const std::uint16_t plain = level1.pixels[0];
    FadeRect(level1, 0, 0, 0, 0, 0.5);
    EXPECT_EQ(Pixel(backgroundSurface, 790, 10), plain);
    EXPECT_EQ(Pixel(backgroundSurface, 300, 300), level1.pixels[0]);
    // If the fade changed nothing, the two checks above could not tell a darkened field area from
    // a plain one.
    EXPECT_NE(plain, level1.pixels[0]);
}

// ---------------------------------------------------------------- the play screen

TEST_F(GameTest, ScoreRollsUpInShrinkingStepsAndNeverOvershoots) {
    game.score = 100000;
    std::vector<std::int64_t> steps;
    std::int64_t last = 0;
    // The limit of 1000 frames ends the loop even if the shown score stops short of the real one;
    // the ASSERT after it then fails.
    for (int i = 0; i < 1000 && game.displayedScore != game.score; ++i) {
        DrawPlayfield();
        steps.push_back(game.displayedScore - last);
        last = game.displayedScore;
        EXPECT_LE(game.displayedScore, game.score);
    }
    ASSERT_EQ(game.displayedScore, 100000);
    ASSERT_GE(steps.size(), 10u);
    EXPECT_EQ(steps[0], 11111);
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1]);
    // The last step is left out because it covers whatever remains. The ASSERT on the size above
    // makes end() - 1 valid.
    std::set<std::int64_t> kinds(steps.begin(), steps.end() - 1);
    EXPECT_EQ(kinds, (std::set<std::int64_t>{11111, 1111, 111, 11}));
}

TEST_F(GameTest, TypeBEndsWhenTheShownFigureReachesZero) {
    game.gameType = 1;
    game.lines = 0;
    // The line count is already 0, but the shown figure still has to run down from 3. The piece
    // stays alive for two frames and the game ends on the third, when the figure itself reaches 0.
    game.displayedLines = 3;
    game.pieceAlive = 1;
    for (int expected : {2, 1}) {
        DrawPlayfield();
        EXPECT_EQ(game.displayedLines, expected);
        EXPECT_EQ(game.pieceAlive, 1);
    }
    DrawPlayfield();
    EXPECT_EQ(game.displayedLines, 0);
    EXPECT_EQ(game.pieceAlive, 0);

    game.gameType = 0;
    game.lines = 2;
    game.displayedLines = 0;
    DrawPlayfield();
    EXPECT_EQ(game.displayedLines, 1) << "types A and C count up one a frame";
}

TEST_F(GameTest, BonusPiecePicturesShowTheFrameOfTheirPhase) {
    // Every frame of the strips in a colour of its own.
    for (int f = 0; f < 20; ++f)
        BltColorFill(earthSurface, {40 * f, 0, 40 * f + 40, 40},
                     static_cast<std::uint32_t>(0x0800 + f));
    for (int f = 0; f < 11; ++f) {
        BltColorFill(lineArrowSurface, {20 * f, 0, 20 * f + 20, 20},
                     static_cast<std::uint32_t>(0x1000 + f));
        BltColorFill(columnArrowSurface, {20 * f, 0, 20 * f + 20, 20},
                     static_cast<std::uint32_t>(0x2000 + f));
    }
    game.gameMode = 1;
    // The phases step by 0.2 a frame: frame Int(0.2 i) after the i-th frame, the Earthquake's
    // 20 frames and the arrows' 11 starting again from 0.
    for (int i = 1; i <= 230; ++i) {
        DrawPlayfield();
        // Integer division gives Int(0.2 i) without rounding errors. The arrows start again at
        // frame 55 and the Earthquake at frame 100, so 230 frames pass each wrap at least twice.
        const int quake = i / 5 % 20, arrow = i / 5 % 11;
        ASSERT_EQ(Pixel(PieceSurface(15, 0, 0), 20, 20), 0x0800 + quake) << "frame " << i;
        ASSERT_EQ(Pixel(PieceSurface(14, 0, 0), 40, 20), 0x1000 + arrow) << "frame " << i;
        ASSERT_EQ(Pixel(PieceSurface(13, 0, 0), 40, 20), 0x2000 + arrow) << "frame " << i;
    }
}

TEST_F(GameTest, FiguresAreRightAlignedAtX750) {
    // The fixture gives the digit tiles one common colour, so they are repainted here to make each
    // figure recognisable by its pixel.
    for (int d = 0; d < 10; ++d)
        BltColorFill(digitTiles[static_cast<std::size_t>(d)], {},
                     static_cast<std::uint32_t>(0x4000 + d));
    // The shown score is set equal to the real one, so DrawPlayfield has nothing to roll up. The
    // digits stand 27 pixels apart, with the last one starting at x 750.
    game.score = game.displayedScore = 125;
    game.level = 7;
    DrawPlayfield();
    EXPECT_EQ(Pixel(backBuffer, 751, 260), 0x4005);
    EXPECT_EQ(Pixel(backBuffer, 751 - 27, 260), 0x4002);
    EXPECT_EQ(Pixel(backBuffer, 751 - 54, 260), 0x4001);
    EXPECT_EQ(Pixel(backBuffer, 751, 460), 0x4007);
    EXPECT_EQ(Pixel(backBuffer, 751, 560), 0x4000) << "height 0";
}

TEST_F(GameTest, ScoresBeyond32BitsAreShown) {
    for (int d = 0; d < 10; ++d)
        BltColorFill(digitTiles[static_cast<std::size_t>(d)], {},
                     static_cast<std::uint32_t>(0x4000 + d));
    // The number has eleven digits, so its first digit stands ten places of 27 pixels to the left
    // of the last.
    game.score = game.displayedScore = 98765432109LL;
    DrawPlayfield();
    EXPECT_EQ(Pixel(backBuffer, 751, 260), 0x4009);
    EXPECT_EQ(Pixel(backBuffer, 751 - 27 * 10, 260), 0x4009);
    EXPECT_EQ(Pixel(backBuffer, 751 - 27 * 9, 260), 0x4008);
}

// ---------------------------------------------------------------- banner and sparks

TEST_F(GameTest, BannerDigitsEndAtTheRightEdge) {
    struct Case {
        std::int64_t points;
        int firstX;
    };
    // The last digit starts at x 200 and its 20 columns end at the banner width of 220. Three
    // digits therefore start at 200 - 2 * 16 = 168 and seven at 200 - 6 * 16 = 104.
    for (const Case c : {Case{125, 168}, Case{1234567, 104}}) {
        game.linesThisCheck = 1;
        FlashScore(c.points);
        const std::string digits = std::to_string(c.points);
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // Each digit covers the first 16 columns of its place; the last one all 20.
            const int x = c.firstX + 16 * static_cast<int>(i);
            EXPECT_EQ(Pixel(bannerSurface, x + 1, 25), 0x0200 + (digits[i] - '0'));
        }
        EXPECT_EQ(Pixel(bannerSurface, 219, 39), 0x0200 + (digits.back() - '0'));
        EXPECT_EQ(Pixel(bannerSurface, c.firstX - 1, 25), 0x3000) << "the banner picture";
    }
}

TEST_F(GameTest, BannerOpensHoldsAndShrinks) {
    game.linesThisCheck = 2;
    FlashScore(375);
    std::vector<int> widths;
    for (int frame = 0; frame < 110; ++frame) {
        DrawBanner();
        // While the banner opens, bannerGrow is the part still hidden on each side, so the visible
        // width is bannerW less twice that. Afterwards bannerW is the width itself, until
        // bannerHold runs out.
        widths.push_back(game.bannerGrow > 0   ? game.bannerW - 2 * game.bannerGrow
                         : game.bannerHold > 0 ? game.bannerW
                                               : 0);
    }
    EXPECT_EQ(widths[0], 10);
    EXPECT_EQ(widths[20], 210);
    EXPECT_EQ(game.bannerGrow, 0);
    EXPECT_EQ(widths[21], 220) << "open after 22 frames";
    EXPECT_EQ(widths[60], 220) << "40 frames at full size";
    EXPECT_EQ(widths[61], 216);
    EXPECT_EQ(game.bannerHold, 0);
    EXPECT_DOUBLE_EQ(game.bannerX, 201 + 80);
    EXPECT_EQ(game.bannerH, 0);
}

TEST_F(GameTest, SparkListsCountUpToTheirCapsAndCycleTheirSlots) {
    for (int i = 0; i < 40; ++i) BombSparks();
    // Each call adds three sparks, so 40 calls make 120. After slot 99 the writing goes on at slot
    // 1, which puts the last one in slot 120 - 99 = 21.
    EXPECT_EQ(game.sparkCount, 100);
    EXPECT_EQ(game.sparkSlot, 21) << "120 sparks through slots 1..99";
    EXPECT_EQ(game.bombSparkList[100].size, 0) << "slot 100 is never written";

    // Both kinds of spark share this count and slot, so they start again from zero. Thirty calls
    // with two sparks each make 60, and through slots 1 to 49 the last one lands in slot 11.
    game.sparkCount = game.sparkSlot = 0;
    for (int i = 0; i < 30; ++i) LineSparks();
    EXPECT_EQ(game.sparkCount, 50);
    EXPECT_EQ(game.sparkSlot, 11);
    for (const Spark& spark : game.arrowSparkList) EXPECT_GE(spark.size, 0);
}

TEST_F(GameTest, LineSparksFallInTheAirAndRiseWhenBurningOut) {
    game.pieceX = 80;
    game.pieceY = 100;
    LineSparks();
    Spark& spark = game.arrowSparkList[1];
    spark.size = 5;
    const double y0 = spark.y;
    // Two more calls fill the slots up to 6, so slot 1 still holds the spark that the reference
    // points to.
    LineSparks();
    LineSparks();
    EXPECT_GT(spark.y, y0) << "falling";
    EXPECT_LE(spark.xSpeed, 0) << "always to the left";
    const double y1 = spark.y;
    for (int i = 0; i < 8; ++i) LineSparkFinish();
    EXPECT_LT(spark.y, y1) << "rising";
}

// ---------------------------------------------------------------- set-up

TEST_F(GameTest, GarbageRowsFallIntoPlaceAndScoreEachBlock) {
    game.level = 2;
    DropGarbage(15);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(RowAt(r), ".............") << "row " << r;
    for (int r = 6; r <= 20; ++r) {
        const std::string row = RowAt(r);
        // Neither an empty cell nor an unknown colour may appear, so the tiles must have come to
        // rest exactly on the grid. The score is 15 * 13 blocks at 5 points, times level + 1,
        // which makes 2925.
        EXPECT_EQ(row.find_first_of(".?"), std::string::npos) << "row " << r << ": " << row;
    }
    EXPECT_EQ(game.score, 15 * 13 * 5 * 3);
}

class BeginGameTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // BeginGame deals pieces by chance, and an unpainted picture would end in a FatalError, so
        // each Classic kind gets a shape.
        for (int kind = 0; kind < 7; ++kind) PaintPiece(kind, kSquare);
    }
    // Runs BeginGame and leaves it at the first frame of the named screen.
    std::vector<std::string> RunUntil(const std::string& screen) {
        std::vector<std::string> seen;
        OnFrame([&] {
            const std::string now = CurrentScreen();
            // A name is added only when the screen changes, so the list gives the order of the
            // screens and not their frames. A screen that comes back later is listed again.
            if (seen.empty() || seen.back() != now) seen.push_back(now);
            if (now == screen) throw StopLoop{};
        });
        try {
            BeginGame();
        } catch (const StopLoop&) {
        }
        OnFrame(nullptr);
        return seen;
    }
};

TEST_F(BeginGameTest, StartingHeightGivesItsRowsAndEachBlockScores) {
    struct Case {
        int height, rows;
    };
    // The rows are not simply twice the height: heights 8 and 9 give 15 and 16. Stopping at the
    // first frame of the holes keeps the score to the blocks alone, for height 8 that is 15 * 13 *
    // 5 * 2 = 1950.
    for (const Case c : {Case{1, 2}, Case{5, 10}, Case{8, 15}, Case{9, 16}}) {
        game.height = c.height;
        game.level = 1;
        RunUntil("holes");
        EXPECT_EQ(game.score, c.rows * 13 * 5 * 2) << "height " << c.height;
        EXPECT_EQ(RowAt(20 - c.rows), ".............") << "height " << c.height;
    }
}

TEST_F(BeginGameTest, HeightZeroGoesStraightToPlay) {
    game.gameType = 1;
    // A score left from an earlier game must be gone when play begins.
    game.score = 777;
    const auto seen = RunUntil("game");
    EXPECT_EQ(seen, (std::vector<std::string>{"setup", "entry", "setup", "game"}));
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.lines, 30) << "type B starts at 30 lines";
    EXPECT_EQ(game.displayedLines, 30);
    for (int r = 0; r <= 20; ++r) EXPECT_EQ(RowAt(r), ".............");
}

TEST_F(BeginGameTest, HolesAreShotAndRowsTheyMissAreCleared) {
    game.height = 9;
    Randomize(3);
    RunUntil("game");
    // Every row left full after the holes has been cleared by the line check.
    for (int r = 0; r <= 20; ++r) EXPECT_NE(RowAt(r).find('.'), std::string::npos) << "row " << r;
    // Height 9 gives 16 rows and, at level 0, 5 points a block, so 1040 is the least. Rows cleared
    // by the line check can add to it, and their number depends on where the holes fall.
    EXPECT_GE(game.score, 16 * 13 * 5);
}

} // namespace
