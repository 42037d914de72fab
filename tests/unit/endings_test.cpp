// The pause screen and the game-over sequence on a game prepared in memory: their phases frame
// by frame, their music and sounds, the rocket rules, and what they leave behind.
#include "field/charges.h"
#include "field/fuse_field.h"
#include "field/game_state.h"
#include "game_fixture.h"
#include "menus/game_over.h"
#include "menus/high_scores.h"
#include "menus/pause.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/sound.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/sounds.h"
#include "shell/tables.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Runs the pause screen, the rocket rules and both game-over sequences in memory and checks them
// frame by frame. For the sequences a test paints a field, hands OnFrame a hook and makes one
// blocking call; the hook samples screen name, music and pixels, and moves the simulated keys and
// buttons at chosen frame counts. The expectations then read those recordings by index, where
// index n belongs to frame n + 1. The hook has to supply the presses that let the blocking call
// return. Game state, inputs and score tables are globals, so the fixture sets the ones these
// tests depend on before each run.
constexpr std::uint8_t kPauseRed = 200;

class EndingTest : public testgame::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        LinkBuiltAudio(folder);
        characterSet = characterSetText;
        CreateSound();
        const std::filesystem::path g = folder / "graphics";
        // The two pictures are a tenth of the 260 x 420 field in each direction. Being one solid
        // colour, they give the same pixel value wherever a test samples the stretched result.
        WriteSolidBmp(g / "pause.bmp", 26, 42, kPauseRed, 0, 0);
        WriteSolidBmp(g / "gameover.bmp", 26, 42, 0, 0, 200);
        for (const char* name :
             {"worksback.bmp", "rocketback.bmp", "gameoverscreen.bmp", "newhighscreen.bmp"})
            WriteSolidBmp(g / name, 8, 6, 20, 20, 60);
        for (const char* name : {"rocketsmall.bmp", "rocketmed.bmp", "rocket.bmp"})
            WriteSolidBmp(g / name, 4, 8, 220, 220, 220);
        for (const char* name : {"rocketfire.bmp", "rocketfire2.bmp"})
            WriteSolidBmp(g / name, 4, 4, 250, 120, 0);
        musicOn = 1;
        sfxOn = 1;
        voiceOn = 1;
        // The simulated devices live outside the fixture, so a key or button left down by an
        // earlier test would otherwise count as a press here.
        for (int k = 1; k < 256; ++k) headless::SetKey(k, false);
        headless::SetMouseButton(1, false);
        headless::SetMouseButton(2, false);
        joystickAbsent = -1;
        firePressed = backPressed = clickLatch = backLatch = false;
        // Both tables of mode 0 get the scores 5000, 4000, 3000, 2000 and 1000, so a score of 900
        // enters neither of them.
        for (HighScoreTable& table : highScores[0])
            for (int k = 0; k < 5; ++k)
                table[static_cast<std::size_t>(k)] = {"X", 5000 - 1000 * k, 0, 0};
        frames = 0; // the loading bar of the sounds flipped
    }
};

TEST_F(EndingTest, PauseFoldsTheFieldAwayWaitsForASecondPressAndRestoresIt) {
    Row(20, "1.2.3.4.0.1.2");
    Row(19, "............3");
    const std::vector<std::uint16_t> before = fieldSurfaces[0].pixels;
    game.bombHidden = 0;

    std::vector<std::string> screens;
    std::vector<std::uint16_t> fieldCentre; // field pixel (130, 210) as shown on each frame
    int firstSound = -2;
    headless::SetKey(kKeyEscape, true); // still held from the game's request
    OnFrame([&] {
        screens.push_back(CurrentScreen());
        // Column 6 (x 120 to 139) of row 20 (y 400 to 419) contains this point. Row 20 was set to
        // "1.2.3.4.0.1.2", whose character 6 is '4', hence the tile colour expected below.
        fieldCentre.push_back(ReadPixel(primarySurface, kFieldScreenX + 130, kFieldScreenY + 410));
        if (frames == 1) firstSound = LastSoundStarted();
        // F10 goes down and up again while the pause waits, to show that the request is recorded
        // in programRunning without cutting the pause short.
        if (frames == 60) headless::SetKey(kKeyF10, true);
        if (frames == 62) headless::SetKey(kKeyF10, false);
        if (frames == 80) headless::SetKey(kKeyEscape, false);
        if (frames == 100) headless::SetKey(kKeyEscape, true);
        if (frames == 130) headless::SetKey(kKeyEscape, false);
    });
    pauseRequested = 1;
    PauseScreen();

    EXPECT_EQ(firstSound, 15);
    EXPECT_EQ(LastSoundStarted(), 16);
    // 14 frames folding the field, 14 unfolding the picture; held until frame 80, pressed at
    // 100 and held to 130; then 28 frames back.
    ASSERT_EQ(frames, 131 + 28);
    for (const std::string& s : screens) EXPECT_EQ(s, "pause");
    // Index 0 is the first folding frame and 13 the last; 14 to 27 unfold the picture. The way
    // back starts at index 131, so its fourteenth frame, 131 + 13, is again the moment when
    // nothing of the field shows.
    EXPECT_EQ(fieldCentre[0], testgame::TileColour(4)) << "the field in full at i = 0";
    EXPECT_EQ(fieldCentre[13], 0u) << "folded to a line";
    const std::uint16_t pauseColour = RawFromRGB(RGB(kPauseRed, 0, 0));
    EXPECT_EQ(fieldCentre[27], pauseColour);
    EXPECT_EQ(fieldCentre[90], pauseColour) << "still paused after the held key was released";
    EXPECT_EQ(fieldCentre[120], pauseColour) << "still paused while the second press is held";
    EXPECT_EQ(fieldCentre[131 + 13], 0u);
    EXPECT_EQ(fieldCentre.back(), testgame::TileColour(4));
    EXPECT_EQ(fieldSurfaces[0].pixels, before) << "the field is exactly as before";
    EXPECT_EQ(game.bombHidden, 0);
    EXPECT_EQ(pauseRequested, 0);
    EXPECT_FALSE(programRunning) << "F10 was noted, but it did not end the pause";
}

TEST(RocketRules, WhichGamesGetTheRocketAndHowBig) {
    struct Case {
        int mode, type, level;
        double height;
        bool follows;
        int size;
    };
    // The rows sit on both sides of each limit. Type 0 follows from level 10, with size 1 from
    // level 14 and size 2 from 17. Type 2 goes by height instead: 6 follows, 9 gives size 1 and 12
    // size 2. Type 1 has no rocket here. In mode 2 the type is ignored and the level decides, so
    // {2, 2, 10, 9} gives size 0 although height 9 alone would give 1.
    const Case cases[] = {
        {0, 0, 9, 0, false, 0},  {0, 0, 10, 0, true, 0},  {1, 0, 13, 0, true, 0},
        {0, 0, 14, 0, true, 1},  {1, 0, 16, 0, true, 1},  {0, 0, 17, 0, true, 2},
        {1, 0, 20, 0, true, 2},  {0, 1, 15, 0, false, 1}, {0, 2, 3, 5, false, 0},
        {0, 2, 3, 6, true, 0},   {1, 2, 18, 8, true, 0},  {0, 2, 1, 9, true, 1},
        {1, 2, 1, 11, true, 1},  {0, 2, 1, 12, true, 2},  {1, 2, 1, 20, true, 2},
        {2, 0, 9, 0, false, 0},  {2, 2, 10, 9, true, 0},  {2, 1, 14, 0, true, 1},
        {2, 2, 17, 12, true, 2},
    };
    for (const Case& c : cases) {
        game.gameMode = c.mode;
        game.gameType = c.type;
        game.level = c.level;
        game.height = c.height;
        EXPECT_EQ(RocketFollows(), c.follows)
            << c.mode << c.type << " " << c.level << " " << c.height;
        // The size is compared only where a rocket follows, or for type 1, where it is still
        // worked out from the level: 15 gives 1.
        if (c.follows || c.type == 1) {
            EXPECT_EQ(RocketSize(), c.size)
                << c.mode << c.type << " " << c.level << " " << c.height;
        }
    }
}

TEST_F(EndingTest, AnEmptyFieldStillUnrollsOver361FramesAndALowScoreGoesToTheFinalScreen) {
    game.displayedScore = 900; // below rank 4 (1000)
    std::map<std::string, int> screenFrames;
    std::vector<int> music;
    std::vector<std::uint16_t> fieldTop;
    OnFrame([&] {
        const std::string screen = CurrentScreen();
        // Frames are counted per screen name, so the presses below are timed from the start of the
        // final screen however long the phases before it took.
        const int n = ++screenFrames[screen];
        if (screen == "gameover") {
            music.push_back(MusicTrackPlaying());
            fieldTop.push_back(ReadPixel(primarySurface, kFieldScreenX + 130, kFieldScreenY + 1));
        }
        if (screen == "final" && n == 300) headless::SetMouseButton(1, true);
        if (screen == "final" && n == 303) headless::SetMouseButton(1, false);
    });
    GameOver();
    EXPECT_EQ(screenFrames.count("highscore"), 0u);
    EXPECT_EQ(screenFrames.count("rocket"), 0u);
    EXPECT_EQ(screenFrames.count("fireworks"), 0u);
    // 2000 ms of hold (120 frames), 361 of blow-up and unrolling, 3000 ms of hold.
    ASSERT_EQ(screenFrames["gameover"], 120 + 361 + 180);
    // Index 100 lies in the opening hold of 120 frames. The blow-up starts at index 120, and the
    // picture begins to unroll 150 frames later, which is also when the music starts.
    EXPECT_EQ(music[100], -1) << "the game's music stopped";
    EXPECT_EQ(music[120 + 149], -1);
    EXPECT_EQ(music[120 + 150], kGameOverTrack) << "at unroll = 0";
    const std::uint16_t pictureColour = RawFromRGB(RGB(0, 0, 200));
    EXPECT_EQ(fieldTop[120 + 150], 0u) << "nothing unrolled yet";
    EXPECT_EQ(fieldTop[120 + 151], pictureColour);
    EXPECT_EQ(game.bombHidden, 1);
}

TEST_F(EndingTest, TheBlocksOfTheFieldJumpOutWhileThePictureUnrolls) {
    Row(20, "1111111111111");
    Row(10, "2............");
    game.displayedScore = 0;
    std::vector<std::uint16_t> bottom;
    OnFrame([&] {
        const std::string screen = CurrentScreen();
        if (screen == "gameover") bottom.push_back(ReadPixel(fieldSurfaces[0], 130, 410));
        // The button is down only on frames divisible by 400, so the final screen gets a press
        // and, one frame later, the release it waits for.
        if (screen == "final") headless::SetMouseButton(1, frames % 400 == 0);
    });
    GameOver();
    ASSERT_GE(bottom.size(), 481u);
    EXPECT_EQ(bottom[119], testgame::TileColour(1)) << "the field as it ended";
    EXPECT_EQ(bottom[125], 0u) << "the bottom row jumped up";
    // Blocks are collected row by row from the top: the lone block of row 10 is block 0.
    EXPECT_EQ(particles[0].x, 0);
    // In a tile 20 pixels wide, index 210 is the pixel (10, 10). Block 0 is the '2' of row 10;
    // blocks 1 to 13 are the thirteen '1' blocks of row 20, at x = 0 to 240.
    EXPECT_EQ(scratchTiles[0].pixels[210], testgame::TileColour(2));
    EXPECT_EQ(particles[1].x, 0);
    EXPECT_EQ(particles[13].x, 240);
    EXPECT_EQ(scratchTiles[13].pixels[210], testgame::TileColour(1));
    EXPECT_GE(particles[1].size, 0.02) << "the fall acceleration";
    EXPECT_LE(particles[1].size, 0.22);
    EXPECT_EQ(bottom[480], RawFromRGB(RGB(0, 0, 200))) << "the picture fills the field";
}

TEST_F(EndingTest, ATypeBWinPlaysTheJingleAndFireworksThenAHighLevelTypeAGetsTheRocket) {
    game.gameType = 1;
    // Type 1 with no lines left is what GameOver takes as a win; the score of 900 keeps the
    // high-score entry out of the way.
    game.lines = 0;
    game.displayedScore = 900;
    std::map<std::string, int> screenFrames;
    std::vector<int> music;
    OnFrame([&] {
        const std::string screen = CurrentScreen();
        const int n = ++screenFrames[screen];
        if (screen == "gameover") music.push_back(MusicTrackPlaying());
        if ((screen == "fireworks" && n == 500) || (screen == "final" && n == 300))
            headless::SetMouseButton(1, true);
        if ((screen == "fireworks" && n == 503) || (screen == "final" && n == 303))
            headless::SetMouseButton(1, false);
    });
    GameOver();
    EXPECT_EQ(music[10], kTypeBWinTrack);
    EXPECT_EQ(screenFrames["gameover"], 240 + 361 + 180) << "the win holds 4000 ms";
    EXPECT_EQ(music[240 + 150], kWinGameOverTrack);
    EXPECT_GE(screenFrames["fireworks"], 500);
    EXPECT_EQ(screenFrames.count("rocket"), 0u);

    // Type A ending at level 10: the rocket's music after the unrolling, then the launch.
    game.gameType = 0;
    game.level = 10;
    // The hook still runs for the second game. Without the clearing, its counts would go on from
    // the first game, the frame-300 press would not come, and the final screen would keep waiting.
    screenFrames.clear();
    music.clear();
    GameOver();
    EXPECT_EQ(screenFrames.count("fireworks"), 0u);
    EXPECT_EQ(music.back(), kRocketTrack);
    ASSERT_GT(screenFrames["rocket"], 0);
    EXPECT_EQ(rocketSurface.width, 21) << "the small rocket";
    EXPECT_EQ(rocketSurface.height, 50);
}

// Wickburn's ending: never a type-B win (whatever type the menu left), the charges held still,
// the last picture held 4000 ms, the rocket from level 10, the Wickburn high-score table.
TEST_F(EndingTest, GameOver2IsTheEndingWithoutTypesAndWithALongerLastHold) {
    game.gameMode = 2;
    // With type 1 and no lines left, GameOver would see a win, so the losing sound expected below
    // shows that GameOver2 ignores the type.
    game.gameType = 1;
    game.lines = 0;
    game.level = 10;
    game.displayedScore = 900;
    for (int k = 0; k < 5; ++k) {
        highScores[2][0][static_cast<std::size_t>(k)] = {"W", 5000 - 1000 * k, 0, 0};
        // The table for type 1 is filled with zeros, which 900 would beat. If the stored type
        // chose the table, the "highscore" screen would appear and the test would fail.
        highScores[2][1][static_cast<std::size_t>(k)] = {"W", 0, 0, 0};
    }
    chargeCount = 0;
    RecordCharge(100, 400);
    chargeTilePhase = 2.5;
    std::map<std::string, int> screenFrames;
    std::vector<int> music, burning;
    int firstSound = -2;
    OnFrame([&] {
        const std::string screen = CurrentScreen();
        const int n = ++screenFrames[screen];
        if (screen == "gameover2") {
            music.push_back(MusicTrackPlaying());
            burning.push_back(fuseBurning);
            if (n == 1) firstSound = LastSoundStarted();
            EXPECT_EQ(chargeTilePhase, 2.5) << "the charges hold still";
        }
        if (screen == "final" && n == 300) headless::SetMouseButton(1, true);
        if (screen == "final" && n == 303) headless::SetMouseButton(1, false);
    });
    GameOver2();
    EXPECT_EQ(firstSound, 9) << "lost, not the win jingle";
    // The last hold is 240 frames (4000 ms), against 180 in GameOver; the first two phases have
    // the same length in both.
    ASSERT_EQ(screenFrames["gameover2"], 120 + 361 + 240);
    EXPECT_EQ(screenFrames.count("gameover"), 0u);
    EXPECT_EQ(music[120 + 150], kGameOverTrack);
    EXPECT_EQ(music.back(), kRocketTrack);
    EXPECT_EQ(screenFrames.count("fireworks"), 0u);
    EXPECT_GT(screenFrames["rocket"], 0);
    EXPECT_EQ(screenFrames.count("highscore"), 0u) << "900 does not beat Wickburn's rank 4";
    for (int b : burning) EXPECT_EQ(b, 1);
    EXPECT_EQ(fuseBurning, 0);
}

} // namespace
