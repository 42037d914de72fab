// CreateSound, PlaySfx and PlayMusic: which file each number plays, and the switches that let it.
#include "shell/sounds.h"

#include "platform/fatal.h"
#include "platform/music.h"
#include "platform/program.h"
#include "platform/sound.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/tables.h"

#include <string>
#include <tuple>

int sfxOn = 1;
int voiceOn = 1;
int musicOn = 1;
int musicTrack = 0;

namespace {

static_assert(std::tuple_size_v<decltype(soundStems)> == kSoundSlotCount,
              "one stem for every sound slot");

int trackStarted = -1; // the track of the last PlayMusic that started one

} // namespace

const char* SoundStem(int n) {
    return At(soundStems, n, "sound slot");
}

void CreateSound() {
    for (int n = 0; n < kSoundSlotCount; ++n) {
        const char* stem = SoundStem(n);
        if (stem[0] == '\0') continue;
        LoadSound(n, ProgramPath(std::string("\\sounds\\") + stem + ".wav"));
        UpdateLoadStatus();
    }
}

void PlaySfx(int n) {
    SoundStem(n); // a number outside the table is fatal, whatever the switches
    if ((n > 99 && voiceOn == 1) || (n <= 99 && sfxOn == 1)) StartSound(n);
}

void StopSfx(int n) {
    StopSound(n);
}

void PlayMusic(int& track, bool repeat) {
    StopMusic();
    trackStarted = -1;
    if (musicOn != 1) return;
    if (track == 0) track = 1 + Int(Rnd() * 30);
    const std::string& title = At(musicTitles, track, "music track");
    PlayMusicFile(ProgramPath("\\music\\" + title + ".mid"), repeat);
    trackStarted = track;
}

int MusicTrackPlaying() {
    return MusicPlaying() ? trackStarted : -1;
}
