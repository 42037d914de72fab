// The headless driver: frames are counted instead of shown, time is virtual, and the devices
// hold whatever the script set. A run never sleeps, and the same script gives the same frames.
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/input.h"

#include <cstdlib>
#include <iostream>

namespace {

std::function<void()> frameHook;
std::function<void(int)> terminateHook;
std::uint64_t seed = 1;
std::int64_t frames = 0;
std::int64_t lastClockRead = -1;

std::array<bool, 256> keyHeld{}, keyTapped{};
int mouseDx = 0, mouseDy = 0;
std::array<bool, 2> buttonHeld{}, buttonTapped{};
bool joystickPlugged = false, joystickOpen = false;
int stickRawX = 0, stickRawY = 0;
std::array<bool, 2> joyButtons{};

std::vector<headless::Message> messages;
int beeps = 0;

void EndFrame() {
    ++frames;
    if (frameHook) frameHook();
}

// The raw axis value that the game's scaling turns into exactly v.
int RawAxisFor(int v) {
    if (v == 0) return 0;
    int magnitude = v < 0 ? -v : v;
    if (magnitude >= 1000) return v < 0 ? -32767 : 32767;
    double a = 0.10 + magnitude / 1000.0 * 0.85;
    int raw = static_cast<int>(a * 32767.0);
    for (int step = 0; step < 64 && ScaleJoystickAxis(raw) < magnitude; ++step) ++raw;
    return v < 0 ? -raw : raw;
}

} // namespace

namespace headless {

void SetFrameHook(std::function<void()> hook) {
    frameHook = std::move(hook);
}
void SetTerminateHook(std::function<void(int)> hook) {
    terminateHook = std::move(hook);
}
void SetSeed(std::uint64_t value) {
    seed = value;
}
std::int64_t FrameCount() {
    return frames;
}

void SetKey(int scanCode, bool down) {
    if (scanCode <= 0 || scanCode > 255) return;
    keyHeld[static_cast<std::size_t>(scanCode)] = down;
    if (down) keyTapped[static_cast<std::size_t>(scanCode)] = true;
}

void MoveMouse(int dx, int dy) {
    mouseDx += dx;
    mouseDy += dy;
}

void SetMouseButton(int button, bool down) {
    if (button < 1 || button > 2) return;
    buttonHeld[static_cast<std::size_t>(button - 1)] = down;
    if (down) buttonTapped[static_cast<std::size_t>(button - 1)] = true;
}

void PlugJoystick(bool plugged) {
    joystickPlugged = plugged;
    if (!plugged) joystickOpen = false;
}

void SetStick(int x, int y) {
    stickRawX = RawAxisFor(x);
    stickRawY = RawAxisFor(y);
}

void SetJoystickButton(int button, bool down) {
    if (button >= 1 && button <= 2) joyButtons[static_cast<std::size_t>(button - 1)] = down;
}

const std::vector<Message>& Messages() {
    return messages;
}
int BeepCount() {
    return beeps;
}

} // namespace headless

namespace backend {

bool OpenDisplay(std::string&) {
    return true;
}
void PresentFrame(const Surface&) {
    EndFrame();
}
void PresentStill(const Surface&) {}
void CloseDisplay() {}

// Each frame is 1000/60 ms; a read that follows another within the same frame returns one
// millisecond more, so that a loop waiting on the clock without flipping still advances.
std::int64_t Milliseconds() {
    std::int64_t frameTime = frames * 1000 / 60;
    lastClockRead = frameTime > lastClockRead ? frameTime : lastClockRead + 1;
    return lastClockRead;
}

std::uint64_t RandomSeed() {
    return seed;
}

bool OpenInput(std::string&) {
    return true;
}
void CloseInput() {}
void PumpEvents() {}

void ReadKeys(std::array<std::uint8_t, 256>& keys) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
        keys[k] = (keyHeld[k] || keyTapped[k]) ? 1 : 0;
        keyTapped[k] = false;
    }
}

void ReadMouse(int& dx, int& dy, std::array<bool, 2>& buttons) {
    dx = mouseDx;
    dy = mouseDy;
    mouseDx = mouseDy = 0;
    for (std::size_t b = 0; b < 2; ++b) {
        buttons[b] = buttonHeld[b] || buttonTapped[b];
        buttonTapped[b] = false;
    }
}

void SetRelativeMouse(bool) {}
int JoystickCount() {
    return joystickPlugged ? 1 : 0;
}

bool OpenJoystick() {
    joystickOpen = joystickPlugged;
    return joystickOpen;
}

bool ReadJoystick(int& x, int& y, std::array<bool, 2>& buttons) {
    if (!joystickPlugged || !joystickOpen) return false;
    x = stickRawX;
    y = stickRawY;
    buttons = joyButtons;
    return true;
}

void CloseJoystick() {
    joystickOpen = false;
}
void IdleFrame(const Surface&) {
    EndFrame();
}

void ShowMessage(const std::string& title, const std::string& text) {
    messages.push_back({title, text});
    std::cerr << title << ": " << text << "\n";
}

void Beep() {
    ++beeps;
}

void Terminate(int status) {
    if (terminateHook) terminateHook(status);
    std::exit(status);
}

} // namespace backend
