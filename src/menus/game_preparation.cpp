// Interim game preparation; the real one arrives with the game core.
#include "menus/game_preparation.h"

void PrepareGame() {}
