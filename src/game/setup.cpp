// BeginGame: the resets, the opening shatter, the starting garbage with its holes, the first
// piece, and the hand-over to the game loop of the mode.
#include "game/setup.h"

#include "field/charges.h"
#include "field/debris.h"
#include "field/game_frame.h"
#include "field/game_state.h"
#include "field/pieces.h"
#include "fuse/detonation.h"
#include "fuse/fuse_game.h"
#include "game/garbage.h"
#include "game/line_check.h"
#include "game/standard_game.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/graphics.h"

namespace {

// The picture on the screen (the last menu frame) breaks into 192 tiles that fall away.
void Shatter() {
    int k = 0;
    for (int x = 0; x < kScreenWidth; x += 50) {
        for (int y = 0; y < kScreenHeight; y += 50) {
            Surface& tile = At(scratchTiles, k, "scratchTiles");
            // The tiles are taken from the visible screen before the first flip below replaces it.
            BltOpaque(tile, 0, 0, 50, 50, primarySurface, x, y, 50, 50);
            LaunchParticle(k, x, y, 50);
            ++k;
        }
    }
    const int tiles = k;
    bool falling = true;
    while (falling) {
        falling = false;
        for (int i = 0; i < tiles; ++i) {
            Particle& p = particles[static_cast<std::size_t>(i)];
            // A tile below the screen is skipped for good; the loop ends after a pass that skips
            // them all.
            if (p.y >= kScreenHeight) continue;
            falling = true;
            BltOpaque(backBuffer, p.x, p.y, 50, 50, scratchTiles[static_cast<std::size_t>(i)], 0, 0,
                      50, 50);
            p.x += p.xSpeed;
            p.y += p.ySpeed;
            p.ySpeed += 0.1;
        }
        FlipAndClear(0);
        // Drawn after the flip, so it lies behind the tiles of the next pass.
        DrawGameScreen();
    }
}

} // namespace

void BeginGame() {
    ScreenScope scope("setup");
    PlayState& play = game;
    // Assigning through the PlayState reference resets only that part of game; the menu's settings
    // read below have to outlast it.
    play = {};
    mouseTravelX = 0;
    if (game.gameType == kTypeC && game.gameMode != kWickburnMode) game.height = 0;

    pauseRequested = 0;
    if (game.gameType == kTypeB && game.gameMode != kWickburnMode) {
        game.lines = 30;
        // Set together with lines, because StandardGame takes a displayedLines of 0 in type B as
        // the end of the game.
        game.displayedLines = 30;
    }
    chargeCount = 0;

    game.pieceKindCount = game.gameMode == kClassicMode ? 7 : game.gameMode == kBonusMode ? 13 : 16;
    FreshNex();

    // Emptied before the shatter, which already shows the game screen behind its tiles.
    for (Surface& field : fieldSurfaces) BltColorFill(field, {0, 0, kFieldWidth, kFieldHeight}, 0);
    Shatter();
    game.bombHidden = 1;

    if (game.gameMode != kWickburnMode) {
        const int height = static_cast<int>(game.height);
        // Heights up to 7 give two rows each, so 7 gives 14; 8 and 9 give 15 and 16 instead of 16
        // and 18, which leaves five of the 21 rows free at most height.
        const int rows = height == 8 ? 15 : height == 9 ? 16 : 2 * height;
        DropGarbage(rows);
        game.bombHidden = 0;
        if (height != 0) {
            PunchHoles();
            ThrowHoleDebris();
            // Piece 0 keeps CheckLine from running a bonus effect; it still clears and scores rows
            // that the holes left full.
            game.currentPiece = 0;
            CheckLine();
        }
    } else {
        DropStartingRocks();
    }

    FreshCurrent();
    if (game.gameMode != kWickburnMode)
        StandardGame();
    else
        FuseGame();
}
