// The Bomb piece's explosion.
#pragma once

// Blows the 3 x 3 cells around the Bomb's cell out of the field and lets the part of the field
// above the blast drop into the hole. Runs to its end; called by CheckLine when a Bomb landed
// or was flipped.
void BombLand();
