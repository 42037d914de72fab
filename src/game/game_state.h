// The state every game procedure shares: one global record, the picture field and its
// occupancy test, and the particle and debris tables of the animations.
#pragma once

#include "platform/screen.h"
#include "shell/constants.h"

#include <array>
#include <cstdint>
#include <deque>

struct CellOffset {
    int x = 0, y = 0; // a cell centre inside the 80 x 80 piece box: 10, 30, 50 or 70
};

struct Sparkle {
    double x = 0, y = 0, size = 0, sizeChange = 0;
};

struct Spark {
    double x = 0, y = 0, xSpeed = 0, ySpeed = 0, size = 0;
    int picture = 0;
};

// The game state. Settings are written by the menu before every game; BeginGame resets the rest
// field by field; dangerZone, prevDangerZone and piecesSinceLong carry over from game to game.
// Lives until shutdown.
struct GameState {
    // Settings.
    int gameMode = kBonusMode;
    int gameType = kTypeA;
    int level = 0; // 0..20
    double height = 0;
    int transparency = 5;
    int typeCDifficulty = 0;

    // Pieces.
    int pieceKindCount = 13;
    int currentPiece = 0;
    int currentRotation = 0;
    int currentFuse = 0;
    int pieceX = 0, pieceY = 0; // field position of the falling piece's 80 x 80 box
    std::array<std::array<CellOffset, 5>, 4> pieceCells{};
    int nextPiece = 0;
    int nextFuse = 0;
    CellOffset nextPiecePos; // screen position of the next-piece picture
    std::array<int, 17> pieceStats{};
    int piecesSinceLong = 0;

    // Score, lines, level. Scores are 64-bit so that a long run never overflows.
    std::int64_t score = 0;
    std::int64_t displayedScore = 0;
    int lines = 0;
    int displayedLines = 0;
    std::int64_t lastClearPoints = 0;
    int linesThisCheck = 0;
    std::array<int, 26> clearedRowTop{}; // slot 1 = lowest full row
    int levelUpPending = 0;
    int softDropPoints = 0;
    std::array<int, 21> fallDelayTable{};

    // Type-C bomb.
    int bombX = 120, bombY = 380;
    std::array<int, 2> bombHalfCleared{};
    int bombHidden = 0;
    int bombBlinkPhase = 0;
    std::array<Sparkle, 11> bombSparkles{}; // slots 1..10
    int bombSparkIndex = 1;
    int typeCClearCount = 1;

    // Loop flags and timers.
    int flipActivated = 0;
    int pieceAlive = 1;
    int dangerZone = 0, prevDangerZone = 0;
    Tick nextFallTime = 0;
    Tick leftRepeatAt = 0, rightRepeatAt = 0;
    int fieldHidden = 0;
    double quakeAnimPhase = 0;
    double clearAnimPhase = 0;

    // Score banner.
    int bannerGrow = 0, bannerHold = 0;
    double bannerX = 0, bannerY = 0;
    int bannerW = 0, bannerH = 0;

    // Spark trails of the bonus pieces.
    std::array<Spark, 101> bombSparkList{}; // slots 1..99
    std::array<Spark, 51> arrowSparkList{}; // slots 1..49
    int sparkCount = 0, sparkSlot = 0;

    // Frame layout of the play screen, set by the menu when a game starts.
    int frameX = 158, frameY = 3, frameWidth = 308, frameHeight = 593;
};

extern GameState game;

// Fills game.fallDelayTable from the built-in delays; once at program start.
void FillFallDelayTable();

// Moving points of the fragment animations; each effect gives the fields its own meaning
// (for example size is the life of a menu spark, extra the colour of a firework).
struct Particle {
    double x = 0, y = 0, xSpeed = 0, ySpeed = 0, size = 0, extra = 0;
};
extern std::array<Particle, 901> particles;

struct GarbageBlock {
    double x = 0, y = 0, fallSpeed = 0;
    int tile = 0;
    double targetY = 0;
};
extern std::array<GarbageBlock, 241> garbageBlocks;

inline constexpr int kFieldWidth = 260;
inline constexpr int kFieldHeight = 420;
inline constexpr int kFieldScreenX = 181; // screen position of field pixel (0, 0)
inline constexpr int kFieldScreenY = 147;

// True when the pixel at (x, y) of the settled field is not black; callers pass cell centres.
bool CellOccupied(int x, int y);
// The whole settled field into its working copy fieldSurfaces[1], and back: an effect that
// redraws the field frame by frame starts each frame from the saved one, and the pause and a
// failed detonation put back what was there.
void SaveField();
void RestoreField();
// Paints (x1, y1)-(x2, y2) of the settled field black, leaving its drawing colours black.
void EmptyFieldRect(int x1, int y1, int x2, int y2);
// Everything in column x above the cell whose top is y drops by one cell onto it; the top cell
// empties.
void DropColumnAbove(int x, int y);
// The settling step of the earthquake and the detonation's collapse: when the cell with top-left
// (x, y) is empty and the cell above it is not, the column above drops into it. True when it did.
bool SettleCell(int x, int y);

// Pieces the scenario runner asks for: FreshNex deals these first, in order.
struct ForcedPiece {
    int kind = 0, fuse = 0;
};
extern std::deque<ForcedPiece> forcedNextPieces;
