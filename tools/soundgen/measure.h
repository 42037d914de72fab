// Measurements and levelling of finished sound: the loudness the effects and voices are levelled
// by, the share of energy in a frequency band, clipped samples and cuts. The generator levels and
// reports with them; the tests check the generated files and the rendered game mix with the same
// yardsticks.
#pragma once

#include "dsp.h"

#include <complex>
#include <cstdint>
#include <string>
#include <vector>

// The samples of a 16-bit PCM WAV file, interleaved.
struct PcmWave {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

// Reads a 16-bit PCM mono or stereo WAV file. Throws std::runtime_error on a malformed file.
PcmWave ReadPcmWave(const std::string& path);

// The wave as a stereo clip in floating point (a mono wave on both sides).
Clip ClipOfWave(const PcmWave& wave);

// Samples at full scale (-32768 or 32767): where the mix ran out of headroom.
int ClippedSamples(const PcmWave& wave);

// A-weighted RMS in dBFS over the part that sounds: 20 ms windows within 20 dB of the loudest
// window. This is the level the effects and voices are set by.
double LoudnessDba(const Clip& clip);

// Share (0..1) of the clip's energy between lo and hi Hz, over both channels.
double BandShare(const Clip& clip, double lo, double hi);

// The step a clip makes out of silence and back into it: the largest sample magnitude (0..1)
// within its first and its last quarter millisecond, on either side.
double EdgeStep(const Clip& clip);

// A cut is the sound falling silent at once while it still sounds loud: the 3 ms after an
// instant hold far less energy than the 3 ms before, and the 20 ms after stay down. Returns the
// deepest such drop in dB (0 when there is none) among instants whose 3 ms before lie within
// 30 dB of the loudest 3 ms of the clip; cutAtSeconds gets its time.
double DeepestCutDb(const Clip& clip, double& cutAtSeconds);

// Scales the clip so that its loudness lands at targetDba, then limits the peak to peakLimitDb
// with a smooth look-ahead gain so that levelling never clips.
void NormalizeLoudness(Clip& clip, double targetDba, double peakLimitDb);

// In-place radix-2 FFT; the size is a power of two.
void Fft(std::vector<std::complex<double>>& a);
