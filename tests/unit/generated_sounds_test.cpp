// Checks of the generated wave files next to the program: one per slot of the sound table, in
// the one format the mixer is opened with, of a length that fits what each marks, levelled, and
// never clipped.
#include "platform/sound.h"
#include "shell/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

struct Wave {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
    double Seconds() const { return channels ? samples.size() / double(channels) / rate : 0; }
};

std::uint32_t Le(const std::string& s, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t(std::uint8_t(s[at + i])) << (8 * i);
    return v;
}

bool ReadWave(const std::string& path, Wave& w) {
    std::ifstream in(path, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), {});
    if (s.size() < 44 || s.compare(0, 4, "RIFF") || s.compare(8, 4, "WAVE")) return false;
    for (std::size_t at = 12; at + 8 <= s.size();) {
        std::uint32_t size = Le(s, at + 4, 4);
        if (size > s.size() - at - 8) return false;
        if (!s.compare(at, 4, "fmt ")) {
            w.format = int(Le(s, at + 8, 2));
            w.channels = int(Le(s, at + 10, 2));
            w.rate = int(Le(s, at + 12, 4));
            w.bits = int(Le(s, at + 22, 2));
        } else if (!s.compare(at, 4, "data")) {
            for (std::size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(std::int16_t(Le(s, at + 8 + i, 2)));
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

double PeakDb(const Wave& w) {
    int peak = 1;
    for (std::int16_t v : w.samples) peak = std::max(peak, std::abs(int(v)));
    return 20 * std::log10(peak / 32768.0);
}

// RMS over the 20 ms windows within 30 dB of the loudest one: the level while it sounds.
double ActiveRmsDb(const Wave& w) {
    const std::size_t window = 2 * 882;
    std::vector<double> powers;
    for (std::size_t at = 0; at < w.samples.size(); at += window) {
        double sum = 0;
        std::size_t end = std::min(w.samples.size(), at + window);
        for (std::size_t i = at; i < end; ++i) sum += std::pow(w.samples[i] / 32768.0, 2);
        powers.push_back(sum / double(end - at));
    }
    double loudest = *std::max_element(powers.begin(), powers.end()), sum = 0;
    int n = 0;
    for (double p : powers)
        if (p >= loudest * 0.001) sum += p, ++n;
    return 10 * std::log10(sum / n);
}

Wave Load(int slot) {
    Wave w;
    std::string path = std::string(BRIXELLA_PROGRAM_DIR) + "/sounds/" + SoundStem(slot) + ".wav";
    EXPECT_TRUE(ReadWave(path, w)) << path;
    return w;
}

} // namespace

TEST(GeneratedSounds, EverySlotHasA16BitStereoWaveAt44100HzThatNeverClips) {
    for (int slot = 0; slot < kSoundSlotCount; ++slot) {
        if (SoundStem(slot)[0] == '\0') continue;
        SCOPED_TRACE(std::string("slot ") + std::to_string(slot) + " " + SoundStem(slot));
        Wave w = Load(slot);
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 2);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        EXPECT_GT(w.Seconds(), 0.03);
        EXPECT_LT(w.Seconds(), 7.0);
        EXPECT_LT(PeakDb(w), -2.9) << "headroom for the music and a voice under it";
        // Starting or stopping on a loud sample clicks: every clip begins and ends in silence.
        ASSERT_GT(w.samples.size(), 400u);
        int edge = 0;
        for (std::size_t i = 0; i < 4; ++i) edge = std::max(edge, std::abs(int(w.samples[i])));
        for (std::size_t i = w.samples.size() - 176; i < w.samples.size(); ++i)
            edge = std::max(edge, std::abs(int(w.samples[i])));
        EXPECT_LT(edge, 40) << "a clip starts and ends at silence";
        EXPECT_GT(PeakDb(w), -14.0) << "clearly audible";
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
        Wave w = Load(slot);
        EXPECT_GE(w.Seconds(), range.first) << SoundStem(slot);
        EXPECT_LE(w.Seconds(), range.second) << SoundStem(slot);
    }
}

TEST(GeneratedSounds, VoicesShareOneLoudnessAndVariantsDiffer) {
    std::vector<Wave> voices;
    for (int slot = 101; slot < kSoundSlotCount; ++slot) {
        if (SoundStem(slot)[0] == '\0') continue;
        Wave w = Load(slot);
        EXPECT_NEAR(ActiveRmsDb(w), -18.0, 1.0) << SoundStem(slot);
        EXPECT_GT(w.Seconds(), 0.3) << SoundStem(slot) << ": a spoken word, not an empty clip";
        EXPECT_LT(w.Seconds(), 3.5) << SoundStem(slot);
        for (const Wave& other : voices)
            EXPECT_NE(other.samples, w.samples) << SoundStem(slot) << " repeats another clip";
        voices.push_back(w);
    }
    EXPECT_EQ(voices.size(), 66u);
}
