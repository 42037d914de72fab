// The pause screen: the field folds away into the pause picture until the pause
// control is pressed again, then folds back exactly as it was.
#include "menus/pause.h"

#include "field/fuse_field.h"
#include "field/game_frame.h"
#include "field/game_state.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/sounds.h"

namespace {

constexpr int kKeyLeaveGame = kKeyQ; // shown on the pause picture

// One frame of the play screen of the mode around the field picture as it stands.
void Show() {
    DrawGameScreen();
    FlipAndClear(0);
}

// The picture squeezed towards the vertical centre line, i pixels in from each
// side.
void ShowSqueezed(const Surface& picture, int i) {
    BltColorFill(fieldSurfaces[0], {}, 0);
    BltOpaque(fieldSurfaces[0], i, 0, kFieldWidth - 2 * i, kFieldHeight, picture, 0, 0, kFieldWidth,
              kFieldHeight);
    Show();
}

void Fold(const Surface& picture) {
    for (int i = 0; i <= 130; i += 10) ShowSqueezed(picture, i);
}
void Unfold(const Surface& picture) {
    for (int i = 130; i >= 0; i -= 10) ShowSqueezed(picture, i);
}

// Runs frames until the pause control is let go; the request is cleared before
// every reading, so it stands only while the control is held.
void WaitForRelease() {
    do {
        pauseRequested = 0;
        ControlCheck();
        Show();
    } while (pauseRequested == 1);
}

} // namespace

void PauseScreen() {
    ScreenScope scope("pause");
    CaptureMouse(false);
    PlaySfx(kSoundPause);
    LoadSurface(fieldSurfaces[2], "\\graphics\\pause.bmp", kFieldWidth, kFieldHeight, 0);
    SaveField();
    game.bombHidden = 1;
    fuseBurning = 1; // Wickburn's charges must not be painted into the folding picture
    Fold(fieldSurfaces[1]);
    Unfold(fieldSurfaces[2]);

    WaitForRelease();
    do {
        ControlCheck();
        Show();
    } while (pauseRequested == 0 && keyState[kKeyLeaveGame] == 0);
    if (keyState[kKeyLeaveGame] != 0) {
        // The game ends through its ending; the field comes back first, for the ending to break
        // up, and Q is let go before the name entry could take it for a letter.
        game.leaveRequested = 1;
        while (keyState[kKeyLeaveGame] != 0) {
            ControlCheck();
            Show();
        }
    } else {
        WaitForRelease();
        PlaySfx(kSoundResume);
    }

    game.bombHidden = 0;
    Fold(fieldSurfaces[2]);
    Unfold(fieldSurfaces[1]);
    RestoreField();
    fuseBurning = 0;
    if (game.leaveRequested == 0) CaptureMouse(true);
}
