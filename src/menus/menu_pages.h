// Drawing of the menu pages.
#pragma once

// Draws one frame of the page chosen by menuPage over the menu picture already in the back
// buffer, then the tabs, the click sparks and the pointer; advances the button swings and the
// sparks. Called by the menu loop once per frame and by the closing wipe; never flips.
void DrawMenu();
