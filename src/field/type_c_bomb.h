// The type-C bomb: a 2 x 2 block at the bottom of the field that is never part of the field
// picture. The movement tests, the row search and the renderers call these steps at their places;
// the line check detonates it (game/type_c_detonation.h).
#pragma once

inline constexpr int kBombSize = 40; // pixels each way: two cells

// True in a type-C game of Classic or Bonus.
bool TypeCBombGame();

// Paints the bomb square red into the field for a movement test (or a target search).
void PaintBombObstacle();
// Paints the bomb square black in the field: after a movement test, after the row search, and
// wherever an effect keeps the bomb's cells free.
void EmptyBombSquare();

// Around the row search: the lit bomb picture goes into the field so that rows through it can
// be full, and a full row through the bomb lights its half; EmptyBombSquare follows.
void PaintBombForSearch();
void MarkBombHalf(int rowTop);

// Draws the bomb picture, its blink and its sparkles with the bomb's top at field y = fieldY.
void DrawBomb(int fieldY);
// Draws the bomb picture with its blink overlay at a screen position (the earthquake shakes it).
void DrawBombPicture(double screenX, double screenY);
