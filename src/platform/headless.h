// The headless driver: no window, no sound device, a virtual clock and scripted devices. Used by
// the scenario runner, the unit tests and the benchmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Surface;

namespace headless {

// Called after every frame: each flip, and each device read of a loop that waits without
// flipping. The scenario runner drives its script from here.
void SetFrameHook(std::function<void()> hook);
// Called by Terminate instead of ending the process at once; it must not return.
void SetTerminateHook(std::function<void(int status)> hook);

void SetSeed(std::uint64_t seed);
std::int64_t FrameCount();

// Devices as the script sets them; changes are seen at the next device read.
void SetKey(int scanCode, bool down);
void MoveMouse(int dx, int dy);
void SetMouseButton(int button, bool down); // 1 left, 2 right
void PlugJoystick(bool plugged);
void SetStick(int x, int y); // -1000..1000, as the game reads them
void SetJoystickButton(int button, bool down);
// The window loses the input focus: the held keys and buttons are let go, and the next focus
// reading says so.
void LoseFocus();
// True while the game captures the mouse (a game being played).
bool MouseCaptured();

// Message boxes shown so far (title, text), and system beeps.
struct Message {
    std::string title, text;
};
const std::vector<Message>& Messages();
int BeepCount();

// Audio. There is no device: every frame pulls 735 stereo samples at 44100 Hz (one frame of the
// virtual clock) from the game's mixer (MixAudio, sound.h).
void CaptureAudio(bool on);           // keep the mix of every following frame
void SetAudioDeviceWorks(bool works); // false: opening the device fails, as with no sound at all
const std::vector<std::int16_t>& CapturedAudio();
bool WriteCapturedAudio(const std::string& path, std::string& error); // 16-bit stereo WAV
double AudioLevelDb(bool peak); // RMS (or peak) of the last 60 frames' mix, in dBFS

} // namespace headless

// Writes the surface as an RGB PNG file; false with the cause on failure.
bool SavePng(const Surface& surface, const std::string& path, std::string& error);
