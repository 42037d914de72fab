// Recipes of the sound effects. Each builds its clip from oscillators, noise, envelopes and
// filters; the comment above each says what it accompanies in the game.
#include "effects.h"

#include <algorithm>
#include <cmath>

namespace {

// Every generated part ends with a short fade, so that cutting it where its buffer ends never
// clicks.
void EndFade(std::vector<float>& x) {
    Fade(x, 0.0, 0.015);
}

double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A sine whose pitch glides from f0 to f1, with an attack-decay envelope.
std::vector<float> Thump(double seconds, double f0, double f1, double glide, double tau) {
    std::vector<float> out = Silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        phase += 2.0 * kPi * Glide(t, f0, f1, glide) / kSampleRate;
        out[i] = static_cast<float>(std::sin(phase) * AttackDecay(t, 0.002, tau));
    }
    EndFade(out);
    return out;
}

// Noise through a band-pass (or a low-pass) whose frequency glides from f0 to f1, re-tuned every
// 32 samples; envelope attack-decay.
std::vector<float> GlidingNoise(Rng& rng, bool lowpass, double seconds, double f0, double f1,
                                double glide, double q, double attack, double tau) {
    std::vector<float> out = Silence(seconds);
    Biquad filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        if (i % 32 == 0) {
            double f = Glide(t, f0, f1, glide);
            if (lowpass)
                filter.Lowpass(f, q);
            else
                filter.Bandpass(f, q);
        }
        out[i] = static_cast<float>(filter.Process(rng.White()) * AttackDecay(t, attack, tau));
    }
    EndFade(out);
    return out;
}

// Noise through a band-pass whose centre glides from f0 to f1.
std::vector<float> NoiseSweep(Rng& rng, double seconds, double f0, double f1, double glide,
                              double q, double attack, double tau) {
    return GlidingNoise(rng, false, seconds, f0, f1, glide, q, attack, tau);
}

// Noise through a low-pass whose cutoff glides; the body of explosions and thuds.
std::vector<float> NoiseLow(Rng& rng, double seconds, double f0, double f1, double glide,
                            double attack, double tau) {
    return GlidingNoise(rng, true, seconds, f0, f1, glide, 0.8, attack, tau);
}

// A struck bell or chime: inharmonic partials, each with its own decay.
std::vector<float> Bell(double freq, double seconds, double tau) {
    static const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.43};
    static const double gains[] = {1.0, 0.5, 0.32, 0.18, 0.1};
    std::vector<float> out = Silence(seconds);
    for (int p = 0; p < 5; ++p) {
        double f = freq * ratios[p];
        if (f > kSampleRate * 0.45) continue;
        double partTau = tau / (1.0 + 0.8 * p);
        for (size_t i = 0; i < out.size(); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            out[i] += static_cast<float>(gains[p] * std::sin(2.0 * kPi * f * t) *
                                         AttackDecay(t, 0.003, partTau));
        }
    }
    EndFade(out);
    return out;
}

// A plucked tone: a few harmonics of a soft triangle-like wave with a fast decay.
std::vector<float> Pluck(double freq, double seconds, double tau) {
    std::vector<float> out = Silence(seconds);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double w = 2.0 * kPi * freq * t;
        double v = std::sin(w) + std::sin(3 * w) / 9.0 + std::sin(5 * w) / 25.0;
        out[i] = static_cast<float>(v * AttackDecay(t, 0.002, tau));
    }
    EndFade(out);
    return out;
}

// Band-limited sawtooth sample at phase (in cycles) and frequency, by summing harmonics.
double Saw(double phase, double freq) {
    double v = 0;
    for (int h = 1; h * freq < kSampleRate * 0.4 && h <= 40; ++h)
        v += std::sin(2.0 * kPi * h * phase) / h;
    return v * 0.6;
}

// Short random crackles: decaying clicks through a band-pass, starting at random times with a
// density that follows densityAt(t) (clicks per second).
template <typename Density>
std::vector<float> Crackle(Rng& rng, double seconds, double freq, double q, double clickTau,
                           Density densityAt) {
    std::vector<float> impulses = Silence(seconds);
    for (size_t i = 0; i < impulses.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        if (rng.Uniform() < densityAt(t) / kSampleRate)
            impulses[i] = static_cast<float>(rng.Range(0.3, 1.0) * (rng.Uniform() < 0.5 ? -1 : 1));
    }
    std::vector<float> out = Silence(seconds);
    Biquad filter;
    filter.Bandpass(freq, q);
    double decay = std::exp(-1.0 / (clickTau * kSampleRate));
    double level = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        if (impulses[i] != 0.0f) level = impulses[i];
        out[i] = filter.Process(static_cast<float>(level * rng.White()));
        level *= decay;
    }
    EndFade(out);
    return out;
}

// A struck object: damped sines (frequency, gain, decay time), the ring of a block, a stone or a
// board, with a soft 1 ms onset.
struct Mode {
    double freq, gain, tau;
};
std::vector<float> Struck(const std::vector<Mode>& modes, double seconds) {
    std::vector<float> out = Silence(seconds);
    for (const Mode& m : modes)
        for (size_t i = 0; i < out.size(); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            out[i] += static_cast<float>(m.gain * std::sin(2.0 * kPi * m.freq * t) *
                                         AttackDecay(t, 0.001, m.tau));
        }
    EndFade(out);
    return out;
}

// Many short noise grains at random pitches between lo and hi Hz, at times drawn from
// timeAt(u) with u uniform in [0, 1): gravel, rubble, rattle.
template <typename TimeAt>
std::vector<float> Grains(Rng& rng, double seconds, int count, double lo, double hi, double tau,
                          TimeAt timeAt) {
    std::vector<float> out = Silence(seconds);
    for (int k = 0; k < count; ++k) {
        double start = std::min(timeAt(rng.Uniform()), seconds - 0.05);
        double f = lo * std::pow(hi / lo, rng.Uniform());
        std::vector<float> grain = Silence(tau * 6.0);
        Biquad filter;
        filter.Bandpass(f, 3.0);
        for (size_t i = 0; i < grain.size(); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            grain[i] = filter.Process(rng.White()) * static_cast<float>(AttackDecay(t, 0.001, tau));
        }
        EndFade(grain);
        MixInto(out, grain, Samples(start), static_cast<float>(rng.Range(0.3, 1.0)));
    }
    out.resize(Samples(seconds));
    EndFade(out);
    return out;
}

// Game start, holes punched into the garbage, the bomb piece, a detonation: a sharp crack, a
// roaring blast that darkens as it spreads, a deep boom under it and debris raining down.
Clip MenuExplode() {
    Rng rng(101);
    const double seconds = 2.4;
    std::vector<float> crack = NoiseSweep(rng, seconds, 3200.0, 1400.0, 0.05, 0.6, 0.0005, 0.025);
    std::vector<float> blast = NoiseSweep(rng, seconds, 2200.0, 380.0, 0.9, 0.7, 0.003, 0.32);
    std::vector<float> boom = Thump(seconds, 80.0, 34.0, 0.5, 0.35);
    std::vector<float> rumble = NoiseLow(rng, seconds, 320.0, 90.0, 1.5, 0.02, 0.8);
    std::vector<float> debris = Crackle(rng, seconds, 2400.0, 1.2, 0.006, [](double t) {
        return t < 0.08 ? 0.0 : 220.0 * std::exp(-(t - 0.08) / 0.45);
    });
    std::vector<float> mono = Silence(seconds);
    // Driven hard, the blast crunches: the saturation spreads it over the middle of the band.
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = SoftClip(2.5f * crack[i] + 4.5f * blast[i] + 0.8f * boom[i] + 1.0f * rumble[i]);
    Fade(mono, 0.0, 0.4);
    Clip clip = Pan(mono, 0.0);
    // The debris scatters across the field.
    MixPanned(clip, debris, 0, 0.35f, -0.5);
    MixPanned(clip,
              Crackle(rng, seconds, 3200.0, 1.5, 0.004,
                      [](double t) { return t < 0.1 ? 0.0 : 180.0 * std::exp(-(t - 0.1) / 0.4); }),
              0, 0.35f, 0.5);
    AddReverb(clip, 0.35, 0.8, 0.5, 0.6);
    return clip;
}

// A piece settling on the stack: a short knock of block on block with a little weight under it.
Clip Land() {
    Rng rng(102);
    const double seconds = 0.28;
    std::vector<float> mono = Thump(seconds, 150.0, 70.0, 0.05, 0.04);
    std::vector<float> knock =
        Struck({{720.0, 1.0, 0.022}, {1260.0, 0.6, 0.014}, {2150.0, 0.35, 0.008}}, seconds);
    std::vector<float> click = NoiseSweep(rng, seconds, 2800.0, 2000.0, 0.01, 1.5, 0.0005, 0.003);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] += 1.2f * knock[i] + 0.6f * click[i];
    Fade(mono, 0.0, 0.05);
    Clip clip = Pan(mono, 0.0);
    AddReverb(clip, 0.12, 0.3, 0.6, 0.12);
    return clip;
}

// One step sideways: a short dry tick.
Clip Move() {
    Rng rng(103);
    std::vector<float> mono = Pluck(1700.0, 0.06, 0.008);
    std::vector<float> tick = NoiseSweep(rng, 0.06, 4200.0, 4200.0, 1.0, 3.0, 0.0005, 0.004);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.6f * mono[i] + 1.5f * tick[i];
    Fade(mono, 0.0, 0.02);
    return Pan(mono, 0.0);
}

// A rotation: a quick upward swish of air.
Clip Flip() {
    Rng rng(104);
    std::vector<float> mono = Silence(0.17);
    Biquad filter;
    for (size_t i = 0; i < mono.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        if (i % 16 == 0) filter.Bandpass(Glide(t, 700.0, 6000.0, 0.13), 2.5);
        double env = std::pow(std::sin(kPi * std::min(1.0, t / 0.15)), 2.0);
        mono[i] = static_cast<float>(filter.Process(rng.White()) * env);
    }
    Clip clip = Pan(mono, 0.0);
    // The swish moves a little from left to right.
    for (size_t i = 0; i < clip.left.size(); ++i) {
        double p = static_cast<double>(i) / clip.left.size();
        clip.left[i] *= static_cast<float>(1.2 - 0.5 * p);
        clip.right[i] *= static_cast<float>(0.7 + 0.5 * p);
    }
    return clip;
}

// Full rows clearing: a bright rising sweep with a sparkling tail.
Clip LineOut() {
    Rng rng(105);
    const double seconds = 0.85;
    std::vector<float> mono = Silence(seconds);
    double phase = 0, phase2 = 0;
    for (size_t i = 0; i < mono.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double f = Glide(t, 280.0, 2200.0, 0.5);
        phase += f / kSampleRate;
        phase2 += f * 1.503 / kSampleRate;
        double env = AttackDecay(t, 0.02, 0.25) * (t < 0.5 ? 1.0 : std::exp(-(t - 0.5) / 0.08));
        mono[i] =
            static_cast<float>((0.5 * Saw(phase, f) + 0.3 * std::sin(2 * kPi * phase2)) * env);
    }
    Biquad tone;
    tone.Lowpass(5000.0, 0.7);
    for (float& v : mono) v = tone.Process(v);
    std::vector<float> shimmer = Crackle(rng, seconds, 6500.0, 2.0, 0.01, [](double t) {
        return t < 0.2 ? 0.0 : 300.0 * std::exp(-(t - 0.2) / 0.25);
    });
    Clip clip = Pan(mono, 0.0);
    MixPanned(clip, shimmer, 0, 0.6f, -0.6);
    MixPanned(
        clip,
        Crackle(rng, seconds, 7500.0, 2.0, 0.01,
                [](double t) { return t < 0.25 ? 0.0 : 300.0 * std::exp(-(t - 0.25) / 0.25); }),
        0, 0.6f, 0.6);
    AddReverb(clip, 0.3, 0.6, 0.3, 0.4);
    return clip;
}

// A heavy landing: deeper and longer than the ordinary knock, a hollow thump with a rumble.
Clip DownLand() {
    Rng rng(106);
    const double seconds = 0.5;
    std::vector<float> mono = Thump(seconds, 115.0, 45.0, 0.08, 0.08);
    std::vector<float> knock =
        Struck({{540.0, 1.0, 0.035}, {980.0, 0.7, 0.024}, {1650.0, 0.4, 0.014}}, seconds);
    std::vector<float> rumble = NoiseLow(rng, seconds, 400.0, 120.0, 0.3, 0.005, 0.1);
    std::vector<float> click = NoiseSweep(rng, seconds, 2200.0, 1500.0, 0.01, 1.2, 0.0005, 0.004);
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = SoftClip(1.0f * mono[i] + 1.3f * knock[i] + 1.0f * rumble[i] + 0.6f * click[i]);
    Fade(mono, 0.0, 0.1);
    Clip clip = Pan(mono, 0.0);
    AddReverb(clip, 0.18, 0.5, 0.6, 0.2);
    return clip;
}

// A slider notch in the menu: a soft two-tone pluck.
Clip LhChoose() {
    std::vector<float> mono = Pluck(Midi(79), 0.14, 0.03);
    MixInto(mono, Pluck(Midi(86), 0.1, 0.03), Samples(0.025), 0.8f);
    Fade(mono, 0.0, 0.03);
    Clip clip = Pan(mono, 0.0);
    AddReverb(clip, 0.15, 0.3, 0.5, 0.1);
    return clip;
}

// A check box toggled: a crisp double click.
Clip CheckBox() {
    Rng rng(108);
    std::vector<float> mono = NoiseSweep(rng, 0.09, 2500.0, 2500.0, 1.0, 4.0, 0.0005, 0.005);
    MixInto(mono, NoiseSweep(rng, 0.06, 3600.0, 3600.0, 1.0, 4.0, 0.0005, 0.006), Samples(0.03),
            1.0f);
    MixInto(mono, Pluck(1250.0, 0.05, 0.01), 0, 0.4f);
    MixInto(mono, Pluck(1870.0, 0.05, 0.01), Samples(0.03), 0.4f);
    Fade(mono, 0.0, 0.02);
    return Pan(mono, 0.0);
}

// A game lost: four sagging brass notes, the last one long with a wobble.
Clip Closed1() {
    const double starts[] = {0.0, 0.36, 0.72, 1.08};
    const double lengths[] = {0.33, 0.33, 0.33, 1.0};
    const double notes[] = {Midi(55), Midi(54), Midi(53), Midi(52)};
    std::vector<float> mono = Silence(2.2);
    for (int k = 0; k < 4; ++k) {
        std::vector<float> note = Silence(lengths[k] + 0.1);
        double phase = 0;
        Biquad filter, thin, brass;
        // The bell of the horn: little of the fundamental, a bright formant above it.
        thin.Highpass(240.0, 0.7);
        brass.Peak(1150.0, 1.2, 9.0);
        for (size_t i = 0; i < note.size(); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            double vibrato =
                k == 3 ? 1.0 + 0.012 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.3) : 1.0;
            double droop = k == 3 ? Glide(t, 1.0, 0.94, 1.0) : 1.0;
            double f = notes[k] * vibrato * droop;
            phase += f / kSampleRate;
            // The "wah": the filter opens and closes over each note.
            double open = std::sin(kPi * std::min(1.0, t / lengths[k]));
            if (i % 32 == 0) filter.Lowpass(400.0 + 2600.0 * open, 2.0);
            double env = std::min(1.0, t / 0.02) *
                         (t < lengths[k] ? 1.0 : std::exp(-(t - lengths[k]) / 0.03));
            float v = filter.Process(static_cast<float>(Saw(phase, f)));
            note[i] = static_cast<float>(brass.Process(thin.Process(v)) * env);
        }
        EndFade(note);
        MixInto(mono, note, Samples(starts[k]), 1.0f);
    }
    Fade(mono, 0.005, 0.1);
    Clip clip = Pan(mono, 0.0);
    AddReverb(clip, 0.25, 0.6, 0.5, 0.4);
    return clip;
}

// A rock coming to rest, the end of the game-over picture, a column piece that cannot act:
// a dull, heavy stone clunk with grit.
Clip Closed2() {
    Rng rng(110);
    const double seconds = 0.7;
    std::vector<float> mono = Thump(seconds, 95.0, 40.0, 0.12, 0.12);
    std::vector<float> stone =
        Struck({{610.0, 1.0, 0.03}, {1420.0, 0.5, 0.018}, {2650.0, 0.25, 0.01}}, seconds);
    std::vector<float> crunch = NoiseSweep(rng, seconds, 1300.0, 800.0, 0.1, 1.0, 0.001, 0.04);
    std::vector<float> grit = Crackle(rng, seconds, 2200.0, 1.0, 0.004, [](double t) {
        return t < 0.03 ? 0.0 : 500.0 * std::exp(-(t - 0.03) / 0.12);
    });
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = SoftClip(0.9f * mono[i] + 2.0f * stone[i] + 3.0f * crunch[i] + 0.8f * grit[i]);
    Fade(mono, 0.0, 0.15);
    Clip clip = Pan(mono, 0.0);
    AddReverb(clip, 0.2, 0.5, 0.6, 0.25);
    return clip;
}

// The line piece sweeping its row: a zinging laser sweep with a whoosh under it.
Clip RiteLand() {
    Rng rng(111);
    const double seconds = 1.0;
    std::vector<float> mono = Silence(seconds);
    double phase = 0;
    Biquad filter;
    for (size_t i = 0; i < mono.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double f = Glide(t, 1500.0, 220.0, 0.9) * (1.0 + 0.03 * std::sin(2 * kPi * 30 * t));
        phase += f / kSampleRate;
        double square = std::sin(2 * kPi * phase) + std::sin(6 * kPi * phase) / 3 +
                        std::sin(10 * kPi * phase) / 5;
        if (i % 32 == 0) filter.Lowpass(Glide(t, 7000.0, 900.0, 0.9), 4.0);
        double env = std::min(1.0, t / 0.01) * std::exp(-t / 0.5);
        mono[i] = static_cast<float>(filter.Process(static_cast<float>(square)) * env * 0.6);
    }
    // The zing dies away before its buffer ends instead of stopping short.
    Fade(mono, 0.0, 0.3);
    std::vector<float> whoosh = NoiseSweep(rng, seconds, 3000.0, 500.0, 0.9, 1.2, 0.05, 0.35);
    Clip clip;
    // The sweep travels from right to left, as the piece does.
    for (size_t i = 0; i < mono.size(); ++i) {
        double p = static_cast<double>(i) / mono.size();
        double pan = 0.6 - 1.2 * p;
        float l = static_cast<float>(std::sqrt(0.5 * (1 - pan)) * std::sqrt(2.0));
        float r = static_cast<float>(std::sqrt(0.5 * (1 + pan)) * std::sqrt(2.0));
        float v = mono[i] + 0.9f * whoosh[i];
        clip.left.push_back(l * v);
        clip.right.push_back(r * v);
    }
    AddReverb(clip, 0.25, 0.6, 0.4, 0.3);
    return clip;
}

// The earthquake and the rocket's ignition: a long, shaking, deep roar with rubble rattling
// and grinding in it.
Clip QuakeLand() {
    Rng rng(112);
    const double seconds = 2.8;
    std::vector<float> roar = NoiseLow(rng, seconds, 180.0, 120.0, 2.0, 0.2, 100.0);
    std::vector<float> grind = NoiseSweep(rng, seconds, 900.0, 550.0, 2.0, 0.9, 0.3, 100.0);
    std::vector<float> crumble = Crackle(rng, seconds, 1500.0, 1.0, 0.01, [](double t) {
        return 60.0 + 80.0 * std::sin(kPi * std::min(1.0, t / 2.5));
    });
    std::vector<float> rattle =
        Grains(rng, seconds, 700, 500.0, 2600.0, 0.008, [](double u) { return 0.05 + 2.2 * u; });
    std::vector<float> mono = Silence(seconds);
    OnePole shake;
    shake.SetCutoff(12.0);
    double phase = 0;
    for (size_t i = 0; i < mono.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Shaking: the level wobbles at a ragged 6..10 Hz.
        double wobble =
            0.6 + 0.4 * std::sin(2 * kPi * (7.0 * t + 0.3 * std::sin(2 * kPi * 0.7 * t)));
        float jolt = shake.Process(static_cast<float>(rng.Uniform() < 0.002 ? 1.0 : 0.0)) * 30.0f;
        phase += Glide(t, 48.0, 36.0, seconds) / kSampleRate;
        double env = std::min(1.0, t / 0.15) * (t < 2.0 ? 1.0 : std::exp(-(t - 2.0) / 0.3));
        double v = (2.0 * roar[i] + 2.2 * grind[i] + 0.6 * rattle[i]) * (wobble + jolt) +
                   0.4 * std::sin(2 * kPi * phase) * wobble + 0.8 * crumble[i];
        mono[i] = SoftClip(static_cast<float>(v * env));
    }
    Fade(mono, 0.0, 0.2);
    Clip clip = Pan(mono, 0.0);
    AddReverb(clip, 0.3, 0.8, 0.6, 0.5);
    return clip;
}

// The blocks of a lost game blown out of the field: a crash that breaks into many tinkling
// shards falling across the stereo field.
Clip Glass() {
    Rng rng(113);
    const double seconds = 1.8;
    Clip clip;
    std::vector<float> crash = NoiseSweep(rng, seconds, 3600.0, 1800.0, 0.2, 0.8, 0.001, 0.07);
    MixInto(crash, Thump(seconds, 140.0, 60.0, 0.08, 0.08), 0, 0.7f);
    MixPanned(clip, crash, 0, 1.0f, 0.0);
    for (int k = 0; k < 70; ++k) {
        double start = 0.01 + std::pow(rng.Uniform(), 2.0) * 1.1;
        double f = rng.Range(1600.0, 5200.0);
        double tau = rng.Range(0.05, 0.22);
        std::vector<float> shard = Silence(std::min(tau * 6.0, seconds - start));
        double f2 = f * rng.Range(1.3, 1.7);
        for (size_t i = 0; i < shard.size(); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            shard[i] =
                static_cast<float>((std::sin(2 * kPi * f * t) + 0.5 * std::sin(2 * kPi * f2 * t)) *
                                   AttackDecay(t, 0.0005, tau));
        }
        EndFade(shard);
        float gain = static_cast<float>(0.25 * rng.Range(0.4, 1.0) * std::exp(-start / 0.8));
        MixPanned(clip, shard, Samples(start), gain, rng.Range(-0.9, 0.9));
    }
    AddReverb(clip, 0.3, 0.7, 0.3, 0.4);
    return clip;
}

// A level gained: a bright rising arpeggio that blooms into a ringing chord.
Clip LevelSound() {
    const double notes[] = {72, 76, 79, 84, 88};
    Clip clip;
    for (int k = 0; k < 5; ++k) {
        double start = 0.065 * k;
        double hold = 2.2 - start;
        std::vector<float> tone = Bell(Midi(notes[k]), hold, k == 4 ? 0.9 : 0.6);
        MixInto(tone, Pluck(Midi(notes[k]), hold, 0.25), 0, 0.6f);
        MixPanned(clip, tone, Samples(start), 0.5f, -0.6 + 0.3 * k);
    }
    // A low root under the bloom.
    MixPanned(clip, Pluck(Midi(48), 1.2, 0.35), Samples(0.26), 0.5f, 0.0);
    AddReverb(clip, 0.35, 0.7, 0.3, 0.6);
    return clip;
}

// Pause and resume: two-note chimes, falling into the pause and rising out of it.
Clip Chime(double firstNote, double secondNote) {
    Clip clip;
    std::vector<float> first = Bell(Midi(firstNote), 1.4, 0.4);
    std::vector<float> second = Bell(Midi(secondNote), 1.3, 0.4);
    MixPanned(clip, first, 0, 0.6f, -0.2);
    MixPanned(clip, second, Samples(0.14), 0.6f, 0.2);
    AddReverb(clip, 0.3, 0.6, 0.4, 0.4);
    return clip;
}

Clip Pause() {
    return Chime(88, 81);
}
Clip Pause2() {
    return Chime(81, 88);
}

// Stone sliding and grinding: the rock drop and the captured row, about two seconds of
// gravel over a low scrape that thins out at the end.
Clip Slide() {
    Rng rng(117);
    const double seconds = 2.2;
    std::vector<float> rumble = NoiseLow(rng, seconds, 420.0, 300.0, 2.0, 0.05, 100.0);
    std::vector<float> scrape = NoiseSweep(rng, seconds, 1100.0, 800.0, 2.0, 1.5, 0.05, 100.0);
    std::vector<float> gravel = Grains(rng, seconds, 1300, 450.0, 3000.0, 0.006,
                                       [&](double u) { return u * (seconds - 0.05); });
    std::vector<float> mono = Silence(seconds);
    for (size_t i = 0; i < mono.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double env = std::min(1.0, t / 0.08) * (t < 1.5 ? 1.0 : std::exp(-(t - 1.5) / 0.25));
        float v = 1.2f * rumble[i] + 1.0f * scrape[i] + gravel[i];
        mono[i] = SoftClip(static_cast<float>(v * env));
    }
    Fade(mono, 0.0, 0.15);
    Clip clip = Pan(mono, 0.0);
    AddReverb(clip, 0.2, 0.5, 0.6, 0.3);
    return clip;
}

// A block placed by the column piece: a soft, round blip.
Clip Blip() {
    std::vector<float> mono = Silence(0.09);
    double phase = 0;
    for (size_t i = 0; i < mono.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        phase += Glide(t, 1050.0, 880.0, 0.04) / kSampleRate;
        mono[i] = static_cast<float>(std::sin(2 * kPi * phase) * AttackDecay(t, 0.004, 0.022));
    }
    Fade(mono, 0.0, 0.02);
    Clip clip = Pan(mono, 0.0);
    AddReverb(clip, 0.12, 0.3, 0.5, 0.08);
    return clip;
}

// A fragment bubbling away, a letter typed on the name keyboard: a watery bloop.
Clip Bubble() {
    std::vector<float> mono = Silence(0.13);
    double phase = 0;
    for (size_t i = 0; i < mono.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        phase += Glide(t, 380.0, 1500.0, 0.07) / kSampleRate;
        double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.035);
        mono[i] = static_cast<float>(std::sin(2 * kPi * phase) * env);
    }
    Fade(mono, 0.0, 0.03);
    Clip clip = Pan(mono, 0.0);
    AddReverb(clip, 0.15, 0.3, 0.5, 0.08);
    return clip;
}

// The column burst, a letter deleted, a game type chosen: a short cork pop.
Clip Pop() {
    Rng rng(120);
    std::vector<float> mono = Thump(0.1, 1300.0, 180.0, 0.025, 0.018);
    std::vector<float> burst = NoiseLow(rng, 0.1, 6000.0, 1500.0, 0.01, 0.0003, 0.005);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] += 0.8f * burst[i];
    Fade(mono, 0.0, 0.03);
    Clip clip = Pan(mono, 0.0);
    AddReverb(clip, 0.12, 0.3, 0.5, 0.08);
    return clip;
}

// A burning fuse: six seconds of fizz that flickers, surges and chokes, with crackles and
// spitting sparks; the game stops it when the fire dies. The clip is made round: every part of
// it wraps from its end to its start, and both ends meet inside a choke, so it repeats without
// a seam.
Clip Hiss() {
    Rng rng(121);
    const double seconds = 6.0;
    const int n = Samples(seconds);
    auto wrap = [n](long i) { return static_cast<size_t>(((i % n) + n) % n); };

    // The flame's level: a quick flicker over a slow wander, both drawn through knots that wrap.
    std::vector<double> level(n, 0.0);
    for (double knotSeconds : {0.012, 0.09}) {
        const int knots = static_cast<int>(std::lround(seconds / knotSeconds));
        std::vector<double> value(knots);
        for (double& v : value) v = rng.Range(-1.0, 1.0);
        const double depth = knotSeconds < 0.05 ? 0.25 : 0.35;
        for (int i = 0; i < n; ++i) {
            double x = static_cast<double>(i) * knots / n;
            int k = static_cast<int>(x);
            double u = x - k, w = 0.5 - 0.5 * std::cos(kPi * u);
            level[i] += depth * ((1 - w) * value[k % knots] + w * value[(k + 1) % knots]);
        }
    }
    for (double& v : level) v = std::max(0.15, 1.0 + v);
    // Surges, where the fire spits harder, and chokes, where it nearly goes out; a choke sits
    // on the seam.
    std::vector<double> surge(n, 0.0);
    for (int k = 0; k < 18; ++k) {
        long at = static_cast<long>(rng.Range(0.1, seconds - 0.1) * kSampleRate);
        int half = Samples(rng.Range(0.03, 0.09));
        double height = rng.Range(0.5, 1.4);
        for (int i = -half; i <= half; ++i)
            surge[wrap(at + i)] += height * (0.5 + 0.5 * std::cos(kPi * i / half));
    }
    std::vector<double> choke(n, 1.0);
    auto Choke = [&](long at, int half, double floor) {
        for (int i = -half; i <= half; ++i) {
            double dip = (1.0 - floor) * (0.5 + 0.5 * std::cos(kPi * i / half));
            choke[wrap(at + i)] = std::min(choke[wrap(at + i)], 1.0 - dip);
        }
    };
    Choke(0, Samples(0.03), 0.0);
    for (int k = 0; k < 5; ++k)
        Choke(static_cast<long>(rng.Range(0.3, seconds - 0.3) * kSampleRate),
              Samples(rng.Range(0.02, 0.05)), rng.Range(0.03, 0.2));
    std::vector<double> env(n);
    for (int i = 0; i < n; ++i) env[i] = (level[i] + surge[i]) * choke[i];

    // The fizz: noise in the upper middle of the band, brighter in the surges; the two sides
    // hear partly different noise, as from a flame a little wide.
    Clip clip{Silence(seconds), Silence(seconds)};
    Biquad bandL, bandR, topL, topR;
    bandL.Bandpass(2600.0, 0.8);
    bandR.Bandpass(2600.0, 0.8);
    topL.Bandpass(5200.0, 1.2);
    topR.Bandpass(5200.0, 1.2);
    for (int i = 0; i < n; ++i) {
        float common = rng.White(), l = 0.6f * common + 0.4f * rng.White(),
              r = 0.6f * common + 0.4f * rng.White();
        float bright = static_cast<float>(0.25 + 0.5 * std::min(1.0, surge[i]));
        float body = 0.4f * static_cast<float>(env[i]);
        clip.left[i] = body * (bandL.Process(l) + bright * topL.Process(l));
        clip.right[i] = body * (bandR.Process(r) + bright * topR.Process(r));
    }
    // Crackles and pops: short decaying bursts, denser and louder in the surges, silenced by
    // the chokes; each wraps round the seam.
    auto Burst = [&](double rate, double lo, double hi, double tauLo, double tauHi, double gain) {
        for (int i = 0; i < n; ++i) {
            if (rng.Uniform() >= rate * (1.0 + 2.0 * surge[i]) / kSampleRate) continue;
            double f = lo * std::pow(hi / lo, rng.Uniform()), tau = rng.Range(tauLo, tauHi);
            double amp = gain * std::pow(rng.Range(0.2, 1.0), 2.0) * env[i];
            double pan = rng.Range(-0.5, 0.5);
            Biquad filter;
            filter.Bandpass(f, 1.2);
            std::vector<float> burst = Silence(6.0 * tau);
            for (size_t j = 0; j < burst.size(); ++j)
                burst[j] =
                    filter.Process(rng.White()) *
                    static_cast<float>(amp * AttackDecay(j / double(kSampleRate), 0.0002, tau));
            EndFade(burst);
            float gl = static_cast<float>(std::cos((pan + 1) * kPi / 4) * std::sqrt(2.0));
            float gr = static_cast<float>(std::sin((pan + 1) * kPi / 4) * std::sqrt(2.0));
            for (size_t j = 0; j < burst.size(); ++j) {
                clip.left[wrap(i + static_cast<long>(j))] += gl * burst[j];
                clip.right[wrap(i + static_cast<long>(j))] += gr * burst[j];
            }
        }
    };
    Burst(70.0, 1500.0, 4500.0, 0.0006, 0.0025, 3.5);
    Burst(7.0, 700.0, 1600.0, 0.003, 0.008, 3.0);
    return clip;
}

// A detonation that reaches no charge: an electric zap that sputters out.
Clip Zap() {
    Rng rng(122);
    const double seconds = 0.55;
    std::vector<float> mono = Silence(seconds);
    double phase = 0, mod = 0;
    for (size_t i = 0; i < mono.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double f = Glide(t, 900.0, 70.0, 0.45);
        phase += f / kSampleRate;
        mod += 2.7 * f / kSampleRate;
        double fm = std::sin(2 * kPi * phase + 3.0 * std::sin(2 * kPi * mod));
        // Sputter: the buzz is chopped more and more as it dies; each chop is shaped over a
        // few milliseconds so that it stutters without clicking.
        double edge = std::sin(2 * kPi * 38.0 * t) - ((t / seconds) * 1.4 - 0.6);
        double gate = 0.3 + 0.7 * (0.5 + 0.5 * std::tanh(edge / 0.4));
        double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.18);
        mono[i] = static_cast<float>((0.8 * fm + 0.35 * rng.White()) * gate * env);
    }
    Biquad tone;
    tone.Lowpass(6000.0, 0.7);
    for (float& v : mono) v = tone.Process(v);
    Fade(mono, 0.0, 0.05);
    Clip clip = Pan(mono, 0.0);
    AddReverb(clip, 0.15, 0.4, 0.5, 0.15);
    return clip;
}

// A menu page turned: a tight click.
Clip Click() {
    Rng rng(123);
    std::vector<float> mono = NoiseSweep(rng, 0.04, 2000.0, 2000.0, 1.0, 2.0, 0.0003, 0.003);
    MixInto(mono, Pluck(2400.0, 0.04, 0.005), 0, 0.5f);
    Fade(mono, 0.0, 0.01);
    return Pan(mono, 0.0);
}

// The final screen melting away: a warm chord swelling up, with a rising wash, then fading.
Clip FinalScreen2() {
    Rng rng(124);
    const double seconds = 4.2;
    const double chord[] = {Midi(48), Midi(55), Midi(64), Midi(71), Midi(74), Midi(79)};
    Clip clip;
    for (int k = 0; k < 6; ++k) {
        for (int voice = 0; voice < 2; ++voice) {
            double detune = voice == 0 ? 0.996 : 1.004;
            double f = chord[k] * detune;
            std::vector<float> pad = Silence(seconds);
            double phase = rng.Uniform();
            Biquad filter;
            for (size_t i = 0; i < pad.size(); ++i) {
                double t = static_cast<double>(i) / kSampleRate;
                phase += f / kSampleRate;
                if (i % 64 == 0)
                    filter.Lowpass(250.0 + 3500.0 * std::pow(std::min(1.0, t / 2.6), 2.0), 0.9);
                double swell = t < 2.6 ? std::pow(t / 2.6, 1.5) : std::exp(-(t - 2.6) / 0.5);
                pad[i] =
                    static_cast<float>(filter.Process(static_cast<float>(Saw(phase, f))) * swell);
            }
            MixPanned(clip, pad, 0, 0.16f, voice == 0 ? -0.5 : 0.5);
        }
    }
    // A rising wash of air that peaks with the chord.
    std::vector<float> wash = Silence(seconds);
    Biquad washFilter;
    for (size_t i = 0; i < wash.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        if (i % 32 == 0) washFilter.Bandpass(Glide(t, 500.0, 8000.0, 2.6), 1.0);
        double swell = t < 2.6 ? std::pow(t / 2.6, 3.0) : std::exp(-(t - 2.6) / 0.25);
        wash[i] = static_cast<float>(washFilter.Process(rng.White()) * swell);
    }
    MixPanned(clip, wash, 0, 0.5f, 0.0);
    Fade(clip.left, 0.01, 0.3);
    Fade(clip.right, 0.01, 0.3);
    AddReverb(clip, 0.4, 0.85, 0.3, 1.0);
    return clip;
}

} // namespace

const std::vector<EffectRecipe>& EffectRecipes() {
    // Loudness: the explosion stands out above the voices; the other effects sit between -22 and
    // -26 dBA, the big moments at the top, the menu ticks at the bottom.
    static const std::vector<EffectRecipe> recipes = {
        {"menuexplode", MenuExplode, -15.0},
        {"land", Land, -23.0},
        {"move", Move, -26.0},
        {"flip", Flip, -25.0},
        {"lineout", LineOut, -22.0},
        {"downland", DownLand, -22.0},
        {"lhchoose", LhChoose, -25.0},
        {"checkbox", CheckBox, -25.0},
        {"closed1", Closed1, -22.0},
        {"closed2", Closed2, -23.0},
        {"riteland", RiteLand, -23.0},
        {"quakeland", QuakeLand, -22.0},
        {"glass", Glass, -22.0},
        {"levelsound", LevelSound, -22.0},
        {"pause", Pause, -24.0},
        {"pause2", Pause2, -24.0},
        {"slide", Slide, -24.0},
        {"blip", Blip, -25.0},
        {"bubble", Bubble, -25.0},
        {"pop", Pop, -24.0},
        {"hiss", Hiss, -25.0},
        {"zap", Zap, -23.0},
        {"click", Click, -26.0},
        {"finalscreen2", FinalScreen2, -22.0},
    };
    return recipes;
}
