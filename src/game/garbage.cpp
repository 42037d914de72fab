// The starting garbage of Classic and Bonus, which the type-C detonation drops again: rows of
// random blocks falling in one by one, the holes shot into them, and their flying cells.
#include "game/garbage.h"

#include "field/debris.h"
#include "field/game_state.h"
#include "field/playfield.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"

namespace {

// Builds the random blocks in garbageBlocks, lets them fall in a frame loop of its own, and leaves
// the settled picture in fieldSurfaces[0]. The hole functions work on that picture: one cuts cells
// out and launches them as particles, the other animates these until none is on screen. They share
// scratchTiles and particles by index, so the cutting has to come first.
constexpr int kHoles = 96;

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
            // Row 1 rests at 400, the lowest row of the field; row 15 rests at 120.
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
            // Speed 0 marks both a block still waiting and one that has landed.
            if (block.fallSpeed <= 0) continue;
            // Set even for a block that lands in this pass, since it was drawn before its move:
            // the next pass draws it at targetY.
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
        // Copied before the cell is overwritten. A cell picked twice yields cellTiles[5] the
        // second time, so fewer than 96 cells may change.
        BltOpaque(tile, 0, 0, 20, 20, field, x, y, 20, 20);
        BltOpaque(field, x, y, 20, 20, cellTiles[5], 0, 0, 20, 20);
        LaunchParticle(i, x, y, 20);
    }
    PlaySfx(kSoundExplosion);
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
