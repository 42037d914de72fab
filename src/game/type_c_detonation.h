// The type-C bomb's turns in the line check: clearing both of its rows detonates it, and garbage
// rows keep rising from below.
#pragma once

// After the collapse of every type-C line clear: every (3 - typeCDifficulty) clears a garbage
// row rises from below and lifts the bomb.
void RiseGarbageRow();

// At the end of a line check: detonates the bomb when both halves are lit (explosion, bonus,
// height and level rise, new bomb, refill and a nested line check).
void DetonateIfLit();
