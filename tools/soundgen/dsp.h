// Small signal-processing kit of the sound generator: noise, filters, envelopes, reverb,
// resampling and levelling. Everything is deterministic: the same recipe gives the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// A stereo clip in floating point, full scale = 1.0.
struct Clip {
    std::vector<float> left;
    std::vector<float> right;
};

// A mono buffer of the given length in seconds, silent.
std::vector<float> Silence(double seconds);

// Seconds to samples, rounded.
int Samples(double seconds);

// Deterministic generator for noise and random choices (xorshift32).
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next();
    double Uniform(); // [0, 1)
    double Range(double lo, double hi);
    float White(); // [-1, 1)
};

// Biquad filter (RBJ cookbook forms); the coefficients may be changed per sample for sweeps.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    void Lowpass(double freq, double q);
    void Highpass(double freq, double q);
    void Bandpass(double freq, double q); // peak gain 1
    void Peak(double freq, double q, double gainDb);
    void Allpass(double freq, double q); // shifts phase only
    float Process(float x);
};

// One-pole low-pass; the brown noise and smoothing helper.
struct OnePole {
    double a = 0, y = 0;
    void SetCutoff(double freq);
    float Process(float x);
};

// Amplitude envelope: linear attack, then exponential decay with time constant tau (seconds).
double AttackDecay(double t, double attack, double tau);

// Exponential glide from f0 to f1 over the given time, holding f1 afterwards.
double Glide(double t, double f0, double f1, double time);

// Raised-cosine fades at both ends of a buffer (in seconds).
void Fade(std::vector<float>& x, double fadeIn, double fadeOut);

// Soft saturation that keeps small signals linear.
float SoftClip(float x);

// Adds src into dst starting at sample offset, with gain; dst grows as needed.
void MixInto(std::vector<float>& dst, const std::vector<float>& src, int offset, float gain);

// Places a mono buffer in the stereo field (pan -1 left .. +1 right, equal power).
Clip Pan(const std::vector<float>& mono, double pan);

// Adds a mono buffer into a clip at a pan position and sample offset.
void MixPanned(Clip& dst, const std::vector<float>& src, int offset, float gain, double pan);

// A small room / hall reverb (parallel combs and series allpasses, different per side) mixed
// into the clip; the clip is extended by tailSeconds for the decay.
void AddReverb(Clip& clip, double wet, double roomSize, double damping, double tailSeconds);

// Early reflections of a small room: a few delayed, darkened copies of the clip, placed
// differently on each side, mixed in at the given gain; the clip grows by their delay.
void AddEarlyReflections(Clip& clip, double gain);

// Evens out the level: above thresholdDb (relative to the loudest sample) the level grows by only
// 1/ratio. A peak follower with the given attack and release times (seconds) sets the gain.
void Compress(std::vector<float>& x, double thresholdDb, double ratio, double attack,
              double release);

// Doubles the sample rate with a windowed-sinc half-band interpolator.
std::vector<float> Upsample2x(const std::vector<float>& x);

// Peak level in dBFS.
double PeakDb(const Clip& clip);

// Scales the clip by a gain in dB.
void ScaleDb(Clip& clip, double gainDb);

// Cuts leading and trailing samples quieter than thresholdDb (keeping a short margin).
void TrimSilence(std::vector<float>& x, double thresholdDb, double marginSeconds);

// 16-bit PCM stereo WAV at kSampleRate. Throws std::runtime_error on failure.
void WriteWave(const std::string& path, const Clip& clip);
