// What the menu prepares when the player clicks Start, after its closing wipe: the mode's panel
// pictures, the background, the statistics, the frame layout, the type-C bomb pictures, the
// piece pictures and the game's music.
#pragma once

void PrepareGame();
