// What the menu prepares when the player clicks Start, after its closing wipe: the mode's panel
// pictures, the background, the statistics, the frame layout, the type-C bomb pictures, the
// piece pictures and the game's music.
#pragma once

#include <array>

// The play panel of each mode and the label of each type: the game's own panel pictures, and the
// previews on the menu's high-score and help pages.
inline constexpr std::array<const char*, 3> kPlayPanelFiles = {
    "\\graphics\\playclassic.bmp", "\\graphics\\playbonus.bmp", "\\graphics\\playfuse.bmp"};
inline constexpr std::array<const char*, 3> kTypeLabelFiles = {
    "\\graphics\\playtypea.bmp", "\\graphics\\playtypeb.bmp", "\\graphics\\playtypec.bmp"};

void PrepareGame();
