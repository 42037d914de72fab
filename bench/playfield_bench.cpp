// The cost of one frame of play: DrawPlayfield, the falling piece and FlipAndClear(0) without
// presentation, on a Bonus field with garbage at height 9 and a score banner showing. Uses the
// pictures the build generated. The headless driver mixes the audio of every frame inside the
// flip (the real driver mixes on its own thread), so that cost is measured apart and taken off
// in the printed summary. Goal: under 0.5 ms a frame.
#include "field/banner_sparks.h"
#include "field/game_frame.h"
#include "field/game_state.h"
#include "field/playfield.h"
#include "game/garbage.h"
#include "menus/game_preparation.h"
#include "platform/headless.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/startup.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

void PrepareBonusField() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    SetProgramFolder(BRIXELLA_PROGRAM_DIR);
    InitScreen();
    CreateBlankSurface(backgroundSurface, kScreenWidth, kScreenHeight, 0);
    CreateGraphics();
    FillFallDelayTable();
    Randomize(9);
    musicOn = 0;
    game.gameMode = 1;
    game.gameType = 0;
    game.level = 9;
    game.height = 9;
    PrepareGame();
    DropGarbage(16);
    PunchHoles();
    game.currentPiece = 3;
    game.currentRotation = 1;
    game.pieceX = 100;
    game.pieceY = 60;
    game.nextPiece = 8;
    game.nextPiecePos = {291, 48};
    game.score = 123456;
    game.displayedScore = 100000;
    game.lines = 42;
    game.linesThisCheck = 4;
}

void PlayFrame() {
    if (game.bannerHold == 0 && game.bannerGrow == 0) FlashScore(9750);
    DrawPlayfield();
    DrawFallingPiece();
    FlipAndClear(0);
}

void MixOneFrame() {
    static std::int16_t stereo[2 * 735];
    MixAudio(stereo, 735);
}

void BM_PlayFrame(benchmark::State& state) {
    PrepareBonusField();
    for (auto _ : state) {
        PlayFrame();
        benchmark::DoNotOptimize(backBuffer.pixels.data());
    }
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawPlayfieldOnly(benchmark::State& state) {
    PrepareBonusField();
    for (auto _ : state) {
        DrawPlayfield();
        benchmark::DoNotOptimize(backBuffer.pixels.data());
    }
}
BENCHMARK(BM_DrawPlayfieldOnly)->Unit(benchmark::kMicrosecond);

void BM_HeadlessAudioMix(benchmark::State& state) {
    PrepareBonusField();
    for (auto _ : state) MixOneFrame();
}
BENCHMARK(BM_HeadlessAudioMix)->Unit(benchmark::kMicrosecond);

template <class F> double MillisecondsEach(F work, int count) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) work();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / count;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrepareBonusField();
    const double frame = MillisecondsEach(PlayFrame, 3000);
    const double mix = MillisecondsEach(MixOneFrame, 3000);
    std::printf("play frame: %.3f ms (headless audio mix %.3f ms of it); without the mix %.3f ms "
                "= %.1f %% of a 16.7 ms frame\n",
                frame, mix, frame - mix, (frame - mix) / (1000.0 / 60) * 100);
    return 0;
}
