// The pause screen of both game loops.
#pragma once

// Folds the field away into the pause picture, waits for the pause control to be pressed again,
// and unfolds the field; returns with pauseRequested 0. Q instead ends the game: the field
// unfolds silently and game.leaveRequested is 1, for the game loop to run its ending.
void PauseScreen();
