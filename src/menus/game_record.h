// What a replay holds of the game itself, besides the platform's readings: everything a game
// starts from when Start is clicked (the settings, the high-score tables that decide whether the
// name entry comes, the random generator, what carries over from the last game, the player's key
// bindings and options of play, the menu's last picture), and the figures the game ended with.
#pragma once

#include <cstdint>
#include <string>

// How a game ended: the score, the lines and the level, and a hash of the settled field.
struct GameFigures {
    std::int64_t score = 0;
    int lines = 0;
    int level = 0;
    std::uint64_t fieldHash = 0;
};

// Called by the menu when Start is clicked: the recording of the game begins.
void BeginGameRecording();
// Called by the endings as soon as the play is over, before they blow the field up.
void NoteGameEnd();
// Called by the main flow when the game's ending is over: the recording is written.
void EndGameRecording();

// The figures as NoteGameEnd took them, or as they stand when the game never reached its
// ending (the program was ended during the game).
GameFigures GameEndFigures();
// Four lines: "score N", "lines N", "level N", "field HHHHHHHHHHHHHHHH" (the hash in hex).
std::string FiguresText(const GameFigures& figures);

// Reads a replay for the game: the platform's checks, then the game's own start and outcome;
// false with "FILE: reason". keepPace: play it at its recorded pace (the window).
bool LoadGameReplay(const std::string& path, bool keepPace, std::string& error);
// Sets up what the recorded game started from; the menu then runs its Start from there.
void RestoreGameStart();
// Called by the main flow when the replayed game is over: false with the reason on standard
// error (and exitStatus 1) when it did not end as the recorded one did.
bool CheckReplayEnd();

// The game's start and outcome as the replay holds them, and back (false with "line N:
// reason"); also for the tests and the fuzz target.
std::string GameStartText();
bool ReadGameStartText(const std::string& text, std::string& error);
bool ReadFiguresText(const std::string& text, GameFigures& figures, std::string& error);
