// Keyboard, mouse and joystick reduced to the game's controls, polled once per frame.
#include "platform/input.h"

#include "platform/backend.h"
#include "platform/program.h"
#include "platform/screen.h"

#include <cstdlib>
#include <iostream>

std::array<int, 212> keyState = {};
int mouseTravelX = 0;
int joystickAbsent = -1;
bool inputLeft = false, inputRight = false, inputDown = false, inputFlip = false;
bool leftLatch = false, rightLatch = false, downLatch = false, flipLatch = false;
int pauseRequested = 0;

namespace {

bool flippedSinceKeyboardRead = true;

} // namespace

void NoteFlip() {
    flippedSinceKeyboardRead = true;
}

void InitInput() {
    std::string error;
    if (!backend::OpenInput(error)) {
        std::cerr << "brixella: DirectInput start-up failed: " << error << "\n";
        backend::ShowMessage(
            "DirectX Error: Error Initializing DirectInput",
            "Error Creating a DirectX DirectInput Object, The problem may be that you have an "
            "outdated version of DirectX, Brixella requires DirectX 8 or later to run. If you have "
            "an earlier version of DirectX, download the latest version from "
            "https://www.libsdl.org... Or, you may not have a mouse or keyboard hooked up "
            "properly. Also, you may have an error in a connected joystick. This program will now "
            "terminate!");
        ReleaseKeyboard();
        backend::Terminate(1);
    }
}

void InitJoystick() {
    joystickAbsent = 0;
    backend::PumpEvents();
    if (backend::JoystickCount() == 0) {
        joystickAbsent = -1;
        return;
    }
    // A listed stick that cannot be opened stays "present": the first read fails on it and
    // shows the joystick screen.
    backend::CloseJoystick();
    backend::OpenJoystick();
}

void AcquireMouse() {
    backend::SetRelativeMouse(true);
}
void ReleaseMouse() {
    backend::SetRelativeMouse(false);
}
void ReleaseKeyboard() {
    backend::CloseInput();
}

void ReadKeyboard() {
    backend::PumpEvents();
    if (!flippedSinceKeyboardRead) backend::IdleFrame(primarySurface);
    flippedSinceKeyboardRead = false;
    std::array<std::uint8_t, 256> keys{};
    backend::ReadKeys(keys);
    for (int k = 1; k <= 211; ++k)
        keyState[static_cast<std::size_t>(k)] = keys[static_cast<std::size_t>(k)] ? -1 : 0;
}

MouseReading ReadMouse() {
    backend::PumpEvents();
    MouseReading reading;
    std::array<bool, 2> buttons{};
    backend::ReadMouse(reading.dx, reading.dy, buttons);
    reading.left = buttons[0];
    reading.right = buttons[1];
    return reading;
}

int ScaleJoystickAxis(int raw) {
    const double deadZone = 0.10, saturation = 0.95;
    double v = static_cast<double>(raw) / 32767.0;
    double a = std::abs(v);
    if (a > 1) a = 1;
    int scaled;
    if (a < deadZone)
        scaled = 0;
    else if (a >= saturation)
        scaled = 1000;
    else
        scaled = static_cast<int>((a - deadZone) / (saturation - deadZone) * 1000.0);
    return v < 0 ? -scaled : scaled;
}

bool ReadJoystick(JoystickReading& reading) {
    backend::PumpEvents();
    int x = 0, y = 0;
    std::array<bool, 2> buttons{};
    if (!backend::ReadJoystick(x, y, buttons)) return false;
    reading.x = ScaleJoystickAxis(x);
    reading.y = ScaleJoystickAxis(y);
    reading.button1 = buttons[0];
    reading.button2 = buttons[1];
    return true;
}

void ControlCheck() {
    bool markLeft = false, markRight = false, markDown = false, markFlip = false;

    const MouseReading mouse = ReadMouse();
    mouseTravelX += mouse.dx;
    if (mouseTravelX < -5) {
        mouseTravelX = 0;
        inputLeft = markLeft = true;
    }
    if (mouseTravelX > 5) {
        mouseTravelX = 0;
        inputRight = markRight = true;
    }
    if (mouse.right) inputDown = markDown = true;
    if (mouse.left) inputFlip = markFlip = true;

    if (joystickAbsent != -1) {
        JoystickReading stick;
        if (!ReadJoystick(stick)) {
            // The failure path: the joystick screen, and nothing more of this frame's reading.
            joystickAbsent = -1;
            NoJoystick();
            return;
        }
        if (stick.x < -800) inputLeft = markLeft = true;
        if (stick.x > 800) inputRight = markRight = true;
        if (stick.y > 900) inputDown = markDown = true;
        if (stick.button1) inputFlip = markFlip = true;
        if (stick.button2) pauseRequested = 1;
    }

    ReadKeyboard();
    if (keyState[kKeyF10]) programRunning = false;
    if (keyState[kKeyLeft]) inputLeft = markLeft = true;
    if (keyState[kKeyRight]) inputRight = markRight = true;
    if (keyState[kKeyDown]) inputDown = markDown = true;
    if (keyState[kKeyUp]) inputFlip = markFlip = true;
    if (keyState[kKeyEscape]) pauseRequested = 1;

    if (!markLeft) inputLeft = leftLatch = false;
    if (!markRight) inputRight = rightLatch = false;
    if (!markDown) inputDown = downLatch = false;
    if (!markFlip) inputFlip = flipLatch = false;
}

// Drawn straight onto the visible screen over the frozen frame; the loops wait without flipping.
void NoJoystick() {
    ScreenScope scope("joystick");
    const char* const lines[4] = {
        "ERROR: Your controller has an error or has become disconnected!",
        "You cannot resume use of the controller until the game has begun again.",
        "To attempt to reconnect the control, plug it in now and hit F1",
        "Otherwise, hit escape to continue playing without the control!"};
    const int lineOffsets[4] = {0, 25, 60, 125};
    Surface& screen = primarySurface;

    backend::Beep();
    SetForeColor(screen, RGB(100, 0, 0));
    for (int x = 150; x <= 154; ++x)
        for (int y = 223; y <= 227; ++y)
            for (int i = 0; i < 4; ++i) DrawText(screen, x, y + lineOffsets[i], lines[i]);
    SetForeColor(screen, RGB(255, 255, 0));
    for (int i = 0; i < 4; ++i) DrawText(screen, 152, 225 + lineOffsets[i], lines[i]);
    backend::PresentStill(screen);

    const char* const attempt = "Attempting to re-connect josystick";
    for (;;) {
        ReadKeyboard();
        if (keyState[kKeyEscape]) break;
        if (keyState[kKeyF1]) {
            SetForeColor(screen, RGB(0, 255, 0));
            SetFillColor(screen, RGB(0, 75, 0));
            DrawBox(screen, 100, 375, 600, 400);
            SetForeColor(screen, RGB(255, 255, 255));
            DrawText(screen, 250, 380, attempt);
            backend::PresentStill(screen);
            InitJoystick();
            SetForeColor(screen, RGB(0, 75, 0));
            DrawText(screen, 250, 380, attempt);
            if (joystickAbsent != -1) {
                SetForeColor(screen, RGB(255, 255, 0));
                DrawText(screen, 250, 380, "Connection Established! Press ESC to continue!");
            } else {
                SetForeColor(screen, RGB(255, 0, 0));
                DrawText(screen, 250, 380, "Connection Failed!");
            }
            backend::PresentStill(screen);
        }
    }
    do {
        ReadKeyboard();
    } while (keyState[kKeyEscape]);
}
