// CheckFuse, second half, after the fire reached a charge: the burnt cells crack and fly off,
// every ignited charge blasts the 5 x 5 cells around it (rocks included), the field shakes and
// settles column by column, a rock may fall, the charge list is found again in the field and the
// level follows the burnt cells.
#include "field/charges.h"
#include "field/debris.h"
#include "field/fuse_field.h"
#include "field/game_frame.h"
#include "field/game_state.h"
#include "field/playfield.h"
#include "fuse/detonation.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"

#include <algorithm>

std::array<FirePoint, 301> burntCells{};
int burntCellCount = 0;

namespace {

constexpr int kShakeFrames = 92;    // blast frames 0..22, four shake frames each
constexpr int kBlastEmptiesAt = 60; // at blast frame 15 the blasted squares go

bool IsListedCharge(int x, int y) {
    for (int k = 1; k <= chargeCount; ++k) {
        const ChargeCell& charge = At(chargeCells, k, "chargeCells");
        if (charge.x == x && charge.y == y) return true;
    }
    return false;
}

void FindBurntCells() {
    burntCellCount = 0;
    for (int x = 0; x <= 240; x += 20)
        for (int y = 0; y <= 400; y += 20) {
            if (IsListedCharge(x, y)) continue;
            if (ReadPixel(fieldSurfaces[0], x + 9, y + 9) != kBurntPixel) continue;
            burntCellCount += 1;
            At(burntCells, burntCellCount, "burntCells") = {x, y};
        }
}

// A speed of 0.001 .. 3 pixels a frame.
double FragmentSpeed() {
    return Int(Rnd() * 3000 + 1) / 1000.0;
}

// Burnt cell j leaves the field as debris j: its burnt picture with the crack over it, thrown
// upwards to one side.
void BreakOff(int j) {
    const FirePoint& cell = At(burntCells, j, "burntCells");
    Surface& tile = At(scratchTiles, j, "scratchTiles");
    BltOpaque(tile, 0, 0, 20, 20, fieldSurfaces[1], cell.x, cell.y, 20, 20);
    BltKeyed(tile, 0, 0, 20, 20, crackedSurface, 0, 0, 20, 20);
    EmptyFieldRect(cell.x, cell.y, cell.x + 20, cell.y + 20);
    Particle& fragment = At(particles, j, "particles");
    fragment.x = cell.x;
    fragment.y = cell.y;
    fragment.size = 20;
    fragment.xSpeed = FragmentSpeed();
    fragment.ySpeed = -FragmentSpeed();
    fragment.xSpeed = Signed(fragment.xSpeed);
}

// Fragments grow as they rise and fall; true while any is still above the bottom of the screen.
bool DrawAndMoveFragments() {
    bool falling = false;
    for (int j = 1; j <= burntCellCount; ++j)
        if (StepDebris(j)) falling = true;
    return falling;
}

// 30 frames: the crack grows from each burnt cell's centre to the whole cell; in the last three
// the cells break off.
void Crack(ShockRings& rings) {
    for (int s = 9; s >= 0; --s) {
        const int size = 20 - 2 * s;
        for (int frame = 0; frame < 3; ++frame) {
            DrawFuseField();
            for (int j = 1; j <= burntCellCount; ++j) {
                const FirePoint& cell = burntCells[static_cast<std::size_t>(j)];
                BltKeyed(fieldSurfaces[0], cell.x + s, cell.y + s, size, size, crackedSurface, s, s,
                         size, size);
            }
            if (s == 0) {
                for (int j = 1; j <= burntCellCount; ++j) BreakOff(j);
                for (int j = 1; j <= burntCellCount; ++j) DrawDebris(j);
            }
            DrawFallingPiece();
            DrawShockRings(rings);
            FlipAndClear(0);
        }
    }
}

// The field, drawn by the aftermath itself, jumps by -5..+4 pixels each way every frame.
void DrawShakenField() {
    const int dx = Int(10 * Rnd() - 5), dy = Int(10 * Rnd() - 5);
    BltKeyed(backBuffer, kFieldScreenX + dx, kFieldScreenY + dy, kFieldWidth, kFieldHeight,
             fieldSurfaces[0], 0, 0, kFieldWidth, kFieldHeight);
}

void ShakeAndBlast(ShockRings& rings) {
    for (int i = 0; i < kShakeFrames; ++i) {
        DrawShakenField();
        DrawFuseField();
        DrawShockRings(rings);
        const Surface& blast = At(blastFrames, i / 4, "blastFrames");
        for (int k = 1; k <= ignitedCount; ++k) {
            const FirePoint& charge = ignitedCharges[static_cast<std::size_t>(k)];
            BltKeyed(backBuffer, charge.x + 61, charge.y + 27, 280, 280, blast, 0, 0, 80, 80);
            if (i == kBlastEmptiesAt)
                EmptyFieldRect(charge.x - 49, charge.y - 49, charge.x + 51, charge.y + 51);
        }
        DrawAndMoveFragments();
        FlipAndClear(0);
    }
}

// One pass drops everything above each hole by a cell, bottom row first, one strip copy per
// hole. Passes, each a shaking frame, go on until nothing moves and the fragments are gone.
void Collapse() {
    bool moving = true;
    while (moving) {
        bool dropped = false;
        for (int y = 400; y >= 20; y -= 20)
            for (int x = 0; x <= 240; x += 20)
                if (SettleCell(x, y)) dropped = true;
        DrawShakenField();
        DrawFuseField();
        const bool falling = DrawAndMoveFragments();
        FlipAndClear(0);
        moving = dropped || falling;
    }
}

// The more cells burnt, the likelier a rock and the bigger it is.
void MaybeDropRock(int scoredCells) {
    SaveField();
    const int k = Int(scoredCells * Rnd());
    if (k < 3) return;
    const int sizeClass = k < 10 ? 0 : k < 25 ? 1 : 2;
    const int x = 20 * Int((13 - sizeClass) * Rnd());
    fuseBurning = 0;
    game.fieldHidden = 0;
    ScreenScope scope("rock");
    DropRock(sizeClass, x, -20 * (sizeClass + 1), 1, 0.25);
}

// Charges the fire missed are found again by their colour, wherever the collapse moved them.
void RebuildChargeList() {
    chargeCount = 0;
    if (chargeColourEdge == 0) return;
    for (int y = 0; y <= 400; y += 20)
        for (int x = 0; x <= 240; x += 20)
            if (ReadPixel(fieldSurfaces[0], x + 9, y + 9) == chargeColourEdge) RecordCharge(x, y);
}

} // namespace

void DetonationAftermath(std::int64_t points, int scoredCells, ShockRings& rings) {
    ScreenScope scope("aftermath");
    FindBurntCells();
    SaveField();
    Crack(rings);

    game.fieldHidden = 1;
    PlaySfx(kSoundExplosion);
    FlashScore2(points);
    ShakeAndBlast(rings);
    chargeCount = 0;
    Collapse();

    MaybeDropRock(scoredCells);
    RebuildChargeList();
    FinishDetonation();
}

void FinishDetonation() {
    const int reached = std::min(game.lines / 50, 20);
    if (reached > game.level) {
        game.level = reached;
        AnnounceLevelRise();
    }
    fuseBurning = 0;
    game.fieldHidden = 0;
}
