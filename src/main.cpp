// The game executable: reads the command line, then hands over to Form_Load.
#include "app/main_flow.h"
#include "menus/game_record.h"
#include "platform/command_line.h"
#include "platform/program.h"
#include "platform/replay.h"
#include "platform/user_folder.h"

#include <iostream>
#include <string>

namespace {
// Turns the command line into a choice between recording and playback, then starts the game. The
// option handlers only store what was asked for, and main acts on it once parsing is done. The
// path lives at namespace scope because the handler that fills it captures nothing.
std::string replayPath; // --replay
}

// The options of the game, in the order the usage lists them (--help and --version follow).
const CommandLine kCommandLine = {
    "brixella",
    "Brixella, a falling-block puzzle game: Classic, Bonus and Wickburn.",
    "The game starts full screen; Alt+Enter switches between full screen and a window.\n"
    "BRIXELLA_WINDOWED=1 in the environment starts it in a window; --windowed and\n"
    "--fullscreen win over the variable.\n"
    "Settings and high scores live in TSys/ of the program folder, or for an installed\n"
    "game in $XDG_DATA_HOME/brixella/TSys/ (by default ~/.local/share/brixella/TSys/).\n"
    "Every game is recorded beside them in replays/ (the newest 50, and every one that\n"
    "entered a high-score table); --replay plays one back.\n",
    "Brixella " BRIXELLA_VERSION "\n"
    "Copyright (C) 2026 The Brixella Team\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n",
    {
        {"windowed", nullptr, "start in a window",
         [](const char*) { windowModeOverride = WindowModeOverride::Windowed; }},
        {"fullscreen", nullptr, "start full screen (the default)",
         [](const char*) { windowModeOverride = WindowModeOverride::FullScreen; }},
        {"skip-intro", nullptr, "go straight from the loading to the menu (as SkipIntro=1)",
         [](const char*) { skipIntroRequested = true; }},
        {"replay", "FILE", "play back a recorded game in the window (Escape ends it)",
         [](const char* file) { replayPath = file; }},
    },
};

int main(int argc, char** argv) {
    // Has to come first: the handlers it runs set replayPath, tested next, and the window and
    // intro requests.
    ReadCommandLine(kCommandLine, argc, argv);
    if (replayPath.empty()) {
        // Reached only without a replay path, so a playback does not set up recording here.
        RecordReplaysIn(UserDataPath("\\replays"));
    } else if (std::string error; !LoadGameReplay(replayPath, true, error)) {
        // The error text is filled in by LoadGameReplay and lives only within this if statement.
        std::cerr << "brixella: cannot play the replay " << error << "\n";
        // Leaves before Form_Load, so a replay that cannot be loaded does not fall back to an
        // ordinary game.
        return 1;
    }
    // Both recording and playback go through here; running off the end of main then returns 0.
    Form_Load();
}
