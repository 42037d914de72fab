// Interim endings: the game returns straight to the menu; the sequences arrive with the endings.
#include "menus/game_over.h"

#include "platform/music.h"

void GameOver() {
    SetMusicTempo(100);
}
void GameOver2() {
    SetMusicTempo(100);
}
void RocketBlast() {}
