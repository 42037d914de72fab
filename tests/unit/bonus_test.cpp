// The bonus pieces and the type-C bomb on prepared fields: what each effect leaves in the field
// (at the edges, with holes, against the bomb), the lighting and detonation of the bomb, the
// rising rows by difficulty, and the bonus pieces in the falling-piece loop.
#include "bonus/bomb_land.h"
#include "bonus/column_pieces.h"
#include "bonus/earthquake.h"
#include "bonus/line_pieces.h"
#include "field/pieces.h"
#include "field/steering.h"
#include "game/line_check.h"
#include "game/standard_game.h"
#include "game_fixture.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "shell/graphics.h"
#include "shell/random.h"

#include <string>
#include <vector>

namespace {

using testgame::GameTest;
using testgame::StopLoop;
using Rows = std::vector<std::string>;

const char* const kBonusCell[4] = {"....", "..#.", "....", "...."}; // box offset (40, 20)
const char* const kQuake[4] = {"....", ".##.", ".##.", "...."};

class BonusTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game.gameMode = 1;
        game.pieceKindCount = 13;
        for (int kind = 12; kind <= 14; ++kind) PaintPiece(kind, kBonusCell);
        PaintPiece(15, kQuake);
    }
    // Puts the bonus piece `kind` with its box at (x, y) as the landed piece.
    void Place(int kind, int x, int y) {
        game.currentPiece = kind;
        game.currentRotation = 0;
        game.pieceX = x;
        game.pieceY = y;
        DeriveCells(kind, 0);
    }
    // The field rows from top to bottom as text.
    std::vector<std::string> RowsAt(int from, int to) const {
        std::vector<std::string> rows;
        for (int r = from; r <= to; ++r) rows.push_back(RowAt(r));
        return rows;
    }
    void Paint(int top, const std::vector<std::string>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) Row(top + static_cast<int>(i), rows[i]);
    }
    void TypeC(int bombX, int bombY) {
        game.gameType = 2;
        game.bombX = bombX;
        game.bombY = bombY;
    }
};

// ---------------------------------------------------------------- Bomb

TEST_F(BonusTest, BombBlowsItsSquareAndTheStripAboveDropsRigidly) {
    // The bomb's cell at column 6, row 11: the square covers columns 5-7, rows 10-12, and the
    // strip above it, columns 5-7, drops by three rows. Column 4 and row 13 stay as they are.
    Paint(6, {"....1.2......", ".....3.......", "......4......", "....0..1.....", "....123......",
              "....234......", "....340......", "....4.1......"});
    Place(12, 80, 200);
    BombLand();
    EXPECT_EQ(RowsAt(6, 13),
              (Rows{"....1........", ".............", ".............", "....0.2......",
                    "....13.......", "....2.4......", "....3..1.....", "....4.1......"}))
        << "the strip drops rigidly, holes included";
    EXPECT_GE(frames, 120) << "60 steps of at least 20 ms";
}

TEST_F(BonusTest, BombAtTheEdgesAndAtTheBottom) {
    struct Case {
        int x, y;
        Rows before, after;
        int top;
        const char* why;
    };
    const Case cases[] = {
        {-40,
         200,
         {"01...........", "2............", "34...........", "01...........", "2.3.........."},
         {".............", ".............", ".............", "01...........", "2.3.........."},
         9,
         "leftmost column: the strip is columns 0-1"},
        {200,
         200,
         {"...........01", "............2", "...........34", "...........01", "..........3.2"},
         {".............", ".............", ".............", "...........01", "..........3.2"},
         9,
         "rightmost column: the strip is columns 11-12"},
        {80,
         380,
         {".....1.......", "....234......", "....012......", "....340......"},
         {".............", "....2........", "....01.......", "....334......"},
         17,
         "bottom row: the strip drops two rows"},
    };
    for (const Case& c : cases) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        Paint(c.top, c.before);
        Place(12, c.x, c.y);
        BombLand();
        EXPECT_EQ(RowsAt(c.top, c.top + static_cast<int>(c.after.size()) - 1), c.after) << c.why;
    }
}

TEST_F(BonusTest, BombFlippedInMidAirDropsTheStripIntoItsHole) {
    Paint(2, {".....1.......", ".....2.......", "......3......", "............."});
    Row(20, "#############");
    Place(12, 80, 60); // the square covers rows 3-5, nothing lies below it
    BombLand();
    EXPECT_EQ(RowsAt(2, 5),
              (Rows{".............", ".............", ".............", ".....1......."}));
    EXPECT_EQ(RowAt(20), "0000000000000");
}

TEST_F(BonusTest, BombInTheTopRowClearsOnlyInsideTheField) {
    Paint(0, {".....123.....", ".....123.....", ".....123....."});
    Place(12, 80, -20); // the square's top row lies above the field
    BombLand();
    EXPECT_EQ(RowsAt(0, 2), (Rows{".............", ".............", ".....123....."}));
}

// ---------------------------------------------------------------- ColumnClear and ColumnFill

TEST_F(BonusTest, ColumnClearEmptiesBelowAndTheColumnAboveSlidesToTheBottom) {
    // The piece's cell in column 6, row 6; above it rows 2-5 hold blocks and holes.
    Paint(2, {"......1......", ".............", "......2......", "......3......"});
    for (int r = 7; r <= 20; ++r) Row(r, "....0.4.0....");
    Place(13, 80, 100);
    ColumnClear();
    for (int r = 0; r <= 16; ++r) EXPECT_EQ(RowAt(r)[6], '.') << "row " << r;
    EXPECT_EQ(RowAt(17), "....0.1.0....") << "the strip keeps its holes";
    EXPECT_EQ(RowAt(18), "....0...0....");
    EXPECT_EQ(RowAt(19), "....0.2.0....");
    EXPECT_EQ(RowAt(20), "....0.3.0....");
    EXPECT_EQ(game.pieceY, 400) << "the piece sank out of view";
}

TEST_F(BonusTest, ColumnClearInTheBottomRowOnlyLowersTheColumnByOneCell) {
    Paint(17, {"......2......", "......1......", "............."});
    Row(20, "000000.000000");
    Place(13, 80, 380);
    ColumnClear();
    EXPECT_EQ(RowsAt(17, 20),
              (Rows{".............", "......2......", "......1......", "000000.000000"}))
        << "the piece's own cell at the bottom stays empty";
}

TEST_F(BonusTest, ColumnClearKeepsTheBombCellsFree) {
    TypeC(120, 380);
    Paint(14, {"......1......", "......2......"});
    Row(18, "......3......");
    Place(13, 80, 200); // column 6, the bomb's left column
    ColumnClear();
    EXPECT_EQ(RowAt(19)[6], '.');
    EXPECT_EQ(RowAt(20)[6], '.');
    EXPECT_EQ(RowAt(18)[6], '.');
}

TEST_F(BonusTest, ColumnFillFillsDownToTheFirstBlock) {
    struct Case {
        Rows below; // rows 15..20 of column 6
        int lastFilled;
        const char* why;
    };
    const Case cases[] = {
        {{".", ".", ".", ".", ".", "."}, 20, "an empty column fills to the bottom row"},
        {{".", ".", "2", ".", ".", "."}, 16, "stops on the first block"},
    };
    for (const Case& c : cases) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        for (std::size_t i = 0; i < c.below.size(); ++i)
            if (c.below[i] != ".") Row(15 + static_cast<int>(i), "......" + c.below[i] + "......");
        Place(13, 80, 160); // the piece's cell in row 9
        ColumnFill();
        EXPECT_EQ(RowAt(9)[6], '.') << "the piece's own cell stays empty; " << c.why;
        for (int r = 10; r <= c.lastFilled; ++r) {
            const char cell = RowAt(r)[6];
            EXPECT_TRUE(cell >= '0' && cell <= '4') << "row " << r << ": " << c.why;
        }
        for (int r = c.lastFilled + 1; r <= 20; ++r)
            if (c.below[static_cast<std::size_t>(r - 15)] == ".") {
                EXPECT_EQ(RowAt(r)[6], '.') << "row " << r << ": " << c.why;
            }
        for (int r = 0; r <= 20; ++r)
            EXPECT_EQ(RowAt(r).substr(0, 6) + RowAt(r).substr(7), "............");
    }
}

TEST_F(BonusTest, ColumnFillDoesNothingOnAnOccupiedCellAndStopsOnTheBomb) {
    Row(10, "......1......");
    Place(13, 80, 160);
    frames = 0;
    ColumnFill();
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(RowAt(10), "......1......");
    EXPECT_EQ(RowAt(11), ".............");

    BltColorFill(fieldSurfaces[0], {}, 0);
    TypeC(120, 380);
    Place(13, 100, 280); // column 7 above the bomb's right column
    ColumnFill();
    EXPECT_NE(RowAt(16)[7], '.');
    EXPECT_NE(RowAt(18)[7], '.');
    EXPECT_EQ(RowAt(19)[7], '.') << "the bomb's cells stay free";
    EXPECT_EQ(RowAt(20)[7], '.');
}

// ---------------------------------------------------------------- SingleClear and SingleFall

TEST_F(BonusTest, SingleClearPushesTheRowOutAndEveryColumnAboveDropsOneCell) {
    Paint(12, {"1.....2.....3", "0.1.2.3.4.0.1", "4444.4444.444", "2.2.2.2.2.2.2"});
    Place(14, 80, 260); // the row of the piece's cell: row 14
    SingleClear();
    EXPECT_EQ(RowsAt(12, 15),
              (Rows{".............", "1.....2.....3", "0.1.2.3.4.0.1", "2.2.2.2.2.2.2"}));
}

TEST_F(BonusTest, SingleClearInTheTopRow) {
    Row(0, "0123401234012");
    Row(1, "3............");
    Place(14, 80, -20);
    SingleClear();
    EXPECT_EQ(RowAt(0), ".............");
    EXPECT_EQ(RowAt(1), "3............");
}

TEST_F(BonusTest, SingleClearBelowTheBombLowersItWithItsColumns) {
    TypeC(120, 340); // rows 17-18, columns 6-7
    Paint(16, {"......12.....", ".............", ".............", "3333333333333"});
    Place(14, 80, 360); // row 19, below the bomb
    SingleClear();
    EXPECT_EQ(game.bombY, 360);
    EXPECT_EQ(RowAt(17), "......12.....") << "the blocks resting on the bomb come down with it";
    EXPECT_EQ(RowAt(18), ".............");
    EXPECT_EQ(RowAt(19), ".............");
}

// Two rows under the bomb, both of its columns keep every block: the one above its left cell,
// which drops into the bomb's old square before the bomb sinks, and the one under its right cell,
// which is still under the bomb when the bomb sinks.
TEST_F(BonusTest, SingleClearTwoRowsBelowTheBombKeepsTheBlocksAboveAndUnderIt) {
    struct Case {
        Rows before, after; // rows 15-19; the bomb is at rows 16-17 before, 17-18 after
        const char* why;
    };
    const Case cases[] = {
        {{"......1......", ".............", ".............", ".............", "3333333333333"},
         {".............", "......1......", ".............", ".............", "............."},
         "the block above the bomb's left cell comes down with it"},
        {{".............", ".............", ".............", ".......2.....", "3333333333333"},
         {".............", ".............", ".............", ".............", ".......2....."},
         "the block under the bomb's right cell drops with its column"},
        {{"......12.....", ".............", ".............", "......34.....", "3333333333333"},
         {".............", "......12.....", ".............", ".............", "......34....."},
         "all four at once"},
    };
    for (const Case& c : cases) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        TypeC(120, 320);
        Paint(15, c.before);
        Place(14, 80, 360); // row 19, two rows below the bomb
        SingleClear();
        EXPECT_EQ(game.bombY, 340) << c.why;
        EXPECT_EQ(RowsAt(15, 19), c.after) << c.why;
    }
}

// A LineClear row through the bomb does not move the bomb, nor what rests on it: its two columns
// keep their blocks (which would otherwise drop into its square and be wiped there), the others
// come down over the row.
TEST_F(BonusTest, SingleClearThroughTheBombKeepsTheBlocksRestingOnIt) {
    TypeC(120, 360); // rows 18-19
    Paint(15,
          {"2............", "......3......", "4.....12.....", "0000........0", "1............"});
    Place(14, -40, 340); // its cell in column 0 of row 18, the bomb's upper row
    SingleClear();
    EXPECT_EQ(game.bombY, 360);
    PieceBlocked(PieceMove::Fall, 0, 0, 0); // a movement test paints and empties the square
    EXPECT_EQ(RowsAt(15, 19), (Rows{".............", "2.....3......", "......12.....",
                                    "4............", "1............"}));
}

TEST_F(BonusTest, SingleFallDropsOneBlockOntoEveryColumn) {
    Row(20, "#############");
    Row(19, "#.##########.");
    for (int r = 1; r <= 20; ++r) Row(r, RowAt(r).substr(0, 12) + "#"); // column 12 full to row 1
    Row(0, "............#");                                            // and its top cell
    Place(14, 120, 200);
    SingleFall();
    EXPECT_EQ(game.pieceX, 80);
    EXPECT_EQ(game.pieceY, -20);
    const std::string r18 = RowAt(18), r19 = RowAt(19);
    for (int c : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
        EXPECT_NE(r18[static_cast<std::size_t>(c)], '.') << "column " << c;
    EXPECT_NE(r19[1], '.') << "the block of column 1 falls into its hole";
    EXPECT_EQ(r18[1], '.');
    EXPECT_EQ(RowAt(0)[12], '0') << "over a full column the block lands out of sight";
}

TEST_F(BonusTest, SingleFallStopsWhenNoReleasedBlockMoves) {
    for (int r = 1; r <= 20; ++r) Row(r, "#............");
    Place(14, 80, -20);
    SingleFall();
    const std::string top = RowAt(0);
    for (std::size_t c = 0; c < 13; ++c) EXPECT_NE(top[c], '.') << "column " << c;
    for (int r = 1; r <= 20; ++r) EXPECT_EQ(RowAt(r).substr(1), "............");
}

TEST_F(BonusTest, SingleFallBlocksStopOnTheBomb) {
    TypeC(120, 380);
    Place(14, 80, -20);
    SingleFall();
    EXPECT_NE(RowAt(18)[6], '.');
    EXPECT_NE(RowAt(18)[7], '.');
    EXPECT_EQ(RowAt(19).substr(6, 2), "..");
    EXPECT_NE(RowAt(20)[5], '.');
}

// ---------------------------------------------------------------- Earthquake

TEST_F(BonusTest, EarthquakeLowersWhatHangsAboveAHoleByOneCell) {
    struct Case {
        Rows column; // rows 14..20 of column 3, top first
        Rows after;
        const char* why;
    };
    const Case cases[] = {
        {{".", ".", ".", "1", ".", ".", "."},
         {".", ".", ".", ".", "1", ".", "."},
         "a floating block with three empty cells below ends two above its support"},
        {{".", "1", ".", "2", ".", "3", "4"},
         {".", ".", ".", "1", "2", "3", "4"},
         "two holes in a column: each lowers what is above it by one cell"},
        {{"1", "2", "3", "4", "0", "1", "2"},
         {"1", "2", "3", "4", "0", "1", "2"},
         "no holes: nothing moves"},
    };
    for (const Case& c : cases) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        for (std::size_t i = 0; i < c.column.size(); ++i)
            if (c.column[i] != ".")
                Row(14 + static_cast<int>(i), "..." + c.column[i] + ".........");
        Place(15, 100, 100);
        Earthquake();
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(std::string(1, RowAt(14 + static_cast<int>(i))[3]), c.after[i])
                << "row " << 14 + i << ": " << c.why;
        EXPECT_EQ(game.fieldHidden, 0);
    }
}

TEST_F(BonusTest, EarthquakeLetsTheBombDropIntoAHoleBelowIt) {
    TypeC(120, 340);
    Row(20, "0000000000000");
    Row(19, "000000..00000");
    game.bombHidden = 0;
    Place(15, 100, -20);
    Earthquake();
    EXPECT_EQ(game.bombY, 360);
    EXPECT_EQ(game.bombHidden, 0);
}

// ---------------------------------------------------------------- the line check runs them

TEST_F(BonusTest, EveryBonusPieceScores100AndTheFlipChoosesItsOtherEffect) {
    struct Case {
        int kind, flip;
        const char* screen;
    };
    const Case cases[] = {{12, 0, "bomb"},       {12, 1, "bomb"},        {13, 0, "columnclear"},
                          {13, 1, "columnfill"}, {14, 0, "singleclear"}, {14, 1, "singlefall"},
                          {15, 0, "earthquake"}, {15, 1, "earthquake"}};
    for (const Case& c : cases) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        Place(c.kind, 80, 200);
        game.flipActivated = c.flip;
        game.score = 0;
        std::string seen;
        OnFrame([&] {
            if (seen.empty()) seen = CurrentScreen();
        });
        CheckLine();
        OnFrame(nullptr);
        const std::int64_t rows =
            game.linesThisCheck > 0 ? ClearPoints(game.linesThisCheck, game.level) : 0;
        EXPECT_EQ(game.score - rows, 100) << c.screen;
        EXPECT_EQ(seen, c.screen);
    }
}

// ---------------------------------------------------------------- type C

TEST_F(BonusTest, BombBlocksMovesWhileTheFieldKeepsItsCellsBlack) {
    TypeC(120, 380);
    PaintPiece(1, kQuake);
    DeriveCells(1, 0);
    EXPECT_TRUE(PieceBlocked(PieceMove::Fall, 80, 320, 0)) << "resting on the bomb";
    EXPECT_FALSE(PieceBlocked(PieceMove::Fall, 160, 320, 0)) << "beside it";
    EXPECT_TRUE(PieceBlocked(PieceMove::Right, 60, 360, 0));
    EXPECT_TRUE(PieceBlocked(PieceMove::Spawn, 80, 340, 0)) << "a piece that appears on the bomb";
    EXPECT_EQ(RowAt(19), ".............");
    EXPECT_EQ(RowAt(20), ".............");
}

TEST_F(BonusTest, ClearingTheBombRowsLightsItsHalves) {
    TypeC(120, 380);
    game.level = 3;
    Row(19, "00000...00000");
    Row(18, "0000000000000");
    game.currentPiece = 0;
    CheckLine();
    EXPECT_EQ(game.linesThisCheck, 1);
    EXPECT_EQ(game.bombHalfCleared[0], 0) << "a row away from the bomb lights nothing";
    EXPECT_EQ(game.bombHalfCleared[1], 0);

    BltColorFill(fieldSurfaces[0], {}, 0);
    Row(19, "000000..00000");
    CheckLine();
    EXPECT_EQ(game.bombHalfCleared[0], 1) << "the upper row lights the upper half";
    EXPECT_EQ(game.bombHalfCleared[1], 0);
    EXPECT_EQ(megabombSurfaces[1].pixels[0], megabombSurfaces[0].pixels[0]);
    EXPECT_NE(megabombSurfaces[1].pixels[30 * 40], megabombSurfaces[0].pixels[0]);
    EXPECT_EQ(game.level, 3) << "still armed";
}

TEST_F(BonusTest, DetonationPaysLevelTimesHeightTimes2000AndRefills) {
    TypeC(120, 380);
    game.level = 3;
    game.height = 0;
    game.lines = 0;
    Row(20, "000000..00000");
    Row(19, "000000..00000");
    Row(10, "1............");
    std::int64_t atRefill = -1;
    OnFrame([&] {
        if (atRefill < 0 && std::string(CurrentScreen()) == "garbage") atRefill = game.score;
    });
    game.currentPiece = 0;
    CheckLine();
    OnFrame(nullptr);
    EXPECT_EQ(atRefill, ClearPoints(2, 3) + 4 * 1 * 2000) << "the new level and height";
    EXPECT_EQ(game.level, 4);
    EXPECT_EQ(game.height, 1);
    EXPECT_EQ(game.bombX, 120);
    EXPECT_EQ(game.bombY, 380);
    EXPECT_EQ(game.bombHalfCleared[0], 0);
    EXPECT_EQ(game.bombHalfCleared[1], 0);
    EXPECT_EQ(game.bombHidden, 0);
    EXPECT_EQ(game.lines, 2);
    for (int r = 0; r < 20; ++r) EXPECT_EQ(RowAt(r), ".............") << "row " << r;
    EXPECT_EQ(RowAt(20).substr(6, 2), "..") << "the refill leaves the new bomb's cells free";
}

TEST_F(BonusTest, GarbageRowsRiseByDifficultyAndLiftTheBomb) {
    struct Case {
        int difficulty;
        std::vector<int> risesAfter; // clear numbers after which a row rose
    };
    const Case cases[] = {{0, {2, 5, 8}}, {1, {1, 3, 5, 7}}, {2, {1, 2, 3, 4, 5, 6, 7, 8}}};
    for (const Case& c : cases) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        TypeC(120, 380);
        game.typeCDifficulty = c.difficulty;
        game.typeCClearCount = 1;
        std::vector<int> rises;
        for (int clear = 1; clear <= 8; ++clear) {
            const int bombY = game.bombY;
            Row(2, "0000000000000");
            game.currentPiece = 0;
            CheckLine();
            if (game.bombY == bombY - 20) rises.push_back(clear);
            BltColorFill(fieldSurfaces[0], {}, 0);
        }
        EXPECT_EQ(rises, c.risesAfter) << "difficulty " << c.difficulty;
    }
}

TEST_F(BonusTest, RowsClearedBelowTheBombLowerIt) {
    TypeC(120, 320); // rows 16-17
    Row(20, "0000000000000");
    Row(19, "0000000000000");
    Row(18, "1............");
    game.typeCDifficulty = 0;
    game.typeCClearCount = 0;
    CheckLine();
    EXPECT_EQ(game.bombY, 360);
    EXPECT_EQ(RowAt(20), "1............");
}

// A row cleared through the bomb does not move it, and what rests on the bomb stays on it: the
// blocks above its two columns do not slide into its square (where the next movement test, which
// paints the square, would wipe them); every other column comes down over the cleared row.
TEST_F(BonusTest, ARowClearedThroughTheBombKeepsTheBlocksRestingOnIt) {
    struct Case {
        Rows before, after; // rows 16-20; the bomb is at rows 18-19
        const char* why;
    };
    const Case cases[] = {
        {{"......3......", "4.....12....2", "1............", "000000..00000", "0000000.00000"},
         {"......3......", "......12.....", "4...........2", "1............", "0000000.00000"},
         "the bomb's lower row cleared"},
        {{"......3......", "4.....12....2", "000000..00000", "1............", "0000000.00000"},
         {"......3......", "......12.....", "4...........2", "1............", "0000000.00000"},
         "the bomb's upper row cleared"},
    };
    for (const Case& c : cases) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        TypeC(120, 360);
        game.bombHalfCleared = {};
        game.typeCDifficulty = 0;
        game.typeCClearCount = 0; // no garbage row rises after this clear
        Paint(16, c.before);
        game.currentPiece = 0;
        CheckLine();
        EXPECT_EQ(game.bombY, 360) << c.why;
        PieceBlocked(PieceMove::Fall, 0, 0, 0); // a movement test paints and empties the square
        EXPECT_EQ(RowsAt(16, 20), c.after) << c.why;
    }
}

TEST_F(BonusTest, ABombLiftedOutOfTheFieldEndsTheGame) {
    TypeC(120, 0);
    game.typeCDifficulty = 2;
    game.pieceAlive = 1;
    Row(1, "000000..00000"); // full through the bomb's lower half, which does not move it
    CheckLine();
    EXPECT_EQ(game.bombHalfCleared[1], 1);
    EXPECT_EQ(game.bombY, -20) << "the rising row lifted it";
    EXPECT_EQ(game.pieceAlive, 0);
}

// ---------------------------------------------------------------- in the falling-piece loop

TEST_F(BonusTest, FlipLandsABonusPieceAtOnceEvenWhenItCannotRotate) {
    const char* const elsewhere[4] = {"....", "....", "#...", "...."};
    PaintRotation(14, 1, elsewhere); // the next rotation's cell lies on a block
    Row(1, "....#........");
    for (int i = 0; i < 3; ++i) forcedNextPieces.push_back({14, 0});
    FreshNex();
    FreshCurrent();
    ASSERT_TRUE(PieceBlocked(PieceMove::Rotate, game.pieceX, game.pieceY, 1));
    frames = 0;
    headless::SetKey(kKeyUp, true);
    bool landed = false;
    OnFrame([&] {
        if (std::string(CurrentScreen()) == "singlefall") {
            landed = true;
            throw StopLoop{};
        }
        if (frames > 500) throw StopLoop{};
    });
    try {
        StandardGame();
    } catch (const StopLoop&) {
    }
    headless::SetKey(kKeyUp, false);
    EXPECT_TRUE(landed);
    EXPECT_EQ(game.currentRotation, 0) << "the rotation was blocked";
    EXPECT_EQ(game.flipActivated, 1);
    EXPECT_LT(frames, 5) << "it landed where it was, in the first frame";
}

} // namespace
