// DrawFuseField and FlashScore2. The charge and detonator pieces flicker because their rotation-0
// pictures are repainted in place every frame; the charges lying in the field flicker because
// their tiles are repainted into the field picture itself.
#include "fuse/fuse_field.h"

#include "fuse/charges.h"
#include "game/banner_sparks.h"
#include "game/game_state.h"
#include "game/playfield.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/graphics.h"

#include <cmath>

int fuseBurning = 0;
double chargeTilePhase = 0;

namespace {

constexpr int kChargeKind = 12, kDetonatorKind = 13;

// The frame a phase shows. The phases step by 0.2, which binary fractions do not hold exactly;
// the tolerance keeps 2.9999999 from showing frame 2.
int PhaseFrame(double phase) {
    return static_cast<int>(std::floor(phase + 1e-9));
}

void Draw(const Surface& picture, int x, int y) {
    BltKeyed(backBuffer, x, y, picture.width, picture.height, picture, 0, 0, picture.width,
             picture.height);
}

// Charges play their twelve frames two frames each, then rest on the thirteenth for 36 frames.
void AnimateChargePieces() {
    game.quakeAnimPhase += 0.5;
    if (game.quakeAnimPhase >= 30) game.quakeAnimPhase = 0;
    const int x = game.quakeAnimPhase < 12 ? 20 * PhaseFrame(game.quakeAnimPhase) : 240;
    BltOpaque(PieceSurface(kChargeKind, 0, 0), 40, 20, 20, 20, bombsSurface, x, 0, 20, 20);
    BltOpaque(PieceSurface(9, 0, 1), 40, 20, 20, 20, bombsSurface, x, 0, 20, 20);
}

void AnimateDetonatorPiece() {
    game.clearAnimPhase += 0.2;
    if (game.clearAnimPhase >= 8 - 1e-9) game.clearAnimPhase = 0;
    const int x = 20 * PhaseFrame(game.clearAnimPhase);
    BltOpaque(PieceSurface(kDetonatorKind, 0, 0), 40, 20, 20, 20, detonatorsSurface, x, 0, 20, 20);
}

void AnimateFieldCharges() {
    chargeTilePhase += 0.25;
    if (chargeTilePhase > 7.8) chargeTilePhase = 0;
    const Surface& tile =
        At(fuseCellTiles, static_cast<int>(std::floor(chargeTilePhase)), "fuseCellTiles");
    for (int k = 1; k <= chargeCount; ++k) {
        const ChargeCell& cell = At(chargeCells, k, "chargeCells");
        BltKeyed(fieldSurfaces[0], cell.x, cell.y, 20, 20, tile, 0, 0, 20, 20);
    }
}

} // namespace

void DrawFuseField() {
    AnimateChargePieces();
    AnimateDetonatorPiece();
    if (fuseBurning == 0) AnimateFieldCharges();

    if (game.fieldHidden == 0)
        BltKeyed(backBuffer, kFieldScreenX, kFieldScreenY, kFieldWidth, kFieldHeight,
                 fieldSurfaces[0], 0, 0, kFieldWidth, kFieldHeight);

    DrawFramePanelAndScore();

    // The cell counter only counts up: Wickburn has no game types, whatever the menu left stored.
    Draw(bricksLabel, 600, 300);
    if (game.displayedLines < game.lines) game.displayedLines += 1;
    DrawPanelNumber(game.displayedLines, 350);

    DrawLevelHeightAndBanner();
}

void FlashScore2(std::int64_t points) {
    if (points == 0)
        ComposeBanner(faultBanner, 0, false);
    else
        ComposeBanner(kaboomBanner, points, true);
    StartBanner(90);
}
