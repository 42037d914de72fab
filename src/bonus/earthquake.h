// The Earthquake piece's effect.
#pragma once

// Shakes the field and lowers everything that hangs above a hole by one cell, while the
// Earthquake picture swells over the field and shrinks away. The same for landing and flip.
void Earthquake();
