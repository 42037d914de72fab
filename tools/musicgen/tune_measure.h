// Figures of a composed tune, read back from its MIDI file and from a render of it: the form,
// how soon the melody starts, how varied melody and drums are, how the dynamics move, the
// spectral balance and the loop seam. Used by brixella-musicstats and the music tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TuneNote {
    int64_t on, off; // ticks
    int channel, pitch, velocity;
};

struct TuneController {
    int64_t tick;
    int channel, controller, value;
};

// The events of a standard MIDI file that the figures need. Throws std::runtime_error on a file
// that is not well formed.
struct TuneFile {
    int ticksPerQuarter = 0;
    int64_t barTicks = 0; // from the first time signature (4/4 without one)
    int64_t endTick = 0;  // the latest end of track
    double seconds = 0;   // endTick with the tempo map applied
    std::vector<TuneNote> notes;
    std::vector<TuneController> controllers;
    std::vector<std::pair<int64_t, std::string>> markers; // section names where they start
    std::vector<double> barSeconds;                       // when each bar starts, tempo map applied
};
TuneFile ReadTuneFile(const std::vector<uint8_t>& data);

// What the bars of a tune hold. The melody is the lead on MIDI channel 1 (0 counted from zero),
// the voice that carries the tune; the drums are channel 10.
struct FormFigures {
    int bars = 0;
    int sections = 0;       // markers
    std::string form;       // "Intro 4, Verse 8, ..." from the markers, empty without them
    int silentLeadIn = 0;   // whole bars before the first melody note
    int melodyBars = 0;     // bars in which a melody note starts
    int distinctMelody = 0; // different bars of melody (onsets, pitches, lengths)
    int distinctDrums = 0;  // different bars of drums (onsets and keys)
    int volumeChanges = 0;  // channel volume and expression changes after the first tick
    int maxNotes = 0;       // most notes sounding at once
};
FormFigures MeasureForm(const TuneFile& tune);

// For a tune that repeats: the empty string when it can join its own start, else what is
// wrong (a note sounding past the end, a note still on, a controller that ends at another
// value than it starts with, so that the repeat would jump).
std::string LoopSeamFault(const TuneFile& tune);

// Shares of the power of a stereo 16-bit render below `lowHz` and above `highHz`.
struct BandShares {
    double low = 0, high = 0;
};
BandShares MeasureBands(const std::vector<int16_t>& stereo, int rate, double lowHz, double highHz);

// The loudness of each bar of a render (RMS in dBFS), and the spread between its quiet and
// loud bars: the 90th minus the 10th percentile, in dB.
std::vector<double> BarLevels(const std::vector<int16_t>& stereo, int rate,
                              const std::vector<double>& barSeconds);
double LoudnessSpread(const std::vector<double>& levels);

// Plays the file through the game's music layer (FluidSynth with the game's soundfont, voice
// limit and gain) and returns `seconds` of the headless mix, 44100 Hz stereo. The screen layer
// must be up (InitScreen); no sound effect may be playing.
constexpr int kRenderRate = 44100;
std::vector<int16_t> RenderTune(const std::string& path, bool repeat, double seconds);
