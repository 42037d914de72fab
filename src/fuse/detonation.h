// The detonation of a landed detonator: the fire along the fuses connected to it and, when it
// reaches a charge, the aftermath (cracks, fragments, blasts, shake, collapse, rock). Both halves
// share the state below, which means something only while a detonation runs.
#pragma once

#include <array>
#include <cstdint>

// Runs the whole detonation of the detonator whose box is at (pieceX, pieceY) (its cell at box
// offset (40, 20)); returns when the field is settled again. Called by FuseGame's landing.
void CheckFuse();

struct FirePoint {
    int x = 0, y = 0; // field pixel
};

// The colours that burn, sampled at the start of every detonation: the fuse from the kind-0
// picture, the charge from the charge tile the field shows now.
extern std::uint32_t fuseColourA, fuseColourB, chargeColourEdge, chargeColourCentre;

// Burning fronts. Every front but the first four sits on a pixel it painted burnt, and a pixel is
// painted once, so one slot per field pixel (and the four) always suffices.
inline constexpr int kMaxBurnFronts = 260 * 420 + 4;
extern std::array<FirePoint, kMaxBurnFronts + 1> burnFronts; // slots 1..burnFrontCount
extern int burnFrontCount;

// The charges the fire reached, each as its cell's top-left + (9, 9).
extern std::array<FirePoint, 201> ignitedCharges; // slots 1..ignitedCount
extern int ignitedCount;

// Burnt cells that are not charges: they crack and fly off as fragments.
extern std::array<FirePoint, 301> burntCells; // slots 1..burntCellCount
extern int burntCellCount;

// True when a field pixel of this colour burns: one of the four sampled colours, never black
// (empty) and never the burnt colour itself.
bool Burnable(std::uint32_t pixel);

// The shock rings around the detonator's cell: drawn into backBuffer and grown by 5 a frame
// while the radius is below 256.
struct ShockRings {
    int centreX = 0, centreY = 0; // screen point
    int radius = 1;
};
void DrawShockRings(ShockRings& rings);

// The second half of a successful detonation: points gained, cells scored by the fire.
void DetonationAftermath(std::int64_t points, int scoredCells, ShockRings& rings);

// The end of every detonation, failed or not: the level follows the burnt cells, one per 50, at
// most 20; the charges flicker again and the field is drawn as usual.
void FinishDetonation();

// A rock of size class 0..2 (20, 40, 60 pixels) over column x: the top at which it comes to rest
// on the first settled matter under any of its columns, or on the bottom.
int RockLandingTop(int sizeClass, int x);
// Lets the rock fall from y to its landing top into the field picture (restored from
// fieldSurfaces[1] every frame), one Wickburn frame each step; sound 17 slides, sound 10 lands.
void DropRock(int sizeClass, int x, double y, double speed, double acceleration);

// BeginGame's starting rocks in Wickburn: two for every unit of height, each scoring by its size.
void DropStartingRocks();
