// The SDL window driver's sound: one audio device fed by the mixer from SDL's audio thread.
#include "platform/backend.h"
#include "platform/sound.h"

#include <SDL.h>

#include <iostream>

namespace backend {

namespace {

SDL_AudioDeviceID audioDevice = 0;

// Runs on SDL's audio thread with the device locked; the device is 16-bit stereo at kAudioRate.
void FeedDevice(void*, Uint8* stream, int length) {
    MixAudio(reinterpret_cast<std::int16_t*>(stream), length / 4);
}

bool OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = FeedDevice;
    // No changes allowed: SDL converts to whatever the hardware plays.
    audioDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (audioDevice == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

} // namespace

bool OpenAudio(std::string& error) {
    if (!OpenDevice(error)) {
        // A machine without sound: SDL's silent output keeps the game running (and the music
        // advancing in real time).
        std::cerr << "brixella: warning: no audio device (" << error << "); playing silently\n";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        std::string dummyError;
        if (!OpenDevice(dummyError)) {
            error += "; silent output: " + dummyError;
            return false;
        }
    }
    SDL_PauseAudioDevice(audioDevice, 0);
    return true;
}

void CloseAudio() {
    if (audioDevice == 0) return;
    SDL_CloseAudioDevice(audioDevice);
    audioDevice = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void LockAudio() {
    if (audioDevice != 0) SDL_LockAudioDevice(audioDevice);
}

void UnlockAudio() {
    if (audioDevice != 0) SDL_UnlockAudioDevice(audioDevice);
}

std::vector<std::string> SoundfontCandidates() {
    // The larger General MIDI set when it is installed, else the small one the game depends on.
    return {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
            "/usr/share/sounds/sf2/default-GM.sf2"};
}

} // namespace backend
