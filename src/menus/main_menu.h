// The main menu between two games.
#pragma once

// Called by the main flow with menuPage 0. Returns when the player has clicked Start (settings
// saved, the closing wipe shown, the game prepared) or chosen the Exit tab (programRunning
// false, nothing saved).
void MainMenu();

// A replay's Start: the menu as the recorded game left it when Start was clicked, then the same
// closing as MainMenu's, with every reading from the replay from then on. Called by the main
// flow instead of MainMenu.
void ReplayMenuStart();

// One click at (cursorX, cursorY); called by the menu loop while the first button is held and
// the press has not been acted on.
void CheckMenuButton1();

// Reads mouse, joystick and keyboard once into the pointer state: the arrow keys move the pointer
// from control to control, Return or Space click, the quit key (F10) ends the program. A failing
// joystick shows the joystick screen and the menu goes on without it.
void ControlCheckMenu();

// The ten settings of "\TSys\maindata.inf", one number per line; a missing file, a missing line,
// a non-number or a value out of its range is fatal.
void ReadSettings();
void WriteSettings();
