// Form_Load and MainProgram: the program's one entry, its main flow and the one place every
// unhandled failure ends up.
#include "app/main_flow.h"

#include "app/intro.h"
#include "field/game_state.h"
#include "game/setup.h"
#include "menus/game_record.h"
#include "menus/main_menu.h"
#include "menus/menu_state.h"
#include "platform/file_replace.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/replay.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "platform/startup.h"
#include "platform/user_folder.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/options.h"
#include "shell/random.h"
#include "shell/sounds.h"
#include "shell/tables.h"

#include <exception>
#include <iostream>

// Start-up runs once and in order: Form_Load prepares the platform, input and shared globals, then
// passes control to MainProgram and never gets it back. MainProgram loads graphics and sound
// behind the splash, then either plays one loaded replay or alternates menu and game. The global
// programRunning carries the decision to leave from the menu back to that loop.
bool skipIntroRequested = false;

void Form_Load() {
    EndOnQuitSignals();
    characterSet = characterSetText;
    programRunning = true;
    Randomize(RandomSeed());
    // A replay reads none of the player's files and writes none.
    if (!Replaying()) PrepareUserDataFolder();
    InitScreen();
    InitInput();
    InitJoystick();
    ReadKeyBindings();
    ReadGameOptions();
    game.dangerZone = 0;
    game.prevDangerZone = 0;
    // The destination's size bounds both loops, so each source table needs at least as many
    // entries.
    for (std::size_t i = 0; i < musicTitles.size(); ++i) musicTitles[i] = musicTitleTexts[i];
    for (std::size_t i = 0; i < creditsText.size(); ++i) creditsText[i] = creditsTextLines[i];
    DoEvents();
    MainProgram();
}

namespace {

// Runs before CreateGraphics and CreateSound, so it cannot draw or play anything those create.
void Splash() {
    ScreenScope scope("splash");
    for (int frame = 0; frame < 120; ++frame) {
        BltColorFill(backBuffer, {}, 0);
        DrawSplashText();
        DoEvents();
        FlipAndClear(0);
    }
}

// Called after ReadGameOptions, so a value loaded there into any of these globals would be
// overwritten here.
void SetStartValues() {
    game.gameMode = kBonusMode;
    game.gameType = kTypeA;
    game.level = 0;
    game.height = 0;
    game.transparency = 5;
    musicOn = 1;
    sfxOn = 1;
    voiceOn = 1;
    cursorX = 390;
    cursorY = 290;
    buttonWobble = {};
    programRunning = true;
}

} // namespace

void MainProgram() {
    try {
        FillFallDelayTable();
        AcquireMouse();
        SetStartValues();
        screenRect = {0, 0, kScreenWidth, kScreenHeight};
        CreateBlankSurface(backgroundSurface, kScreenWidth, kScreenHeight, 0);
        Splash();
        CreateGraphics();
        CreateSound();
        BltColorFill(backgroundSurface, {}, 0);
        if (ReplayLoaded()) {
            // A replay starts its game at once, from the Start of the recorded one.
            ReplayMenuStart();
            BeginGame();
            CheckReplayEnd();
        } else {
            // The command-line flag is tested first; when it is set, the stored setting is not
            // read at all.
            if (!skipIntroRequested && !SwitchSetting("Game", "SkipIntro", false)) Introduction();
            while (programRunning) {
                menuPage = 0;
                MainMenu();
                // Leaving from the menu must not start another game.
                if (!programRunning) break;
                BeginGame();
                // Reached only when BeginGame returns; an exception goes straight to the handler
                // below.
                EndGameRecording();
            }
        }
    } catch (const std::exception& failure) {
        // The reason goes to stderr only, as the message box shows a fixed text.
        std::cerr << "brixella: fatal error: " << failure.what() << "\n";
        exitStatus = 1;
        ShowMessageBox("Unexpected Error!!!",
                       "Brixella has performed an unknown error, We are sorry for the "
                       "inconveniences. The program will now terminate!");
    }
    // Normal and failed runs both end here. The function is [[noreturn]], so this call must not
    // return.
    ExitProgram();
}
