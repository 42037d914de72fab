// The input devices: the key table by scan code, and snapshots of the mouse and the joystick.
// The game's controls are made of them by the shell.
#pragma once

#include <array>
#include <string>

// PC keyboard scan codes used by the game (the arrows are the extended codes).
enum ScanCode {
    kKeyEscape = 1,
    kKey1 = 2,
    kKey2,
    kKey3,
    kKey4,
    kKey5,
    kKey6,
    kKey7,
    kKey8,
    kKey9,
    kKey0,
    kKeyMinus = 12,
    kKeyEquals = 13,
    kKeyBackspace = 14,
    kKeyQ = 16,
    kKeyW,
    kKeyE,
    kKeyR,
    kKeyT,
    kKeyY,
    kKeyU,
    kKeyI,
    kKeyO,
    kKeyP,
    kKeyReturn = 28,
    kKeyA = 30,
    kKeyS,
    kKeyD,
    kKeyF,
    kKeyG,
    kKeyH,
    kKeyJ,
    kKeyK,
    kKeyL,
    kKeySemicolon = 39,
    kKeyApostrophe = 40,
    kKeyLeftShift = 42,
    kKeyZ = 44,
    kKeyX,
    kKeyC,
    kKeyV,
    kKeyB,
    kKeyN,
    kKeyM,
    kKeyComma = 51,
    kKeyPeriod = 52,
    kKeySlash = 53,
    kKeyRightShift = 54,
    kKeySpace = 57,
    kKeyF1 = 59,
    kKeyF10 = 68,
    kKeyPadEnter = 156,
    kKeyUp = 200,
    kKeyLeft = 203,
    kKeyRight = 205,
    kKeyDown = 208,
};

// The scan code of the key that SDL names so ("Left", "Space", "Keypad 4", "A"; any case): a
// place on the keyboard, as on a US layout. 0 for a name SDL does not know or a key the game has
// no code for.
int ScanCodeFromKeyName(const std::string& name);

// Entry k is -1 while the key with scan code k is held, else 0 (k = 1..211); refreshed by
// ReadKeyboard.
extern std::array<int, 212> keyState;

extern int joystickAbsent; // -1: no joystick is read; 0: one is open and read every frame

// Start-up failures show the DirectInput message, release the keyboard and end the program.
void InitInput();
void InitJoystick();
// The mouse is read from start-up (AcquireMouse) to shutdown (ReleaseMouse). A game being played
// captures it: in a window the system pointer is held there only while captured, and is free to
// leave the window in the menus and the endings; full screen holds it always.
void AcquireMouse();
void ReleaseMouse();
void CaptureMouse(bool capture);
// True once after the window lost the input focus (since the last call).
bool WindowFocusLost();
// True once after a pad was plugged in (since the last call or InitJoystick).
bool JoystickPluggedIn();
void ReleaseKeyboard();
void ReadKeyboard();

// Relative movement since the last read, and the buttons. Where the system pointer is free (a
// window outside play), pointerMoved says it moved, and pointerX, pointerY where it stands now in
// the 800 x 600 picture.
struct MouseReading {
    int dx = 0, dy = 0;
    bool left = false, right = false;
    bool pointerMoved = false;
    int pointerX = 0, pointerY = 0;
};
MouseReading ReadMouse();
struct JoystickReading {
    int x = 0, y = 0; // -1000..1000 with dead zone and saturation
    bool button1 = false, button2 = false;
};
// False when the joystick failed (the caller then runs its failure path, the joystick screen).
bool ReadJoystick(JoystickReading& reading);

// Scales a raw axis value (-32768..32767) to -1000..1000: the middle 10 % of the range reads 0,
// the outer 5 % the end value.
int ScaleJoystickAxis(int raw);
