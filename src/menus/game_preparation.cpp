// PrepareGame: the last steps of the menu's Start, which load and compose everything the chosen
// game draws, then start its music.
#include "menus/game_preparation.h"

#include "field/game_state.h"
#include "field/pieces.h"
#include "field/playfield.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/sounds.h"

#include <string>

namespace {

// A frame's place and size in pixels; PrepareGame keeps one per game mode and copies the chosen
// one into game.
struct FrameLayout {
    int x, y, width, height;
};

} // namespace

void PrepareGame() {
    static const char* const statusPanels[3] = {"\\graphics\\classicStatus.bmp",
                                                "\\graphics\\BonusStatus.bmp",
                                                "\\graphics\\fuseStatus.bmp"};
    static const FrameLayout frames[3] = {
        {160, 7, 304, 581}, {158, 3, 308, 593}, {163, 20, 299, 571}};
    static const int lastKind[3] = {kFirstNewPiece - 1, kQuakePiece, kDetonatorPiece};

    const int mode = game.gameMode;
    const int type = game.gameType;
    // Both numbers index fixed arrays of three below, so a value outside them must stop here.
    if (mode < 0 || mode >= kModeCount || type < 0 || type >= kTypeCount)
        Fatal("no game of mode " + std::to_string(mode) + ", type " + std::to_string(type));

    LoadSurface(statusPanelSurface, statusPanels[mode], 70, 480, 0);
    LoadSurface(playPanelSurface, kPlayPanelFiles[mode], 275, 116, 0);
    LoadSurface(typeLabelSurface, kTypeLabelFiles[type], 125, 40, 0);
    if (mode == kWickburnMode) BltColorFill(typeLabelSurface, {}, 0);

    // Type C outside Wickburn starts at height 0, whatever the menu left there; RocketFollows
    // later reads the height of such a game.
    if (mode != kWickburnMode && type == kTypeC) game.height = 0;
    MakeBackground();

    // The piece counts start at 0, the bomb at the bottom.
    PreparedGame& prepared = game;
    // The reference names only the PreparedGame part of game, so this resets that part and leaves
    // the chosen settings alone. The frame numbers are set after it.
    prepared = {};
    // lastKind is inclusive, and the digits sit 30 pixels apart: kind 3 gets its 0 at y 100. They
    // are drawn into the panel picture, so it must be loaded first.
    for (int k = 0; k <= lastKind[mode]; ++k)
        BltOpaque(statusPanelSurface, 60, 10 + 30 * k, 10, 10, statDigits[0], 0, 0, 10, 10);
    game.frameX = frames[mode].x;
    game.frameY = frames[mode].y;
    game.frameWidth = frames[mode].width;
    game.frameHeight = frames[mode].height;

    if (type == kTypeC) {
        // The pictures count from 1, like their file names; slot 0 is not loaded here.
        for (int i = 1; i <= 5; ++i)
            LoadSurface(megabombSurfaces[static_cast<std::size_t>(i)],
                        "\\graphics\\megabomb" + std::to_string(i) + ".bmp", 40, 40, 0);
    }

    CreatePieces();
    PlaySfx(kSoundExplosion);
    PlayMusic(musicTrack, true);
}
