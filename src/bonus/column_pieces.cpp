// ColumnClear and ColumnFill. Both act on the column x = pieceX + 40 below the piece's cell; the
// piece itself is never stamped into the field.
#include "bonus/column_pieces.h"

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

namespace {

void DrawPiecePicture(double screenX, double screenY) {
    BltKeyed(backBuffer, screenX, screenY, 80, 80,
             PieceSurface(kColumnPiece, game.currentRotation, 0), 0, 0, 80, 80);
}

// ColumnClear's fragment (x, y, vertical speed, size, growth): still until the piece reaches
// it, then it swells for ten frames, jumps at 25 pixels and falls away while it keeps growing.
void BubbleStep(int k) {
    Particle& p = particles[static_cast<std::size_t>(k)];
    double& growth = p.extra;
    BltKeyed(backBuffer, kFieldScreenX + p.x, kFieldScreenY + p.y, p.size, p.size,
             scratchTiles[static_cast<std::size_t>(k)], 0, 0, 20, 20);
    p.size += growth;
    p.x -= growth / 2;
    p.y -= growth / 2;
    if (p.size == 25) p.ySpeed = -4;
    if (p.ySpeed != 0) p.ySpeed += 0.3;
    p.y += p.ySpeed;
}

// ColumnFill's new block m (x, y, size, target cell top): drawn into the field itself, growing
// from a dot at the cell centre to the whole cell.
void BlockStep(int m, bool grow) {
    Particle& p = particles[static_cast<std::size_t>(m)];
    const int x = game.pieceX + 40;
    const int top = static_cast<int>(p.extra);
    EmptyFieldRect(x, top, x + 20, top + 20);
    BltKeyed(fieldSurfaces[0], p.x, p.y, p.size, p.size, scratchTiles[static_cast<std::size_t>(m)],
             0, 0, 20, 20);
    if (grow && p.size < 20) {
        p.size += 2;
        p.x -= 1;
        p.y -= 1;
    }
}

} // namespace

void ColumnClear() {
    ScreenScope scope("columnclear");
    Surface& field = fieldSurfaces[0];
    const int x = game.pieceX + 40;
    const int y0 = game.pieceY + 20;

    int n = 0;
    for (int y = y0 + 20; y <= 400; y += 20) {
        BltOpaque(At(scratchTiles, n, "scratchTiles"), 0, 0, 20, 20, field, x, y, 20, 20);
        EmptyFieldRect(x, y, x + 20, y + 20);
        Particle& p = At(particles, n, "particles");
        p = {static_cast<double>(x), static_cast<double>(y), 0, 0, 20, 0};
        ++n;
    }

    int activated = -1;
    for (int y = y0 + 20; y <= 440; y += 2) {
        // In type C the bomb's cells stay free while the column slides through them.
        if (TypeCBombGame() && (x == game.bombX || x == game.bombX + 20))
            EmptyFieldRect(x, game.bombY, x + 20, game.bombY + 40);
        if (y != 440) {
            BltOpaque(field, x, 2, 20, y - 20, field, x, 0, 20, y - 20);
            EmptyFieldRect(x, 0, x + 20, 2);
        }
        DrawPlayfield();
        DrawPiecePicture(x + 141, y + 107);
        game.pieceY = y - 40;
        for (int k = n - 1; k >= 0; --k) BubbleStep(k);
        if (y % 20 == 0 && y < 440 && activated + 1 < n) {
            activated += 1;
            particles[static_cast<std::size_t>(activated)].extra = 0.5;
            if (ReadPixel(scratchTiles[static_cast<std::size_t>(activated)], 10, 10) != 0 &&
                y < 420)
                PlaySfx(kSoundBubble);
        }
        ColumnSparks();
        FlipAndClear(0);
    }

    PlaySfx(kSoundPop);
    for (int frame = 0; frame < 21; ++frame) {
        DrawPlayfield();
        for (int k = n - 1; k >= 0; --k) BubbleStep(k);
        ColumnSparkFinish();
        FlipAndClear(0);
    }
}

void ColumnFill() {
    ScreenScope scope("columnfill");
    const int x = game.pieceX + 40;
    const int y0 = game.pieceY + 20;
    if (CellOccupied(x + 10, y0 + 30)) {
        PlaySfx(kSoundThud);
        return;
    }
    SaveField();

    int blocks = 0;
    auto drawFrame = [&](int y) {
        DrawPiecePicture(game.pieceX + kFieldScreenX, y + 127);
        game.pieceY = y - 20;
        DrawPlayfield();
        ColumnSparks();
        FlipAndClear(0);
    };
    // Each 5-pixel step lasts at least 25 ms, 100 ms a cell.
    for (int y = y0 + 5; y <= 420; y += 5) {
        const Tick deadline = TickCount() + 25;
        if (y < 420 && y % 20 == 0) {
            PlaySfx(kSoundBlip);
            BltOpaque(At(scratchTiles, blocks, "scratchTiles"), 0, 0, 20, 20,
                      At(cellTiles, Int(5 * Rnd()), "cellTiles"), 0, 0, 20, 20);
            Particle& p = At(particles, blocks, "particles");
            p = {static_cast<double>(x + 9), static_cast<double>(y + 9), 0, 0, 2,
                 static_cast<double>(y)};
            ++blocks;
        }
        for (int m = 0; m < blocks; ++m) BlockStep(m, true);
        EmptyFieldRect(x, y0, x + 20, y0 + 20);
        drawFrame(y);
        while (TickCount() < deadline) {
            for (int m = 0; m < blocks; ++m) BlockStep(m, false);
            drawFrame(y);
        }
        const bool onBomb =
            TypeCBombGame() && game.bombY == y + 20 && (x == game.bombX || x == game.bombX + 20);
        if (ReadPixel(fieldSurfaces[0], x + 10, y + 20) != 0 || y >= 400 || onBomb) break;
    }

    PlaySfx(kSoundBubble);
    for (int frame = 0; frame < 10; ++frame) {
        const Tick deadline = TickCount() + 25;
        bool grow = true;
        do {
            EmptyFieldRect(x, y0, x + 20, y0 + 20);
            for (int m = 0; m < blocks; ++m) BlockStep(m, grow);
            DrawPlayfield();
            ColumnSparkFinish();
            FlipAndClear(0);
            grow = false;
        } while (TickCount() < deadline);
    }
}
