// StandardGame: one pass of its loop is one frame; sideways steps and each half of a fall step
// add frames of their own. Every test reads the field picture directly.
#include "game/standard_game.h"

#include "field/banner_sparks.h"
#include "field/game_state.h"
#include "field/pieces.h"
#include "field/playfield.h"
#include "field/type_c_bomb.h"
#include "game/line_check.h"
#include "menus/game_over.h"
#include "menus/pause.h"
#include "platform/fatal.h"
#include "platform/music.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/random.h"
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

// True when any cell of the falling piece has a settled block directly above it; a centre above
// the top counts as empty.
bool BlockAbove() {
    for (const CellOffset& cell : game.pieceCells[static_cast<std::size_t>(game.currentRotation)]) {
        const int x = game.pieceX + cell.x, y = game.pieceY + cell.y - 20;
        if (y > 0 && y < kFieldHeight && CellOccupied(x, y)) return true;
    }
    return false;
}

bool HoleBelow() {
    for (const CellOffset& cell : game.pieceCells[static_cast<std::size_t>(game.currentRotation)]) {
        const int x = game.pieceX + cell.x, y = game.pieceY + cell.y + 20;
        if (y <= kFieldHeight && !CellOccupied(x, y)) return true;
    }
    return false;
}

// Copies an ordinary piece into the field and comments on a tucked piece or a left hole.
void StampPiece() {
    const bool tucked = BlockAbove();
    const Surface& picture =
        PieceSurface(game.currentPiece, game.currentRotation, game.currentFuse);
    BltKeyed(fieldSurfaces[0], game.pieceX, game.pieceY, 80, 80, picture, 0, 0, 80, 80);
    int tuck = tucked ? 1 : 0;
    if (HoleBelow()) tuck = 2;
    if (tuck == 1) PlaySfx(Int(Rnd() * 4 + kVoiceRecovery));
    if (tuck == 2 && Int(Rnd() * 4 + 1) == 1) PlaySfx(Int(Rnd() * 5 + kVoiceYuck));
}

void AnnounceNewPiece() {
    const int kind = game.currentPiece;
    if (kind == kColumnPiece) PlaySfx(kVoiceColumnClear);
    if (kind == kLinePiece) PlaySfx(kVoiceLineSweeper);
    if (kind == kBombPiece) PlaySfx(Int(Rnd() * 3 + kVoiceBomb));
    if (kind == kQuakePiece) PlaySfx(Int(Rnd() * 3 + kVoiceQuake));
    // Three of the new pieces now and then ask what to do with them.
    if (kind >= kFirstNewPiece && kind <= 9 && Int(Rnd() * 5 + 1) == 1)
        PlaySfx(Int(Rnd() * 3 + kVoiceWhatToDo));
    if (kind == kLongPiece && game.piecesSinceLong > 25 && game.gameMode == kClassicMode)
        PlaySfx(Int(Rnd() * 4 + kVoiceFinally));
    if (kind == kLongPiece) game.piecesSinceLong = 0;
}

void Land() {
    PlaySfx(kSoundLand);
    if (game.softDropPoints > 0) {
        game.score += game.softDropPoints;
        game.softDropPoints = 0;
    }
    // A bonus piece is never stamped: only its effect, run by the line check, remains.
    if (game.currentPiece < kFirstBonusPiece) StampPiece();
    CheckLine();
    FreshCurrent();
    downLatch = true;
    game.sparkCount = 0;
    game.sparkSlot = 0;
    game.piecesSinceLong += 1;
    AnnounceNewPiece();
    if (PieceBlocked(PieceMove::Spawn, game.pieceX, game.pieceY, game.currentRotation))
        game.pieceAlive = 0;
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

void DrawFallingPiece() {
    BltKeyed(backBuffer, kFieldScreenX + game.pieceX, kFieldScreenY + game.pieceY, 80, 80,
             PieceSurface(game.currentPiece, game.currentRotation, game.currentFuse), 0, 0, 80, 80);
}

void DrawGameFrame() {
    DrawGameScreen();
    DrawFallingPiece();
    if (game.gameMode != kWickburnMode) {
        if (game.currentPiece == kBombPiece) BombSparks();
        if (game.currentPiece == kColumnPiece) ColumnSparks();
        if (game.currentPiece == kLinePiece) LineSparks();
    }
    FlipAndClear(0);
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

void StandardGame() {
    ScreenScope scope("game");
    game.nextFallTime = TickCount() + FallDelay();
    while (programRunning) {
        game.flipActivated = 0;
        ControlCheck();
        if (pauseRequested == 1) PauseScreen();
        // Flip makes a bonus piece land where it is, rotated or not.
        if (SteerPiece() && game.currentPiece >= kFirstBonusPiece) game.flipActivated = 1;

        // Once the type-B count-down has reached 0 the game ends at the next fall or landing.
        if (!(game.gameType == kTypeB && game.displayedLines == 0)) game.pieceAlive = 1;

        if (TickCount() > game.nextFallTime || game.flipActivated == 1) {
            const bool blocked =
                game.flipActivated == 1 ||
                PieceBlocked(PieceMove::Fall, game.pieceX, game.pieceY, game.currentRotation);
            if (!blocked) {
                FallOneRow();
            } else {
                Land();
            }
            WatchDangerZone(7);
            if (game.pieceAlive == 0) {
                GameOver();
                return;
            }
            game.nextFallTime = TickCount() + FallDelay();
        }

        DrawGameFrame();
        ReleaseRepeatLatches();
    }
}
