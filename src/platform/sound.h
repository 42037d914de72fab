// Sound slots and the one mixer that plays them, in the game and in the headless runner alike:
// 201 slots, each holding one clip in the device format that plays once per start. The mixer
// renders the music first, adds the playing slots on top and keeps the sum under full scale with
// a soft limiter.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kSoundSlotCount = 201;

// Opens the sound device, the first step of InitScreen; false with the cause on failure. Where
// no real device opens, the game plays on a silent output and says so on standard error.
bool InitSoundDevice(std::string& error);
// Closes the device and empties every slot.
void CloseSoundDevice();

// Loads a WAV file into a slot, converted to 44100 Hz 16-bit stereo; a missing or malformed file
// takes the fatal path with "cannot load PATH: reason". A slot outside 0..200 is fatal too.
void LoadSound(int slot, const std::string& path);
// Stops the slot, rewinds it and plays it once; an empty slot plays nothing. What the slot was
// playing is not cut dead, which would leave a step in the mix: it fades out over
// kSoundFadeSamples (5 ms) beside the new start, which begins at once.
void StartSound(int slot);
// Stops the slot: what it plays fades out over kSoundFadeSamples.
void StopSound(int slot);
inline constexpr int kSoundFadeSamples = 220;

// Writes `frames` stereo samples of the mix: the music, every playing slot, the limiter. Called
// by the drivers only, on the audio thread of the window driver.
void MixAudio(std::int16_t* stereo, int frames);

// What the slots did, for the scenario runner and the tests: the slot of the last sound started
// (-1 before the first), the sounds started so far, and the stereo samples a slot has played (-1
// while it is silent).
int LastSoundStarted();
long long SoundsStarted();
long long SoundPosition(int slot);
