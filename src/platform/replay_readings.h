// Where the shared platform code hands a reading of a driver to the game, it passes the reading
// through here: while recording, it is kept and passes unchanged; while a replay plays, the
// recorded reading comes back instead; otherwise nothing happens. Internal to the platform.
#pragma once

#include <array>
#include <cstdint>

std::int64_t ReplayClock(std::int64_t live);
void ReplayKeys(std::array<std::uint8_t, 256>& keys);
// The mouse's movement and buttons, and where the free system pointer stands (if it moved).
void ReplayMouse(int& dx, int& dy, std::array<bool, 2>& buttons, bool& pointerMoved, int& pointerX,
                 int& pointerY);
bool ReplayFocusLost(bool live);
bool ReplayJoystickAdded(bool live);
bool ReplayJoystick(bool read, int& x, int& y, std::array<bool, 2>& buttons);
int ReplayJoystickCount(int live);
bool ReplayJoystickOpen(bool live);
// A frame was shown: a flip, or a keyboard read that waited without one. Called after the driver
// showed it, so that a program that ended there is found there again.
void ReplayFrame();
// ExitProgram: a recording still going is written as it stands.
void EndRecordingAtExit();

// Whether the keyboard was read since the last flip (the next read without a flip is a frame of
// its own), kept by the keyboard reader.
bool KeyboardReadSinceFlip();
void SetKeyboardReadSinceFlip(bool read);
