// Our surface operations side by side with SDL2's own software blitter doing the same work on
// RGB565 surfaces; prints the ratio ours / SDL for each row (goal: at most 1.0). Also the cost of
// one FlipAndClear(0) without presentation.
#include "platform/screen.h"
#include "platform/startup.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

// A picture with about a third of its pixels black (transparent in keyed blits).
void FillPattern(std::uint16_t* pixels, int count) {
    // Seeding anew on each call makes runs repeatable: two calls with the same count write the
    // same pixels.
    std::mt19937 random(7);
    for (int i = 0; i < count; ++i) {
        std::uint16_t p = static_cast<std::uint16_t>(random());
        // Setting the lowest bit keeps a random 0 from turning into the key colour: 0 becomes 1,
        // so black comes only from the one-in-three choice.
        pixels[i] = (random() % 3 == 0) ? 0 : (p | 1);
    }
}

Surface OurSurface(int w, int h, bool pattern) {
    Surface s;
    CreateBlankSurface(s, w, h, 0);
    if (pattern) FillPattern(s.pixels.data(), w * h);
    return s;
}

// The caller owns the surface and releases it with SDL_FreeSurface.
SDL_Surface* SdlSurface(int w, int h, bool pattern, bool keyed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        // SDL's pitch counts bytes and may include padding after the pixels, so the row is found
        // through a byte pointer and cast afterwards. For 800 pixels a row takes at least 1600
        // bytes.
        auto* row =
            reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        if (pattern)
            FillPattern(row, w);
        else
            std::fill(row, row + w, 0);
    }
    SDL_UnlockSurface(s);
    // Key 0 matches the black that FillPattern writes. The key belongs to the source of a blit, so
    // the destinations below are made without one.
    if (keyed) SDL_SetColorKey(s, SDL_TRUE, 0);
    return s;
}

void Ours_BltKeyed80(benchmark::State& state) {
    Surface src = OurSurface(80, 80, true), dest = OurSurface(800, 600, false);
    AttachClip(dest, {0, 0, 800, 600});
    for (auto _ : state) {
        BltKeyed(dest, 100, 100, 80, 80, src, 0, 0, 80, 80);
        benchmark::DoNotOptimize(dest.pixels.data());
    }
}
void Sdl_BltKeyed80(benchmark::State& state) {
    SDL_Surface* src = SdlSurface(80, 80, true, true);
    SDL_Surface* dest = SdlSurface(800, 600, false, false);
    for (auto _ : state) {
        // SDL_BlitSurface writes the clipped rectangle back into d, so d is set afresh for each
        // pass. Only its position counts here; the size comes from the source.
        SDL_Rect d = {100, 100, 80, 80};
        SDL_BlitSurface(src, nullptr, dest, &d);
        benchmark::DoNotOptimize(dest->pixels);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dest);
}

void Ours_BltOpaque800(benchmark::State& state) {
    Surface src = OurSurface(800, 600, true), dest = OurSurface(800, 600, false);
    AttachClip(dest, {0, 0, 800, 600});
    for (auto _ : state) {
        BltOpaque(dest, 0, 0, 800, 600, src, 0, 0, 800, 600);
        benchmark::DoNotOptimize(dest.pixels.data());
    }
}
void Sdl_BltOpaque800(benchmark::State& state) {
    // With no key and the same format on both sides, nothing is skipped or converted, which
    // matches the opaque copy above.
    SDL_Surface* src = SdlSurface(800, 600, true, false);
    SDL_Surface* dest = SdlSurface(800, 600, false, false);
    for (auto _ : state) {
        SDL_BlitSurface(src, nullptr, dest, nullptr);
        benchmark::DoNotOptimize(dest->pixels);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dest);
}

void Ours_StretchKeyed64to160(benchmark::State& state) {
    Surface src = OurSurface(64, 64, true), dest = OurSurface(800, 600, false);
    AttachClip(dest, {0, 0, 800, 600});
    for (auto _ : state) {
        BltKeyed(dest, 100, 100, 160, 160, src, 0, 0, 64, 64);
        benchmark::DoNotOptimize(dest.pixels.data());
    }
}
void Sdl_StretchKeyed64to160(benchmark::State& state) {
    SDL_Surface* src = SdlSurface(64, 64, true, true);
    SDL_Surface* dest = SdlSurface(800, 600, false, false);
    for (auto _ : state) {
        // Unlike the plain blit, SDL_BlitScaled takes the target size from d: 64 to 160 pixels is
        // a factor of 2.5 each way.
        SDL_Rect d = {100, 100, 160, 160};
        SDL_BlitScaled(src, nullptr, dest, &d);
        benchmark::DoNotOptimize(dest->pixels);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dest);
}

// FadeRect darkens in place; SDL's nearest equivalent is a colour-modulated blit (every channel
// times the factor) of the same rectangle.
void Ours_FadeRect400(benchmark::State& state) {
    Surface s = OurSurface(400, 300, true);
    for (auto _ : state) {
        // The surface is not refilled between passes, so each one works on the pixels the last one
        // left.
        FadeRect(s, 0, 0, 399, 299, 0.9);
        benchmark::DoNotOptimize(s.pixels.data());
    }
}
void Sdl_FadeRect400(benchmark::State& state) {
    SDL_Surface* src = SdlSurface(400, 300, true, false);
    SDL_Surface* dest = SdlSurface(400, 300, false, false);
    // SDL scales each channel by the modulation value over 255, so 230 gives about 0.902, close to
    // the 0.9 passed to FadeRect.
    SDL_SetSurfaceColorMod(src, 230, 230, 230);
    for (auto _ : state) {
        SDL_BlitSurface(src, nullptr, dest, nullptr);
        benchmark::DoNotOptimize(dest->pixels);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dest);
}

// The set-up stays outside the timed loop. There is no SDL partner, so this appears in the console
// report but not in the ratio table.
void FlipAndClearWithoutPresentation(benchmark::State& state) {
    InitScreen();
    CreateBlankSurface(backgroundSurface, 800, 600, 0);
    for (auto _ : state) {
        FlipAndClear(0);
        benchmark::DoNotOptimize(backBuffer.pixels.data());
    }
}

// The function names become the keys of the reporter's map. Each pair must keep the Ours_ and Sdl_
// prefixes with the same ending, since main builds its lookups from them.
BENCHMARK(Ours_BltKeyed80);
BENCHMARK(Sdl_BltKeyed80);
BENCHMARK(Ours_BltOpaque800);
BENCHMARK(Sdl_BltOpaque800);
BENCHMARK(Ours_StretchKeyed64to160);
BENCHMARK(Sdl_StretchKeyed64to160);
BENCHMARK(Ours_FadeRect400);
BENCHMARK(Sdl_FadeRect400);
BENCHMARK(FlipAndClearWithoutPresentation);

// Collects the time per iteration of every run, for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> nanoseconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        // The adjusted time is in the benchmark's own unit, which is nanoseconds while none of the
        // registrations above sets another.
        for (const Run& run : runs) nanoseconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
        // The base class still prints the usual console lines.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-24s %12s %12s %8s\n", "operation", "ours (ns)", "SDL (ns)", "ratio");
    for (const char* row : {"BltKeyed80", "BltOpaque800", "StretchKeyed64to160", "FadeRect400"}) {
        // A name that did not run, for instance because of a filter on the command line, is
        // inserted here with time 0, and the test below then leaves its row out and avoids a
        // division by zero.
        double ours = reporter.nanoseconds[std::string("Ours_") + row];
        double sdl = reporter.nanoseconds[std::string("Sdl_") + row];
        if (ours > 0 && sdl > 0)
            std::printf("%-24s %12.0f %12.0f %8.2f\n", row, ours, sdl, ours / sdl);
    }
    benchmark::Shutdown();
}
