// The type-C bomb's two turns in the line check: the garbage row that rises after a clear, and
// the detonation with its explosion, bonus, level rise and refill.
#include "game/type_c_detonation.h"

#include "field/game_state.h"
#include "field/playfield.h"
#include "field/type_c_bomb.h"
#include "game/garbage.h"
#include "game/line_check.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"

#include <algorithm>
#include <cstdint>

namespace {

// The refill after a detonation drops at most this many rows, so that the falling pieces always
// keep six free rows at the top whatever the height.
constexpr int kRefillRowLimit = 15;

// Every occupied cell of the field becomes a tile that flies up and falls off the screen.
int CollectFlyingCells() {
    Surface& field = fieldSurfaces[0];
    int k = 0;
    for (int y = 0; y <= 400; y += 20) {
        for (int x = 0; x <= 240; x += 20) {
            if (!CellOccupied(x + 10, y + 10)) continue;
            Surface& tile = At(scratchTiles, k, "scratchTiles");
            BltColorFill(tile, {}, 0);
            BltOpaque(tile, 0, 0, 20, 20, field, x, y, 20, 20);
            Particle& p = At(particles, k, "particles");
            p.x = x + kFieldScreenX;
            p.y = y + kFieldScreenY;
            p.xSpeed = Int(Rnd() * 4001) / 1000.0;
            if (Int(Rnd() * 2) == 1) p.xSpeed = -p.xSpeed;
            p.ySpeed = -(Int(Rnd() * 3000 + 3000) / 500.0);
            ++k;
        }
    }
    return k;
}

// Draws and moves the flying cells; true while any is still above the bottom of the screen.
bool MoveFlyingCells(int count) {
    bool onScreen = false;
    for (int i = 0; i < count; ++i) {
        Particle& p = particles[static_cast<std::size_t>(i)];
        BltKeyed(backBuffer, p.x, p.y, 20, 20, scratchTiles[static_cast<std::size_t>(i)], 0, 0, 20,
                 20);
        p.x += p.xSpeed;
        p.y += p.ySpeed;
        p.ySpeed += 0.2;
        if (p.y < kScreenHeight) onScreen = true;
    }
    return onScreen;
}

void Detonate() {
    ScreenScope scope("detonation");
    game.bombHalfCleared = {0, 0};
    game.bombHidden = 1;
    const int cells = CollectFlyingCells();

    PlaySfx(kSoundExplosion);
    game.height = std::min(game.height + 1, 20.0);
    game.level = std::min(game.level + 1, 20);
    game.levelUpPending = 1;
    // The field stays black until the refill: nothing draws into it meanwhile.
    BltColorFill(fieldSurfaces[0], {}, 0);

    // The explosion: 23 frames of the blast picture, five flips each, centred on the bomb.
    for (int i = 0; i <= 114; ++i) {
        const double f = i / 5.0;
        DrawPlayfield();
        MoveFlyingCells(cells);
        BltKeyed(backBuffer, game.bombX + 11, game.bombY - 23, 380, 380,
                 At(blastFrames, Int(f), "blastFrames"), 0, 0, 80, 80);
        FlipAndClear(0);
    }
    bool onScreen = true;
    while (onScreen) {
        DrawPlayfield();
        onScreen = MoveFlyingCells(cells);
        FlipAndClear(0);
    }
    DrawPlayfield();
    FlipAndClear(0);

    LoadSurface(megabombSurfaces[1], "\\graphics\\megabomb1.bmp", kBombSize, kBombSize, 0);
    game.bombX = kBombStartX;
    game.bombY = kBombStartY;

    AnnounceLevelRise();
    game.levelUpPending = 0;
    game.score +=
        static_cast<std::int64_t>(game.level) * static_cast<std::int64_t>(game.height) * 2000;

    for (Surface& field : fieldSurfaces) BltColorFill(field, {}, 0);
    DropGarbage(std::min(static_cast<int>(game.height), kRefillRowLimit));
    PunchHoles();
    game.bombHidden = 0;
    ThrowHoleDebris();
    game.currentPiece = 0;
    CheckLine();
}

} // namespace

void RiseGarbageRow() {
    game.typeCClearCount += 1;
    if (game.typeCClearCount < 3 - game.typeCDifficulty) return;
    game.typeCClearCount = 0;

    Surface& field = fieldSurfaces[0];
    for (int x = 0; x <= 240; x += 20) {
        BltOpaque(field, x, 1, 20, 399, field, x, 21, 20, 399);
        BltOpaque(field, x, 400, 20, 20, At(cellTiles, Int(Rnd() * 5), "cellTiles"), 0, 0, 20, 20);
        if (Int(Rnd() * 5 + 1) == 2) BltColorFill(field, {x, 400, x + 20, 420}, 0);
    }
    game.bombY -= 20;
    // A bomb lifted out through the top of the field ends the game like an overlapping piece.
    if (game.bombY < 0) game.pieceAlive = 0;
    DrawPlayfield();
    FlipAndClear(0);
}

void DetonateIfLit() {
    if (game.bombHalfCleared[0] == 1 && game.bombHalfCleared[1] == 1) Detonate();
}
