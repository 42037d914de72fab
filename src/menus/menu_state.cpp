// Storage of the menus' pointer state.
#include "menus/menu_state.h"

#include <algorithm>

int menuPage = 0;
int cursorX = 390, cursorY = 290;
bool firePressed = false;
bool backPressed = false;
bool clickLatch = false;
bool backLatch = false;
int startRequested = 0;
int burstBase = 0;
std::array<ButtonWobble, 7> buttonWobble{};

void MovePointer(int dx, int dy) {
    cursorX = std::clamp(cursorX + dx, 0, kCursorMaxX);
    cursorY = std::clamp(cursorY + dy, 0, kCursorMaxY);
}

int StickStep(int value) {
    if (value >= -20 && value <= 20) return 0;
    return value < 0 ? -(-value / 200) : value / 200;
}
