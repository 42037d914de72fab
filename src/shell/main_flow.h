// Start-up, the main flow between menu and game, and shutdown.
#pragma once

#include <array>
#include <string>

extern std::string characterSet;                // glyph i shows character i
extern std::array<std::string, 51> musicTitles; // also the MIDI file stems
extern std::array<std::string, 152> creditsText;

// Entry point: creates the platform objects, fills the tables and runs MainProgram; never
// returns.
[[noreturn]] void Form_Load();
// The main flow: splash, loading, introduction, then menu and game until the player leaves.
[[noreturn]] void MainProgram();
