// The main menu's clicks, its pointer reader and its loop, driven through the headless driver.
#include "field/game_state.h"
#include "menus/high_scores.h"
#include "menus/main_menu.h"
#include "menus/menu_layout.h"
#include "menus/menu_state.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/startup.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/sounds.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Exercises the menu at three levels: clicks handed straight to CheckMenuButton1, device input
// passed through ControlCheckMenu, and whole runs of MainMenu steered from a frame hook. The code
// under test reads and writes globals such as the game settings, the pointer, the latch and the
// particles, so a test puts known values there, acts, and reads them back. The click tests start
// from the defaults set here, often again for each table row, and adjust them afterwards for the
// row at hand. The loop tests also need small picture and data files in a temporary program
// folder.
void SetMenuDefaults() {
    game.gameMode = 1;
    game.gameType = 0;
    // A slider counts as having reacted when it leaves 3, so the points clicked in the bounds test
    // must not map to this value.
    game.level = 3;
    game.height = 3;
    game.transparency = 3;
    game.typeCDifficulty = 1;
    musicOn = 1;
    sfxOn = 1;
    voiceOn = 1;
    // Away from both ends, so either arrow can move it: down to 4 or up to 6.
    musicTrack = 5;
    menuPage = 0;
    clickLatch = false;
    startRequested = 0;
    burstBase = 0;
    programRunning = true;
    // A size of 0 marks a slot that no burst has filled, which the spark tests rely on.
    for (Particle& p : particles) p = {};
}

// Puts the ten settings into one list so that a single comparison shows whether a click altered
// one of them. The page, the latch and the start request are left out, since those can change
// without a setting changing.
std::vector<double> Settings() {
    return {static_cast<double>(game.gameMode),     static_cast<double>(game.gameType),
            static_cast<double>(game.level),        game.height,
            static_cast<double>(game.transparency), static_cast<double>(game.typeCDifficulty),
            static_cast<double>(musicOn),           static_cast<double>(sfxOn),
            static_cast<double>(voiceOn),           static_cast<double>(musicTrack)};
}

// Clicks without the device reader: it places the pointer itself and calls the click handler. The
// latch is cleared first, so a latch found afterwards was set by this very click.
void ClickAt(int x, int y) {
    cursorX = x;
    cursorY = y;
    clickLatch = false;
    CheckMenuButton1();
}

class MenuClickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The previews of the high-score and help pages load these.
        for (const char* name : {"playclassic.bmp", "playbonus.bmp", "playfuse.bmp"})
            folder.WritePicture(name, 4, 4, 200, 0, 0);
        for (const char* name : {"playtypea.bmp", "playtypeb.bmp", "playtypec.bmp"})
            folder.WritePicture(name, 4, 4, 0, 200, 0);
        SetMenuDefaults();
    }
    TempProgramFolder folder{"menu-click"};
};

// Each area reacts strictly inside its bounds (or on them, for the inclusive difficulty
// buttons) and not one pixel outside.
TEST_F(MenuClickTest, EveryAreaReactsInsideItsBoundsOnly) {
    // Where the defaults already match what reacted looks for, prepare moves the state away, so
    // that only the click can make it true: the menu tab starts on page 2 and must end on page 0.
    // The difficulty rows choose type C, as the buttons take no clicks otherwise.
    struct Case {
        const char* name;
        Area area;
        bool inclusive;
        std::function<void()> prepare;
        std::function<bool()> reacted;
    };
    const std::vector<Case> cases = {
        {"menu tab", kMenuTabArea, false, [] { menuPage = 2; }, [] { return menuPage == 0; }},
        {"high tab", kHighTabArea, false, [] {}, [] { return menuPage == 1; }},
        {"help tab", kHelpTabArea, false, [] {}, [] { return menuPage == 2; }},
        {"exit tab", kExitTabArea, false, [] {}, [] { return !programRunning; }},
        {"classic", kModeAreas[0], false, [] {}, [] { return game.gameMode == 0; }},
        {"bonus", kModeAreas[1], false, [] { game.gameMode = 0; },
         [] { return game.gameMode == 1; }},
        {"wickburn", kModeAreas[2], false, [] {}, [] { return game.gameMode == 2; }},
        {"type A", kTypeAreas[0], false, [] { game.gameType = 1; },
         [] { return game.gameType == 0; }},
        {"type B", kTypeAreas[1], false, [] {}, [] { return game.gameType == 1; }},
        {"type C", kTypeAreas[2], false, [] {}, [] { return game.gameType == 2; }},
        {"level", kLevelSliderArea, false, [] {}, [] { return game.level != 3; }},
        {"height", kHeightSliderArea, false, [] {}, [] { return game.height != 3; }},
        {"transparency", kTransparencySliderArea, false, [] {},
         [] { return game.transparency != 3; }},
        {"easy", kDifficultyAreas[0], true, [] { game.gameType = 2; },
         [] { return game.typeCDifficulty == 0; }},
        {"hard", kDifficultyAreas[2], true, [] { game.gameType = 2; },
         [] { return game.typeCDifficulty == 2; }},
        {"music box", kMusicBoxArea, false, [] {}, [] { return musicOn == 0; }},
        {"effects box", kSoundFxBoxArea, false, [] {}, [] { return sfxOn == 0; }},
        {"voice box", kVoiceBoxArea, false, [] {}, [] { return voiceOn == 0; }},
        {"track down", kTrackDownArea, false, [] {}, [] { return musicTrack == 4; }},
        {"track up", kTrackUpArea, false, [] {}, [] { return musicTrack == 6; }},
        {"start", kStartArea, false, [] {}, [] { return startRequested == 1; }},
    };
    for (const Case& c : cases) {
        const Area& a = c.area;
        const int midX = (a.x1 + a.x2) / 2, midY = (a.y1 + a.y2) / 2;
        // With an exclusive bound x1 = 100, in is 1 and out is 0: 101 reacts and 100 does not.
        // Inclusive swaps them: 100 reacts and 99 does not.
        const int in = c.inclusive ? 0 : 1;  // the first pixel that counts, from a bound
        const int out = c.inclusive ? 1 : 0; // the first that does not
        struct Point {
            int x, y;
            bool reacts;
        };
        const Point points[] = {
            {a.x1 + in, midY, true},   {a.x1 - out, midY, false}, {a.x2 - in, midY, true},
            {a.x2 + out, midY, false}, {midX, a.y1 + in, true},   {midX, a.y1 - out, false},
            {midX, a.y2 - in, true},   {midX, a.y2 + out, false}, {midX, midY, true}};
        for (const Point& p : points) {
            // Reset for each point, as a click that lands changes the very state the next point is
            // judged by.
            SetMenuDefaults();
            c.prepare();
            ClickAt(p.x, p.y);
            EXPECT_EQ(c.reacted(), p.reacts) << c.name << " at " << p.x << ", " << p.y;
        }
    }
}

// The middle of each value's step, where the scenario runner clicks a slider, sets that value.
TEST_F(MenuClickTest, TheMiddleOfEverySliderStepSetsItsValue) {
    for (int v = 0; v <= 9; ++v) {
        EXPECT_EQ(SliderValue(SliderValueX(v)), v);
        SetMenuDefaults();
        ClickAt(SliderValueX(v), (kLevelSliderArea.y1 + kLevelSliderArea.y2) / 2);
        ClickAt(SliderValueX(v), (kHeightSliderArea.y1 + kHeightSliderArea.y2) / 2);
        ClickAt(SliderValueX(v), (kTransparencySliderArea.y1 + kTransparencySliderArea.y2) / 2);
        EXPECT_EQ(game.level, v);
        EXPECT_EQ(game.height, v);
        EXPECT_EQ(game.transparency, v);
    }
}

TEST_F(MenuClickTest, AClickThatChangesNothingSetsNoLatchAndMakesNoSparks) {
    struct Case {
        const char* name;
        int x, y;
        std::function<void()> prepare;
    };
    // The start button and the tab do act, but they set no latch and touch none of the compared
    // settings. The slider row clicks at 487 + 75 + 10 = 572, inside the step for 3, which is the
    // value already set.
    const std::vector<Case> cases = {
        {"the chosen mode", 535, 197, [] {}},
        {"nothing", 200, 200, [] {}},
        {"between two tabs", 491, 30, [] {}},
        {"the slider's own value", 487 + 25 * 3 + 10, 312, [] {}},
        {"start", 690, 490, [] {}},
        {"a tab to another page", 520, 30, [] {}},
        {"the chosen difficulty", 612, 340, [] { game.gameType = 2; }},
        {"a type button in Wickburn", 535, 255, [] { game.gameMode = 2, game.gameType = 1; }},
        {"the right arrow at track 30", 730, 412, [] { musicTrack = 30; }},
        {"the left arrow at track 0", 578, 412, [] { musicTrack = 0; }},
        {"an arrow with music off", 730, 412, [] { musicOn = 0; }},
    };
    for (const Case& c : cases) {
        SetMenuDefaults();
        c.prepare();
        const std::vector<double> before = Settings();
        ClickAt(c.x, c.y);
        EXPECT_FALSE(clickLatch) << c.name;
        EXPECT_EQ(burstBase, 0) << c.name;
        EXPECT_EQ(particles[0].size, 0) << c.name;
        EXPECT_EQ(Settings(), before) << c.name;
    }
}

TEST_F(MenuClickTest, AChangeLatchesTheClickAndSpraysAHundredSparksFromThePointer) {
    ClickAt(720, 312); // level 9
    EXPECT_EQ(game.level, 9);
    EXPECT_TRUE(clickLatch);
    EXPECT_EQ(burstBase, 100);
    for (int k = 0; k < 100; ++k) {
        const Particle& p = particles[static_cast<std::size_t>(k)];
        EXPECT_EQ(p.x, 720);
        EXPECT_EQ(p.y, 312);
        EXPECT_GT(p.size, 0);
        EXPECT_LE(p.size, 12.5);
        EXPECT_GE(std::abs(p.xSpeed), 0.001);
        EXPECT_LE(std::abs(p.xSpeed), 3.0);
    }
    EXPECT_EQ(particles[100].size, 0);

    // Five bursts fill slots 0..499; the sixth starts again at 0.
    for (int v = 0; v < 4; ++v) ClickAt(490 + 25 * v, 312);
    // The clicks at 490, 515, 540 and 565 set levels 0, 1, 2 and 3. Each differs from the level
    // before, so each adds a burst, and burstBase goes 200, 300, 400 and then back to 0 instead of
    // 500.
    EXPECT_EQ(burstBase, 0);
    EXPECT_GT(particles[499].size, 0);
    EXPECT_EQ(particles[500].size, 0);

    // Back to the main page by its tab counts as a change; going to another page does not.
    SetMenuDefaults();
    menuPage = 1;
    ClickAt(470, 30);
    EXPECT_EQ(menuPage, 0);
    EXPECT_TRUE(clickLatch);
    EXPECT_EQ(burstBase, 100);
    ClickAt(570, 30);
    EXPECT_EQ(menuPage, 2);
    EXPECT_FALSE(clickLatch);
    EXPECT_EQ(burstBase, 100);
}

TEST_F(MenuClickTest, WickburnIgnoresTheTypeButtonsAndKeepsTheStoredType) {
    game.gameMode = 2;
    game.gameType = 1;
    for (int type = 0; type < 3; ++type) {
        ClickAt((kTypeAreas[type].x1 + kTypeAreas[type].x2) / 2, 255);
        EXPECT_EQ(game.gameType, 1);
    }
    // The height slider works in Wickburn even with a stored type C, and the difficulty does not.
    game.gameType = 2;
    ClickAt(600, 350);
    EXPECT_EQ(game.height, 4);
    ClickAt(500, 330);
    EXPECT_EQ(game.typeCDifficulty, 1);
}

TEST_F(MenuClickTest, TypeCTradesTheHeightSliderForTheDifficultyButtons) {
    // Unlike both the default 3 and the 1 that a click at x = 520 would set, so a click reaching
    // the hidden slider would show.
    game.height = 6;
    ClickAt(690, 255); // type C
    EXPECT_EQ(game.gameType, 2);
    ClickAt(520, 350); // where the height slider was: the easy button's lower part
    EXPECT_EQ(game.height, 6);
    EXPECT_EQ(game.typeCDifficulty, 0);
    ClickAt(520, 357); // below the difficulty buttons, on the hidden slider
    EXPECT_EQ(game.height, 6);
    ClickAt(700, 325); // hard, on its top edge
    EXPECT_EQ(game.typeCDifficulty, 2);
    ClickAt(535, 255); // type A: the slider is back with its old value
    EXPECT_EQ(game.gameType, 0);
    EXPECT_EQ(game.height, 6);
    // The same point set the easy difficulty earlier; with type A it moves the slider to 1 and
    // leaves the difficulty at 2.
    ClickAt(520, 350);
    EXPECT_EQ(game.height, 1);
    EXPECT_EQ(game.typeCDifficulty, 2);
}

TEST_F(MenuClickTest, ModeAreasAreTestedInTheirOrder) {
    // At y = 175 the Classic and Bonus areas overlap: the Classic button takes the click, then
    // the Bonus button, tested next against the same point, takes it back.
    game.gameMode = 2;
    ClickAt(560, 175);
    EXPECT_EQ(game.gameMode, 1);
    // From mode 1 the click goes to 0 and back to 1, so the mode alone looks untouched and only
    // the latch records it.
    SetMenuDefaults();
    ClickAt(560, 175);
    EXPECT_EQ(game.gameMode, 1);
    EXPECT_TRUE(clickLatch) << "two changes that cancel out are still changes";
    SetMenuDefaults();
    // From mode 0 the Classic area has nothing to change, and Bonus alone acts.
    game.gameMode = 0;
    ClickAt(560, 175);
    EXPECT_EQ(game.gameMode, 1);
}

TEST_F(MenuClickTest, CheckBoxesToggleAndMusicArrowsStopAtTheEnds) {
    ClickAt(496, 413);
    EXPECT_EQ(musicOn, 0);
    ClickAt(496, 413);
    EXPECT_EQ(musicOn, 1);
    musicTrack = 1;
    ClickAt(578, 412);
    EXPECT_EQ(musicTrack, 0);
    ClickAt(578, 412);
    EXPECT_EQ(musicTrack, 0);
    musicTrack = 29;
    ClickAt(730, 412);
    EXPECT_EQ(musicTrack, 30);
    ClickAt(730, 412);
    EXPECT_EQ(musicTrack, 30);
    sfxOn = 0;
    ClickAt(496, 433);
    EXPECT_EQ(sfxOn, 1);
}

TEST_F(MenuClickTest, APageTabReloadsThePreviewPicturesOfTheModeAndType) {
    game.gameMode = 0;
    game.gameType = 2;
    ClickAt(520, 30);
    // The surfaces have these sizes although the files are 4 x 4, so the pictures are stretched to
    // the panel and the label.
    EXPECT_EQ(playPanelSurface.width, 276);
    EXPECT_EQ(playPanelSurface.height, 116);
    EXPECT_EQ(typeLabelSurface.width, 126);
    EXPECT_EQ(typeLabelSurface.height, 40);
    EXPECT_EQ(ReadPixel(playPanelSurface, 100, 50), RawFromRGB(RGB(200, 0, 0)));
}

TEST_F(MenuClickTest, SoundsOfEachClickInTheirOrder) {
    InitScreen();
    CreateSound();
    // The length of sounds is the number of sounds the click must start and its last entry the one
    // started last: {19, 101} means two sounds, ending with 101.
    struct Case {
        const char* name;
        int x, y;
        std::function<void()> prepare;
        std::vector<int> sounds; // the number started and the last one, or none
    };
    // Effects and voices are switched separately: with voice off the mode click keeps 19 and loses
    // 101, with effects off the type click gives only 106. The effects box switches before it
    // sounds, so turning effects on is heard and turning them off is silent.
    const std::vector<Case> cases = {
        {"classic", 612, 152, [] {}, {19, 101}},
        {"wickburn", 689, 197, [] {}, {19, 103}},
        {"classic, voice off", 612, 152, [] { voiceOn = 0; }, {19}},
        {"type B", 612, 255, [] {}, {20, 105}},
        {"type C, effects off", 690, 255, [] { sfxOn = 0; }, {106}},
        {"level", 700, 312, [] {}, {7}},
        {"difficulty", 700, 339, [] { game.gameType = 2; }, {7}},
        {"effects off", 496, 433, [] {}, {}},
        {"effects on", 496, 433, [] { sfxOn = 0; }, {8}},
        {"voice off", 496, 453, [] {}, {8}},
        {"track up", 730, 412, [] {}, {8}},
        {"high-score tab", 520, 30, [] {}, {23}},
        {"start", 690, 490, [] {}, {}},
        {"the chosen mode", 535, 197, [] {}, {}},
    };
    for (const Case& c : cases) {
        SetMenuDefaults();
        c.prepare();
        const long long before = SoundsStarted();
        ClickAt(c.x, c.y);
        EXPECT_EQ(SoundsStarted() - before, static_cast<long long>(c.sounds.size())) << c.name;
        // With no sound expected, the last one started still belongs to an earlier case and says
        // nothing about this click.
        if (!c.sounds.empty()) {
            EXPECT_EQ(LastSoundStarted(), c.sounds.back()) << c.name;
        }
    }
}

// Resets the devices and then the pointer state for tests that go through ControlCheckMenu.
// joystickAbsent is set to -1 before the draining call so that an unplugged stick is not taken for
// a lost one.
class PointerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitScreen();
        headless::SetMouseButton(1, false);
        headless::SetMouseButton(2, false);
        headless::PlugJoystick(false);
        headless::SetStick(0, 0);
        headless::SetJoystickButton(1, false);
        joystickAbsent = -1;
        ControlCheckMenu(); // drain what earlier tests left
        // Placed only after the draining call, which could still move the pointer by old mouse
        // travel. The point is far enough from the edges for small moves not to be cut off.
        cursorX = 390;
        cursorY = 290;
        firePressed = backPressed = clickLatch = false;
    }
    void TearDown() override { headless::SetFrameHook(nullptr); }
};

TEST_F(PointerTest, MouseMovesThePointerWithinTheScreen) {
    headless::MoveMouse(-25, 40);
    ControlCheckMenu();
    EXPECT_EQ(cursorX, 365);
    EXPECT_EQ(cursorY, 330);
    headless::MoveMouse(-5000, 5000);
    ControlCheckMenu();
    EXPECT_EQ(cursorX, 0);
    EXPECT_EQ(cursorY, kCursorMaxY);
    headless::MoveMouse(5000, -5000);
    ControlCheckMenu();
    EXPECT_EQ(cursorX, kCursorMaxX);
    EXPECT_EQ(cursorY, 0);
}

TEST_F(PointerTest, ButtonsSetTheirFlagsAndReleaseClearsFireAndLatch) {
    headless::SetMouseButton(1, true);
    ControlCheckMenu();
    EXPECT_TRUE(firePressed);
    // Set by hand in place of a menu click, to show that the reader clears it on release and not
    // while the button is held.
    clickLatch = true;
    ControlCheckMenu();
    EXPECT_TRUE(firePressed);
    EXPECT_TRUE(clickLatch) << "held: the latch stays";
    headless::SetMouseButton(1, false);
    ControlCheckMenu();
    EXPECT_FALSE(firePressed);
    EXPECT_FALSE(clickLatch);

    headless::SetMouseButton(2, true);
    ControlCheckMenu();
    headless::SetMouseButton(2, false);
    ControlCheckMenu();
    EXPECT_TRUE(backPressed) << "the second button is only ever noted";
}

TEST_F(PointerTest, JoystickMovesThePointerByAFifthOfItsDeflectionAndClicks) {
    headless::PlugJoystick(true);
    InitJoystick();
    struct Case {
        int x, y, dx, dy;
    };
    // The results match the deflection divided by 200 with the fraction dropped toward zero: 1000
    // gives 5, 399 gives 1, -400 gives -2 and -21 gives 0.
    const Case cases[] = {{1000, 0, 5, 0}, {-1000, 0, -5, 0}, {399, -400, 1, -2}, {20, -20, 0, 0},
                          {199, 0, 0, 0},  {0, 999, 0, 4},    {-21, 21, 0, 0}};
    for (const Case& c : cases) {
        cursorX = 390;
        cursorY = 290;
        headless::SetStick(c.x, c.y);
        ControlCheckMenu();
        EXPECT_EQ(cursorX, 390 + c.dx) << c.x;
        EXPECT_EQ(cursorY, 290 + c.dy) << c.y;
    }
    // A full deflection moves 5 pixels: 2 - 5 would be -3 and is held at 0, and y is held at its
    // maximum in the same way.
    headless::SetStick(-1000, 1000);
    cursorX = 2;
    cursorY = kCursorMaxY - 1;
    ControlCheckMenu();
    EXPECT_EQ(cursorX, 0) << "the stick cannot push the pointer off the screen";
    EXPECT_EQ(cursorY, kCursorMaxY);

    headless::SetStick(0, 0);
    headless::SetJoystickButton(1, true);
    ControlCheckMenu();
    EXPECT_TRUE(firePressed);
    headless::SetMouseButton(1, true);
    headless::SetJoystickButton(1, false);
    ControlCheckMenu();
    EXPECT_TRUE(firePressed) << "either button keeps it held";
    headless::SetMouseButton(1, false);
    ControlCheckMenu();
    EXPECT_FALSE(firePressed);
}

TEST_F(PointerTest, AFailingJoystickShowsItsScreenAndTheMenuGoesOnWithoutIt) {
    headless::PlugJoystick(true);
    InitJoystick();
    headless::PlugJoystick(false);
    int idle = 0;
    // ControlCheckMenu does not return while the joystick screen is up, so Escape has to come from
    // the hook. It is pressed just once, enough for the single screen this test expects.
    headless::SetFrameHook([&] {
        ++idle;
        if (idle == 2) headless::SetKey(kKeyEscape, true);
        if (idle == 3) headless::SetKey(kKeyEscape, false);
    });
    const int beeps = headless::BeepCount();
    headless::MoveMouse(10, 0);
    ControlCheckMenu();
    EXPECT_EQ(headless::BeepCount(), beeps + 1);
    EXPECT_EQ(joystickAbsent, -1);
    EXPECT_EQ(cursorX, 400) << "the mouse was read first";
    ControlCheckMenu();
    EXPECT_EQ(headless::BeepCount(), beeps + 1) << "the stick is not read again";
}

// The whole menu loop with small pictures of its own: the opening, clicks, and the Exit tab.
class MenuLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitScreen();
        CreateBlankSurface(backgroundSurface, 800, 600, 0);
        // Not black, so a non-zero pixel proves that the picture reached the screen.
        folder.WritePicture("menu.bmp", 8, 6, 0, 0, 120);
        for (const char* name : {"playclassic.bmp", "playbonus.bmp", "playfuse.bmp",
                                 "playtypea.bmp", "playtypeb.bmp", "playtypec.bmp"})
            folder.WritePicture(name, 4, 4, 200, 0, 0);
        folder.Write("TSys/maindata.inf", settings);
        std::vector<std::string> scores;
        // Each entry takes four lines, a quoted name and three numbers, so the file has 35 * 4 =
        // 140 lines.
        for (int i = 0; i < 35; ++i) scores.insert(scores.end(), {"\"ANN\"", "100", "3", "1"});
        folder.Write("TSys/hs.inf", CrLfLines(scores));
        headless::SetMouseButton(1, false);
        joystickAbsent = -1;
        programRunning = true;
        menuPage = 0;
        cursorX = 390;
        cursorY = 290;
    }
    void TearDown() override {
        headless::SetFrameHook(nullptr);
        headless::SetMouseButton(1, false);
    }
    // Clicks at the screen point: move there, press for two frames, release.
    static void Step(int frame, int at, int x, int y) {
        // Mouse input is relative, so the move is worked out from where the pointer is in this
        // frame. Steps must start more than two frames apart, or the release of one falls into the
        // press of the next.
        if (frame == at) headless::MoveMouse(x - cursorX, y - cursorY);
        if (frame == at) headless::SetMouseButton(1, true);
        if (frame == at + 2) headless::SetMouseButton(1, false);
    }
    TempProgramFolder folder{"menu-loop"};
    // The third line is the level, 2. Kept as a member so that a test can compare the file with it
    // after the run.
    const std::string settings = CrLfLines({"1", "0", "2", "0", "0", "5", "1", "1", "1", "0"});
};

TEST_F(MenuLoopTest, ExitReturnsAtOnceWithoutSavingChangedSettings) {
    int frame = 0;
    std::vector<std::string> screens;
    headless::SetFrameHook([&] {
        ++frame;
        screens.push_back(CurrentScreen());
        // The opening takes 61 frames, so the clicks start later, ten frames apart. x = 700 is 8.5
        // steps of 25 from 487, which gives level 8.
        Step(frame, 70, 700, 312); // level 8
        Step(frame, 80, 496, 433); // effects off
        Step(frame, 90, 745, 30);  // exit
    });
    MainMenu();
    EXPECT_FALSE(programRunning);
    EXPECT_EQ(game.level, 8);
    EXPECT_EQ(sfxOn, 0);
    EXPECT_EQ(folder.Read("TSys/maindata.inf"), settings);
    ASSERT_GE(screens.size(), 62u);
    EXPECT_EQ(screens[0], "menu-open");
    EXPECT_EQ(screens[60], "menu-open") << "61 frames of unfolding";
    EXPECT_EQ(screens[61], "menu");
    EXPECT_EQ(frame, 91) << "the frame of the exit click is the last";
}

TEST_F(MenuLoopTest, EveryEntryReadsBothFilesAndUnfoldsFromTheMiddle) {
    game.level = 7; // a game changed it; the file holds 2
    highScores[1][0][0].name = "OLD";
    int frame = 0;
    bool middleOnly = false, fullAtEnd = false;
    headless::SetFrameHook([&] {
        ++frame;
        // The numbers fit a band that grows from the middle by 5 rows on each side per frame: 300
        // in frame 1, 300 - 9 * 5 = 255 here and 300 - 60 * 5 = 0 in frame 61. Rows 254 and 345
        // are the first outside it.
        if (frame == 10) {
            // i = 255: rows 255..344 show the picture, the rest is black.
            middleOnly = ReadPixel(primarySurface, 400, 300) != 0 &&
                         ReadPixel(primarySurface, 400, 254) == 0 &&
                         ReadPixel(primarySurface, 400, 345) == 0;
        }
        if (frame == 61)
            fullAtEnd = ReadPixel(primarySurface, 5, 5) != 0 && ReadPixel(primarySurface, 5, 595);
        // Without this exit click MainMenu would go on; it comes after the last frame of the
        // opening.
        Step(frame, 65, 745, 30);
    });
    MainMenu();
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(highScores[1][0][0].name, "ANN");
    EXPECT_TRUE(middleOnly);
    EXPECT_TRUE(fullAtEnd);
}

} // namespace
