// ControlCheck and the devices under it, driven through the headless driver.
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/startup.h"
#include "shell/controls.h"

#include <gtest/gtest.h>

namespace {

// Sets simulated keys, mouse buttons, mouse movement and the stick, lets ControlCheck turn them
// into the global control flags, and compares those flags. Devices and flags outlive a test, so
// the fixture puts them back before each one. A device change shows only after the next
// ControlCheck. When a connected stick has been unplugged, that call stays in the joystick screen
// until Escape, so those tests feed keys from a frame hook that runs during the call.
class ControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitScreen();
        for (int k = 1; k < 256; ++k) headless::SetKey(k, false);
        headless::SetMouseButton(1, false);
        headless::SetMouseButton(2, false);
        headless::PlugJoystick(false);
        headless::SetStick(0, 0);
        // Has to precede the ControlCheck below: with the stick unplugged and a 0 left by an
        // earlier test, that call would open the joystick screen and wait for a key.
        joystickAbsent = -1;
        ControlCheck(); // drain taps and movement left by earlier tests
        mouseTravelX = 0;
        inputLeft = inputRight = inputDown = inputFlip = false;
        leftLatch = rightLatch = downLatch = flipLatch = false;
        pauseRequested = 0;
        programRunning = true;
    }
    // The hooks capture locals of a test body by reference, so none may stay installed after it.
    void TearDown() override { headless::SetFrameHook(nullptr); }
};

TEST_F(ControlTest, HeldKeyStaysActiveAndReleaseClearsControlAndLatch) {
    headless::SetKey(kKeyLeft, true);
    for (int frame = 0; frame < 3; ++frame) {
        ControlCheck();
        EXPECT_TRUE(inputLeft);
        // Set by hand so that the release has a latch to clear; the later passes also show that a
        // set latch does not stop a held key.
        leftLatch = true;
    }
    headless::SetKey(kKeyLeft, false);
    ControlCheck();
    EXPECT_FALSE(inputLeft);
    EXPECT_FALSE(leftLatch);
}

TEST_F(ControlTest, EachKeyDrivesItsControl) {
    struct Case {
        int key;
        bool* control;
    };
    const Case cases[] = {{kKeyLeft, &inputLeft},
                          {kKeyRight, &inputRight},
                          {kKeyDown, &inputDown},
                          {kKeyUp, &inputFlip}};
    for (const Case& c : cases) {
        headless::SetKey(c.key, true);
        ControlCheck();
        EXPECT_TRUE(*c.control) << c.key;
        headless::SetKey(c.key, false);
        ControlCheck();
        EXPECT_FALSE(*c.control) << c.key;
    }
    headless::SetKey(kKeyEscape, true);
    ControlCheck();
    EXPECT_EQ(pauseRequested, 1);
    headless::SetKey(kKeyEscape, false);
    ControlCheck();
    EXPECT_EQ(pauseRequested, 1) << "the game loops reset the request, not the reader";
    headless::SetKey(kKeyF10, true);
    ControlCheck();
    EXPECT_FALSE(programRunning);
}

TEST_F(ControlTest, AQuickTapBetweenTwoReadsIsNotLost) {
    headless::SetKey(kKeyUp, true);
    headless::SetKey(kKeyUp, false);
    ControlCheck();
    EXPECT_TRUE(inputFlip);
    // -1 marks a tap that was over before the reading; it counts for that one reading and drops to
    // 0 at the next.
    EXPECT_EQ(keyState[kKeyUp], -1);
    ControlCheck();
    EXPECT_FALSE(inputFlip);
    EXPECT_EQ(keyState[kKeyUp], 0);

    headless::SetMouseButton(1, true);
    headless::SetMouseButton(1, false);
    ControlCheck();
    EXPECT_TRUE(inputFlip) << "a click shorter than a frame counts too";
}

TEST_F(ControlTest, MouseStepsNeedSixUnitsAndGiveOneStepPerFrame) {
    headless::MoveMouse(-5, 0);
    ControlCheck();
    EXPECT_FALSE(inputLeft);
    // Travel adds up across readings: -5 and -1 make -6, which gives the step and returns the
    // travel to 0.
    headless::MoveMouse(-1, 0);
    ControlCheck();
    EXPECT_TRUE(inputLeft);
    EXPECT_EQ(mouseTravelX, 0);
    ControlCheck();
    EXPECT_FALSE(inputLeft);

    headless::MoveMouse(40, 0);
    ControlCheck();
    EXPECT_TRUE(inputRight);
    EXPECT_EQ(mouseTravelX, 0) << "a fast movement still gives one step";

    // Each step empties the travel. Had this 10 been kept, the -10 would bring the sum to 0 and no
    // left step would follow.
    headless::MoveMouse(10, 0);
    ControlCheck();
    EXPECT_TRUE(inputRight);
    headless::MoveMouse(-10, 0);
    ControlCheck();
    EXPECT_TRUE(inputLeft);
    EXPECT_FALSE(inputRight);

    headless::SetMouseButton(2, true);
    ControlCheck();
    EXPECT_TRUE(inputDown);
}

TEST_F(ControlTest, JoystickAndKeyboardTogetherAndLeftPlusRight) {
    headless::PlugJoystick(true);
    InitJoystick();
    EXPECT_EQ(joystickAbsent, 0);
    headless::SetKey(kKeyLeft, true);
    ControlCheck();
    EXPECT_TRUE(inputLeft) << "a centred stick does not clear the keyboard's control";
    headless::SetKey(kKeyLeft, false);

    struct Case {
        int x, y;
        bool left, right, down;
    };
    // The limits are exclusive: -800 does nothing while -801 is left, and down starts at 901.
    // Pushing up, even to -1000, drives none of the three.
    const Case cases[] = {{-800, 0, false, false, false}, {-801, 0, true, false, false},
                          {801, 0, false, true, false},   {0, 900, false, false, false},
                          {0, 901, false, false, true},   {0, -1000, false, false, false}};
    for (const Case& c : cases) {
        headless::SetStick(c.x, c.y);
        ControlCheck();
        EXPECT_EQ(inputLeft, c.left) << c.x << "," << c.y;
        EXPECT_EQ(inputRight, c.right) << c.x << "," << c.y;
        EXPECT_EQ(inputDown, c.down) << c.x << "," << c.y;
    }
    headless::SetStick(0, 0);
    headless::SetJoystickButton(1, true);
    headless::SetJoystickButton(2, true);
    ControlCheck();
    EXPECT_TRUE(inputFlip);
    EXPECT_EQ(pauseRequested, 1);
    // The fixture does not release joystick buttons, so a held one would reach later tests.
    headless::SetJoystickButton(1, false);
    headless::SetJoystickButton(2, false);
}

TEST_F(ControlTest, WithoutAJoystickItIsNeverReadAndOnePluggedInIsReadFromTheNextReading) {
    headless::PlugJoystick(false);
    InitJoystick();
    EXPECT_EQ(joystickAbsent, -1);
    headless::SetJoystickButton(1, true);
    ControlCheck();
    EXPECT_FALSE(inputFlip);
    // The reading that finds the stick also uses it: the button held since before is reported in
    // the same call.
    headless::PlugJoystick(true);
    ControlCheck();
    EXPECT_EQ(joystickAbsent, 0);
    EXPECT_TRUE(inputFlip);
    headless::SetJoystickButton(1, false);
}

TEST(JoystickAxis, DeadZoneAndSaturation) {
    struct Case {
        int raw, scaled;
    };
    // Both ends are flat: 3277 still gives 0 and 31130 already gives 1000. A straight line between
    // them would put 16384 at about 470, inside the range accepted below.
    const Case cases[] = {{0, 0},        {3276, 0},     {-3276, 0},     {3277, 0},
                          {31130, 1000}, {32767, 1000}, {-32768, -1000}};
    for (const Case& c : cases) EXPECT_EQ(ScaleJoystickAxis(c.raw), c.scaled) << c.raw;
    EXPECT_GT(ScaleJoystickAxis(16384), 400);
    EXPECT_LT(ScaleJoystickAxis(16384), 600);
    EXPECT_EQ(ScaleJoystickAxis(-16384), -ScaleJoystickAxis(16384));
}

// Unplugging the stick during play opens the joystick screen; F1 with the stick back reconnects
// it, and Escape returns to the game.
TEST_F(ControlTest, UnpluggedJoystickShowsTheScreenAndF1Reconnects) {
    headless::PlugJoystick(true);
    // Connecting first sets joystickAbsent to 0; only then does the unplugging count as a loss to
    // report.
    InitJoystick();
    CreateBlankSurface(backgroundSurface, 800, 600, 0);
    headless::PlugJoystick(false);
    int idle = 0;
    headless::SetFrameHook([&] {
        ++idle;
        // Plugged in before F1 goes down, so that the reconnection finds a stick. The comma keeps
        // both calls under the one if.
        if (idle == 3) headless::PlugJoystick(true), headless::SetKey(kKeyF1, true);
        if (idle == 5) headless::SetKey(kKeyF1, false);
        if (idle == 8) headless::SetKey(kKeyEscape, true);
        if (idle == 10) headless::SetKey(kKeyEscape, false);
    });
    const int beeps = headless::BeepCount();
    ControlCheck();
    EXPECT_EQ(headless::BeepCount(), beeps + 1);
    EXPECT_EQ(joystickAbsent, 0) << "F1 reconnected the stick";
    EXPECT_GE(idle, 10) << "the screen waited for Escape to be released";
    bool yellow = false;
    // One pixel of 0xFFE0, full red and green in 5-6-5 form, is enough, so the check does not
    // depend on letter shapes.
    for (int x = 250; x < 500 && !yellow; ++x)
        for (int y = 380; y < 396; ++y)
            if (ReadPixel(primarySurface, x, y) == 0xFFE0) yellow = true;
    EXPECT_TRUE(yellow) << "Connection Established! is drawn in yellow";
}

TEST_F(ControlTest, FailedReconnectionSaysSo) {
    headless::PlugJoystick(true);
    InitJoystick();
    headless::PlugJoystick(false);
    int idle = 0;
    // The stick stays unplugged here, so F1 fails and joystickAbsent ends at -1; Escape then
    // leaves the screen.
    headless::SetFrameHook([&] {
        ++idle;
        if (idle == 2) headless::SetKey(kKeyF1, true);
        if (idle == 3) headless::SetKey(kKeyF1, false);
        if (idle == 4) headless::SetKey(kKeyEscape, true);
        if (idle == 5) headless::SetKey(kKeyEscape, false);
    });
    ControlCheck();
    EXPECT_EQ(joystickAbsent, -1);
    bool red = false;
    for (int x = 250; x < 400 && !red; ++x)
        for (int y = 380; y < 396; ++y)
            if (ReadPixel(primarySurface, x, y) == 0xF800) red = true;
    EXPECT_TRUE(red) << "Connection Failed! is drawn in red";
}

} // namespace
