// The Classic and Bonus play screen: the static background composed once per level, and the
// per-frame drawing of field, frame, next piece, panels, figures and score banner.
#pragma once

#include <cstdint>

// Composes backgroundSurface: the level's picture (by height in type C) stretched to the screen,
// darkened behind the field by the transparency, with the mode panel, type label and statistics
// title. Called by PrepareGame, after a level rise and after a type-C detonation.
void MakeBackground();

// Draws everything that changes into backBuffer and advances the counters tied to drawing (the
// bonus piece animations, the bomb blink, the rolling figures, the type-B end). Called once per
// frame by every Classic and Bonus loop before it adds its own objects; never flips.
void DrawPlayfield();

// The play-screen renderer of the running mode (DrawFuseField in Wickburn), for the procedures
// that both game loops share.
void DrawGameScreen();

// Parts of every play-screen frame that both renderers draw alike: the frame of the mode, the
// next piece, the statistics panel and the rolling score; and, last, the level and height
// figures and the banner.
void DrawFramePanelAndScore();
void DrawLevelHeightAndBanner();

// Draws a number in the panel's 29 x 36 digits, its last digit's left edge at x = 750.
void DrawPanelNumber(std::int64_t value, int y);
