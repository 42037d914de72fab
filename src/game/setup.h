// Setting up a game from the menu's settings.
#pragma once

// Resets the game, shatters the last menu frame, drops the starting garbage, deals the first
// piece and runs the mode's game loop; returns when the game (its ending included) is over or
// the program is quitting. Called by the main flow after MainMenu returned by Start.
void BeginGame();
