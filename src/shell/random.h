// The one random generator: Rnd() is uniform in [0, 1). Seeded once by Form_Load (from the time
// of day, or from the scenario script), so a scripted run repeats frame for frame.
#pragma once

#include <cstdint>
#include <string>

void Randomize(std::uint64_t seed);
double Rnd();

// The generator's whole state as text, and back (false for a text that is no state of it): a
// replay starts its game where the recorded one started.
std::string GeneratorState();
bool SetGeneratorState(const std::string& state);

// Int rounds down, as in the game's formulas Int(Rnd x n + m).
int Int(double v);

// The value, negated when a further draw Int(Rnd x 2 + 1) gives 1. The value's own draws come
// first, since it is computed before the call.
double Signed(double value);
