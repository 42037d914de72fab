// The last screen of every game: the final score, the table and the credits roll.
#pragma once

// Melts the last frame away, raises the score picture, rolls the credits until a button or key
// is pressed, and folds the screen into a line. Called last by the game-over sequences.
void FinalScreen();
