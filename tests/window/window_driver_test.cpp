// The window driver as the game runs it, on an X display of its own (tests/with-xvfb): pads that
// SDL makes itself plugged in and pulled out while the game reads them, as game controllers and
// as plain joysticks, the player's and the environment's pad mappings, the mouse held in play and
// free outside it, and a lost focus.
#include "platform/input.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/sdl_test_hooks.h"
#include "platform/startup.h"
#include "scratch_config.h"
#include "shell/controls.h"
#include "shell/options.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

// Reads the controls until the condition holds, for at most a second of X round trips.
bool Within(const std::function<bool()>& condition) {
    for (int i = 0; i < 100; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

// The condition stays false over a tenth of a second of readings.
bool Never(const std::function<bool()>& condition) {
    for (int i = 0; i < 10; ++i) {
        if (condition()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void WriteMapping(const ScratchConfig& scratch, const std::string& line) {
    std::ofstream(scratch.dir / "brixella" / "gamecontrollerdb.txt") << line << "\n";
}

// One window for the whole suite, shown in a window of 800 x 600; the game's settings store
// is a scratch one, and the sound is SDL's silent one.
class WindowDriver : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("BRIXELLA_WINDOWED", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        scratch = new ScratchConfig;
        InitScreen();
        InitInput();
        InitJoystick();
        AcquireMouse();
    }
    static void TearDownTestSuite() {
        ReleaseMouse();
        ShutdownScreen();
        delete scratch;
    }
    void SetUp() override {
        sdltest::UnplugPad();
        InitJoystick();
        keyBindings = {};
        gameOptions = {};
        programRunning = true;
        ControlCheck();
        pauseRequested = 0;
    }
    static ScratchConfig* scratch;
};
ScratchConfig* WindowDriver::scratch = nullptr;

TEST_F(WindowDriver, APadPluggedInDuringTheGameIsReadFromTheNextReadingAndLostWhenPulledOut) {
    EXPECT_EQ(joystickAbsent, -1);
    ASSERT_TRUE(sdltest::PlugPad(true));
    EXPECT_TRUE(sdltest::FirstPadIsGameController());
    ControlCheck();
    EXPECT_EQ(joystickAbsent, 0) << "opened by the reading after it was plugged in";

    // The pad's buttons in the order SDL gives a virtual controller: A, B, then the d-pad up,
    // down, left, right; its axes the left stick's x and y.
    sdltest::SetPadAxis(0, -32768);
    EXPECT_TRUE(Within([] { return ControlCheck(), inputLeft; }));
    sdltest::SetPadAxis(0, 0);
    sdltest::SetPadAxis(1, 32767);
    EXPECT_TRUE(Within([] { return ControlCheck(), inputDown && !inputLeft; }));
    sdltest::SetPadAxis(1, 0);
    struct Case {
        int button;
        bool* control;
    };
    const Case cases[] = {{0, &inputFlip}, {4, &inputLeft}, {5, &inputRight}, {3, &inputDown}};
    for (const Case& c : cases) {
        sdltest::SetPadButton(c.button, true);
        EXPECT_TRUE(Within([&] { return ControlCheck(), *c.control; })) << c.button;
        sdltest::SetPadButton(c.button, false);
        EXPECT_TRUE(Within([&] { return ControlCheck(), !*c.control; })) << c.button;
    }
    sdltest::SetPadButton(1, true);
    EXPECT_TRUE(Within([] { return ControlCheck(), pauseRequested == 1; })) << "B pauses";
    sdltest::SetPadButton(1, false);

    sdltest::UnplugPad();
    JoystickReading reading;
    EXPECT_TRUE(Within([&] { return !ReadJoystick(reading); })) << "a pulled pad fails its read";
    InitJoystick();
    EXPECT_EQ(joystickAbsent, -1);
}

TEST_F(WindowDriver, AJoystickWithoutMappingIsReadAsAPlainOne) {
    ASSERT_TRUE(sdltest::PlugPad(false));
    EXPECT_FALSE(sdltest::FirstPadIsGameController());
    EXPECT_TRUE(JoystickPluggedIn());
    InitJoystick();
    EXPECT_EQ(joystickAbsent, 0);
    sdltest::SetPadAxis(0, 32767);
    EXPECT_TRUE(Within([] { return ControlCheck(), inputRight; }));
    sdltest::SetPadAxis(0, 0);
    sdltest::SetPadHat(0x08); // SDL_HAT_LEFT
    EXPECT_TRUE(Within([] { return ControlCheck(), inputLeft; }));
    sdltest::SetPadHat(0);
    sdltest::SetPadButton(0, true);
    EXPECT_TRUE(Within([] { return ControlCheck(), inputFlip; })) << "its first button";
    sdltest::SetPadButton(0, false);
}

TEST_F(WindowDriver, ThePlayersMappingFileMakesAJoystickAPad) {
    ASSERT_TRUE(sdltest::PlugPad(false));
    const std::string guid = sdltest::PadGuid();
    sdltest::UnplugPad();
    WriteMapping(*scratch,
                 guid + ",Brixella mapped stick,a:b3,b:b2,leftx:a0,lefty:a1,platform:Linux,");
    InitInput(); // reads the mappings again, as at start
    ASSERT_TRUE(sdltest::PlugPad(false));
    EXPECT_TRUE(sdltest::FirstPadIsGameController());
    InitJoystick();
    sdltest::SetPadButton(3, true);
    EXPECT_TRUE(Within([] { return ControlCheck(), inputFlip; })) << "button 3 is A now";
    sdltest::SetPadButton(3, false);
    sdltest::SetPadButton(0, true);
    EXPECT_TRUE(Never([] { return ControlCheck(), inputFlip; }));
    sdltest::SetPadButton(0, false);
    std::filesystem::remove(scratch->dir / "brixella" / "gamecontrollerdb.txt");
}

TEST_F(WindowDriver, TheMouseIsFreeInAWindowOutsidePlayAndHeldInPlayAndFullScreen) {
    EXPECT_FALSE(sdltest::WindowFullscreen());
    EXPECT_FALSE(sdltest::RelativeMouseMode()) << "the menus in a window leave the pointer free";
    sdltest::WarpPointer(300, 200);
    EXPECT_TRUE(Within([] {
        ReadPointer();
        return cursorX == 300 && cursorY == 200;
    })) << "the game's pointer follows the system pointer";
    sdltest::WarpPointer(799, 599);
    EXPECT_TRUE(Within([] {
        ReadPointer();
        return cursorX == kCursorMaxX && cursorY == kCursorMaxY;
    }));

    CaptureMouse(true);
    EXPECT_TRUE(sdltest::RelativeMouseMode()) << "a game being played holds the mouse";
    EXPECT_FALSE(ReadMouse().pointerMoved);
    CaptureMouse(false);
    EXPECT_FALSE(sdltest::RelativeMouseMode());

    // Alt+Enter: full screen holds the mouse in the menus too, and a window frees it again.
    sdltest::SendKey("Return", true, true);
    sdltest::SendKey("Return", false, true);
    ReadKeyboard();
    EXPECT_TRUE(sdltest::WindowFullscreen());
    EXPECT_TRUE(sdltest::RelativeMouseMode());
    sdltest::SendKey("Return", true, true);
    sdltest::SendKey("Return", false, true);
    ReadKeyboard();
    EXPECT_FALSE(sdltest::WindowFullscreen());
    EXPECT_FALSE(sdltest::RelativeMouseMode());
}

TEST_F(WindowDriver, ALostFocusLetsTheHeldKeysGoAndAsksAGameToPause) {
    sdltest::SendKey("Left", true, false);
    ControlCheck();
    EXPECT_TRUE(inputLeft);
    EXPECT_FALSE(focusPauseRequested);
    sdltest::SendFocusLoss();
    ControlCheck();
    EXPECT_FALSE(inputLeft) << "let go with the focus";
    EXPECT_TRUE(focusPauseRequested);
    ControlCheck();
    EXPECT_FALSE(focusPauseRequested) << "once";

    gameOptions.pauseOnFocusLoss = false;
    sdltest::SendFocusLoss();
    ControlCheck();
    EXPECT_FALSE(focusPauseRequested);
    sdltest::SendKey("Left", false, false);
}

// SDL reads SDL_GAMECONTROLLERCONFIG once, when its joysticks start: a run of its own, with the
// mapping made for the GUID the test stick will have (SDL's layout: bus, checksum, vendor,
// product, version, driver, all little-endian; a mapping leaves the checksum 0).
TEST(PadMappingsFromTheEnvironment, SdlGamecontrollerconfigStandsAboveThePlayersFile) {
    if (sdltest::JoysticksStarted()) GTEST_SKIP() << "SDL started before: run this test alone";
    ScratchConfig scratch;
    const std::string guid = "ff000000091200000200000000007600";
    const std::string environment = guid + ",Brixella env stick,a:b5,b:b2,leftx:a0,lefty:a1,";
    setenv("SDL_GAMECONTROLLERCONFIG", environment.c_str(), 1);
    ASSERT_TRUE(sdltest::StartJoysticks());
    ASSERT_TRUE(sdltest::PlugPad(false));
    ASSERT_EQ(sdltest::PadGuid(), guid);
    WriteMapping(scratch,
                 guid + ",Brixella file stick,a:b3,b:b2,leftx:a0,lefty:a1,platform:Linux,");
    InitInput();
    InitJoystick();
    EXPECT_TRUE(sdltest::FirstPadIsGameController());
    sdltest::SetPadButton(5, true);
    EXPECT_TRUE(Within([] { return ControlCheck(), inputFlip; })) << "A from the environment";
    sdltest::SetPadButton(5, false);
    sdltest::SetPadButton(3, true);
    EXPECT_TRUE(Never([] { return ControlCheck(), inputFlip; }));
    sdltest::SetPadButton(3, false);
    sdltest::UnplugPad();
    unsetenv("SDL_GAMECONTROLLERCONFIG");
}

} // namespace
