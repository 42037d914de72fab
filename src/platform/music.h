// Background music: one MIDI track at a time from "\music\<title>.mid", with repeat, master
// tempo and master volume, played by FluidSynth under the sound effects.
#pragma once

#include <string>

extern int musicOn;     // music plays only while exactly 1
extern int musicTrack;  // the menu's choice: 0 random, 1..30 a titled track
extern int musicVolume; // hundredths of a decibel, read once from the per-user settings

// Starts the music layer (end of InitScreen); false with the cause on failure: no soundfont,
// a synthesiser that does not start, or a MusicVolume the synthesiser cannot take.
bool InitMusic(std::string& error);
void ShutdownMusic();

// Stops any music, then plays the track when music is on; track 0 becomes a random 1..30,
// written back to the caller's variable.
void PlayMusic(int& track, bool repeat);
void StopMusic();
// Loads the file (a missing or malformed one takes the fatal path) and plays it as the only
// tune, repeating it 100 more times when repeat is true.
void PlayMusicFile(const std::string& path, bool repeat);
// percent / 100 of each file's own tempo, for the current and every later track.
void SetMusicTempo(int percent);

// What is playing, for the scenario runner and the tests: the track started by PlayMusic (0 for
// a file played by path) while it still plays, else -1; the tempo in percent.
int MusicTrackPlaying();
int MusicTempoPercent();
int MusicTick(); // the player's position in MIDI ticks, -1 without a player

// The per-user settings store: an INI file, $XDG_CONFIG_HOME/brixella/settings.ini (or
// ~/.config/...), with one section per program folder and settings section, written
// "[<program folder>\<section>]", and "key=value" lines. GetSetting returns the value or the
// default; the store is only ever read.
std::string SettingsStorePath();
std::string GetSetting(const std::string& appName, const std::string& section,
                       const std::string& key, const std::string& defaultValue);

// The leading decimal number of a text ("250abc" is 250, "abc" is 0), as the settings value is
// read.
double LeadingNumber(const std::string& text);
