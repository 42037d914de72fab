// Earthquake: one settling pass over the cells from the bottom up, drawn at a shaking offset.
#include "bonus/earthquake.h"

#include "field/game_state.h"
#include "field/playfield.h"
#include "field/type_c_bomb.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"

namespace {

// The field at a new random offset of -5..4 pixels each way, then the rest of the play screen,
// the bomb shaking with the field, and the swelling piece picture.
void DrawShaken(int zoom) {
    const int ox = kFieldScreenX + Int(10 * Rnd() - 5);
    const int oy = kFieldScreenY + Int(10 * Rnd() - 5);
    BltKeyed(backBuffer, ox, oy, kFieldWidth, kFieldHeight, fieldSurfaces[0], 0, 0, kFieldWidth,
             kFieldHeight);
    DrawPlayfield();
    if (TypeCBombGame()) DrawBombPicture(ox + game.bombX, oy + game.bombY);
    const int size = 80 + 2 * zoom;
    if (size > 0)
        BltKeyed(backBuffer, kFieldScreenX + game.pieceX - zoom, kFieldScreenY + game.pieceY - zoom,
                 size, size, PieceSurface(kQuakePiece, 0, 0), 0, 0, 80, 80);
}

} // namespace

void Earthquake() {
    ScreenScope scope("earthquake");
    game.fieldHidden = 1;
    // The quake draws the bomb at the field's shaking offset; the renderer leaves it out.
    const int bombWasHidden = game.bombHidden;
    game.bombHidden = 1;
    int zoom = 0;
    if (TypeCBombGame()) EmptyBombSquare();
    PlaySfx(kSoundQuake);

    for (int y = 400; y >= 20; y -= 20) {
        for (int x = 0; x <= 240; x += 20) {
            SettleCell(x, y);
            if (zoom <= 80) zoom += 1;
            DrawShaken(zoom);
            // A frame is shown after every third cell or so; the drawings in between pile up,
            // so the piece animation advances only on shown frames.
            if (x % 60 == 0)
                FlipAndClear(0);
            else
                game.quakeAnimPhase -= 0.2;
        }
        if (TypeCBombGame() && y > game.bombY + 20 &&
            !CellOccupied(game.bombX + 10, game.bombY + 50) &&
            !CellOccupied(game.bombX + 30, game.bombY + 50))
            game.bombY += 20;
    }

    for (zoom = 81; zoom >= -79; zoom -= 2) {
        DrawShaken(zoom);
        FlipAndClear(0);
    }
    game.bombHidden = bombWasHidden;
    game.fieldHidden = 0;
}
