// The falling piece as both game loops move it: the movement tests on the field picture, the
// controls of a frame, the fall timing, and the danger zone that speeds the music up.
#include "field/steering.h"

#include "field/game_frame.h"
#include "field/game_state.h"
#include "field/type_c_bomb.h"
#include "platform/fatal.h"
#include "platform/music.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/sounds.h"

namespace {

bool CellBlocked(PieceMove move, int x, int y) {
    switch (move) {
    case PieceMove::Left:
        return x - 20 < 0 || (y > 0 && CellOccupied(x - 20, y));
    case PieceMove::Right:
        return x + 20 > kFieldWidth || (y > 0 && CellOccupied(x + 20, y));
    case PieceMove::Rotate:
        return y > kFieldHeight || x < 0 || x > kFieldWidth || (y > 0 && CellOccupied(x, y));
    case PieceMove::Fall:
        return y + 20 > kFieldHeight || CellOccupied(x, y + 20);
    case PieceMove::Spawn:
        return y > 0 && CellOccupied(x, y);
    }
    return false;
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

bool PieceBlocked(PieceMove move, int px, int py, int q) {
    const auto& cells = At(game.pieceCells, q, "pieceCells");
    // The type-C bomb is no part of the field picture; it is painted in for the test only. A new
    // piece that appears on it ends the game like one on settled blocks.
    const bool bomb = TypeCBombGame();
    if (bomb) PaintBombObstacle();
    bool blocked = false;
    for (const CellOffset& cell : cells) {
        if (CellBlocked(move, px + cell.x, py + cell.y)) {
            blocked = true;
            break;
        }
    }
    if (bomb) EmptyBombSquare();
    return blocked;
}

bool SteerPiece() {
    if (inputLeft && inputRight) inputLeft = inputRight = false;

    if (inputLeft && !leftLatch &&
        !PieceBlocked(PieceMove::Left, game.pieceX, game.pieceY, game.currentRotation)) {
        leftLatch = true;
        game.leftRepeatAt = TickCount() + MoveRepeatDelay(game.level);
        PlaySfx(kSoundMove);
        Slide(-5);
    }
    if (inputRight && !rightLatch &&
        !PieceBlocked(PieceMove::Right, game.pieceX, game.pieceY, game.currentRotation)) {
        rightLatch = true;
        game.rightRepeatAt = TickCount() + MoveRepeatDelay(game.level);
        PlaySfx(kSoundMove);
        Slide(5);
    }

    // Holding down drops one row a frame; the points count only for an unbroken descent.
    if (!inputDown) game.softDropPoints = 0;
    if (inputDown && !downLatch) {
        game.nextFallTime = TickCount() - 1;
        game.softDropPoints += game.level + 1;
    }

    bool flipPressed = false;
    if (inputFlip && !flipLatch) {
        const int q = (game.currentRotation + 1) % 4;
        if (!PieceBlocked(PieceMove::Rotate, game.pieceX, game.pieceY, q)) {
            flipLatch = true;
            game.currentRotation = q;
            PlaySfx(kSoundFlip);
            DrawGameScreen();
            DrawFallingPiece();
            FlipAndClear(0);
        }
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
    if (TickCount() > game.leftRepeatAt) leftLatch = false;
    if (TickCount() > game.rightRepeatAt) rightLatch = false;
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
