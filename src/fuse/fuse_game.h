// The Wickburn falling-piece loop.
#pragma once

// Runs a Wickburn game from the first piece to the end: controls, moves, rotation, falling,
// landing (charges listed, detonators set off), and the ending. Returns after GameOver2, or at
// once when the program is quitting (F10). Called by BeginGame.
void FuseGame();
