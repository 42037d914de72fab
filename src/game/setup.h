// Setting up a game from the menu's settings.
#pragma once

// Runs a whole game, including its ending, and returns to the main flow.
void BeginGame();
