// Particles launched with a random speed, and debris: cells of the field carried off the screen,
// scratchTiles[k] at particles[k]. The holes shot into the starting garbage and the burnt cells
// of a Wickburn detonation fly off as debris; the opening shatter launches its tiles the same way.
#pragma once

// Particle k starts at (x, y) at `size`, with a speed of 0.001 .. 3 pixels a frame each way and
// a random sign each.
void LaunchParticle(int k, double x, double y, double size);

// Debris k is scratchTiles[k] at particles[k] (field coordinates, size x size). DrawDebris draws
// it; StepDebris draws it and moves it (it drifts up and to the left, falls and grows) and tells
// whether it is still above the bottom of the screen.
void DrawDebris(int k);
bool StepDebris(int k);
