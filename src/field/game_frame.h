// One frame of a game loop: the play screen of the running mode, the falling piece and its sparks.
// Drawn by both game loops, the piece entry, the set-up, the pause and the endings.
#pragma once

// The play-screen renderer of the running mode: DrawFuseField in Wickburn, else DrawPlayfield.
void DrawGameScreen();

// Copies the falling piece's picture into backBuffer at its place on the screen.
void DrawFallingPiece();
// With GhostPiece on, a dim outline of each of the falling piece's cells where it would land,
// into backBuffer only (never into the field picture). Drawn by the frames of the game loops.
void DrawGhostPiece();

// One frame of a game loop: the play screen of the mode, the ghost piece, the falling piece (with
// its sparks outside Wickburn), the flip.
void DrawGameFrame();
