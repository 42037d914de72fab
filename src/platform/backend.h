// The small internal seam between the shared platform code and the driver it runs on: the SDL
// window of the real game, or the headless driver of the scenario runner and the tests. Only
// src/platform/ includes this header.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Surface;

namespace backend {

// Display: open the window (or nothing), show a finished frame and wait for the next 60 Hz
// deadline, show a frame at once (a screen that waits for nothing else: the loading bar; the
// headless driver counts it as a frame all the same), show the primary surface outside the frame
// rhythm (the joystick screen), close.
bool OpenDisplay(std::string& error);
void PresentFrame(const Surface& frame);
void PresentUnpaced(const Surface& frame);
void PresentStill(const Surface& frame);
void CloseDisplay();

// Milliseconds since start-up.
std::int64_t Milliseconds();
// Seed for the random generator: the time of day, or the script's seed.
std::uint64_t RandomSeed();

// Devices. Keys are indexed by PC scan code; a key pressed and released since the last read
// still reads as held. Mouse movement is relative, in about one pixel per unit. Every reading the
// game gets from its devices, the focus included, is one of these calls.
bool OpenInput(std::string& error);
void CloseInput();
void PumpEvents();
void ReadKeys(std::array<std::uint8_t, 256>& keys);
void ReadMouse(int& dx, int& dy, std::array<bool, 2>& buttons);
// Forgets the keys and buttons pressed and let go since the last read (a screen starts or ends).
void DropTaps();
// The mouse is read from now on (true), or no more (false, at shutdown). While it is captured a
// game is played and steers with it; full screen keeps it to itself always, a window only then.
void AcquireMouse(bool acquire);
void CaptureMouse(bool capture);
// Where the free system pointer of a window stands in the 800 x 600 picture, and whether it moved
// since the last read; moved is false while the mouse is held (full screen, a game in a window).
void ReadPointerPosition(bool& moved, int& x, int& y);
// True once after the window lost the input focus (the held keys and buttons were let go then).
bool ReadFocusLost();
// True once after a pad was plugged in, since the last call or the last OpenJoystick.
bool JoystickAdded();
int JoystickCount();
bool OpenJoystick();
// Axes in -32768..32767, buttons 1 and 2; false when the stick was lost.
bool ReadJoystick(int& x, int& y, std::array<bool, 2>& buttons);
void CloseJoystick();
// A device read that no flip preceded: a loop waiting without drawing. The headless driver
// counts it as a frame; the window shows the primary surface and rests briefly.
void IdleFrame(const Surface& primary);

// Audio: one 16-bit stereo output at kAudioRate, fed by the mixer (MixAudio, sound.h): from
// SDL's audio callback in the window driver, frame by frame of the virtual clock in the headless
// driver. LockAudio keeps the mixer from running while the game thread changes a slot.
inline constexpr int kAudioRate = 44100;
bool OpenAudio(std::string& error);
void CloseAudio();
void LockAudio();
void UnlockAudio();
// General MIDI soundfonts to try, best first.
std::vector<std::string> SoundfontCandidates();

void ShowMessage(const std::string& title, const std::string& text);
void Beep();
[[noreturn]] void Terminate(int status);

} // namespace backend
