// The main menu between two games.
#pragma once

// Returns when the player starts a game (everything it needs prepared) or leaves
// (programRunning false).
void MainMenu();
