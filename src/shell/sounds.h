// The game's sounds and tunes by number: the player's switches, the sound table loaded behind the
// loading bar, and the track table turned into MIDI files of the music folder.
#pragma once

// The player's switches; each is on when exactly 1.
extern int sfxOn;
extern int voiceOn;
extern int musicOn;
extern int musicTrack; // the menu's choice: 0 random, 1..30 a titled track

// The file stem of slot n ("" for an empty slot); a slot outside 0..200 is fatal.
const char* SoundStem(int n);

// Loads the 90 files of the sound table into their slots in order, one loading-bar item each. A
// missing or malformed file takes the fatal path.
void CreateSound();

// Restarts slot n from its beginning when its switch is on (voices above 99, effects up to 99).
// Called from every screen; the sound plays on after this returns.
void PlaySfx(int n);
// Stops slot n at once, without looking at the switches.
void StopSfx(int n);

// Stops any music, then plays the track when music is on; track 0 becomes a random 1..30,
// written back to the caller's variable.
void PlayMusic(int& track, bool repeat);
// The track started by PlayMusic while it still plays, else -1; for the scenario runner and the
// tests.
int MusicTrackPlaying();
