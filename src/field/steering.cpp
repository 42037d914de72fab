// The falling piece as both game loops move it: the controls of a frame, the fall timing, and
// the danger zone that speeds the music up.
#include "field/steering.h"

#include "field/game_frame.h"
#include "field/game_state.h"
#include "platform/fatal.h"
#include "platform/music.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/options.h"
#include "shell/sounds.h"

namespace {

// The wait after a sideways step: RepeatDelay before the first repeat, RepeatInterval before the
// later ones, the level's own time where the player set none.
int StepRepeatDelay(bool repeating) {
    const int set = repeating ? gameOptions.repeatInterval : gameOptions.repeatDelay;
    return set == GameOptions::kLevelTiming ? MoveRepeatDelay(game.level) : set;
}

// Turns the piece to rotation q where its cells in that rotation's picture are free, with the
// rotation's sound and frame. False when blocked.
bool TurnTo(int q) {
    if (PieceBlocked(PieceMove::Rotate, game.pieceX, game.pieceY, q)) return false;
    game.currentRotation = q;
    PlaySfx(kSoundFlip);
    DrawGameScreen();
    DrawGhostPiece();
    DrawFallingPiece();
    FlipAndClear(0);
    return true;
}

// Three frames between the four 5-pixel steps of a sideways move.
void Slide(int step) {
    for (int i = 0; i < 3; ++i) {
        game.pieceX += step;
        DrawGameFrame();
    }
    game.pieceX += step;
}

} // namespace

int FallDelay() {
    return At(game.fallDelayTable, game.level, "fallDelayTable");
}

int MoveRepeatDelay(int level) {
    return At(game.fallDelayTable, level, "fallDelayTable") >= 100 ? 100 : 170 - 5 * level;
}

bool SteerPiece() {
    if (inputLeft && inputRight) inputLeft = inputRight = false;
    if (!inputLeft) game.leftRepeating = false;
    if (!inputRight) game.rightRepeating = false;

    if (inputLeft && !leftLatch &&
        !PieceBlocked(PieceMove::Left, game.pieceX, game.pieceY, game.currentRotation)) {
        leftLatch = true;
        game.leftRepeatAt = TickCount() + StepRepeatDelay(game.leftRepeating);
        PlaySfx(kSoundMove);
        Slide(-5);
    }
    if (inputRight && !rightLatch &&
        !PieceBlocked(PieceMove::Right, game.pieceX, game.pieceY, game.currentRotation)) {
        rightLatch = true;
        game.rightRepeatAt = TickCount() + StepRepeatDelay(game.rightRepeating);
        PlaySfx(kSoundMove);
        Slide(5);
    }

    // Holding down drops one row a frame; the points count only for an unbroken descent.
    if (!inputDown) game.softDropPoints = 0;
    const bool downStep = inputDown && !downLatch;
    if (downStep) {
        game.nextFallTime = TickCount() - 1;
        game.softDropPoints += game.level + 1;
    }

    // The hard drop puts the piece where it would land and lands it at once, with the points of
    // a descent with down held all the way: one step's for every row and one for the landing.
    if (inputHardDrop && !hardDropLatch) {
        hardDropLatch = true;
        const int rows = FreeRowsBelow(game.pieceX, game.pieceY);
        game.pieceY += 20 * rows;
        game.softDropPoints += (rows + (downStep ? 0 : 1)) * (game.level + 1);
        game.nextFallTime = TickCount() - 1;
    }

    // Rotate turns one way, RotateBack the other; either flips a bonus piece.
    bool flipPressed = false;
    if (inputFlip && !flipLatch) {
        if (TurnTo((game.currentRotation + 1) % 4)) flipLatch = true;
        flipPressed = true;
    } else if (inputFlipBack && !flipBackLatch) {
        if (TurnTo((game.currentRotation + 3) % 4)) flipBackLatch = true;
        flipPressed = true;
    }
    return flipPressed;
}

void FallOneRow() {
    game.pieceY += 10;
    DrawGameFrame();
    game.pieceY += 10;
}

void ReleaseRepeatLatches() {
    if (TickCount() > game.leftRepeatAt) {
        if (leftLatch && inputLeft) game.leftRepeating = true;
        leftLatch = false;
    }
    if (TickCount() > game.rightRepeatAt) {
        if (rightLatch && inputRight) game.rightRepeating = true;
        rightLatch = false;
    }
}

void WatchDangerZone(int rows) {
    game.prevDangerZone = game.dangerZone;
    game.dangerZone = 0;
    for (int y = 10; y < 20 * rows && game.dangerZone == 0; y += 20)
        for (int x = 10; x <= 250; x += 20)
            if (CellOccupied(x, y)) {
                game.dangerZone = 1;
                break;
            }
    if (game.dangerZone != game.prevDangerZone) SetMusicTempo(game.dangerZone == 1 ? 125 : 100);
}
