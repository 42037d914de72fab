// The falling-piece loop of Classic and Bonus.
#pragma once

// Runs the game from the first piece to the end: controls, moves, rotation, falling, landing,
// line checks and the game-over sequence. Returns after GameOver, or at once when the program is
// quitting (F10). Called by BeginGame.
void StandardGame();

// The movement tests of the falling piece at box position (px, py) in rotation q; true when a
// cell is blocked by the field's edges or a settled block. In type C the bomb blocks too.
enum class PieceMove { Left, Right, Rotate, Fall, Spawn };
bool PieceBlocked(PieceMove move, int px, int py, int q);

// Copies the falling piece's picture into backBuffer at its place on the screen.
void DrawFallingPiece();

// The milliseconds between two fall steps at the current level.
int FallDelay();
// The repeat delay of a held left or right control at a level, in milliseconds.
int MoveRepeatDelay(int level);

// One frame of a game loop: the play screen of the mode, the falling piece (with its sparks
// outside Wickburn), the flip.
void DrawGameFrame();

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
