// The cost of one frame of play: DrawPlayfield, the falling piece and FlipAndClear(0) without
// presentation, on a Bonus field with garbage at height 9 and a score banner showing. Uses the
// pictures the build generated; prints the milliseconds per frame (goal: under 0.5).
#include "game/banner_sparks.h"
#include "game/game_state.h"
#include "game/line_check.h"
#include "game/playfield.h"
#include "game/setup.h"
#include "game/standard_game.h"
#include "menus/game_preparation.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/tables.h"

#include <benchmark/benchmark.h>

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
    for (std::size_t i = 0; i < game.fallDelayTable.size(); ++i)
        game.fallDelayTable[i] = fallDelayValues[i];
    Randomize(9);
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

void PlayFrame(benchmark::State& state) {
    PrepareBonusField();
    for (auto _ : state) {
        if (game.bannerHold == 0 && game.bannerGrow == 0) FlashScore(9750);
        DrawPlayfield();
        DrawFallingPiece();
        FlipAndClear(0);
        benchmark::DoNotOptimize(backBuffer.pixels.data());
    }
    state.counters["ms_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlayFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
