// The score banner that announces every line clear, and the spark trails of the Bomb, LineClear
// and ColumnClear pieces.
#pragma once

#include <cstdint>

struct Surface;

// Composes the banner for linesThisCheck rows with the points written into it and starts its
// animation. Called by CheckLine.
void FlashScore(std::int64_t points);
// Fills bannerSurface with a banner picture and, with withPoints, writes the points into its
// lower right in the score digits. Shared by both modes' banners.
void ComposeBanner(const Surface& picture, std::int64_t points, bool withPoints);
// Starts the banner animation with the banner's top-left at (201, y).
void StartBanner(double y);
// Opens, holds and shrinks the banner, one step a call. Called by DrawPlayfield.
void DrawBanner();

// Called once a frame while the piece falls: add sparks at the piece, then draw and move them.
void BombSparks();
void LineSparks();
void ColumnSparks();
// Called once a frame by the bonus effects after landing: draw and move, add none. The line
// and column sparks burn out the same way.
void BombSparkFinish();
void LineSparkFinish();
void ColumnSparkFinish();
