// The starting garbage of Classic and Bonus, which the type-C detonation drops again.
#pragma once

// Drops `rows` rows of random fill blocks into the field from above, one block starting a frame;
// each landing block scores (level + 1) x 5.
void DropGarbage(int rows);
// Blows 96 random cells out of the field (sound 0): their pictures go to scratchTiles[0..95]
// and particles[0..95].
void PunchHoles();
// Lets the blown-out cells of PunchHoles fly off the screen.
void ThrowHoleDebris();
