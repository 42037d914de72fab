// BeginGame: the resets, the opening shatter, the starting garbage with its holes, the first
// piece, and the hand-over to the game loop of the mode.
#include "game/setup.h"

#include "field/charges.h"
#include "field/game_state.h"
#include "field/pieces.h"
#include "field/playfield.h"
#include "fuse/detonation.h"
#include "fuse/fuse_game.h"
#include "game/line_check.h"
#include "game/standard_game.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"

namespace {

constexpr int kHoles = 96;

// A speed of 0.001 .. 3 pixels a frame with a random sign.
double RandomSpeed() {
    return Signed(Int(Rnd() * 3000 + 1) / 1000.0);
}

// Particle k starts at (x, y) with a random speed each way.
void Launch(int k, double x, double y, double size) {
    Particle& p = At(particles, k, "particles");
    p.x = x;
    p.y = y;
    p.xSpeed = RandomSpeed();
    p.ySpeed = RandomSpeed();
    p.size = size;
}

// The picture on the screen (the last menu frame) breaks into 192 tiles that fall away.
void Shatter() {
    int k = 0;
    for (int x = 0; x < kScreenWidth; x += 50) {
        for (int y = 0; y < kScreenHeight; y += 50) {
            Surface& tile = At(scratchTiles, k, "scratchTiles");
            BltOpaque(tile, 0, 0, 50, 50, primarySurface, x, y, 50, 50);
            Launch(k, x, y, 50);
            ++k;
        }
    }
    const int tiles = k;
    bool falling = true;
    while (falling) {
        falling = false;
        for (int i = 0; i < tiles; ++i) {
            Particle& p = particles[static_cast<std::size_t>(i)];
            if (p.y >= kScreenHeight) continue;
            falling = true;
            BltOpaque(backBuffer, p.x, p.y, 50, 50, scratchTiles[static_cast<std::size_t>(i)], 0, 0,
                      50, 50);
            p.x += p.xSpeed;
            p.y += p.ySpeed;
            p.ySpeed += 0.1;
        }
        FlipAndClear(0);
        DrawGameScreen();
    }
}

} // namespace

void DropGarbage(int rows) {
    ScreenScope scope("garbage");
    int count = 0;
    for (int row = 1; row <= rows; ++row) {
        for (int x = 0; x <= 240; x += 20) {
            GarbageBlock& block = At(garbageBlocks, count, "garbageBlocks");
            block.x = x;
            block.y = -20;
            block.fallSpeed = 0;
            block.tile = Int(Rnd() * 5);
            block.targetY = 420 - 20 * row;
            ++count;
        }
    }
    if (count == 0) return;
    garbageBlocks[0].fallSpeed = 0.5;

    // One more block starts falling every frame, in order, bottom row first.
    int started = 1;
    bool moving = true;
    while (moving) {
        moving = false;
        BltColorFill(fieldSurfaces[0], {}, 0);
        for (int i = 0; i < count; ++i) {
            GarbageBlock& block = garbageBlocks[static_cast<std::size_t>(i)];
            BltKeyed(fieldSurfaces[0], block.x, Int(block.y), 20, 20,
                     At(cellTiles, block.tile, "cellTiles"), 0, 0, 20, 20);
            if (block.fallSpeed <= 0) continue;
            moving = true;
            block.y += block.fallSpeed;
            if (block.y > block.targetY) {
                game.score += (game.level + 1) * 5;
                block.y = block.targetY;
                block.fallSpeed = 0;
                if (i % 5 == 0) PlaySfx(kSoundLand);
            } else {
                block.fallSpeed += 0.75;
            }
        }
        if (started < count) {
            garbageBlocks[static_cast<std::size_t>(started)].fallSpeed = 0.5;
            ++started;
            moving = true;
        }
        DrawPlayfield();
        FlipAndClear(0);
    }
}

void PunchHoles() {
    Surface& field = fieldSurfaces[0];
    for (int i = 0; i < kHoles; ++i) {
        const int x = 20 * Int(Rnd() * 13);
        const int y = 20 * Int(Rnd() * 21);
        Surface& tile = At(scratchTiles, i, "scratchTiles");
        BltOpaque(tile, 0, 0, 20, 20, field, x, y, 20, 20);
        BltOpaque(field, x, y, 20, 20, cellTiles[5], 0, 0, 20, 20);
        Launch(i, x, y, 20);
    }
    PlaySfx(kSoundExplosion);
}

void DrawDebris(int k) {
    const Particle& p = At(particles, k, "particles");
    BltKeyed(backBuffer, 180 + p.x, kFieldScreenY + p.y, p.size, p.size,
             At(scratchTiles, k, "scratchTiles"), 0, 0, 20, 20);
}

bool StepDebris(int k) {
    DrawDebris(k);
    Particle& p = At(particles, k, "particles");
    p.x += p.xSpeed - 0.25;
    p.y += p.ySpeed - 0.25;
    p.ySpeed += 0.1;
    p.size += 0.5;
    return p.y < kScreenHeight;
}

void ThrowHoleDebris() {
    ScreenScope scope("holes");
    bool onScreen = true;
    while (onScreen) {
        onScreen = false;
        DrawPlayfield();
        for (int i = 0; i < kHoles; ++i)
            if (StepDebris(i)) onScreen = true;
        FlipAndClear(0);
    }
}

void BeginGame() {
    ScreenScope scope("setup");
    PlayState& play = game;
    play = {};
    mouseTravelX = 0;
    if (game.gameType == kTypeC && game.gameMode != kWickburnMode) game.height = 0;

    pauseRequested = 0;
    if (game.gameType == kTypeB && game.gameMode != kWickburnMode) {
        game.lines = 30;
        game.displayedLines = 30;
    }
    chargeCount = 0;

    game.pieceKindCount = game.gameMode == kClassicMode ? 7 : game.gameMode == kBonusMode ? 13 : 16;
    FreshNex();

    for (Surface& field : fieldSurfaces) BltColorFill(field, {0, 0, kFieldWidth, kFieldHeight}, 0);
    Shatter();
    game.bombHidden = 1;

    if (game.gameMode != kWickburnMode) {
        const int height = static_cast<int>(game.height);
        const int rows = height == 8 ? 15 : height == 9 ? 16 : 2 * height;
        DropGarbage(rows);
        game.bombHidden = 0;
        if (height != 0) {
            PunchHoles();
            ThrowHoleDebris();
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
