// Interim Wickburn loop: the game ends at once; Wickburn play arrives with its own loop.
#include "fuse/fuse_game.h"

#include "menus/game_over.h"

void FuseGame() {
    GameOver2();
}
