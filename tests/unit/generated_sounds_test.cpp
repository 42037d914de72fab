// Checks of the generated wave files next to the program: one per slot of the sound table, in
// the one format the mixer is opened with, of a length that fits what each marks, set by
// loudness, heard on small speakers, never clipped, and free of clicks where they start, stop
// or cut off.
#include "measure.h"
#include "platform/sound.h"
#include "shell/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kExplosionSlot = 0;
constexpr int kHissSlot = 21;

// The largest step out of silence or back into it at a clip's ends: -40 dBFS.
constexpr double kMaxEdgeStep = 0.01;
// The deepest drop of a sound that held its level; a cut that clicks drops further.
constexpr double kMaxCutDb = 7.5;

bool IsVoice(int slot) {
    return slot > 99;
}

std::vector<int> FilledSlots() {
    std::vector<int> slots;
    for (int slot = 0; slot < kSoundSlotCount; ++slot)
        if (SoundStem(slot)[0] != '\0') slots.push_back(slot);
    return slots;
}

PcmWave LoadWave(int slot) {
    return ReadPcmWave(std::string(BRIXELLA_PROGRAM_DIR) + "/sounds/" + SoundStem(slot) + ".wav");
}

Clip Load(int slot) {
    return ClipOfWave(LoadWave(slot));
}

double Seconds(const Clip& clip) {
    return clip.left.size() / 44100.0;
}

std::string Name(int slot) {
    return std::string("slot ") + std::to_string(slot) + " " + SoundStem(slot);
}

} // namespace

TEST(GeneratedSounds, EverySlotHasA16BitStereoWaveAt44100HzThatNeverClips) {
    for (int slot : FilledSlots()) {
        SCOPED_TRACE(Name(slot));
        PcmWave wave = LoadWave(slot);
        EXPECT_EQ(wave.channels, 2);
        EXPECT_EQ(wave.rate, 44100);
        Clip clip = ClipOfWave(wave);
        EXPECT_GT(Seconds(clip), 0.03);
        EXPECT_LT(Seconds(clip), 7.0);
        EXPECT_EQ(ClippedSamples(wave), 0);
        EXPECT_LT(PeakDb(clip), -2.9) << "headroom for the music and a voice under it";
    }
}

TEST(GeneratedSounds, LengthsFitWhatTheyAccompany) {
    // Lower and upper bounds in seconds for the sounds whose length the game relies on.
    const std::map<int, std::pair<double, double>> lengths = {
        {2, {0.03, 0.15}}, // move: a tick
        {9, {1.5, 3.0}},   // closed1: game lost, under a 2 s hold
        {12, {2.0, 4.0}},  // quakeland: the quake and the rocket's ignition
        {17, {1.7, 2.6}},  // slide: about two seconds of rock slide
        {21, {4.0, 7.0}},  // hiss: through a whole burning
        {23, {0.02, 0.1}}, // click
        {24, {3.0, 6.0}},  // finalscreen2: the melt's swell
    };
    for (const auto& [slot, range] : lengths) {
        Clip clip = Load(slot);
        EXPECT_GE(Seconds(clip), range.first) << SoundStem(slot);
        EXPECT_LE(Seconds(clip), range.second) << SoundStem(slot);
    }
}

// Starting or stopping on a loud sample clicks, and so does a part of an effect that stops
// short while the rest sounds on: every clip fades in from silence and out into it, and no
// effect cuts off inside.
TEST(GeneratedSounds, NoClipStepsAtItsEndsAndNoEffectCutsOff) {
    for (int slot : FilledSlots()) {
        SCOPED_TRACE(Name(slot));
        Clip clip = Load(slot);
        EXPECT_LE(EdgeStep(clip), kMaxEdgeStep);
        if (IsVoice(slot)) continue; // speech stops at its consonants
        double at = 0;
        EXPECT_LT(DeepestCutDb(clip, at), kMaxCutDb) << "at " << at << " s";
    }
}

// Small speakers and laptops play little under a few hundred hertz, and the music covers the
// bass: every effect has at least a third of its energy where the ear and every speaker are
// good, 0.5 to 4 kHz. The heavy ones keep their weight below.
TEST(GeneratedSounds, EveryEffectHasAThirdOfItsEnergyBetweenHalfAndFourKilohertz) {
    const std::vector<int> heavy = {0, 1, 5, 10, 12}; // explosion, landings, stone, quake
    for (int slot : FilledSlots()) {
        if (IsVoice(slot)) continue;
        SCOPED_TRACE(Name(slot));
        Clip clip = Load(slot);
        EXPECT_GE(BandShare(clip, 500, 4000), 1.0 / 3.0);
        if (std::find(heavy.begin(), heavy.end(), slot) != heavy.end()) {
            EXPECT_GE(BandShare(clip, 0, 200), 0.25) << "a heavy sound keeps its weight";
        }
    }
}

// Levels are set by loudness, not by peak: the voices share one loudness, the effects sit a
// little under them, and the explosion stands out above every voice.
TEST(GeneratedSounds, EffectsAndVoicesAreLevelledByLoudness) {
    double loudestVoice = -200;
    for (int slot : FilledSlots()) {
        SCOPED_TRACE(Name(slot));
        double dba = LoudnessDba(Load(slot));
        if (IsVoice(slot)) {
            EXPECT_NEAR(dba, -19.0, 1.5);
            loudestVoice = std::max(loudestVoice, dba);
        } else if (slot != kExplosionSlot) {
            EXPECT_GE(dba, -26.5);
            EXPECT_LE(dba, -21.5);
        }
    }
    EXPECT_GE(LoudnessDba(Load(kExplosionSlot)), loudestVoice + 3.0);
}

// A burning fuse crackles and sputters: sharp bursts stand well out of the fizz, its level
// keeps changing, and it repeats without a seam.
TEST(GeneratedSounds, TheFuseCracklesSputtersAndLoopsWithoutASeam) {
    Clip hiss = Load(kHissSlot);
    const size_t n = hiss.left.size(), block = 44, around = 1764;
    std::vector<double> power(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i)
        power[i + 1] =
            power[i] + 0.5 * (hiss.left[i] * hiss.left[i] + hiss.right[i] * hiss.right[i]);
    // Crackles: milliseconds whose peak stands 14 dB over the RMS of the 40 ms around them.
    int crackles = 0;
    for (size_t at = around / 2; at + around / 2 < n; at += block) {
        float peak = 0;
        for (size_t i = at; i < at + block; ++i)
            peak = std::max({peak, std::fabs(hiss.left[i]), std::fabs(hiss.right[i])});
        double rms = std::sqrt((power[at + around / 2] - power[at - around / 2]) / around);
        if (peak > rms * std::pow(10.0, 14.0 / 20.0)) ++crackles;
    }
    EXPECT_GE(crackles / Seconds(hiss), 15.0) << "crackles a second";
    // Sputter: the level of 10 ms windows spreads over more than 6 dB (an even hiss: 1.3 dB).
    std::vector<double> levels;
    for (size_t at = 0; at + 441 <= n; at += 441)
        levels.push_back(10 * std::log10((power[at + 441] - power[at]) / 441 + 1e-12));
    std::sort(levels.begin(), levels.end());
    EXPECT_GT(levels[levels.size() * 9 / 10] - levels[levels.size() / 10], 6.0);
    // Played twice in a row, the join neither cuts off nor fades: the fuse burns on at its
    // usual level through the last and the first 100 ms.
    Clip twice = hiss;
    twice.left.insert(twice.left.end(), hiss.left.begin(), hiss.left.end());
    twice.right.insert(twice.right.end(), hiss.right.begin(), hiss.right.end());
    double at = 0;
    EXPECT_LT(DeepestCutDb(twice, at), kMaxCutDb) << "at " << at << " s";
    const size_t tenth = 4410;
    std::vector<double> tenths;
    for (size_t from = 0; from + tenth <= n; from += tenth)
        tenths.push_back(10 * std::log10((power[from + tenth] - power[from]) / tenth));
    std::vector<double> sorted = tenths;
    std::sort(sorted.begin(), sorted.end());
    const double usual = sorted[sorted.size() / 2];
    const double last = 10 * std::log10((power[n] - power[n - tenth]) / tenth);
    EXPECT_NEAR(tenths.front(), usual, 4.0) << "the first 100 ms";
    EXPECT_NEAR(last, usual, 4.0) << "the last 100 ms";
}

TEST(GeneratedSounds, VoicesAreSpokenLinesThatDiffer) {
    std::vector<Clip> voices;
    for (int slot : FilledSlots()) {
        if (!IsVoice(slot)) continue;
        Clip clip = Load(slot);
        EXPECT_GT(Seconds(clip), 0.3) << SoundStem(slot) << ": a spoken word, not an empty clip";
        EXPECT_LT(Seconds(clip), 3.5) << SoundStem(slot);
        for (const Clip& other : voices)
            EXPECT_NE(other.left, clip.left) << SoundStem(slot) << " repeats another clip";
        voices.push_back(clip);
    }
    EXPECT_EQ(voices.size(), 66u);
}
