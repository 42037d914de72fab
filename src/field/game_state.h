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

// Where the type-C bomb starts: columns 6-7 of the two bottom rows.
inline constexpr int kBombStartX = 120, kBombStartY = 380;

// The settings. Read from the settings file on every menu entry, set by the menu's clicks and
// saved when a game starts; level and, in type C, height rise during a game until the next menu
// entry reads them back.
struct GameSettings {
    int gameMode = kBonusMode;
    int gameType = kTypeA;
    int level = 0; // 0..20
    double height = 0;
    int transparency = 5;
    int typeCDifficulty = 0;
};

// What the game of the chosen mode and type starts from: reset with one = {} by PrepareGame when
// the menu starts a game, then set for the mode. The bomb returns to its start after every
// detonation too.
struct PreparedGame {
    std::array<int, 17> pieceStats{}; // pieces of each kind dealt in this game
    int frameX = 158, frameY = 3, frameWidth = 308, frameHeight = 593; // the play screen's frame
    int bombX = kBombStartX, bombY = kBombStartY;
};

// The state of one game: reset with one = {} at the start of BeginGame, which then sets what
// starts otherwise (the type-B lines, the pieces).
struct PlayState {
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

    // Score and lines. Scores are 64-bit so that a long run never overflows.
    std::int64_t score = 0;
    std::int64_t displayedScore = 0;
    int lines = 0;
    int displayedLines = 0;
    std::int64_t lastClearPoints = 0;
    int linesThisCheck = 0;
    std::array<int, 26> clearedRowTop{}; // slot 1 = lowest full row
    int levelUpPending = 0;
    int softDropPoints = 0;

    // Type-C bomb.
    std::array<int, 2> bombHalfCleared{};
    int bombHidden = 0;
    int bombBlinkPhase = 0;
    std::array<Sparkle, 11> bombSparkles{}; // slots 1..10
    int bombSparkIndex = 1;
    int typeCClearCount = 1;

    // Loop flags and timers.
    int leaveRequested = 0; // 1 once the player ended the game from the pause screen (Q)
    int flipActivated = 0;
    int pieceAlive = 1;
    Tick nextFallTime = 0;
    Tick leftRepeatAt = 0, rightRepeatAt = 0;
    // A held left or right control is repeating: its latch was last let go by the repeat timer,
    // not by a release.
    bool leftRepeating = false, rightRepeating = false;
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
};

// Lives for the program: the delay table filled at start-up, and what carries over from one game
// to the next (the danger zone that sets the music's tempo, the pieces since the last long one).
struct LastingState {
    std::array<int, 21> fallDelayTable{};
    int dangerZone = 0, prevDangerZone = 0;
    int piecesSinceLong = 0;
};

// The one game state, lives until shutdown; procedures read and write its fields directly
// (game.score), whichever group holds them.
struct GameState : GameSettings, PreparedGame, PlayState, LastingState {};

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
