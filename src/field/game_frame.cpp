// One frame of a game loop, and the play screen of the mode under it.
#include "field/game_frame.h"

#include "field/banner_sparks.h"
#include "field/fuse_field.h"
#include "field/game_state.h"
#include "field/piece_moves.h"
#include "field/playfield.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/options.h"

#include <cmath>

namespace {

// The ghost's colour: the piece's own at half its brightness.
std::uint32_t DimmedColour(std::uint32_t raw) {
    const std::uint32_t r = (raw >> 11) & 31, g = (raw >> 5) & 63, b = raw & 31;
    return ((r / 2) << 11) | ((g / 2) << 5) | (b / 2);
}

} // namespace

void DrawGameScreen() {
    if (game.gameMode == kWickburnMode)
        DrawFuseField();
    else
        DrawPlayfield();
}

void DrawGhostPiece() {
    if (!gameOptions.ghostPiece || game.pieceAlive != 1) return;
    // Asked where the piece stands on whole cells, so that a sliding or half-fallen piece keeps
    // its ghost where it would land.
    const int x = static_cast<int>(std::floor((game.pieceX + 10) / 20.0)) * 20;
    const int y = static_cast<int>(std::floor(game.pieceY / 20.0)) * 20;
    const int rows = FreeRowsBelow(x, y);
    if (rows == 0) return;
    const Surface& picture =
        PieceSurface(game.currentPiece, game.currentRotation, game.currentFuse);
    for (const CellOffset& cell : game.pieceCells[static_cast<std::size_t>(game.currentRotation)]) {
        const int left = kFieldScreenX + game.pieceX + cell.x - 10;
        const int top = kFieldScreenY + y + 20 * rows + cell.y - 10;
        if (top < kFieldScreenY) continue;
        const std::uint32_t colour = DimmedColour(ReadPixel(picture, cell.x - 5, cell.y - 5));
        BltColorFill(backBuffer, {left + 1, top + 1, left + 19, top + 3}, colour);
        BltColorFill(backBuffer, {left + 1, top + 17, left + 19, top + 19}, colour);
        BltColorFill(backBuffer, {left + 1, top + 3, left + 3, top + 17}, colour);
        BltColorFill(backBuffer, {left + 17, top + 3, left + 19, top + 17}, colour);
    }
}

void DrawFallingPiece() {
    BltKeyed(backBuffer, kFieldScreenX + game.pieceX, kFieldScreenY + game.pieceY, 80, 80,
             PieceSurface(game.currentPiece, game.currentRotation, game.currentFuse), 0, 0, 80, 80);
}

void DrawGameFrame() {
    DrawGameScreen();
    DrawGhostPiece();
    DrawFallingPiece();
    if (game.gameMode != kWickburnMode) {
        if (game.currentPiece == kBombPiece) BombSparks();
        if (game.currentPiece == kColumnPiece) ColumnSparks();
        if (game.currentPiece == kLinePiece) LineSparks();
    }
    FlipAndClear(0);
}
