// The falling-piece loop of Classic and Bonus.
#pragma once

// Runs the game from the first piece to the end: controls, moves, rotation, falling, landing,
// line checks and the game-over sequence. Returns after GameOver, or at once when the program is
// quitting (F10). Called by BeginGame.
void StandardGame();
