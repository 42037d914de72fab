// The parts of every play-screen frame that both modes' renderers draw alike: the frame of the
// mode, the next piece, the panels with their figures, the banner; and the animation phases of
// the piece and charge pictures.
#include "field/play_panels.h"

#include "field/banner_sparks.h"
#include "field/game_state.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/graphics.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr double kPhaseTolerance = 1e-9;

void Draw(const Surface& picture, int x, int y) {
    BltKeyed(backBuffer, x, y, picture.width, picture.height, picture, 0, 0, picture.width,
             picture.height);
}

} // namespace

void AdvancePhase(double& phase, double step, double end) {
    phase += step;
    if (phase >= end - kPhaseTolerance) phase = 0;
}

int PhaseFrame(double phase) {
    return static_cast<int>(std::floor(phase + kPhaseTolerance));
}

void DrawPanelFigure(const Surface& label, std::int64_t value, int labelY) {
    Draw(label, 600, labelY);
    const int y = labelY + 50;
    const std::string digits = std::to_string(value < 0 ? 0 : value);
    int x = 750 - 27 * (static_cast<int>(digits.size()) - 1);
    for (char d : digits) {
        BltKeyed(backBuffer, x, y, 29, 36, At(digitTiles, d - '0', "digitTiles"), 0, 0, 29, 36);
        x += 27;
    }
}

void DrawFramePanelAndScore() {
    const Surface& frame = At(frameSurfaces, game.gameMode, "frameSurfaces");
    BltKeyed(backBuffer, game.frameX, game.frameY, game.frameWidth, game.frameHeight, frame, 0, 0,
             game.frameWidth, game.frameHeight);

    BltKeyed(backBuffer, game.nextPiecePos.x, game.nextPiecePos.y, 40, 40,
             PieceSurface(game.nextPiece, 0, game.nextFuse), 0, 0, 80, 80);

    Draw(statusPanelSurface, 30, 90);

    // The score rolls up in steps that shrink as it nears the real figure.
    if (game.displayedScore < game.score) {
        const std::int64_t d = game.score - game.displayedScore;
        game.displayedScore += d < 500      ? 11
                               : d < 5000   ? 111
                               : d < 50000  ? 1111
                               : d < 500000 ? 11111
                                            : 111111;
    }
    if (game.displayedScore > game.score) game.displayedScore = game.score;
    DrawPanelFigure(scoreLabel, game.displayedScore, 200);
}

void DrawLevelHeightAndBanner() {
    DrawPanelFigure(levelLabel, game.level, 400);
    DrawPanelFigure(heightLabel, static_cast<std::int64_t>(game.height), 500);

    DrawBanner();
}
