// Storage of the menus' pointer state.
#include "menus/menu_state.h"

int menuPage = 0;
int cursorX = 390, cursorY = 290;
bool firePressed = false;
bool backPressed = false;
bool clickLatch = false;
bool backLatch = false;
int startRequested = 0;
int burstBase = 0;
std::array<ButtonWobble, 7> buttonWobble{};
