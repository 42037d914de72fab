// Sound slots. Interim version without an audio device: the switches and the loading items are
// in place; playback arrives with the SDL2_mixer layer.
#include "platform/sound.h"

#include "shell/graphics.h"

int sfxOn = 1;
int voiceOn = 1;

bool InitSoundDevice(std::string&) {
    return true;
}
void CloseSoundDevice() {}

void CreateSound() {
    for (int i = 0; i < 90; ++i) UpdateLoadStatus();
}

void PlaySfx(int) {}
void StopSfx(int) {}
