// The falling piece as both game loops (StandardGame, FuseGame) move it.
#pragma once

// The movement tests of the falling piece at box position (px, py) in rotation q; true when a
// cell is blocked by the field's edges or a settled block. In type C the bomb blocks too.
enum class PieceMove { Left, Right, Rotate, Fall, Spawn };
bool PieceBlocked(PieceMove move, int px, int py, int q);

// The milliseconds between two fall steps at the current level.
int FallDelay();
// The repeat delay of a held left or right control at a level, in milliseconds.
int MoveRepeatDelay(int level);

// The controls of one frame as both game loops obey them: left and right together cancel, a
// sideways step of a cell (with its frames), the soft drop, the rotation. Returns true when the
// flip control was pressed this frame, whether or not the piece could rotate.
bool SteerPiece();

// The falling piece drops one row in two half-row steps, with a frame between them.
void FallOneRow();

// A held left or right control moves the piece again once its repeat time has passed.
void ReleaseRepeatLatches();

// The music speeds up while any block lies in the top `rows` rows (seven in Classic and Bonus,
// five in Wickburn) and slows down again when they are clear.
void WatchDangerZone(int rows);
