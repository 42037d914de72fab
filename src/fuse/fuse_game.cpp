// FuseGame: the Classic and Bonus controls, timing and movement tests, but rows never clear.
// Ordinary pieces and charges are stamped where they land, charges are listed, and a landed
// detonator sets off the detonation. Flip only ever rotates.
#include "fuse/fuse_game.h"

#include "field/charges.h"
#include "field/game_frame.h"
#include "field/game_state.h"
#include "field/pieces.h"
#include "field/steering.h"
#include "fuse/detonation.h"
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

constexpr int kDangerRows = 5; // the Classic and Bonus loop watches seven

bool CarriesCharge() {
    return game.currentPiece == kChargePiece || (game.currentPiece == 9 && game.currentFuse == 1);
}

void Land() {
    PlaySfx(kSoundLand);
    if (game.softDropPoints > 0) {
        game.score += game.softDropPoints;
        game.softDropPoints = 0;
    }
    // The detonator is never stamped: it leaves nothing but its fire.
    if (game.currentPiece < kDetonatorPiece)
        BltKeyed(fieldSurfaces[0], game.pieceX, game.pieceY, 80, 80,
                 PieceSurface(game.currentPiece, game.currentRotation, game.currentFuse), 0, 0, 80,
                 80);
    // A charge lies in its box's cell (40, 20) whatever the rotation.
    if (CarriesCharge()) RecordCharge(game.pieceX + 40, game.pieceY + 20);
    if (game.currentPiece == kDetonatorPiece) CheckFuse();

    FreshCurrent();
    downLatch = true;
    if (game.currentPiece == kDetonatorPiece) PlaySfx(kVoiceDetonator);
    if (game.currentPiece == kChargePiece) PlaySfx(kVoiceBomb + Int(Rnd() * 3));
    if (PieceBlocked(PieceMove::Spawn, game.pieceX, game.pieceY, game.currentRotation))
        game.pieceAlive = 0;
}

} // namespace

void FuseGame() {
    ScreenScope scope("fusegame");
    CaptureMouse(true);
    game.nextFallTime = TickCount() + FallDelay();
    while (programRunning) {
        game.flipActivated = 0;
        ControlCheck();
        if (pauseRequested == 1 || focusPauseRequested) PauseScreen();
        if (game.leaveRequested == 1) {
            GameOver2();
            return;
        }
        // Flip rotates, charges and detonators included, and never sets anything off.
        SteerPiece();

        game.pieceAlive = 1;
        if (TickCount() > game.nextFallTime) {
            if (!PieceBlocked(PieceMove::Fall, game.pieceX, game.pieceY, game.currentRotation)) {
                FallOneRow();
            } else {
                Land();
            }
            WatchDangerZone(kDangerRows);
            if (game.pieceAlive == 0) {
                GameOver2();
                return;
            }
            game.nextFallTime = TickCount() + FallDelay();
        }

        DrawGameFrame();
        ReleaseRepeatLatches();
    }
}
