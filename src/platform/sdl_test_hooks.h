// What the tests of the window driver do to it that a player would do with real devices: a pad
// that SDL makes itself (SDL's virtual joystick) plugged in, moved and pulled out; keys and a
// lost focus as SDL's events; the system pointer moved. Only those tests link it.
#pragma once

#include <string>

namespace sdltest {

// Starts SDL's joystick devices alone (a pad can then be made before the game controllers start).
bool StartJoysticks();
bool JoysticksStarted();
// The USB ids the pads get (the ids of pid.codes' test range), which make their GUIDs.
inline constexpr int kTestPadVendor = 0x1209, kTestPadProduct = 0x0001, kTestStickProduct = 0x0002;
// Plugs in a pad of six axes, eleven buttons and a hat: a game controller (SDL maps it as one) or
// a plain joystick. False when SDL refuses.
bool PlugPad(bool gameController);
void UnplugPad();
// Sets an axis (-32768..32767), a button or the hat (SDL's hat bits) of the pad.
void SetPadAxis(int axis, int value);
void SetPadButton(int button, bool down);
void SetPadHat(int bits);
// The pad's GUID as a mapping line writes it.
std::string PadGuid();
// Whether SDL takes the first pad for a game controller, and the name of its mapping.
bool FirstPadIsGameController();

// A key pressed or let go (SDL's name of the key), with Alt held or not.
void SendKey(const std::string& name, bool down, bool alt);
// The window loses the input focus.
void SendFocusLoss();
// The system pointer moves to (x, y) of the window.
void WarpPointer(int x, int y);
// SDL's relative mouse mode, and the window's mode and size.
bool RelativeMouseMode();
bool WindowFullscreen();
void WindowSize(int& width, int& height);

} // namespace sdltest
