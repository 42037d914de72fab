// Background music: one MIDI track at a time from "\music\<title>.mid", with repeat, master
// tempo and master volume.
#pragma once

#include <string>

extern int musicOn;     // music plays only while exactly 1
extern int musicTrack;  // the menu's choice: 0 random, 1..30 a titled track
extern int musicVolume; // hundredths of a decibel, read once from the per-user settings

// Starts the music layer (end of InitScreen); false with the cause on failure.
bool InitMusic(std::string& error);
void ShutdownMusic();

// Stops any music, then plays the track when music is on; track 0 becomes a random 1..30,
// written back to the caller's variable.
void PlayMusic(int& track, bool repeat);
void StopMusic();
void PlayMusicFile(const std::string& path, bool repeat);
// percent / 100 of each file's own tempo, for the current and every later track.
void SetMusicTempo(int percent);
