// BombLand: the eight neighbour cells fly off as growing fragments, the explosion plays over the
// spot, and the strip above the blast drops one pixel a step into the hole.
#include "bonus/bomb_land.h"

#include "field/banner_sparks.h"
#include "field/game_state.h"
#include "field/playfield.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/sounds.h"

namespace {

struct Fragment {
    int cellX, cellY; // the source cell, relative to the piece box
    double dx, dy;
};
constexpr Fragment kFragments[8] = {{20, 0, -1, -1}, {40, 0, 0, -1}, {60, 0, 1, -1},
                                    {20, 20, -1, 0}, {60, 20, 1, 0}, {20, 40, -1, 1},
                                    {40, 40, 0, 1},  {60, 40, 1, 1}};
constexpr int kBlastSteps = 60; // t = 0 .. 14.75 in quarters

// The fragments share one size and one acceleration, advanced after every single fragment.
struct FragmentMotion {
    double size = 20;
    double acceleration = 0.1;
};

void DrawFragment(int k, double size) {
    const Particle& p = particles[static_cast<std::size_t>(k)];
    BltKeyed(backBuffer, kFieldScreenX + p.x, kFieldScreenY + p.y, size, size,
             scratchTiles[static_cast<std::size_t>(k)], 0, 0, 20, 20);
}

// Draws fragment k and moves it; reports whether it is still on the screen.
bool StepFragment(int k, FragmentMotion& motion) {
    Particle& p = particles[static_cast<std::size_t>(k)];
    DrawFragment(k, motion.size);
    motion.size += 1;
    p.x -= 0.5; // keeps the growing picture centred
    p.y -= 0.5;
    const double s = motion.size;
    const bool onScreen = kFieldScreenX + p.x < kScreenWidth && kFieldScreenX + p.x > -s &&
                          kFieldScreenY + p.y < kScreenHeight && kFieldScreenY + p.y > -s;
    motion.acceleration += 0.05;
    const double a = motion.acceleration;
    if (p.xSpeed < 0) p.xSpeed -= a;
    if (p.xSpeed > 0) p.xSpeed += a;
    if (p.ySpeed < 0) p.ySpeed -= a;
    if (p.ySpeed > 0) p.ySpeed += a;
    p.x += p.xSpeed;
    p.y += p.ySpeed;
    return onScreen;
}

void DrawExplosion(int frame) {
    BltKeyed(backBuffer, game.pieceX + 141, game.pieceY + 87, 160, 160,
             explosionFrames[static_cast<std::size_t>(frame)], 0, 0, 64, 64);
}

} // namespace

void BombLand() {
    ScreenScope scope("bomb");
    Surface& field = fieldSurfaces[0];
    const Surface& blank = digitTiles[10];
    // Cells outside the field hold nothing: their copy copies nothing and the tile stays blank,
    // and the field's clip keeps the clearing inside it.
    for (int k = 0; k < 8; ++k) {
        Surface& tile = scratchTiles[static_cast<std::size_t>(k)];
        BltOpaque(tile, 0, 0, 20, 20, blank, 0, 0, 20, 20);
        BltOpaque(tile, 0, 0, 20, 20, field, game.pieceX + kFragments[k].cellX,
                  game.pieceY + kFragments[k].cellY, 20, 20);
    }
    BltOpaque(field, game.pieceX + 20, game.pieceY, 60, 60, blank, 0, 0, 20, 20);
    for (int k = 0; k < 8; ++k) {
        Particle& p = particles[static_cast<std::size_t>(k)];
        p.x = game.pieceX + kFragments[k].cellX;
        p.y = game.pieceY + kFragments[k].cellY;
        p.xSpeed = kFragments[k].dx;
        p.ySpeed = kFragments[k].dy;
    }

    // The strip above the blast square drops into it; at the edges it is two columns wide, in
    // the bottom row it drops two rows instead of three.
    int stripX = game.pieceX + 20, stripWidth = 60, heightCorrection = 0;
    int collapseSteps = kBlastSteps;
    if (stripX < 0) {
        stripX = 0;
        stripWidth = 40;
    }
    if (game.pieceY == 380) {
        heightCorrection = -20;
        collapseSteps = 40;
    }
    if (stripX == 220) stripWidth = 40;
    const int stripHeight = game.pieceY + 59 + heightCorrection;

    FragmentMotion motion;
    PlaySfx(kSoundExplosion);
    SetForeColor(field, 0);

    for (int step = 0; step < kBlastSteps; ++step) {
        const Tick deadline = TickCount() + 20;
        if (step < collapseSteps) {
            BltOpaque(field, stripX, 1, stripWidth, stripHeight, field, stripX, 0, stripWidth,
                      stripHeight);
            DrawLine(field, stripX, 0, stripX + stripWidth, 0);
        }
        const int frame = step / 4;
        DrawPlayfield();
        for (int k = 0; k < 8; ++k) StepFragment(k, motion);
        DrawExplosion(frame);
        BombSparkFinish();
        FlipAndClear(0);
        // Each step lasts at least 20 ms: the frame is shown again until then.
        while (TickCount() < deadline) {
            DrawPlayfield();
            for (int k = 0; k < 8; ++k) DrawFragment(k, motion.size);
            DrawExplosion(frame);
            FlipAndClear(0);
        }
    }

    bool visible = true;
    while (visible) {
        visible = false;
        DrawPlayfield();
        for (int k = 0; k < 8; ++k)
            if (StepFragment(k, motion)) visible = true;
        BombSparkFinish();
        FlipAndClear(0);
    }
}
