// The Wickburn play screen: the field with its flickering charges, the frame, the next piece, the
// panels and the detonation banner.
#pragma once

#include <cstdint>

// 1 while a detonation runs (and while the pause and the ending hold the field): DrawFuseField
// then stops repainting the charges, so that burnt charge pixels stay burnt.
extern int fuseBurning;
// Frame phase of the charge tiles drawn onto the field's charges: 0 .. 7.75, 0.25 a frame.
extern double chargeTilePhase;

// Draws one Wickburn frame into backBuffer, all but the falling piece and a detonation's own
// effects; animates the charge and detonator pictures and the field's charges, rolls the shown
// figures and the banner. Called once per frame by every Wickburn loop; never flips.
void DrawFuseField();

// Composes the detonation banner for the points of a detonation (0: a failed one, the fault
// banner) and starts its animation.
void FlashScore2(std::int64_t points);
