// The menu's keys: the arrow keys move the pointer from control to control, Return or Space
// click. Read by ControlCheckMenu after the keyboard.
#pragma once

// The keys of the menu count only once they have been let go in the menu: called when the menu
// opens, so that a key held from another screen never acts here.
void ArmMenuKeys();

// Moves the pointer (cursorX, cursorY) for a fresh press of an arrow key, to the next control in
// that direction on the page as it is drawn now. True while Return, Keypad Enter or Space is
// held, which clicks as the first pointer button does.
bool ReadMenuKeys();
