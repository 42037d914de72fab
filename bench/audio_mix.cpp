// The cost of mixing one 1024-sample buffer while 8 sounds play over a MIDI tune: one call of the
// mixer that the game's audio callback makes, music, sounds and limiter. Goal: under 5 % of the
// 23.2 ms the buffer lasts, on one core. The share is printed as the counter
// "share_of_buffer_time".
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/startup.h"
#include "shell/sounds.h"
#include "shell/tables.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kBufferFrames = 1024;
constexpr double kBufferSeconds = kBufferFrames / 44100.0;

void MixBuffer(benchmark::State& state) {
    SetProgramFolder(BRIXELLA_PROGRAM_DIR);
    for (std::size_t i = 0; i < musicTitles.size(); ++i) musicTitles[i] = musicTitleTexts[i];
    InitScreen(); // the sound device and the music layer, as at start-up
    CreateSound();
    // The heaviest tune to synthesise, at the voice limit: the rocket music's string ostinato,
    // brass and drums.
    int track = kRocketTrack;
    PlayMusic(track, true);
    // Long sounds, so that all eight keep playing; restarted whenever one ends.
    const int slots[] = {0, 12, 13, 17, 21, 24, 9, 14};
    std::vector<std::int16_t> buffer(2 * kBufferFrames);
    for (int s : slots) PlaySfx(s);
    for (int warm = 0; warm < 200; ++warm) MixAudio(buffer.data(), kBufferFrames);
    for (auto _ : state) {
        for (int s : slots)
            if (SoundPosition(s) < 0) PlaySfx(s);
        MixAudio(buffer.data(), kBufferFrames);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["share_of_buffer_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBufferSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ShutdownScreen();
}
BENCHMARK(MixBuffer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
