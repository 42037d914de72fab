// Storage of the menus' pointer state and the reading of the pointer devices.
#include "menus/menu_state.h"

#include "platform/input.h"

#include <algorithm>

int menuPage = 0;
int cursorX = 390, cursorY = 290;
bool firePressed = false;
bool backPressed = false;
bool clickLatch = false;
bool backLatch = false;
int startRequested = 0;
int burstBase = 0;
std::array<ButtonWobble, 7> buttonWobble{};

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
