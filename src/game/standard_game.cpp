// StandardGame: one pass of its loop is one frame; sideways steps and each half of a fall step
// add frames of their own (field/steering.h). The landing stamps the piece, runs the line check
// and brings in the next piece.
#include "game/standard_game.h"

#include "field/game_frame.h"
#include "field/game_state.h"
#include "field/pieces.h"
#include "field/steering.h"
#include "game/line_check.h"
#include "menus/game_over.h"
#include "menus/pause.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"

namespace {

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

void StandardGame() {
    ScreenScope scope("game");
    CaptureMouse(true);
    game.nextFallTime = TickCount() + FallDelay();
    while (programRunning) {
        game.flipActivated = 0;
        ControlCheck();
        if (pauseRequested == 1 || focusPauseRequested) PauseScreen();
        if (game.leaveRequested == 1) {
            GameOver();
            return;
        }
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
