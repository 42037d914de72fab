// SingleClear and SingleFall. Every step is one flip; the piece itself is never stamped into the
// field.
#include "bonus/line_pieces.h"

#include "field/banner_sparks.h"
#include "field/game_state.h"
#include "field/playfield.h"
#include "field/type_c_bomb.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"

#include <algorithm>

namespace {

constexpr int kColumns = 13;

void DrawPiecePicture(int rotation, double screenX, double screenY) {
    BltKeyed(backBuffer, screenX, screenY, 80, 80, PieceSurface(kLinePiece, rotation, 0), 0, 0, 80,
             80);
}

// Draws the pushed-out cells of the row (fragment k at field y = particles[k].y) s pixels to the
// right of their columns; a cell past the right edge falls.
void DrawPushedRow(int s) {
    for (int k = 0; k < kColumns; ++k) {
        Particle& p = particles[static_cast<std::size_t>(k)];
        BltKeyed(backBuffer, kFieldScreenX + 20 * k + s, kFieldScreenY + p.y, 20, 20,
                 scratchTiles[static_cast<std::size_t>(k)], 0, 0, 20, 20);
        if (20 * k + s > kFieldWidth) p.ySpeed += 0.2;
        p.y += p.ySpeed;
    }
}

} // namespace

void SingleClear() {
    ScreenScope scope("singleclear");
    Surface& field = fieldSurfaces[0];
    const int y = game.pieceY + 20;
    const int rotation = game.currentRotation;

    PlaySfx(kSoundSweep);
    for (int s = game.pieceX + 30; s >= -20; s -= 5) {
        DrawPlayfield();
        DrawPiecePicture(rotation, 161 + s, kFieldScreenY + game.pieceY);
        LineSparks();
        game.pieceX = s - 20;
        FlipAndClear(0);
    }

    for (int k = 0; k < kColumns; ++k) {
        BltOpaque(scratchTiles[static_cast<std::size_t>(k)], 0, 0, 20, 20, field, 20 * k, y, 20,
                  20);
        Particle& p = particles[static_cast<std::size_t>(k)];
        p.y = y;
        p.ySpeed = 0;
    }
    EmptyFieldRect(0, y, kFieldWidth, y + 20);
    PlaySfx(kSoundSlide);

    for (int s = 0; s <= kFieldWidth; s += 4) {
        DrawPlayfield();
        DrawPushedRow(s);
        if (s % 20 == 0 && s > 0) {
            const int x = s - 20;
            const bool bombSinks = TypeCBombGame() && s == game.bombX + 40 && y > game.bombY + 20;
            if (bombSinks) {
                // The bomb sinks with its columns when a row below it goes. Its right column
                // drops first and the bomb then follows into the square both columns have just
                // left black: emptying the old square would wipe the block that has dropped into
                // its left column from above, emptying the new one before the drop would wipe
                // the block under its right cell.
                DropColumnAbove(x, y);
                game.bombY += 20;
                EmptyBombSquare();
            } else {
                // A row through the bomb does not move it: what rests on it stays.
                const bool heldByBomb = TypeCBombGame() && x >= game.bombX &&
                                        x < game.bombX + kBombSize &&
                                        (y == game.bombY || y == game.bombY + 20);
                if (TypeCBombGame()) EmptyBombSquare();
                if (!heldByBomb) DropColumnAbove(x, y);
            }
        }
        DrawPiecePicture(rotation, 121 + s, game.pieceY + kFieldScreenY);
        game.pieceX = s - 60;
        LineSparks();
        FlipAndClear(0);
    }

    bool falling = true;
    for (int s = 268; falling; s += 4) {
        DrawPlayfield();
        DrawPushedRow(s);
        LineSparkFinish();
        FlipAndClear(0);
        falling = false;
        for (int k = 0; k < kColumns; ++k)
            if (particles[static_cast<std::size_t>(k)].y < kScreenHeight) falling = true;
    }
}

void SingleFall() {
    ScreenScope scope("singlefall");
    Surface& field = fieldSurfaces[0];
    for (int k = 0; k < kColumns; ++k) {
        BltOpaque(rowStripSurface, 20 * k, 0, 20, 20, At(cellTiles, Int(5 * Rnd()), "cellTiles"), 0,
                  0, 20, 20);
        BltOpaque(scratchTiles[static_cast<std::size_t>(k)], 0, 0, 20, 20, rowStripSurface, 20 * k,
                  0, 20, 20);
    }

    // Back to the spawn position.
    while (game.pieceX != 80 || game.pieceY != -20) {
        DrawPlayfield();
        if (game.pieceX < 80) game.pieceX = std::min(game.pieceX + 5, 80);
        if (game.pieceX > 80) game.pieceX = std::max(game.pieceX - 5, 80);
        if (game.pieceY > -20) game.pieceY = std::max(game.pieceY - 5, -20);
        if (game.pieceY < -20) game.pieceY = -20;
        DrawPiecePicture(0, kFieldScreenX + game.pieceX, kFieldScreenY + game.pieceY);
        LineSparks();
        FlipAndClear(0);
    }

    // The new row opens from the centre of the field's top edge.
    PlaySfx(kSoundSweep);
    int width = 0;
    for (int s = 130; s >= 0; s -= 2) {
        DrawPlayfield();
        DrawPiecePicture(0, kFieldScreenX + game.pieceX, kFieldScreenY + game.pieceY);
        BltKeyed(backBuffer, kFieldScreenX + s, kFieldScreenY, width, 20, rowStripSurface, 0, 0,
                 kFieldWidth, 20);
        LineSparkFinish();
        FlipAndClear(0);
        width += 4;
    }

    // Each block falls onto the first occupied cell of its column (in type C the bomb counts).
    if (TypeCBombGame()) PaintBombObstacle();
    for (int k = 0; k < kColumns; ++k) {
        GarbageBlock& block = garbageBlocks[static_cast<std::size_t>(k)];
        block.x = 20 * k;
        block.y = 0;
        block.fallSpeed = 0;
        block.tile = Int(5 * Rnd());
        block.targetY = 400;
        for (int c = 10; c <= 410; c += 20) {
            if (CellOccupied(block.x + 10, c)) {
                block.targetY = c - 30;
                break;
            }
        }
    }
    if (TypeCBombGame()) EmptyBombSquare();

    garbageBlocks[0].fallSpeed = 0.5;
    double released = 0;
    SaveField();
    // One more block starts every second frame, left to right; the blocks are drawn into the
    // field, so they stay there when the fall is over.
    bool moving = true;
    while (moving) {
        moving = false;
        RestoreField();
        for (int k = 0; k < kColumns; ++k) {
            GarbageBlock& block = garbageBlocks[static_cast<std::size_t>(k)];
            BltKeyed(field, block.x, Int(block.y), 20, 20,
                     scratchTiles[static_cast<std::size_t>(k)], 0, 0, 20, 20);
            if (block.fallSpeed <= 0) continue;
            moving = true;
            block.y += block.fallSpeed;
            if (block.y > block.targetY) {
                block.y = block.targetY;
                block.fallSpeed = 0;
                PlaySfx(kSoundLand);
            } else {
                block.fallSpeed += 0.25;
            }
        }
        released += 0.5;
        const int h = static_cast<int>(released);
        if (h == released && h <= 12) garbageBlocks[static_cast<std::size_t>(h)].fallSpeed = 0.1;
        DrawPlayfield();
        LineSparkFinish();
        FlipAndClear(0);
    }
}
