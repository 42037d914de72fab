// The ending of a game: the blow-up of the field under the unrolling game-over
// picture, the fireworks of a type-B win, the rocket, the high-score entry and
// the final screen. Wickburn's ending is the same sequence with a few changes.
#include "menus/game_over.h"

#include "field/fuse_field.h"
#include "field/game_frame.h"
#include "field/game_state.h"
#include "menus/final_screen.h"
#include "menus/game_record.h"
#include "menus/high_scores.h"
#include "menus/menu_state.h"
#include "platform/fatal.h"
#include "platform/input.h"
#include "platform/music.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"
#include "shell/tables.h"

#include <cmath>

namespace {

constexpr int kTileCount = 192;
constexpr int kSparkSlots = 900; // fireworks use particles 0..900
constexpr int kBurstSize = 150;

// The colour of each firework spark (0..9 one of the spark pictures, 10 a
// random one each frame). Kept apart from the shared particle list, whose spare
// field other effects use; a slot never lit keeps colour 0.
std::array<int, kSparkSlots + 1> sparkColours{};

void PlayTrack(int track, bool repeat) {
    PlayMusic(track, repeat);
}

// The game ended by clearing the thirty lines of type B.
bool TypeBWon() {
    return game.gameType == kTypeB && game.lines == 0;
}

void Hold(Tick milliseconds, bool withPiece) {
    const Tick start = TickCount();
    while (TickCount() < start + milliseconds) {
        DrawGameScreen();
        if (withPiece) DrawFallingPiece();
        FlipAndClear(0);
    }
}

// The settled blocks, read cell by cell; particle i and scratchTiles[i] carry
// block i. Gives the last block's number (-1 for an empty field).
int CollectBlocks() {
    int n = -1;
    for (int y = 0; y <= 400; y += 20)
        for (int x = 0; x <= 240; x += 20) {
            ReadPixel(fieldSurfaces[0], x + 10, y + 10);
            if (pixelColour == 0) continue;
            ++n;
            BltOpaque(scratchTiles[static_cast<std::size_t>(n)], 0, 0, 20, 20, fieldSurfaces[0], x,
                      y, 20, 20);
            Particle& block = particles[static_cast<std::size_t>(n)];
            block.x = x;
            block.y = y;
            block.ySpeed = -std::floor(Rnd() * 2000 + 3000) / 1000;
            block.size = std::floor(Rnd() * 1000 + 100) / 5000; // the fall acceleration
        }
    return n;
}

// The blocks jump out of the field while the game-over picture rolls down over
// it: 361 frames.
void BlowUp(int lastBlock, int musicTrackAfter) {
    int unroll = -300;
    for (;;) {
        BltColorFill(fieldSurfaces[0], {}, 0);
        for (int i = 0; i <= lastBlock; ++i) {
            Particle& block = particles[static_cast<std::size_t>(i)];
            BltKeyed(fieldSurfaces[0], block.x, block.y, 20, 20,
                     scratchTiles[static_cast<std::size_t>(i)], 0, 0, 20, 20);
            block.y += block.ySpeed;
            block.ySpeed += block.size;
        }
        SetForeColor(fieldSurfaces[0], RGB(0, 0, 0));
        DrawBox(fieldSurfaces[0], 0, 0, 260, 1);
        BltOpaque(fieldSurfaces[0], 0, 1, kFieldWidth, unroll, fieldSurfaces[2], 0, 0, kFieldWidth,
                  kFieldHeight);
        if (unroll == 0) PlayTrack(musicTrackAfter, true);
        const bool more = unroll < kFieldHeight;
        if (more) unroll += 2;
        DrawGameScreen();
        FlipAndClear(0);
        if (!more) break;
    }
}

struct RocketPlace {
    const char* file;
    int width, height, x, y;
};
constexpr std::array<RocketPlace, 3> kRockets = {{{"\\graphics\\rocketsmall.bmp", 21, 50, 520, 450},
                                                  {"\\graphics\\rocketmed.bmp", 62, 150, 500, 350},
                                                  {"\\graphics\\rocket.bmp", 146, 355, 457, 150}}};
double rocketX = 0, rocketY = 0;

void DrawRocket() {
    BltKeyed(backBuffer, rocketX, rocketY, rocketSurface.width, rocketSurface.height, rocketSurface,
             0, 0, rocketSurface.width, rocketSurface.height);
}

// Cuts the visible screen into 192 tiles of 50 x 50 (particles 0..191 and scratchTiles 0..191)
// that will fly off upwards.
void CutScreenIntoTiles() {
    int i = 0;
    for (int x = 0; x < kScreenWidth; x += 50)
        for (int y = 0; y < kScreenHeight; y += 50) {
            BltOpaque(scratchTiles[static_cast<std::size_t>(i)], 0, 0, 50, 50, primarySurface, x, y,
                      50, 50);
            Particle& tile = particles[static_cast<std::size_t>(i)];
            tile.x = x;
            tile.y = y;
            tile.xSpeed = Signed(std::floor(Rnd() * 4000 + 1) / 1000);
            tile.ySpeed = -std::floor(Rnd() * 3000 + 1) / 1000;
            tile.size = 50;
            ++i;
        }
}

// The tiles rise off the screen over the background picture; with drawRocket the rocket is drawn
// over the background after every flip.
void TilesFlyOff(bool drawRocket) {
    bool allGone = false;
    while (!allGone) {
        allGone = true;
        for (int i = 0; i < kTileCount; ++i) {
            Particle& tile = particles[static_cast<std::size_t>(i)];
            if (tile.y <= -50) continue;
            allGone = false;
            BltOpaque(backBuffer, tile.x, tile.y, 50, 50, scratchTiles[static_cast<std::size_t>(i)],
                      0, 0, 50, 50);
            tile.x += tile.xSpeed;
            tile.y += tile.ySpeed;
            tile.ySpeed -= 0.1;
        }
        FlipAndClear(0);
        if (drawRocket) DrawRocket();
    }
}

// A burst of 150 sparks of one colour at a random point of the upper sky.
void LaunchFirework() {
    const double x = std::floor(Rnd() * 800);
    const double y = std::floor(Rnd() * 125);
    const int colour = Int(Rnd() * 11);
    for (int k = burstBase; k < burstBase + kBurstSize; ++k) {
        Particle& spark = particles[static_cast<std::size_t>(k)];
        spark.x = x;
        spark.y = y;
        spark.xSpeed = Signed(std::floor(Rnd() * 2000 + 1) / 1000);
        spark.ySpeed = Signed(std::floor(Rnd() * 2000 + 1) / 1000);
        spark.size = std::floor(Rnd() * 15000 + 1) / 1000;
        sparkColours[static_cast<std::size_t>(k)] = colour;
    }
    burstBase += kBurstSize;
    if (burstBase >= kSparkSlots) burstBase = 0;
}

// The type-B win: the play screen flies off in tiles and fireworks burst over
// the night sky until a button or key is pressed.
void Fireworks() {
    ScreenScope scope("fireworks");
    CutScreenIntoTiles();
    LoadSurface(backgroundSurface, "\\graphics\\worksback.bmp", kScreenWidth, kScreenHeight, 0);
    TilesFlyOff(false);
    FlipAndClear(0);
    do {
        if (std::floor(Rnd() * 30 + 1) == 15) LaunchFirework();
        for (int k = 0; k <= kSparkSlots; ++k) {
            Particle& spark = particles[static_cast<std::size_t>(k)];
            if (spark.size <= 0) continue;
            int colour = sparkColours[static_cast<std::size_t>(k)];
            if (colour == 10) colour = Int(Rnd() * 10);
            BltKeyed(backBuffer, spark.x, spark.y, spark.size, spark.size,
                     At(sparkFrames, colour, "firework colour"), 0, 0, 10, 10);
            spark.x += spark.xSpeed;
            spark.y += spark.ySpeed;
            spark.ySpeed += 0.1;
            spark.size -= 0.2;
            if (spark.size < 0) spark.size = 0;
        }
        ControlCheckHigh();
        FlipAndClear(0);
    } while (!firePressed && !backPressed && programRunning);
}

void WaitMilliseconds(Tick milliseconds) {
    const Tick start = TickCount();
    while (TickCount() < start + milliseconds) {
    }
}

} // namespace

bool RocketFollows() {
    if (game.gameMode == kWickburnMode) return game.level > 9;
    return (game.gameType == kTypeC && game.height > 5) ||
           (game.gameType == kTypeA && game.level > 9);
}

int RocketSize() {
    int size = 0;
    if (game.level >= 14) size = 1;
    if (game.level >= 17) size = 2;
    if (game.gameType == kTypeC && game.gameMode != kWickburnMode) {
        if (game.height > 5) size = 0;
        if (game.height > 8) size = 1;
        if (game.height > 11) size = 2;
    }
    return size;
}

void RocketBlast() {
    ScreenScope scope("rocket");
    CutScreenIntoTiles();
    LoadSurface(backgroundSurface, "\\graphics\\rocketback.bmp", kScreenWidth, kScreenHeight, 0);
    const RocketPlace& place = kRockets[static_cast<std::size_t>(RocketSize())];
    LoadSurface(rocketSurface, place.file, place.width, place.height, 0);
    rocketX = place.x;
    rocketY = place.y;
    LoadSurface(rocketFireFrames[0], "\\graphics\\rocketfire.bmp", 48, 40, 0);
    LoadSurface(rocketFireFrames[1], "\\graphics\\rocketfire2.bmp", 48, 40, 0);
    TilesFlyOff(true);
    FlipAndClear(0);
    double speed = 0.1;
    int flame = 1;
    WaitMilliseconds(3000);

    PlaySfx(kSoundQuake);
    const Tick ignition = TickCount() + 1500;
    do {
        flame += 1;
        if (flame == 3) flame = 1;
        BltKeyed(backBuffer, 506, rocketY + place.height - 2, 48, 40,
                 rocketFireFrames[static_cast<std::size_t>(flame - 1)], 0, 0, 48, 40);
        DrawRocket();
        if (TickCount() > ignition) {
            rocketY -= speed;
            speed += 0.1;
        }
        FlipAndClear(0);
    } while (rocketY > -50 - place.height);
    FlipAndClear(0);
    WaitMilliseconds(3000);
}

namespace {

// Both endings. Wickburn has no type-B win (so always the lost sound, the voice
// and the game-over music), holds the last picture a second longer, keeps its
// charges from flickering into the blown-up field, and has its own rocket rule.
void Ending(bool wickburn) {
    ScreenScope scope(wickburn ? "gameover2" : "gameover");
    CaptureMouse(false);
    NoteGameEnd();
    const bool won = !wickburn && TypeBWon();
    if (wickburn) fuseBurning = 1;
    SetMusicTempo(100);
    StopMusic();
    Tick hold = 2000;
    if (won) {
        PlayTrack(kTypeBWinTrack, false);
        hold = 4000;
    } else {
        PlaySfx(kSoundLost);
    }
    LoadSurface(fieldSurfaces[2], "\\graphics\\gameover.bmp", kFieldWidth, kFieldHeight, 0);
    Hold(hold, true);

    const int lastBlock = CollectBlocks();
    game.bombHidden = 1;
    PlaySfx(kSoundGlass);
    if (!won) PlaySfx(kVoiceGameOver + Int(Rnd() * 5));
    BlowUp(lastBlock, won ? kWinGameOverTrack : kGameOverTrack);

    PlaySfx(kSoundThud);
    if (RocketFollows()) PlayTrack(kRocketTrack, true);
    Hold(wickburn ? 4000 : 3000, false);
    if (wickburn) fuseBurning = 0;
    burstBase = 0;

    if (!wickburn && game.gameType == kTypeB && game.lines <= 0) Fireworks();
    // Quitting the program during the ending still keeps a qualifying score.
    if (RocketFollows() && programRunning) RocketBlast();
    if (ScoreQualifies()) NewHighScore();
    FinalScreen();
}

} // namespace

void GameOver() {
    Ending(false);
}

void GameOver2() {
    Ending(true);
}
