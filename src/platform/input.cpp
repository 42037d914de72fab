// Keyboard, mouse and joystick, polled: a snapshot of each per read.
#include "platform/input.h"

#include "platform/backend.h"
#include "platform/program.h"
#include "platform/replay_readings.h"
#include "platform/screen.h"

#include <cstdlib>

// Turns the device state that backend collects into the values the game reads. Each read pumps the
// events first, then passes the device's answer through the matching Replay call before the game
// gets it. Keys land in the shared keyState table, while mouse and joystick readings are returned
// as structs. The flip count noted at each keyboard read links input to time: it tells
// ReadKeyboard whether a frame has been shown since.
std::array<int, 212> keyState = {};
int joystickAbsent = -1;

namespace {

long long flipsAtKeyboardRead = -1; // no read yet

} // namespace

void InitInput() {
    std::string error;
    if (!backend::OpenInput(error)) {
        backend::ShowMessage(
            "DirectX Error: Error Initializing DirectInput",
            "Error Creating a DirectX DirectInput Object, The problem may be that you have an "
            "outdated version of DirectX, Brixella requires DirectX 8 or later to run. If you have "
            "an earlier version of DirectX, download the latest version from "
            "https://www.libsdl.org... Or, you may not have a mouse or keyboard hooked up "
            "properly. Also, you may have an error in a connected joystick. This program will now "
            "terminate!\n\n" +
                error);
        ReleaseKeyboard();
        backend::Terminate(1);
    }
}

// The count that decides is the one ReplayJoystickCount returns, not the backend's own. At zero,
// joystickAbsent goes back to -1 and no device is closed or opened.
void InitJoystick() {
    joystickAbsent = 0;
    backend::PumpEvents();
    backend::JoystickAdded(); // this attempt answers any pad plugged in so far
    if (ReplayJoystickCount(backend::JoystickCount()) == 0) {
        joystickAbsent = -1;
        return;
    }
    // A listed stick that cannot be opened stays "present": the first read fails on it and
    // shows the joystick screen.
    backend::CloseJoystick();
    ReplayJoystickOpen(backend::OpenJoystick());
}

void AcquireMouse() {
    backend::AcquireMouse(true);
}
void ReleaseMouse() {
    backend::AcquireMouse(false);
}
void CaptureMouse(bool capture) {
    backend::CaptureMouse(capture);
}

bool WindowFocusLost() {
    backend::PumpEvents();
    return ReplayFocusLost(backend::ReadFocusLost());
}

bool JoystickPluggedIn() {
    backend::PumpEvents();
    return ReplayJoystickAdded(backend::JoystickAdded());
}
void ReleaseKeyboard() {
    backend::CloseInput();
}

void ReadKeyboard() {
    backend::PumpEvents();
    // A loop that reads the keys without flipping still takes a frame of time for each read.
    if (FlipCount() == flipsAtKeyboardRead) {
        backend::IdleFrame(primarySurface);
        ReplayFrame();
    }
    // Noted at every read: if two reads both find a flip count of 7, the first stores 7 and the
    // second, finding it again, idles for a frame.
    flipsAtKeyboardRead = FlipCount();
    std::array<std::uint8_t, 256> keys{};
    backend::ReadKeys(keys);
    ReplayKeys(keys);
    // Entry 0 is no key and stays 0; codes above 211 are dropped because keyState ends there.
    for (int k = 1; k <= 211; ++k)
        keyState[static_cast<std::size_t>(k)] = keys[static_cast<std::size_t>(k)] ? -1 : 0;
}

bool KeyboardReadSinceFlip() {
    return FlipCount() == flipsAtKeyboardRead;
}

// Setting true makes the next ReadKeyboard idle a frame unless a flip comes first; false restores
// the no-read mark.
void SetKeyboardReadSinceFlip(bool read) {
    flipsAtKeyboardRead = read ? FlipCount() : -1;
}

MouseReading ReadMouse() {
    backend::PumpEvents();
    MouseReading reading;
    std::array<bool, 2> buttons{};
    backend::ReadMouse(reading.dx, reading.dy, buttons);
    backend::ReadPointerPosition(reading.pointerMoved, reading.pointerX, reading.pointerY);
    ReplayMouse(reading.dx, reading.dy, buttons, reading.pointerMoved, reading.pointerX,
                reading.pointerY);
    reading.left = buttons[0];
    reading.right = buttons[1];
    return reading;
}

// The span between dead zone and saturation is stretched over 0..1000, so the value grows from 0
// without a jump. Raw 16384 is about 0.500, and (0.500 - 0.10) / 0.85 * 1000 truncates to 470. Raw
// -32768 lies just beyond -1, is clamped and gives -1000.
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
    // On failure the caller's reading keeps its old values.
    if (!ReplayJoystick(backend::ReadJoystick(x, y, buttons), x, y, buttons)) return false;
    reading.x = ScaleJoystickAxis(x);
    reading.y = ScaleJoystickAxis(y);
    reading.button1 = buttons[0];
    reading.button2 = buttons[1];
    return true;
}
