// The shared game state and the occupancy test on the field picture.
#include "game/game_state.h"

#include "shell/graphics.h"

GameState game;
std::array<Particle, 901> particles;
std::array<GarbageBlock, 241> garbageBlocks;
std::deque<ForcedPiece> forcedNextPieces;

bool CellOccupied(int x, int y) {
    return ReadPixel(fieldSurfaces[0], x, y) != 0;
}

void EmptyFieldRect(int x1, int y1, int x2, int y2) {
    Surface& field = fieldSurfaces[0];
    SetForeColor(field, 0);
    SetFillColor(field, 0);
    DrawBox(field, x1, y1, x2, y2);
}
