// Music tracks. Interim version without a synthesiser: the track choice rules are in place;
// playback arrives with the FluidSynth layer.
#include "platform/music.h"

#include "shell/random.h"

int musicOn = 1;
int musicTrack = 0;
int musicVolume = 500;

bool InitMusic(std::string&) {
    return true;
}
void ShutdownMusic() {}

void PlayMusic(int& track, bool repeat) {
    StopMusic();
    if (musicOn != 1) return;
    if (track == 0) track = 1 + Int(Rnd() * 30);
    (void)repeat;
}

void StopMusic() {}
void PlayMusicFile(const std::string&, bool) {}
void SetMusicTempo(int) {}
