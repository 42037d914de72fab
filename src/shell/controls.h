// The game's controls, made of the input devices: ControlCheck's four controls with their latches
// and requests, the pointer of the menus and the end screens, and the joystick failure screen
// that every reader of the joystick falls back on.
#pragma once

#include "platform/input.h"

#include <vector>

extern int mouseTravelX; // horizontal mouse movement since the last left or right step

// The four controls, true while active this frame, and their latches, set by the game loops when
// they acted on a control and cleared by ControlCheck when it is released.
extern bool inputLeft, inputRight, inputDown, inputFlip;
extern bool leftLatch, rightLatch, downLatch, flipLatch;
extern int pauseRequested; // 1 after Escape or the joystick's second button
// True after the reading in which the window lost the focus, when PauseOnFocusLoss is on: the
// game loops then pause as for Escape.
extern bool focusPauseRequested;
// Two controls of the keyboard alone, with latches of the same kind: the hard drop and the
// rotation the other way.
extern bool inputHardDrop, inputFlipBack;
extern bool hardDropLatch, flipBackLatch;

// The keys of each control, as PC scan codes; lives until shutdown. ReadKeyBindings fills it from
// the [Keys] section of settings.ini at start: Left, Right, Down, Rotate, Pause, Quit, HardDrop
// and RotateBack, each a comma-separated list of SDL key names. A key the player bound to one
// control no longer drives another that kept its default keys.
struct KeyBindings {
    std::vector<int> left{kKeyLeft}, right{kKeyRight}, down{kKeyDown};
    std::vector<int> rotate{kKeyUp}, rotateBack;
    std::vector<int> hardDrop{kKeySpace};
    std::vector<int> pause{kKeyEscape}, quit{kKeyF10};
};
extern KeyBindings keyBindings;
// Reads the bindings once at start. A name that is no key is reported on standard error with the
// file and line, and its control keeps its default keys.
void ReadKeyBindings();
// True while any of the keys is held (keyState as the last read left it).
bool AnyKeyHeld(const std::vector<int>& keys);

// Reads all devices once and updates the controls (F10 clears programRunning). Called once per
// frame by the game loops, the pause screen and the high-score entry.
void ControlCheck();

// The pointer: its position, its buttons and their latches. Lives until shutdown; the readers of
// the menu and of the end screens set the buttons, the screens set and clear the latches.
extern int cursorX, cursorY; // within 0..kCursorMaxX and 0..kCursorMaxY
extern bool firePressed;     // the first pointer button is held
extern bool backPressed;     // the second pointer button is held (or was seen, in the menu)
extern bool clickLatch;      // the current press of the first button has been acted on
extern bool backLatch;       // the current press of the second button has been acted on

inline constexpr int kCursorMaxX = 780;
inline constexpr int kCursorMaxY = 580;

// The buttons of mouse and joystick as one reading of the pointer found them.
struct PointerButtons {
    bool mouseLeft = false, mouseRight = false;
    bool stick1 = false, stick2 = false;
};
// Reads the mouse and, while one is in use, the joystick once, and moves the pointer by both,
// keeping it on the screen (a stick axis within -20..20 does not move it, beyond that by
// |value| / 200 pixels). A failing joystick shows the joystick screen and is read no more.
// Called by the pointer readers of the menu and of the end screens, which make their own
// buttons of what it gives.
PointerButtons ReadPointer();
// The reading of the end screens' controls: the pointer, firePressed and backPressed set afresh
// from both devices, and the key table; the quit key (F10) ends the program. The name entry adds
// its keyboard glyphs to it; the joystick screen reads the controls through it alone.
void ReadPointerAndKeys();
// True while any key is held (keyState as the last read left it).
bool AnyKeyDown();

// The joystick failure screen, drawn over the frozen frame; returns when the player presses
// Escape (or quits the program). F1 tries to reconnect the joystick.
void NoJoystick();
