// Storage of the menus' page and animation state.
#include "menus/menu_state.h"

int menuPage = 0;
int startRequested = 0;
int burstBase = 0;
std::array<ButtonWobble, 7> buttonWobble{};
