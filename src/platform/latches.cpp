// The latching that both drivers share.
#include "platform/latches.h"

// Keeps two flags per key and button: held follows the device, tapped remembers a press until the
// next read, which reports either one and clears only the tap. Codes outside the arrays are
// ignored.
void DeviceLatches::SetKey(int scanCode, bool down) {
    if (scanCode <= 0 || scanCode > 255) return;
    keyHeld[static_cast<std::size_t>(scanCode)] = down;
    if (down) keyTapped[static_cast<std::size_t>(scanCode)] = true;
}

void DeviceLatches::SetButton(int index, bool down) {
    if (index < 0 || index > 1) return;
    buttonHeld[static_cast<std::size_t>(index)] = down;
    if (down) buttonTapped[static_cast<std::size_t>(index)] = true;
}

void DeviceLatches::Move(int dx, int dy) {
    mouseDx += dx;
    mouseDy += dy;
}

// Taps survive this, so a press made just before still reads once unless DropTaps is called too.
void DeviceLatches::ReleaseAll() {
    keyHeld.fill(false);
    buttonHeld.fill(false);
}

void DeviceLatches::DropTaps() {
    keyTapped.fill(false);
    buttonTapped.fill(false);
}

void DeviceLatches::ReadKeys(std::array<std::uint8_t, 256>& keys) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
        keys[k] = (keyHeld[k] || keyTapped[k]) ? 1 : 0;
        keyTapped[k] = false;
    }
}

// Movement is handed over once: reading zeroes the sums, so a second read straight after gives 0,
// 0.
void DeviceLatches::ReadMouse(int& dx, int& dy, std::array<bool, 2>& buttons) {
    dx = mouseDx;
    dy = mouseDy;
    mouseDx = mouseDy = 0;
    for (std::size_t b = 0; b < 2; ++b) {
        buttons[b] = buttonHeld[b] || buttonTapped[b];
        buttonTapped[b] = false;
    }
}
