// Interim game set-up: no game can be started from the interim menu yet.
#include "game/setup.h"

void BeginGame() {}
