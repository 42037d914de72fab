// ControlCheck, the pointer readers and the joystick screen: the devices of the platform
// reduced to what the game's screens read.
#include "shell/controls.h"

#include "platform/input.h"
#include "platform/program.h"
#include "platform/screen.h"

#include <algorithm>

int mouseTravelX = 0;
bool inputLeft = false, inputRight = false, inputDown = false, inputFlip = false;
bool leftLatch = false, rightLatch = false, downLatch = false, flipLatch = false;
int pauseRequested = 0;

int cursorX = 390, cursorY = 290;
bool firePressed = false;
bool backPressed = false;
bool clickLatch = false;
bool backLatch = false;

namespace {

void MovePointer(int dx, int dy) {
    cursorX = std::clamp(cursorX + dx, 0, kCursorMaxX);
    cursorY = std::clamp(cursorY + dy, 0, kCursorMaxY);
}

int StickStep(int value) {
    if (value >= -20 && value <= 20) return 0;
    return value < 0 ? -(-value / 200) : value / 200;
}

} // namespace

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

PointerButtons ReadPointer() {
    PointerButtons buttons;
    const MouseReading mouse = ReadMouse();
    MovePointer(mouse.dx, mouse.dy);
    buttons.mouseLeft = mouse.left;
    buttons.mouseRight = mouse.right;
    if (joystickAbsent != -1) {
        JoystickReading stick;
        if (ReadJoystick(stick)) {
            MovePointer(StickStep(stick.x), StickStep(stick.y));
            buttons.stick1 = stick.button1;
            buttons.stick2 = stick.button2;
        } else {
            joystickAbsent = -1;
            NoJoystick();
        }
    }
    return buttons;
}

void ReadPointerAndKeys() {
    const PointerButtons buttons = ReadPointer();
    firePressed = buttons.mouseLeft || buttons.stick1;
    backPressed = buttons.mouseRight || buttons.stick2;
    ReadKeyboard();
}

// Drawn straight onto the visible screen over the frozen frame; the loops wait without flipping.
// The controls are read as the end screens read them, so that the mouse moves the pointer here
// and leaves no movement behind for the game.
void NoJoystick() {
    ScreenScope scope("joystick");
    const char* const lines[4] = {
        "ERROR: Your controller has an error or has become disconnected!",
        "You cannot resume use of the controller until the game has begun again.",
        "To attempt to reconnect the control, plug it in now and hit F1",
        "Otherwise, hit escape to continue playing without the control!"};
    const int lineOffsets[4] = {0, 25, 60, 125};
    Surface& screen = primarySurface;

    Beep();
    SetForeColor(screen, RGB(100, 0, 0));
    for (int x = 150; x <= 154; ++x)
        for (int y = 223; y <= 227; ++y)
            for (int i = 0; i < 4; ++i) DrawText(screen, x, y + lineOffsets[i], lines[i]);
    SetForeColor(screen, RGB(255, 255, 0));
    for (int i = 0; i < 4; ++i) DrawText(screen, 152, 225 + lineOffsets[i], lines[i]);
    ShowPrimarySurface();

    const char* const attempt = "Attempting to re-connect josystick";
    for (;;) {
        ReadPointerAndKeys();
        if (keyState[kKeyEscape]) break;
        if (keyState[kKeyF1]) {
            SetForeColor(screen, RGB(0, 255, 0));
            SetFillColor(screen, RGB(0, 75, 0));
            DrawBox(screen, 100, 375, 600, 400);
            SetForeColor(screen, RGB(255, 255, 255));
            DrawText(screen, 250, 380, attempt);
            ShowPrimarySurface();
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
            ShowPrimarySurface();
        }
    }
    do {
        ReadPointerAndKeys();
    } while (keyState[kKeyEscape]);
}
