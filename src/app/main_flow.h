// Start-up and the main flow between menu and game.
#pragma once

// --skip-intro: straight from the loading to the menu, as SkipIntro=1 in [Game] of settings.ini.
extern bool skipIntroRequested;

// Entry point: creates the platform objects, fills the tables and runs MainProgram; never
// returns.
[[noreturn]] void Form_Load();
// The main flow: splash, loading, introduction, then menu and game until the player leaves.
[[noreturn]] void MainProgram();
