// Interim pause: resumes at once; the pause screen arrives with the menus.
#include "menus/pause.h"

#include "platform/input.h"

void PauseScreen() {
    pauseRequested = 0;
}
