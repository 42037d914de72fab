// The falling piece as both game loops (StandardGame, FuseGame) move it.
#pragma once

#include "field/piece_moves.h"

// The milliseconds between two fall steps at the current level.
int FallDelay();
// The repeat delay of a held left or right control at a level, in milliseconds: the game's own
// timing, which RepeatDelay and RepeatInterval of [Game] may replace.
int MoveRepeatDelay(int level);

// The controls of one frame as both game loops obey them: left and right together cancel, a
// sideways step of a cell (with its frames), the soft drop, the hard drop, the rotation either
// way. Returns true when a rotate control was pressed this frame, whether or not the piece could
// rotate.
bool SteerPiece();

// The falling piece drops one row in two half-row steps, with a frame between them.
void FallOneRow();

// A held left or right control moves the piece again once its repeat time has passed (the first
// repeat after RepeatDelay, the later ones after RepeatInterval, where the player set them).
void ReleaseRepeatLatches();

// The music speeds up while any block lies in the top `rows` rows (seven in Classic and Bonus,
// five in Wickburn) and slows down again when they are clear.
void WatchDangerZone(int rows);
