// The window driver's costs that a frame pays: a picture load (decoded, and again from the kept
// pictures), the software path's scale of one frame into a window (whole frame, and a frame
// where only a band changed), and how late the pacer's absolute sleep wakes up.
#include "platform/picture_scale.h"
#include "platform/program.h"
#include "platform/screen.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <random>
#include <vector>

namespace {

const char* const kMenuPicture = "\\graphics\\menu.bmp";

// A decode each time: the file's time changes between loads, so the kept copy no longer counts.
void PictureLoad_First(benchmark::State& state) {
    SetProgramFolder(BRIXELLA_PROGRAM_DIR);
    const std::string file = ProgramPath(kMenuPicture);
    Surface surface;
    timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
    long long tick = 1;
    for (auto _ : state) {
        state.PauseTiming();
        times[1] = {1700000000 + tick++, 0};
        utimensat(AT_FDCWD, file.c_str(), times, 0);
        state.ResumeTiming();
        LoadSurface(surface, kMenuPicture, kScreenWidth, kScreenHeight, 0);
        benchmark::DoNotOptimize(surface.pixels.data());
    }
}
BENCHMARK(PictureLoad_First)->Unit(benchmark::kMillisecond);

// The menu's picture loaded again (every visit to the menu), and a level background that the
// game stretches from 400 x 300.
void PictureLoad_Kept(benchmark::State& state) {
    SetProgramFolder(BRIXELLA_PROGRAM_DIR);
    Surface surface;
    LoadSurface(surface, kMenuPicture, kScreenWidth, kScreenHeight, 0);
    LoadSurface(surface, kMenuPicture, kScreenWidth, kScreenHeight, 0);
    for (auto _ : state) {
        LoadSurface(surface, kMenuPicture, kScreenWidth, kScreenHeight, 0);
        benchmark::DoNotOptimize(surface.pixels.data());
    }
}
BENCHMARK(PictureLoad_Kept)->Unit(benchmark::kMillisecond);

std::vector<std::uint32_t> Palette() {
    std::vector<std::uint32_t> palette(65536);
    for (std::uint32_t v = 0; v < 65536; ++v)
        palette[v] = ((v >> 11) << 19) | (((v >> 5) & 63) << 10) | ((v & 31) << 3);
    return palette;
}

std::vector<std::uint16_t> Frame(unsigned seed) {
    std::vector<std::uint16_t> frame(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    std::mt19937 random(seed);
    for (auto& p : frame) p = static_cast<std::uint16_t>(random());
    return frame;
}

// One frame into a drawable of the given size; arg 2: 1 when only a 40-row band changes, as in
// a play frame where the piece moves.
void PresentScale(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const bool band = state.range(2) != 0;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    FrameScaler scaler;
    PrepareScaler(scaler, LayOutPicture(width, height, kScreenWidth, kScreenHeight, false),
                  kScreenWidth, kScreenHeight, Palette());
    std::vector<std::uint16_t> frames[2] = {Frame(1), Frame(2)};
    if (band) {
        frames[1] = frames[0];
        std::fill(frames[1].begin() + 300 * kScreenWidth, frames[1].begin() + 340 * kScreenWidth,
                  0x1234);
    }
    std::vector<ChangedBand> bands;
    int k = 0;
    for (auto _ : state) {
        ScaleFrame(scaler, frames[k ^= 1].data(), out.data(), width, bands);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(PresentScale)
    ->Args({800, 600, 0})
    ->Args({1600, 1200, 0})
    ->Args({1920, 1080, 0})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMillisecond);

// How late an absolute sleep to a deadline one frame ahead wakes, the pacer's way (microsecond
// timer slack); the mean is the figure, the worst is reported as a counter.
void PacerWakeUpError(benchmark::State& state) {
    prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
    double worst = 0, sum = 0;
    long long count = 0;
    for (auto _ : state) {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        long long deadline = now.tv_sec * 1000000000LL + now.tv_nsec + 1000000000LL / 60;
        timespec when{static_cast<time_t>(deadline / 1000000000LL),
                      static_cast<long>(deadline % 1000000000LL)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &when, nullptr);
        clock_gettime(CLOCK_MONOTONIC, &now);
        const double late = static_cast<double>(now.tv_sec * 1000000000LL + now.tv_nsec - deadline);
        worst = std::max(worst, late);
        sum += late;
        ++count;
    }
    state.counters["late_mean_us"] = sum / std::max(count, 1LL) / 1000.0;
    state.counters["late_worst_us"] = worst / 1000.0;
}
BENCHMARK(PacerWakeUpError)->Iterations(120)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
