// Sound slots: the table of wave files, the two switches, and stop-rewind-play on the audio
// backend (SDL2_mixer in the game, the recording mixer of the headless driver).
#include "platform/sound.h"

#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/program.h"
#include "shell/graphics.h"

#include <algorithm>
#include <array>
#include <iterator>

int sfxOn = 1;
int voiceOn = 1;

namespace {

// Slot -> file stem, in loading order; empty slots have no file.
std::array<const char*, kSoundSlotCount> BuildStems() {
    std::array<const char*, kSoundSlotCount> stems{};
    stems.fill("");
    const char* effects[] = {"menuexplode", "land",     "move",      "flip",     "lineout",
                             "downland",    "",         "lhchoose",  "checkbox", "closed1",
                             "closed2",     "riteland", "quakeland", "glass",    "levelsound",
                             "pause",       "pause2",   "slide",     "blip",     "bubble",
                             "pop",         "hiss",     "zap",       "click",    "finalscreen2"};
    std::copy(std::begin(effects), std::end(effects), stems.begin());
    const char* voices[] = {"classic",      "bonus",
                            "wickburn",     "typea",
                            "typeb",        "typec",
                            "single1",      "single2",
                            "single3",      "single4",
                            "single5",      "double1",
                            "double2",      "double3",
                            "double4",      "double5",
                            "triple1",      "triple2",
                            "triple3",      "triple4",
                            "triple5",      "quadrel1",
                            "quadrel2",     "quadrel3",
                            "quadrel4",     "quadrel5",
                            "megaquadrel1", "megaquadrel2",
                            "megaquadrel3", "linesweeper",
                            "columnclear",  "quake1",
                            "quake2",       "quake3",
                            "bomb1",        "bomb2",
                            "bomb3",        "levelup1",
                            "levelup2",     "levelup3",
                            "detonator",    "letsplay",
                            "whattodo1",    "whattodo2",
                            "whattodo4",    "",
                            "finally1",     "finally2",
                            "finally3",     "finally4",
                            "recovery1",    "recovery2",
                            "recovery3",    "recovery4",
                            "yuck1",        "yuck2",
                            "yuck3",        "yuck4",
                            "whattodo3",    "youwin1",
                            "youwin2",      "youwin3",
                            "gameover1",    "gameover2",
                            "gameover3",    "gameover4",
                            "gameover5"};
    std::copy(std::begin(voices), std::end(voices), stems.begin() + 101);
    return stems;
}

const std::array<const char*, kSoundSlotCount> soundStems = BuildStems();

// Which slots hold a loaded sound; lives until the process ends.
std::array<bool, kSoundSlotCount> slotLoaded{};

} // namespace

bool InitSoundDevice(std::string& error) {
    return backend::OpenAudio(error);
}

void CloseSoundDevice() {
    backend::CloseAudio();
    slotLoaded.fill(false);
}

const char* SoundStem(int n) {
    return At(soundStems, n, "sound slot");
}

void CreateSound() {
    for (int n = 0; n < kSoundSlotCount; ++n) {
        const char* stem = soundStems[static_cast<std::size_t>(n)];
        if (stem[0] == '\0') continue;
        std::string path = ProgramPath(std::string("\\sounds\\") + stem + ".wav");
        std::string error;
        if (!backend::LoadSound(n, path, error)) Fatal("cannot load " + path + ": " + error);
        slotLoaded[static_cast<std::size_t>(n)] = true;
        UpdateLoadStatus();
    }
}

// Called from every screen; the sound plays on the device after this returns.
void PlaySfx(int n) {
    bool loaded = At(slotLoaded, n, "sound slot");
    if (!((n > 99 && voiceOn == 1) || (n <= 99 && sfxOn == 1))) return;
    if (loaded) backend::StartSound(n);
}

void StopSfx(int n) {
    if (At(slotLoaded, n, "sound slot")) backend::StopSound(n);
}
