// The menus' pointer state and page, shared by the menu, the name entry, the endings and the
// main flow. Lives until shutdown; the menu resets startRequested and burstBase on every entry.
#pragma once

#include <array>

extern int menuPage;         // 0 main page, 1 high scores, 2 help; 0 before every visit
extern int cursorX, cursorY; // pointer position, within 0..780 and 0..580
extern bool firePressed;     // the first pointer button is held
extern bool backPressed;     // the second pointer button is held (or was seen, in the menu)
extern bool clickLatch;      // the current press of the first button has been acted on
extern bool backLatch;       // the current press of the second button has been acted on
extern int startRequested;   // 1 once Start was clicked
extern int burstBase;        // first particle slot of the next click burst or firework

// The squash-and-stretch of the seven animated menu buttons (three modes, three types, Start).
struct ButtonWobble {
    double offset = 0;
    double direction = 0; // 0 = never moved
};
extern std::array<ButtonWobble, 7> buttonWobble;

inline constexpr int kCursorMaxX = 780;
inline constexpr int kCursorMaxY = 580;

// The menu's click sparks live in particles 0..500: bursts of 100 start at burstBase 0, 100, ..
// 400, and the whole range is cleared on entry and drawn every frame.
inline constexpr int kMenuSparkSlots = 500;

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
