// Setting up a game from the menu's settings, and the starting garbage that the type-C
// detonation drops again.
#pragma once

// Resets the game, shatters the last menu frame, drops the starting garbage, deals the first
// piece and runs the mode's game loop; returns when the game (its ending included) is over or
// the program is quitting. Called by the main flow after MainMenu returned by Start.
void BeginGame();

// Drops `rows` rows of random fill blocks into the field from above, one block starting a frame;
// each landing block scores (level + 1) x 5.
void DropGarbage(int rows);
// Blows 96 random cells out of the field (sound 0): their pictures go to scratchTiles[0..95]
// and particles[0..95].
void PunchHoles();
// Lets the blown-out cells of PunchHoles fly off the screen.
void ThrowHoleDebris();

// Debris k is scratchTiles[k] at particles[k] (field coordinates, size x size): the starting
// holes' cells, and the burnt cells of a Wickburn detonation. DrawDebris draws it; StepDebris
// draws it and moves it (it drifts up and to the left, falls and grows) and tells whether it is
// still above the bottom of the screen.
void DrawDebris(int k);
bool StepDebris(int k);
