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
