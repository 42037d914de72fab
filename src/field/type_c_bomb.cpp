// The type-C bomb in the field: its square as an obstacle and in the row search, its lit halves,
// and its picture with the blink and the sparkles.
#include "field/type_c_bomb.h"

#include "field/game_state.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/random.h"

#include <cstdint>

namespace {

// Fore and fill colour are set alike so that the square comes out in one flat colour.
void PaintBombSquare(std::uint32_t rgb) {
    Surface& field = fieldSurfaces[0];
    SetForeColor(field, rgb);
    SetFillColor(field, rgb);
    DrawBox(field, game.bombX, game.bombY, game.bombX + kBombSize, game.bombY + kBombSize);
}

// The blink overlay of the bomb picture by bombBlinkPhase: 2, 3, none, 4, 5, 4, 3, 2 over the
// phases 40 to 47.
int BlinkOverlay() {
    switch (game.bombBlinkPhase) {
    case 40:
    case 47:
        return 2;
    case 41:
    case 46:
        return 3;
    case 43:
    case 45:
        return 4;
    case 44:
        return 5;
    // Phases 0 to 39 and 42 end here; 0 can mean no overlay because picture 0 is never one.
    default:
        return 0;
    }
}

void DrawSparkles(int fieldY) {
    // A new sparkle starts in about one frame of 25. Slots 1 to 10 are reused in turn, so an
    // eleventh start overwrites slot 1 even if it is still showing.
    if (Int(Rnd() * 25 + 1) == 5) {
        game.bombSparkIndex += 1;
        if (game.bombSparkIndex > 10) game.bombSparkIndex = 1;
        Sparkle& sparkle = At(game.bombSparkles, game.bombSparkIndex, "bombSparkles");
        sparkle.x = kFieldScreenX + game.bombX + Int(Rnd() * 50) - 5;
        // The screen position is fixed at the start, so a sparkle does not follow a later change
        // of fieldY.
        sparkle.y = kFieldScreenY + fieldY + Int(Rnd() * 50) - 5;
        sparkle.size = 1;
        sparkle.sizeChange = 0.5;
    }
    for (int i = 1; i <= 10; ++i) {
        Sparkle& sparkle = game.bombSparkles[static_cast<std::size_t>(i)];
        if (sparkle.size <= 0) continue;
        const int size = Int(sparkle.size);
        // Half the size is taken off to keep the centre still while it grows: size 7.5 is drawn 7
        // pixels wide, 3 left of x.
        BltKeyed(backBuffer, sparkle.x - Int(sparkle.size / 2), sparkle.y - Int(sparkle.size / 2),
                 size, size, sparkFrames[0], 0, 0, 10, 10);
        sparkle.size += sparkle.sizeChange;
        // From 1 the size reaches 12 after 22 draws, then shrinks to 0 in 24 more, which frees the
        // slot.
        if (sparkle.size >= 12) {
            sparkle.size = 12;
            sparkle.sizeChange = -sparkle.sizeChange;
        }
    }
}

} // namespace

bool TypeCBombGame() {
    return game.gameType == kTypeC && game.gameMode != kWickburnMode;
}

void PaintBombObstacle() {
    PaintBombSquare(RGB(255, 0, 0));
}

// Nothing is saved or restored, so the square must hold no settled block when PieceBlocked paints
// and empties it.
void EmptyBombSquare() {
    PaintBombSquare(0);
}

void PaintBombForSearch() {
    BltOpaque(fieldSurfaces[0], game.bombX, game.bombY, kBombSize, kBombSize, megabombSurfaces[0],
              0, 0, kBombSize, kBombSize);
}

// With bombY at 360, rowTop 360 lights the upper half and 380 the lower; other rows change
// nothing. The lit half stays in picture 1, which DrawBombPicture shows.
void MarkBombHalf(int rowTop) {
    if (rowTop == game.bombY) {
        BltOpaque(megabombSurfaces[1], 0, 0, kBombSize, 20, megabombSurfaces[0], 0, 0, kBombSize,
                  20);
        game.bombHalfCleared[0] = 1;
    }
    if (rowTop == game.bombY + 20) {
        BltOpaque(megabombSurfaces[1], 0, 20, kBombSize, 20, megabombSurfaces[0], 0, 20, kBombSize,
                  20);
        game.bombHalfCleared[1] = 1;
    }
}

void DrawBombPicture(double screenX, double screenY) {
    BltKeyed(backBuffer, screenX, screenY, kBombSize, kBombSize, megabombSurfaces[1], 0, 0,
             kBombSize, kBombSize);
    const int overlay = BlinkOverlay();
    if (overlay != 0)
        BltKeyed(backBuffer, screenX, screenY, kBombSize, kBombSize,
                 megabombSurfaces[static_cast<std::size_t>(overlay)], 0, 0, kBombSize, kBombSize);
}

void DrawBomb(int fieldY) {
    DrawBombPicture(kFieldScreenX + game.bombX, kFieldScreenY + fieldY);
    DrawSparkles(fieldY);
}
