// The Classic and Bonus play screen: the static background composed once per level, and the
// per-frame drawing of field, frame, next piece, panels, figures and score banner.
#pragma once

// Composes backgroundSurface: the level's picture (by height in type C) stretched to the screen,
// darkened behind the field by the transparency, with the mode panel, type label and statistics
// title. Called by PrepareGame, after a level rise and after a type-C detonation.
void MakeBackground();

// The level-up voice and sound, and the background of the new level. Called after every level
// rise: by CheckLine, the type-C detonation and the Wickburn detonation.
void AnnounceLevelRise();

// Draws everything that changes into backBuffer and advances the counters tied to drawing (the
// bonus piece animations, the bomb blink, the rolling figures, the type-B end). Called once per
// frame by every Classic and Bonus loop before it adds its own objects; never flips.
void DrawPlayfield();
