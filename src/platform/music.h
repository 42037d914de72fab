// Background music: one MIDI file at a time, with repeat, master tempo and master volume, played
// by FluidSynth as the first layer of the mix.
#pragma once

#include <string>

extern int musicVolume; // hundredths of a decibel, read once from the per-user settings store

// Starts the music layer, the last step of InitScreen; false with the cause on failure: no
// soundfont, or a synthesiser that does not start. A MusicVolume beyond what the synthesiser can
// play is taken at the nearest end it can, with a warning on standard error.
bool InitMusic(std::string& error);
void ShutdownMusic();

// Loads the file (a missing or malformed one takes the fatal path) and plays it as the only
// tune, repeating it 100 more times when repeat is true.
void PlayMusicFile(const std::string& path, bool repeat);
// Stops the current tune at once; the volume and the tempo stay as they are.
void StopMusic();
// percent / 100 of each file's own tempo, for the current and every later tune.
void SetMusicTempo(int percent);

// What is playing, for the scenario runner and the tests: whether a tune plays (a tune without
// repeat stops at its end), the tempo in percent, the player's position in MIDI ticks (-1
// without a player).
bool MusicPlaying();
int MusicTempoPercent();
int MusicTick();

// The mixer's first layer: writes `frames` stereo samples (interleaved, full scale 1.0) of the
// synthesiser, silence without one. Called by the mixer, on the audio thread of the window
// driver.
void RenderMusic(float* stereo, int frames);
