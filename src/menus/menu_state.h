// The menus' page and their shared animation state, used by the menu, the endings and the main
// flow. Lives until shutdown; the menu resets startRequested and burstBase on every entry. The
// pointer itself belongs to the controls (shell/controls.h).
#pragma once

#include <array>

extern int menuPage;       // 0 main page, 1 high scores, 2 help; 0 before every visit
extern int startRequested; // 1 once Start was clicked
extern int burstBase;      // first particle slot of the next click burst or firework

// The squash-and-stretch of the seven animated menu buttons (three modes, three types, Start).
struct ButtonWobble {
    double offset = 0;
    double direction = 0; // 0 = never moved
};
extern std::array<ButtonWobble, 7> buttonWobble;

// The menu's click sparks live in particles 0..500: bursts of 100 start at burstBase 0, 100, ..
// 400, and the whole range is cleared on entry and drawn every frame.
inline constexpr int kMenuSparkSlots = 500;
