// Signal-processing kit of the sound generator; see dsp.h.
#include "dsp.h"

#include "platform/file_replace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

// Works on float samples at kSampleRate, mono in plain vectors and stereo in a Clip, mostly
// changing them in place. Rng and the filters carry state from one sample to the next, so the
// order of calls shapes the result. MixPanned and MixInto gather mono parts into a Clip, AddReverb
// and AddEarlyReflections lengthen it, and WriteWave clamps it to 16 bits. The reverb, the
// reflections and WriteWave count on both sides being equally long, which MixPanned restores after
// each mix.
std::vector<float> Silence(double seconds) {
    return std::vector<float>(Samples(seconds), 0.0f);
}

int Samples(double seconds) {
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

// The state must not be 0, or it would stay 0 for good; the constructor replaces a zero seed, and
// these steps never turn a non-zero state into 0.
uint32_t Rng::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Divides by 2^32, one more than the largest Next(), so 1.0 is never reached.
double Rng::Uniform() {
    return Next() / 4294967296.0;
}

double Rng::Range(double lo, double hi) {
    return lo + (hi - lo) * Uniform();
}

float Rng::White() {
    return static_cast<float>(Uniform() * 2.0 - 1.0);
}

// Angle per sample, shared by all the filter designs. The clamp, 1 Hz to 21609 Hz, keeps it
// strictly between 0 and pi, so sin(w) stays positive and alpha can't vanish.
static double Omega(double freq) {
    double f = std::clamp(freq, 1.0, kSampleRate * 0.49);
    return 2.0 * kPi * f / kSampleRate;
}

// Like the other designs, divides everything by a0 so that Process needs no division, and leaves
// z1 and z2 alone so that a sweep can retune without a break. A constant input passes at gain 1.
void Biquad::Lowpass(double freq, double q) {
    double w = Omega(freq), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    b0 = (1.0 - c) / 2.0 / a0;
    b1 = (1.0 - c) / a0;
    b2 = b0;
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha) / a0;
}

// b0 + b1 + b2 is 0, so a constant offset is removed.
void Biquad::Highpass(double freq, double q) {
    double w = Omega(freq), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    b0 = (1.0 + c) / 2.0 / a0;
    b1 = -(1.0 + c) / a0;
    b2 = b0;
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha) / a0;
}

void Biquad::Bandpass(double freq, double q) {
    double w = Omega(freq), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    b0 = alpha / a0;
    b1 = 0.0;
    b2 = -alpha / a0;
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha) / a0;
}

// The gain at the centre is a * a, hence 40 and not 20: 9 dB gives a = 1.68 and a gain of 2.82. At
// 0 dB, a is 1 and the filter passes its input unchanged.
void Biquad::Peak(double freq, double q, double gainDb) {
    double w = Omega(freq), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double a = std::pow(10.0, gainDb / 40.0);
    double a0 = 1.0 + alpha / a;
    b0 = (1.0 + alpha * a) / a0;
    b1 = -2.0 * c / a0;
    b2 = (1.0 - alpha * a) / a0;
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha / a) / a0;
}

// The numerator is the denominator in reverse order, which makes the gain 1 at every frequency.
void Biquad::Allpass(double freq, double q) {
    double w = Omega(freq), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    b0 = (1.0 - alpha) / a0;
    b1 = -2.0 * c / a0;
    b2 = 1.0;
    a1 = b1;
    a2 = b0;
}

float Biquad::Process(float x) {
    // Transposed direct form II.
    double y = b0 * x + z1;
    // Needs the old z2, so it must run before z2 is replaced.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return static_cast<float>(y);
}

// Until this is called a is 0 and the output stays at 0. For 5000 Hz, a is about 0.51: each sample
// covers half the remaining distance to the input.
void OnePole::SetCutoff(double freq) {
    a = 1.0 - std::exp(-Omega(freq));
}

float OnePole::Process(float x) {
    y += a * (x - y);
    return static_cast<float>(y);
}

// Both branches meet at 1 when t equals attack. An attack of 0 is fine, since the division is then
// never reached.
double AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Moves by equal ratios: from 100 to 400, halfway gives 200. f0 and f1 must be non-zero with the
// same sign. Testing the end first also covers a time of 0.
double Glide(double t, double f0, double f1, double time) {
    if (t >= time) return f1;
    return f0 * std::pow(f1 / f0, t / time);
}

// Each fade is cut to the buffer's length; in a short buffer they may overlap, and their gains
// then multiply. The outermost sample of a fade becomes exactly 0.
void Fade(std::vector<float>& x, double fadeIn, double fadeOut) {
    int n = static_cast<int>(x.size());
    int in = std::min(n, Samples(fadeIn)), out = std::min(n, Samples(fadeOut));
    for (int i = 0; i < in; ++i) x[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
    for (int i = 0; i < out; ++i)
        x[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / out));
}

float SoftClip(float x) {
    return static_cast<float>(std::tanh(x));
}

// A negative offset moves the whole of src to the start instead of cutting its beginning.
void MixInto(std::vector<float>& dst, const std::vector<float>& src, int offset, float gain) {
    if (offset < 0) offset = 0;
    if (dst.size() < src.size() + offset) dst.resize(src.size() + offset, 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

Clip Pan(const std::vector<float>& mono, double pan) {
    Clip clip;
    MixPanned(clip, mono, 0, 1.0f, pan);
    return clip;
}

void MixPanned(Clip& dst, const std::vector<float>& src, int offset, float gain, double pan) {
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    // Equal power, scaled so that the centre keeps unit gain on each side.
    float l = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
    float r = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
    MixInto(dst.left, src, offset, gain * l);
    MixInto(dst.right, src, offset, gain * r);
    // Pads the shorter side, for a clip that came in uneven.
    if (dst.left.size() < dst.right.size()) dst.left.resize(dst.right.size(), 0.0f);
    if (dst.right.size() < dst.left.size()) dst.right.resize(dst.left.size(), 0.0f);
}

namespace {

// A delay line feeding back into itself. The sample read is as old as the line is long, and it
// must be read before its slot is overwritten. store low-passes the feedback, so high frequencies
// die away sooner; a damp of 0 turns that off.
struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
    float Process(float x, float feedback, float damp) {
        float out = line[pos];
        store = out * (1.0f - damp) + store * damp;
        line[pos] = x + store * feedback;
        pos = (pos + 1) % line.size();
        return out;
    }
};

// An impulse comes out at once as -1, then as 1, 0.5, 0.25 and so on, one line length apart, which
// thickens the combs' echoes.
struct Allpass {
    std::vector<float> line;
    size_t pos = 0;
    float Process(float x) {
        float delayed = line[pos];
        float out = delayed - x;
        line[pos] = x + delayed * 0.5f;
        pos = (pos + 1) % line.size();
        return out;
    }
};

// One side of the reverb; the stereo spread comes from slightly longer lines on the right.
std::vector<float> ReverbSide(const std::vector<float>& in, double roomSize, double damping,
                              int spread) {
    // Lengths in samples: 1116 is about 25 ms, 1617 about 37 ms. They differ so that the echoes
    // don't pile up at the same moments.
    static const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int allpassLengths[] = {556, 441, 341, 225};
    std::vector<Comb> combs;
    for (int len : combLengths) combs.push_back({std::vector<float>(len + spread, 0.0f)});
    std::vector<Allpass> allpasses;
    for (int len : allpassLengths) allpasses.push_back({std::vector<float>(len + spread, 0.0f)});
    // Must stay below 1 or the tail would grow instead of dying: roomSize 0.8 gives 0.924.
    float feedback = static_cast<float>(0.7 + 0.28 * roomSize);
    float damp = static_cast<float>(damping * 0.4);
    std::vector<float> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // The input is turned down because eight combs add up, and each can build up to 1 / (1 -
        // feedback), about 13 times at 0.924.
        float x = in[i] * 0.015f;
        float acc = 0;
        for (Comb& c : combs) acc += c.Process(x, feedback, damp);
        for (Allpass& a : allpasses) acc = a.Process(acc);
        out[i] = acc;
    }
    return out;
}

} // namespace

// The sides are lengthened first so that the tail has room to ring. The dry sound keeps its level
// and the wet is added on top. Both sides are set to a length taken from the left.
void AddReverb(Clip& clip, double wet, double roomSize, double damping, double tailSeconds) {
    size_t n = clip.left.size() + Samples(tailSeconds);
    clip.left.resize(n, 0.0f);
    clip.right.resize(n, 0.0f);
    std::vector<float> mid(n);
    for (size_t i = 0; i < n; ++i) mid[i] = clip.left[i] + clip.right[i];
    std::vector<float> l = ReverbSide(mid, roomSize, damping, 0);
    std::vector<float> r = ReverbSide(mid, roomSize, damping, 23);
    for (size_t i = 0; i < n; ++i) {
        clip.left[i] += static_cast<float>(wet) * l[i];
        clip.right[i] += static_cast<float>(wet) * r[i];
    }
    // The room is still ringing where the clip ends: fade the tail out instead of cutting it.
    double fade = std::max(0.02, std::min(tailSeconds, 0.15));
    // A tail of 0.6 s fades over 0.15 s, one of 0.08 s over all its 0.08 s, and no tail still gets
    // 0.02 s.
    Fade(clip.left, 0.0, fade);
    Fade(clip.right, 0.0, fade);
}

void AddEarlyReflections(Clip& clip, double gain) {
    // The three tables are read together by index and must keep equal lengths, matching the loop's
    // count of 5.
    static const double delays[] = {0.0071, 0.0113, 0.0179, 0.0237, 0.0313};
    static const double levels[] = {0.5, 0.4, 0.32, 0.25, 0.2};
    static const double pans[] = {-0.7, 0.6, -0.3, 0.8, -0.5};
    // Walls take the top off what they send back.
    std::vector<float> source(clip.left.size());
    OnePole dark;
    dark.SetCutoff(5000.0);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = dark.Process(0.5f * (clip.left[i] + clip.right[i]));
    // Gathered apart from the clip, which ends up longer by the last delay, 1380 samples.
    Clip reflections;
    for (int k = 0; k < 5; ++k)
        MixPanned(reflections, source, Samples(delays[k]), static_cast<float>(gain * levels[k]),
                  pans[k]);
    clip.left.resize(reflections.left.size(), 0.0f);
    clip.right.resize(reflections.right.size(), 0.0f);
    for (size_t i = 0; i < clip.left.size(); ++i) {
        clip.left[i] += reflections.left[i];
        clip.right[i] += reflections.right[i];
    }
}

// The follower reads each sample before scaling it. At twice the threshold with ratio 4, the gain
// is 2^-0.75 = 0.59, leaving 1.19 times the threshold. The level starts at 0, so a sudden onset
// passes before the gain drops.
void Compress(std::vector<float>& x, double thresholdDb, double ratio, double attack,
              double release) {
    float peak = 1e-9f;
    for (float v : x) peak = std::max(peak, std::fabs(v));
    const double threshold = peak * std::pow(10.0, thresholdDb / 20.0);
    const double rise = 1.0 - std::exp(-1.0 / (attack * kSampleRate));
    const double fall = 1.0 - std::exp(-1.0 / (release * kSampleRate));
    double level = 0;
    for (float& v : x) {
        double a = std::fabs(v);
        level += (a > level ? rise : fall) * (a - level);
        if (level > threshold)
            v = static_cast<float>(v * std::pow(level / threshold, 1.0 / ratio - 1.0));
    }
}

std::vector<float> Upsample2x(const std::vector<float>& x) {
    // Odd output samples are interpolated by a Blackman-windowed sinc of 2 x taps points.
    const int taps = 24;
    std::vector<double> kernel(2 * taps);
    // t runs from -23.5 to 23.5 in whole steps and never hits 0, where the sinc would divide by 0.
    for (int k = 0; k < 2 * taps; ++k) {
        double t = (k - taps) + 0.5; // distance in input samples
        double sinc = std::sin(kPi * t) / (kPi * t);
        double w = 0.42 + 0.5 * std::cos(kPi * t / (taps + 0.5)) +
                   0.08 * std::cos(2.0 * kPi * t / (taps + 0.5));
        kernel[k] = sinc * w;
    }
    int n = static_cast<int>(x.size());
    std::vector<float> out(2 * x.size());
    for (int i = 0; i < n; ++i) {
        out[2 * i] = x[i];
        double acc = 0;
        for (int k = 0; k < 2 * taps; ++k) {
            // k = 23 and 24 pick x[i] and x[i + 1], the neighbours with the largest weights.
            // Samples beyond either end count as silence.
            int j = i + 1 + (k - taps);
            if (j >= 0 && j < n) acc += kernel[k] * x[j];
        }
        out[2 * i + 1] = static_cast<float>(acc);
    }
    return out;
}

// The 1e-9 floor makes a silent or empty clip read about -180 dB instead of minus infinity.
double PeakDb(const Clip& clip) {
    float peak = 1e-9f;
    for (float v : clip.left) peak = std::max(peak, std::fabs(v));
    for (float v : clip.right) peak = std::max(peak, std::fabs(v));
    return 20.0 * std::log10(peak);
}

void ScaleDb(Clip& clip, double gainDb) {
    const double gain = std::pow(10.0, gainDb / 20.0);
    for (float& v : clip.left) v = static_cast<float>(v * gain);
    for (float& v : clip.right) v = static_cast<float>(v * gain);
}

// The threshold is relative to full scale, not to the loudest sample as in Compress. A buffer with
// nothing at or above it becomes empty.
void TrimSilence(std::vector<float>& x, double thresholdDb, double marginSeconds) {
    float threshold = static_cast<float>(std::pow(10.0, thresholdDb / 20.0));
    int n = static_cast<int>(x.size());
    int first = 0, last = n - 1;
    while (first < n && std::fabs(x[first]) < threshold) ++first;
    while (last > first && std::fabs(x[last]) < threshold) --last;
    if (first >= n) {
        x.clear();
        return;
    }
    int margin = Samples(marginSeconds);
    first = std::max(0, first - margin);
    last = std::min(n - 1, last + margin);
    x = std::vector<float>(x.begin() + first, x.begin() + last + 1);
}

// Lowest byte first whatever the host's byte order: 44100 (0xAC44) in 4 bytes is 44 AC 00 00.
static void PutLe(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A frame is two 16-bit samples, 4 bytes. The whole file is built in memory and handed to
// ReplaceFile in one piece.
void WriteWave(const std::string& path, const Clip& clip) {
    const uint32_t frames = static_cast<uint32_t>(clip.left.size());
    const uint32_t dataBytes = frames * 4;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The 44 header bytes less the 8 up to and including this size field.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, 2, 2); // stereo
    PutLe(out, kSampleRate, 4);
    PutLe(out, kSampleRate * 4, 4);
    PutLe(out, 4, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        for (float v : {clip.left[i], clip.right[i]}) {
            // Clamping first keeps loud peaks from wrapping round: 1.7 is written as 32767, and -1
            // as -32767.
            long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
            PutLe(out, static_cast<uint32_t>(static_cast<int16_t>(s)) & 0xFFFF, 2);
        }
    }
    std::string error;
    if (!ReplaceFile(path, out, error)) throw std::runtime_error(error);
}
