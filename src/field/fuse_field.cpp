// DrawFuseField and FlashScore2. The charge and detonator pieces flicker because their rotation-0
// pictures are repainted in place every frame; the charges lying in the field flicker because
// their tiles are repainted into the field picture itself.
#include "field/fuse_field.h"

#include "field/banner_sparks.h"
#include "field/charges.h"
#include "field/game_state.h"
#include "field/play_panels.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"

int fuseBurning = 0;
double chargeTilePhase = 0;

namespace {

// Charges play their twelve frames two frames each, then rest on the thirteenth for 36 frames.
void AnimateChargePieces() {
    AdvancePhase(game.quakeAnimPhase, 0.5, 30);
    const int x = game.quakeAnimPhase < 12 ? 20 * PhaseFrame(game.quakeAnimPhase) : 240;
    BltOpaque(PieceSurface(kChargePiece, 0, 0), 40, 20, 20, 20, bombsSurface, x, 0, 20, 20);
    BltOpaque(PieceSurface(9, 0, 1), 40, 20, 20, 20, bombsSurface, x, 0, 20, 20);
}

void AnimateDetonatorPiece() {
    AdvancePhase(game.clearAnimPhase, 0.2, 8);
    const int x = 20 * PhaseFrame(game.clearAnimPhase);
    BltOpaque(PieceSurface(kDetonatorPiece, 0, 0), 40, 20, 20, 20, detonatorsSurface, x, 0, 20, 20);
}

void AnimateFieldCharges() {
    AdvancePhase(chargeTilePhase, 0.25, 8);
    const Surface& tile = At(fuseCellTiles, PhaseFrame(chargeTilePhase), "fuseCellTiles");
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
    if (game.displayedLines < game.lines) game.displayedLines += 1;
    DrawPanelFigure(bricksLabel, game.displayedLines, 300);

    DrawLevelHeightAndBanner();
}

void FlashScore2(std::int64_t points) {
    if (points == 0)
        ComposeBanner(faultBanner, 0, false);
    else
        ComposeBanner(kaboomBanner, points, true);
    StartBanner(90);
}
