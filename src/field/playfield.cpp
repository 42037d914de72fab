// MakeBackground and DrawPlayfield: the static and the moving parts of the play screen, and the
// new background of a level rise.
#include "field/playfield.h"

#include "field/game_state.h"
#include "field/play_panels.h"
#include "field/type_c_bomb.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"

#include <algorithm>
#include <string>

void MakeBackground() {
    static const char* const folders[3] = {"\\graphics\\backgrounds\\classic\\",
                                           "\\graphics\\backgrounds\\bonus\\",
                                           "\\graphics\\backgrounds\\wickburn\\"};
    // Field area of the 400 x 300 picture (x, y, width, height), darkened by the transparency.
    static const int fades[3][4] = {{90, 71, 130, 212}, {90, 71, 130, 211}, {88, 67, 134, 219}};
    const int mode = game.gameMode;
    if (mode < 0 || mode >= kModeCount)
        Fatal("no background for game mode " + std::to_string(mode));

    if (game.level > 20) game.level = 20;
    if (game.level < 0) game.level = 0;
    // The pictures go from 0 to 20; height stays within them.
    if (game.height > 20) game.height = 20;
    if (game.height < 0) game.height = 0;

    const int number = (game.gameType == kTypeC && mode != kWickburnMode)
                           ? static_cast<int>(game.height)
                           : game.level;
    LoadSurface(spareSurface, folders[mode] + std::to_string(number) + ".bmp", 400, 300, 0);
    const int* fade = fades[mode];
    FadeRect(spareSurface, fade[0], fade[1], fade[2], fade[3], game.transparency / 10.0);

    BltOpaque(backgroundSurface, 0, 0, kScreenWidth, kScreenHeight, spareSurface, 0, 0, 400, 300);
    BltKeyed(backgroundSurface, 510, 40, 275, 116, playPanelSurface, 0, 0, 275, 116);
    BltKeyed(backgroundSurface, 585, 130, 125, 40, typeLabelSurface, 0, 0, 125, 40);
    BltKeyed(backgroundSurface, 30, 60, 70, 20, pieceStatsSurface, 0, 0, 70, 20);
}

void AnnounceLevelRise() {
    PlaySfx(Int(Rnd() * 3 + kVoiceLevelUp));
    PlaySfx(kSoundLevel);
    MakeBackground();
}

void DrawPlayfield() {
    // Bonus mode animates the bonus pieces by changing their rotation-0 pictures in place, so the
    // falling piece and the next box both show it.
    if (game.gameMode == kBonusMode) {
        AdvancePhase(game.quakeAnimPhase, 0.2, 20);
        BltOpaque(PieceSurface(kQuakePiece, 0, 0), 20, 20, 40, 40, earthSurface,
                  40 * std::max(0, PhaseFrame(game.quakeAnimPhase)), 0, 40, 40);
        AdvancePhase(game.clearAnimPhase, 0.2, 11);
        const int frame = 20 * PhaseFrame(game.clearAnimPhase);
        BltOpaque(PieceSurface(kLinePiece, 0, 0), 40, 20, 20, 20, lineArrowSurface, frame, 0, 20,
                  20);
        BltOpaque(PieceSurface(kColumnPiece, 0, 0), 40, 20, 20, 20, columnArrowSurface, frame, 0,
                  20, 20);
    }

    if (game.fieldHidden == 0)
        BltKeyed(backBuffer, kFieldScreenX, kFieldScreenY, kFieldWidth, kFieldHeight,
                 fieldSurfaces[0], 0, 0, kFieldWidth, kFieldHeight);

    game.bombBlinkPhase += 1;
    if (game.bombBlinkPhase >= 48) game.bombBlinkPhase = 0;
    if (game.gameMode != kWickburnMode && game.gameType == kTypeC && game.bombHidden == 0)
        DrawBomb(game.bombY);

    DrawFramePanelAndScore();

    // Lines count one a frame; in type B the game is won when the shown figure reaches 0.
    if (game.gameType == kTypeB) {
        if (game.displayedLines > game.lines) {
            game.displayedLines -= 1;
            if (game.displayedLines == 0) game.pieceAlive = 0;
        }
    } else if (game.displayedLines < game.lines) {
        game.displayedLines += 1;
    }
    DrawPanelFigure(linesLabel, game.displayedLines, 300);

    DrawLevelHeightAndBanner();
}
