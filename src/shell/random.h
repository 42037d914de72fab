// The one random generator: Rnd() is uniform in [0, 1). Seeded once by Form_Load (from the time
// of day, or from the scenario script), so a scripted run repeats frame for frame.
#pragma once

#include <cstdint>

void Randomize(std::uint64_t seed);
double Rnd();

// Int rounds down, as in the game's formulas Int(Rnd x n + m).
int Int(double v);

// The value, negated when a further draw Int(Rnd x 2 + 1) gives 1. The value's own draws come
// first, since it is computed before the call.
double Signed(double value);
