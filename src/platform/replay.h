// Replays: a game recorded from its Start to the end of its ending as the platform handed it its
// readings (the clock, the keys, the mouse, the joystick), and played back from such a file, in
// the window or headless. The readings are taken where the shared platform code reads the
// drivers, so a game recorded in one driver plays back in the other. The game adds what it
// starts from and the figures it ended with, as text of its own.
#pragma once

#include <string>

// Recording: the game keeps every game in a folder, the newest kKeptReplays and every one that
// entered a high-score table; the scenario runner writes each game over one file. Nothing is
// recorded until one of the two is called.
inline constexpr int kKeptReplays = 50;
void RecordReplaysIn(const std::string& folder);
void RecordReplayTo(const std::string& path);

// Called by the menu when Start is clicked: the readings from here on are recorded. name goes
// into the file's name ("bonus-a"); gameStart is the game's text of what the game starts from.
void BeginRecording(const std::string& name, const std::string& gameStart);
// The game entered a high-score table: its replay is never removed.
void KeepRecording();
// Called when the game's ending is over, with the game's text of how it ended: writes the
// file. ExitProgram ends a recording that is still going without it. A full disk or a folder
// that cannot be written never stops the game: one warning on standard error.
void EndRecording(const std::string& outcome);

// Playing back. LoadReplay reads and checks the whole file before anything starts: false with
// "FILE: reason" when it is no replay, is damaged or comes from another version of the program.
// keepPace: play it at the pace it was recorded (the window); else as fast as the game runs
// (the headless runner).
bool LoadReplay(const std::string& path, bool keepPace, std::string& error);
bool ReplayLoaded();
const std::string& ReplayGameStart(); // the game's text of what the game starts from
const std::string& ReplayOutcome();   // the game's text of how it ended; empty when cut off
// From here on every reading comes from the replay. Escape ends the program;
// every other input of the player is ignored. When the readings run out (the recording ended
// there: the window was closed) the program ends; a game that asks for another reading than the
// recording holds has gone out of step: a message on standard error, and the program ends with
// status 1.
void StartReplay();
// True once a replay is loaded: nothing of the player's is written, nothing is recorded.
bool Replaying();
// Called when the replayed game is over: false when readings are left that it never asked for.
bool ReplayFinished();
// Why the replay failed ("" while it has not).
const std::string& ReplayFailure();

// The program version written into every replay (and the only one played back).
const char* ProgramVersion();
