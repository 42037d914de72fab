// The headless driver: frames are counted instead of shown, time is virtual, and the devices
// hold whatever the script set. A run never sleeps, and the same script gives the same frames.
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/latches.h"
#include "platform/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace {

std::function<void()> frameHook;
std::function<void(int)> terminateHook;
std::uint64_t seed = 1;
std::int64_t frames = 0;
// The virtual clock. Frames come every 1000/60 ms counted from the start of the current rhythm;
// a frame that lasted longer (a loop that waited on the clock, reading it again and again)
// starts a new rhythm where the clock stands, as the window driver does after a stall.
std::int64_t rhythmStart = 0; // ms
std::int64_t rhythmFrames = 0;
std::int64_t frameTime = 0; // ms of the latest frame
std::int64_t lastClockRead = -1;
std::int64_t mixedSamples = 0; // audio mixed so far, following the clock

DeviceLatches devices;
bool mouseCaptured = false;
bool focusLost = false;
bool joystickPlugged = false, joystickOpen = false;
bool joystickArrived = false; // plugged in since the last JoystickAdded or OpenJoystick
int stickRawX = 0, stickRawY = 0;
std::array<bool, 2> joyButtons{};

std::vector<headless::Message> messages;
int beeps = 0;

// Audio: the game's own mixer, pulled 735 stereo samples per frame: 44100 / 60, exactly one
// frame of the virtual clock.
constexpr int kFrameSamples = backend::kAudioRate / 60;
constexpr int kLevelFrames = 60;
bool audioOpen = false;
bool audioDeviceWorks = true; // a test can make the device fail to open
bool capturing = false;
std::vector<std::int16_t> captured;
// The mix of the last kLevelFrames frames, for the level readings.
std::vector<std::int16_t> recentMix(2 * kFrameSamples * kLevelFrames, 0);
std::size_t recentFrame = 0;

// Audio follows the virtual clock in blocks of one regular frame; what is left over is mixed with
// the next frame.
void MixAudioFrames() {
    const std::int64_t target =
        rhythmStart * kFrameSamples * 60 / 1000 + rhythmFrames * kFrameSamples;
    if (!audioOpen) {
        mixedSamples = target;
        return;
    }
    while (mixedSamples + kFrameSamples <= target) {
        std::array<std::int16_t, 2 * kFrameSamples> out;
        MixAudio(out.data(), kFrameSamples);
        if (capturing) captured.insert(captured.end(), out.begin(), out.end());
        std::copy(out.begin(), out.end(), recentMix.begin() + recentFrame * out.size());
        recentFrame = (recentFrame + 1) % kLevelFrames;
        mixedSamples += kFrameSamples;
    }
}

void AdvanceClock() {
    ++rhythmFrames;
    frameTime = rhythmStart + rhythmFrames * 1000 / 60;
    if (frameTime <= lastClockRead) {
        rhythmStart = lastClockRead + 1;
        rhythmFrames = 0;
        frameTime = rhythmStart;
    }
}

void EndFrame() {
    ++frames;
    AdvanceClock();
    MixAudioFrames();
    if (frameHook) frameHook();
}

void PutLe(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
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
    devices.SetKey(scanCode, down);
}

void MoveMouse(int dx, int dy) {
    devices.Move(dx, dy);
}

void SetMouseButton(int button, bool down) {
    devices.SetButton(button - 1, down);
}

void PlugJoystick(bool plugged) {
    if (plugged && !joystickPlugged) joystickArrived = true;
    joystickPlugged = plugged;
    if (!plugged) joystickOpen = false;
}

void LoseFocus() {
    devices.ReleaseAll();
    focusLost = true;
}

bool MouseCaptured() {
    return mouseCaptured;
}

void SetStick(int x, int y) {
    stickRawX = RawAxisFor(x);
    stickRawY = RawAxisFor(y);
}

void SetJoystickButton(int button, bool down) {
    if (button >= 1 && button <= 2) joyButtons[static_cast<std::size_t>(button - 1)] = down;
}

void SetAudioDeviceWorks(bool works) {
    audioDeviceWorks = works;
}

void CaptureAudio(bool on) {
    capturing = on;
}

const std::vector<std::int16_t>& CapturedAudio() {
    return captured;
}

bool WriteCapturedAudio(const std::string& path, std::string& error) {
    std::uint32_t bytes = static_cast<std::uint32_t>(captured.size() * 2);
    std::string out = "RIFF";
    PutLe(out, 36 + bytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, 2, 2);
    PutLe(out, backend::kAudioRate, 4);
    PutLe(out, backend::kAudioRate * 4, 4);
    PutLe(out, 4, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, bytes, 4);
    for (std::int16_t v : captured) PutLe(out, static_cast<std::uint16_t>(v), 2);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    file.close(); // a short file is only written here, from the stream's buffer
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

double AudioLevelDb(bool peak) {
    double sum = 0, top = 0;
    for (std::int16_t v : recentMix) {
        double x = v / 32768.0;
        sum += x * x;
        top = std::max(top, std::fabs(x));
    }
    double value = peak ? top : std::sqrt(sum / static_cast<double>(recentMix.size()));
    return value > 0 ? 20.0 * std::log10(value) : -200.0;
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
void PresentUnpaced(const Surface&) {
    EndFrame();
}
void PresentStill(const Surface&) {}
void CloseDisplay() {}

// A read returns the time of the latest frame; a read that follows another within the same
// frame returns one millisecond more, so that a loop waiting on the clock without flipping still
// advances.
std::int64_t Milliseconds() {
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
    devices.ReadKeys(keys);
}

void ReadMouse(int& dx, int& dy, std::array<bool, 2>& buttons) {
    devices.ReadMouse(dx, dy, buttons);
}

void DropTaps() {
    devices.DropTaps();
}

void AcquireMouse(bool) {}
void CaptureMouse(bool capture) {
    mouseCaptured = capture;
}

// The runner's pointer is always the game's own, moved by relative movement, as in full screen.
void ReadPointerPosition(bool& moved, int& x, int& y) {
    moved = false;
    x = y = 0;
}

bool ReadFocusLost() {
    const bool lost = focusLost;
    focusLost = false;
    return lost;
}

bool JoystickAdded() {
    const bool arrived = joystickArrived;
    joystickArrived = false;
    return arrived;
}

int JoystickCount() {
    return joystickPlugged ? 1 : 0;
}

bool OpenJoystick() {
    joystickArrived = false;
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

bool OpenAudio(std::string& error) {
    if (!audioDeviceWorks) {
        error = "the test took the audio device away";
        return false;
    }
    audioOpen = true;
    return true;
}

void CloseAudio() {
    audioOpen = false;
}

// The mixer runs on the game thread here, between frames: nothing to lock.
void LockAudio() {}
void UnlockAudio() {}

std::vector<std::string> SoundfontCandidates() {
    // Always the small set the game depends on, so that a run sounds the same on every machine.
    return {"/usr/share/sounds/sf2/TimGM6mb.sf2"};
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
