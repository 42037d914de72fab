// Sound effects and voices by number: 201 slots, each loaded once from "\sounds\<stem>.wav".
// Numbers below 100 are effects, 100 and above voice comments.
#pragma once

#include <string>

// The player's switches; on when exactly 1.
extern int sfxOn;
extern int voiceOn;

inline constexpr int kSoundSlotCount = 201;

// Opens the sound device (InitScreen steps 2-3); false with the cause on failure. Where no real
// device opens, the game plays on a silent output and says so on standard error.
bool InitSoundDevice(std::string& error);
void CloseSoundDevice();

// The file stem of slot n ("" for an empty slot); the slot's file is "\sounds\" + stem + ".wav".
const char* SoundStem(int n);

// Loads the 90 files of the sound table in order, one loading-bar item each. A missing or
// malformed file takes the fatal path.
void CreateSound();

// Restarts slot n from its beginning when its switch is on.
void PlaySfx(int n);
// Stops slot n at once, without looking at the switches.
void StopSfx(int n);
