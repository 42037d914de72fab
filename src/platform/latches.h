// Key and mouse state as the drivers collect it between two reads: a key or button pressed and
// released in between still reads as held once, and mouse movement adds up until read. Internal
// to the platform layer.
#pragma once

#include <array>
#include <cstdint>

struct DeviceLatches {
    std::array<bool, 256> keyHeld{}, keyTapped{};
    int mouseDx = 0, mouseDy = 0;
    std::array<bool, 2> buttonHeld{}, buttonTapped{};

    void SetKey(int scanCode, bool down);
    void SetButton(int index, bool down); // 0 left, 1 right
    void Move(int dx, int dy);
    void ReleaseAll();
    void DropTaps();
    void ReadKeys(std::array<std::uint8_t, 256>& keys);
    void ReadMouse(int& dx, int& dy, std::array<bool, 2>& buttons);
};
