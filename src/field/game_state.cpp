// The shared game state, the occupancy test on the field picture and the field operations that
// several effects share.
#include "field/game_state.h"

#include "shell/graphics.h"
#include "shell/tables.h"

// The picture in fieldSurfaces[0] is itself the record of occupied cells: tests read its pixels,
// and moving or emptying cells means drawing into it.
GameState game;
std::array<Particle, 901> particles;
std::array<GarbageBlock, 241> garbageBlocks;
std::deque<ForcedPiece> forcedNextPieces;

void FillFallDelayTable() {
    game.fallDelayTable = fallDelayValues;
}

bool CellOccupied(int x, int y) {
    return ReadPixel(fieldSurfaces[0], x, y) != 0;
}

// There is one working copy, so a second save overwrites the first.
void SaveField() {
    BltOpaque(fieldSurfaces[1], 0, 0, kFieldWidth, kFieldHeight, fieldSurfaces[0], 0, 0,
              kFieldWidth, kFieldHeight);
}

void RestoreField() {
    BltOpaque(fieldSurfaces[0], 0, 0, kFieldWidth, kFieldHeight, fieldSurfaces[1], 0, 0,
              kFieldWidth, kFieldHeight);
}

void EmptyFieldRect(int x1, int y1, int x2, int y2) {
    Surface& field = fieldSurfaces[0];
    SetForeColor(field, 0);
    SetFillColor(field, 0);
    DrawBox(field, x1, y1, x2, y2);
}

void DropColumnAbove(int x, int y) {
    Surface& field = fieldSurfaces[0];
    BltOpaque(field, x, 20, 20, y, field, x, 0, 20, y);
    // The copy leaves the top cell's old pixels in place, so they must be blacked out or that
    // block would appear twice.
    EmptyFieldRect(x, 0, x + 20, 20);
}

bool SettleCell(int x, int y) {
    // Samples both cell centres: for y = 400, rows 410 and 390. A taller gap closes by only one
    // cell per call.
    if (CellOccupied(x + 10, y + 10) || !CellOccupied(x + 10, y - 10)) return false;
    DropColumnAbove(x, y);
    return true;
}
