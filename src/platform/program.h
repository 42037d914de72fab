// Program-wide facts the platform layer shares with the game: the running flag, the exit status,
// the program folder, the message box and the beep.
#pragma once

#include <cstdint>
#include <string>

// The program keeps running while true; F10 and the menu's exit tab clear it and every loop
// unwinds to the main flow.
extern bool programRunning;

// Exit status that ExitProgram hands to the operating system: 0 normally, 1 after the fatal path
// or a start-up failure.
extern int exitStatus;

// The program folder (the executable's directory, or the runner's --program-dir), without a
// trailing slash.
const std::string& ProgramFolder();
void SetProgramFolder(const std::string& folder);

// Program folder + a relative path written with backslashes ("\graphics\menu.bmp").
std::string ProgramPath(const std::string& relative);
// Any folder + such a relative path.
std::string FolderPath(const std::string& folder, const std::string& relative);

// The window mode asked for on the command line (--windowed, --fullscreen). It wins over
// BRIXELLA_WINDOWED and the mode remembered from the last run; None leaves the choice to them.
enum class WindowModeOverride { None, Windowed, FullScreen };
extern WindowModeOverride windowModeOverride;

// Seed for the random generator: the time of day (the scenario runner gives its own).
std::uint64_t RandomSeed();

// Lets the operating system handle the window's messages once.
void DoEvents();

// A message box with an OK button; the text also goes to standard error.
void ShowMessageBox(const std::string& title, const std::string& text);

// The system beep.
void Beep();

// Ends the process at once with exitStatus.
[[noreturn]] void TerminateProcess();
