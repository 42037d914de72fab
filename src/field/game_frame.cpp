// One frame of a game loop, and the play screen of the mode under it.
#include "field/game_frame.h"

#include "field/banner_sparks.h"
#include "field/fuse_field.h"
#include "field/game_state.h"
#include "field/playfield.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"

void DrawGameScreen() {
    if (game.gameMode == kWickburnMode)
        DrawFuseField();
    else
        DrawPlayfield();
}

void DrawFallingPiece() {
    BltKeyed(backBuffer, kFieldScreenX + game.pieceX, kFieldScreenY + game.pieceY, 80, 80,
             PieceSurface(game.currentPiece, game.currentRotation, game.currentFuse), 0, 0, 80, 80);
}

void DrawGameFrame() {
    DrawGameScreen();
    DrawFallingPiece();
    if (game.gameMode != kWickburnMode) {
        if (game.currentPiece == kBombPiece) BombSparks();
        if (game.currentPiece == kColumnPiece) ColumnSparks();
        if (game.currentPiece == kLinePiece) LineSparks();
    }
    FlipAndClear(0);
}
