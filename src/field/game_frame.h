// One frame of a game loop: the play screen of the running mode, the falling piece and its sparks.
// Drawn by both game loops, the piece entry, the set-up, the pause and the endings.
#pragma once

// The play-screen renderer of the running mode: DrawFuseField in Wickburn, else DrawPlayfield.
void DrawGameScreen();

// Copies the falling piece's picture into backBuffer at its place on the screen.
void DrawFallingPiece();

// One frame of a game loop: the play screen of the mode, the falling piece (with its sparks
// outside Wickburn), the flip.
void DrawGameFrame();
