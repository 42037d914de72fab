// ControlCheck, the pointer readers and the joystick screen: the devices of the platform
// reduced to what the game's screens read.
#include "shell/controls.h"

#include "platform/fatal.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "shell/options.h"

#include <algorithm>
#include <array>
#include <string>

int mouseTravelX = 0;
bool inputLeft = false, inputRight = false, inputDown = false, inputFlip = false;
bool leftLatch = false, rightLatch = false, downLatch = false, flipLatch = false;
int pauseRequested = 0;
bool focusPauseRequested = false;
bool inputHardDrop = false, inputFlipBack = false;
bool hardDropLatch = false, flipBackLatch = false;
KeyBindings keyBindings;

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

// A pad plugged in while none is read is opened, and read from this reading on.
void OpenPluggedPad() {
    if (JoystickPluggedIn() && joystickAbsent == -1) InitJoystick();
}

// A key of the [Keys] section, the control it binds and its default keys as the README names them.
struct BindingSetting {
    const char* key;
    std::vector<int> KeyBindings::*keys;
    const char* defaultNames;
};
const std::array<BindingSetting, 8> kBindingSettings = {
    {{"Left", &KeyBindings::left, "Left"},
     {"Right", &KeyBindings::right, "Right"},
     {"Down", &KeyBindings::down, "Down"},
     {"Rotate", &KeyBindings::rotate, "Up"},
     {"RotateBack", &KeyBindings::rotateBack, ""},
     {"HardDrop", &KeyBindings::hardDrop, "Space"},
     {"Pause", &KeyBindings::pause, "Escape"},
     {"Quit", &KeyBindings::quit, "F10"}}};

bool Contains(const std::vector<int>& keys, int key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

void ReadKeyBindings() {
    keyBindings = {};
    std::array<bool, kBindingSettings.size()> chosen{};
    std::vector<int> chosenKeys;
    for (std::size_t i = 0; i < kBindingSettings.size(); ++i) {
        const BindingSetting& binding = kBindingSettings[i];
        const SettingEntry entry = FindSetting("Keys", binding.key);
        if (!entry.found) continue;
        std::vector<int> keys;
        bool usable = true;
        for (const std::string& name : ListSetting("Keys", binding.key, {})) {
            const int key = ScanCodeFromKeyName(name);
            if (key == 0) {
                const std::string defaults =
                    binding.defaultNames[0] ? binding.defaultNames : "none";
                ReportSetting(entry, binding.key,
                              Quoted(name) + " is no key name; keeping the default (" + defaults +
                                  ")");
                usable = false;
            }
            keys.push_back(key);
        }
        if (!usable) continue;
        keyBindings.*binding.keys = keys;
        chosen[i] = true;
        chosenKeys.insert(chosenKeys.end(), keys.begin(), keys.end());
    }
    // A default gives way to the player's choice: Space bound to Rotate no longer drops hard.
    for (std::size_t i = 0; i < kBindingSettings.size(); ++i) {
        if (chosen[i]) continue;
        std::vector<int>& keys = keyBindings.*kBindingSettings[i].keys;
        std::erase_if(keys, [&](int key) { return Contains(chosenKeys, key); });
    }
}

bool AnyKeyHeld(const std::vector<int>& keys) {
    for (int key : keys)
        if (At(keyState, key, "keyState") != 0) return true;
    return false;
}

void ControlCheck() {
    bool markLeft = false, markRight = false, markDown = false, markFlip = false;
    bool markHardDrop = false, markFlipBack = false;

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
    focusPauseRequested = WindowFocusLost() && gameOptions.pauseOnFocusLoss;

    OpenPluggedPad();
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
    if (AnyKeyHeld(keyBindings.quit)) programRunning = false;
    if (AnyKeyHeld(keyBindings.left)) inputLeft = markLeft = true;
    if (AnyKeyHeld(keyBindings.right)) inputRight = markRight = true;
    if (AnyKeyHeld(keyBindings.down)) inputDown = markDown = true;
    if (AnyKeyHeld(keyBindings.rotate)) inputFlip = markFlip = true;
    if (AnyKeyHeld(keyBindings.rotateBack)) inputFlipBack = markFlipBack = true;
    if (AnyKeyHeld(keyBindings.hardDrop)) inputHardDrop = markHardDrop = true;
    if (AnyKeyHeld(keyBindings.pause)) pauseRequested = 1;

    if (!markLeft) inputLeft = leftLatch = false;
    if (!markRight) inputRight = rightLatch = false;
    if (!markDown) inputDown = downLatch = false;
    if (!markFlip) inputFlip = flipLatch = false;
    if (!markFlipBack) inputFlipBack = flipBackLatch = false;
    if (!markHardDrop) inputHardDrop = hardDropLatch = false;
}

PointerButtons ReadPointer() {
    PointerButtons buttons;
    const MouseReading mouse = ReadMouse();
    // A free system pointer is followed where it stands; the game's own pointer moves by the
    // movement.
    if (mouse.pointerMoved)
        MovePointer(mouse.pointerX - cursorX, mouse.pointerY - cursorY);
    else
        MovePointer(mouse.dx, mouse.dy);
    buttons.mouseLeft = mouse.left;
    buttons.mouseRight = mouse.right;
    // Outside play a lost focus only lets the held keys go, as the driver did.
    WindowFocusLost();
    OpenPluggedPad();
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
    if (AnyKeyHeld(keyBindings.quit)) programRunning = false;
}

bool AnyKeyDown() {
    for (int k = 1; k < static_cast<int>(keyState.size()); ++k)
        if (keyState[static_cast<std::size_t>(k)] != 0) return true;
    return false;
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
        // A pad plugged in while the screen shows is tried as F1 would try it.
        const bool plugged = JoystickPluggedIn();
        ReadPointerAndKeys();
        if (keyState[kKeyEscape] || !programRunning) break;
        if (keyState[kKeyF1] || plugged) {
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
    while (keyState[kKeyEscape] && programRunning) ReadPointerAndKeys();
}
