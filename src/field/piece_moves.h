// Where the falling piece may go: the movement tests on the field picture, which both game loops,
// the ghost piece and the hard drop ask.
#pragma once

// The movement tests of the falling piece at box position (px, py) in rotation q; true when a
// cell is blocked by the field's edges or a settled block. In type C the bomb blocks too.
enum class PieceMove { Left, Right, Rotate, Fall, Spawn };
bool PieceBlocked(PieceMove move, int px, int py, int q);

// The rows the falling piece at box position (px, py) can still fall before it lands.
int FreeRowsBelow(int px, int py);
