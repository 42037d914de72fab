// The menus' pointer state and page, shared by the menu, the name entry and the main flow.
#pragma once

#include <array>

extern int menuPage;         // 0 main page, 1 high scores, 2 help; 0 before every visit
extern int cursorX, cursorY; // pointer position, within 0..780 and 0..580
extern bool firePressed;     // the first pointer button is held
extern bool backPressed;     // the second pointer button is held
extern bool clickLatch;      // the current press has been acted on

// The squash-and-stretch of the seven animated menu buttons (three modes, three types, Start).
struct ButtonWobble {
    double offset = 0;
    double direction = 0; // 0 = never moved
};
extern std::array<ButtonWobble, 7> buttonWobble;
