// The cost of recording a replay: one frame of a game's readings as the recorder keeps them (a
// frame shown, two clock reads, the keys, the mouse, the focus), beside the same readings with nothing
// recorded; and the end of a ten-minute game, its readings packed and written. The player is a
// made-up one: an arrow key pressed every half second or so and held a few frames, the mouse
// moved now and then. Goal: under 0.05 ms a frame.
#include "platform/replay.h"
#include "platform/replay_readings.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

constexpr int kTenMinutes = 36000; // frames

std::string ReplayPath() {
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    return (base / ("brixella-bench-" + std::to_string(getpid()) + ".replay")).string();
}

// What the drivers hand over in one frame of a game played by hand.
struct Player {
    std::mt19937 random{7};
    std::int64_t clock = 100000;
    long long frame = 0;
    std::array<std::uint8_t, 256> keys{};
    int heldKey = 0, heldFor = 0, mouseFor = 0;

    void Frame() {
        ++frame;
        clock += frame % 3 == 0 ? 16 : 17;
        static constexpr int arrows[4] = {200, 203, 205, 208};
        if (heldFor > 0 && --heldFor == 0) keys[static_cast<std::size_t>(heldKey)] = 0;
        if (heldFor == 0 && random() % 30 == 0) {
            heldKey = arrows[random() % 4];
            heldFor = 2 + static_cast<int>(random() % 12);
            keys[static_cast<std::size_t>(heldKey)] = 1;
        }
        if (mouseFor > 0) --mouseFor;
        if (mouseFor == 0 && random() % 400 == 0) mouseFor = 20;
    }

    void Hand() {
        ReplayFrame();
        benchmark::DoNotOptimize(ReplayClock(clock));
        benchmark::DoNotOptimize(ReplayClock(clock));
        std::array<std::uint8_t, 256> read = keys;
        ReplayKeys(read);
        int dx = mouseFor > 0 ? static_cast<int>(random() % 9) - 4 : 0;
        int dy = mouseFor > 0 ? static_cast<int>(random() % 5) - 2 : 0;
        std::array<bool, 2> buttons{};
        bool pointerMoved = false;
        int pointerX = 0, pointerY = 0;
        ReplayMouse(dx, dy, buttons, pointerMoved, pointerX, pointerY);
        benchmark::DoNotOptimize(ReplayFocusLost(false));
    }
};

void BM_RecordedFrame(benchmark::State& state) {
    const std::string path = ReplayPath();
    RecordReplayTo(path);
    Player player;
    BeginRecording("classic-a", "start\n");
    for (auto _ : state) {
        player.Frame();
        player.Hand();
        if (player.frame % kTenMinutes == 0) {
            state.PauseTiming();
            EndRecording("");
            BeginRecording("classic-a", "start\n");
            state.ResumeTiming();
        }
    }
    EndRecording("");
    RecordReplaysIn("");
    std::filesystem::remove(path);
}
BENCHMARK(BM_RecordedFrame);

void BM_FrameNotRecorded(benchmark::State& state) {
    Player player;
    for (auto _ : state) {
        player.Frame();
        player.Hand();
    }
}
BENCHMARK(BM_FrameNotRecorded);

// The end of a ten-minute game: the readings packed and the file replaced; its size.
void BM_EndOfTenMinuteGame(benchmark::State& state) {
    const std::string path = ReplayPath();
    RecordReplayTo(path);
    for (auto _ : state) {
        state.PauseTiming();
        Player player;
        BeginRecording("classic-a", "start\n");
        for (int i = 0; i < kTenMinutes; ++i) {
            player.Frame();
            player.Hand();
        }
        state.ResumeTiming();
        EndRecording("");
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    RecordReplaysIn("");
    std::filesystem::remove(path);
}
BENCHMARK(BM_EndOfTenMinuteGame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
