// The parts of every play-screen frame that both renderers (DrawPlayfield, DrawFuseField) draw
// alike, and the animation phases of the piece and charge pictures.
#pragma once

#include <cstdint>

struct Surface;

// The frame of the mode, the next piece, the statistics panel and the rolling score; and, last,
// the level and height figures and the banner.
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
