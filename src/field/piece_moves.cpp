// The movement tests of the falling piece, read on the field picture cell centre by cell centre.
#include "field/piece_moves.h"

#include "field/game_state.h"
#include "field/type_c_bomb.h"
#include "platform/fatal.h"

namespace {

bool CellBlocked(PieceMove move, int x, int y) {
    switch (move) {
    case PieceMove::Left:
        return x - 20 < 0 || (y > 0 && CellOccupied(x - 20, y));
    case PieceMove::Right:
        return x + 20 > kFieldWidth || (y > 0 && CellOccupied(x + 20, y));
    case PieceMove::Rotate:
        return y > kFieldHeight || x < 0 || x > kFieldWidth || (y > 0 && CellOccupied(x, y));
    case PieceMove::Fall:
        return y + 20 > kFieldHeight || CellOccupied(x, y + 20);
    case PieceMove::Spawn:
        return y > 0 && CellOccupied(x, y);
    }
    return false;
}

} // namespace

bool PieceBlocked(PieceMove move, int px, int py, int q) {
    const auto& cells = At(game.pieceCells, q, "pieceCells");
    // The type-C bomb is no part of the field picture; it is painted in for the test only. A new
    // piece that appears on it ends the game like one on settled blocks.
    const bool bomb = TypeCBombGame();
    if (bomb) PaintBombObstacle();
    bool blocked = false;
    for (const CellOffset& cell : cells) {
        if (CellBlocked(move, px + cell.x, py + cell.y)) {
            blocked = true;
            break;
        }
    }
    if (bomb) EmptyBombSquare();
    return blocked;
}

int FreeRowsBelow(int px, int py) {
    int rows = 0;
    while (rows < kFieldHeight / 20 &&
           !PieceBlocked(PieceMove::Fall, px, py + 20 * rows, game.currentRotation))
        ++rows;
    return rows;
}
