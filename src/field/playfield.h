// The Classic and Bonus play screen: the static background composed once per level, and the
// per-frame drawing of field, frame, next piece, panels, figures and score banner.
#pragma once

#include <cstdint>

struct Surface;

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

// Draws a panel label at (600, labelY) and under it, 50 pixels lower, a figure in the panel's
// 29 x 36 digits, its last digit's left edge at x = 750.
void DrawPanelFigure(const Surface& label, std::int64_t value, int labelY);

// The animation phases of the piece and charge pictures: AdvancePhase adds a step and wraps at
// `end`, and PhaseFrame is the frame a phase shows. Steps of 0.2 are no binary fractions, so both
// allow for the rounding that would otherwise show 2.9999999 as frame 2 or keep a phase a step
// long.
void AdvancePhase(double& phase, double step, double end);
int PhaseFrame(double phase);
