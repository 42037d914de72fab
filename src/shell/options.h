// The options of play that the player sets in the [Game] section of settings.ini. Read once at
// start; lives until shutdown. Each is off, or at the game's own timing, when absent.
#pragma once

struct GameOptions {
    bool ghostPiece = false; // GhostPiece: a dim outline where the falling piece would land
    // RepeatDelay and RepeatInterval, in ms: how long a held left or right control waits before
    // its first repeat and between the later ones. kLevelTiming: the time the level gives.
    int repeatDelay = kLevelTiming;
    int repeatInterval = kLevelTiming;
    bool pauseOnFocusLoss = true; // PauseOnFocusLoss: a game pauses when the window loses focus

    static constexpr int kLevelTiming = -1;
};
extern GameOptions gameOptions;

// Reads the options; a value it cannot use is reported on standard error with the file and line,
// and the option keeps its default.
void ReadGameOptions();
