// SDL's keys as the PC scan codes the game reads: the one table that the window driver's events
// and the key names of settings.ini both go through. Internal to the platform layer.
#pragma once

// The PC scan code (1..211) of an SDL scancode, 0 for a key the game has no code for.
int PcScanCode(int sdlScancode);
