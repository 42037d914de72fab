// The line check of Classic and Bonus: the bonus piece's effect, the full rows, their score,
// lines and level, and the clear animation.
#pragma once

#include <cstdint>

// Runs after every landing (and with currentPiece 0 after the starting holes and a type-C
// refill); returns when every animation it started has finished. Re-entrant through the type-C
// detonation.
void CheckLine();

// Finds the full rows of the field, lowest first, into linesThisCheck and clearedRowTop.
void FindFullRows();

// The points of a clear of n rows at a level.
std::int64_t ClearPoints(int n, int level);
