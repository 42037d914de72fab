// The SDL window driver's devices and clock: SDL events pumped into the shared latches, the PC
// scan codes of the keys, the mouse, and the first pad or joystick.
#include "platform/backend.h"
#include "platform/latches.h"
#include "platform/sdl_driver.h"
#include "platform/startup.h"

#include <SDL.h>

#include <ctime>
#include <iostream>

namespace {

DeviceLatches devices;
SDL_GameController* controller = nullptr;
SDL_Joystick* joystick = nullptr;
Uint64 lastPumpTicks = 0;

int PcScanCode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        static const int letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
        return letters[code - SDL_SCANCODE_A];
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return 2 + (code - SDL_SCANCODE_1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) return 59 + (code - SDL_SCANCODE_F1);
    switch (code) {
    case SDL_SCANCODE_ESCAPE:
        return 1;
    case SDL_SCANCODE_MINUS:
        return 12;
    case SDL_SCANCODE_EQUALS:
        return 13;
    case SDL_SCANCODE_BACKSPACE:
        return 14;
    case SDL_SCANCODE_TAB:
        return 15;
    case SDL_SCANCODE_LEFTBRACKET:
        return 26;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 27;
    case SDL_SCANCODE_RETURN:
        return 28;
    case SDL_SCANCODE_LCTRL:
        return 29;
    case SDL_SCANCODE_SEMICOLON:
        return 39;
    case SDL_SCANCODE_APOSTROPHE:
        return 40;
    case SDL_SCANCODE_GRAVE:
        return 41;
    case SDL_SCANCODE_LSHIFT:
        return 42;
    case SDL_SCANCODE_BACKSLASH:
        return 43;
    case SDL_SCANCODE_COMMA:
        return 51;
    case SDL_SCANCODE_PERIOD:
        return 52;
    case SDL_SCANCODE_SLASH:
        return 53;
    case SDL_SCANCODE_RSHIFT:
        return 54;
    case SDL_SCANCODE_KP_MULTIPLY:
        return 55;
    case SDL_SCANCODE_LALT:
        return 56;
    case SDL_SCANCODE_SPACE:
        return 57;
    case SDL_SCANCODE_CAPSLOCK:
        return 58;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return 69;
    case SDL_SCANCODE_SCROLLLOCK:
        return 70;
    case SDL_SCANCODE_KP_7:
        return 71;
    case SDL_SCANCODE_KP_8:
        return 72;
    case SDL_SCANCODE_KP_9:
        return 73;
    case SDL_SCANCODE_KP_MINUS:
        return 74;
    case SDL_SCANCODE_KP_4:
        return 75;
    case SDL_SCANCODE_KP_5:
        return 76;
    case SDL_SCANCODE_KP_6:
        return 77;
    case SDL_SCANCODE_KP_PLUS:
        return 78;
    case SDL_SCANCODE_KP_1:
        return 79;
    case SDL_SCANCODE_KP_2:
        return 80;
    case SDL_SCANCODE_KP_3:
        return 81;
    case SDL_SCANCODE_KP_0:
        return 82;
    case SDL_SCANCODE_KP_PERIOD:
        return 83;
    case SDL_SCANCODE_F11:
        return 87;
    case SDL_SCANCODE_F12:
        return 88;
    case SDL_SCANCODE_KP_ENTER:
        return 156;
    case SDL_SCANCODE_RCTRL:
        return 157;
    case SDL_SCANCODE_KP_DIVIDE:
        return 181;
    case SDL_SCANCODE_RALT:
        return 184;
    case SDL_SCANCODE_HOME:
        return 199;
    case SDL_SCANCODE_UP:
        return 200;
    case SDL_SCANCODE_PAGEUP:
        return 201;
    case SDL_SCANCODE_LEFT:
        return 203;
    case SDL_SCANCODE_RIGHT:
        return 205;
    case SDL_SCANCODE_END:
        return 207;
    case SDL_SCANCODE_DOWN:
        return 208;
    case SDL_SCANCODE_PAGEDOWN:
        return 209;
    case SDL_SCANCODE_INSERT:
        return 210;
    case SDL_SCANCODE_DELETE:
        return 211;
    default:
        return 0;
    }
}

} // namespace

namespace backend {

std::int64_t Milliseconds() {
    Uint64 ticks = SDL_GetTicks64();
    // Loops that wait on the clock alone still keep the window alive.
    if (ticks - lastPumpTicks >= 10) PumpEvents();
    return static_cast<std::int64_t>(ticks);
}

std::uint64_t RandomSeed() {
    return static_cast<std::uint64_t>(std::time(nullptr)) * 1000003u ^ SDL_GetPerformanceCounter();
}

bool OpenInput(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("SDL input: ") + SDL_GetError();
        return false;
    }
    return true;
}

void CloseInput() {
    CloseJoystick();
}

void PumpEvents() {
    lastPumpTicks = SDL_GetTicks64();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            ExitProgram();
        case SDL_KEYDOWN: {
            if (event.key.repeat) break;
            if (event.key.keysym.scancode == SDL_SCANCODE_RETURN &&
                (event.key.keysym.mod & KMOD_ALT)) {
                ToggleFullscreen();
                break;
            }
            devices.SetKey(PcScanCode(event.key.keysym.scancode), true);
            break;
        }
        case SDL_KEYUP:
            devices.SetKey(PcScanCode(event.key.keysym.scancode), false);
            break;
        case SDL_MOUSEMOTION:
            devices.Move(event.motion.xrel, event.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = event.button.button == SDL_BUTTON_LEFT    ? 0
                    : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                              : -1;
            if (b < 0) break;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            devices.SetButton(b, down);
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys released while another window had the focus would otherwise stay held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                devices.ReleaseAll();
            }
            break;
        default:
            break;
        }
    }
}

void ReadKeys(std::array<std::uint8_t, 256>& keys) {
    devices.ReadKeys(keys);
}

void ReadMouse(int& dx, int& dy, std::array<bool, 2>& buttons) {
    devices.ReadMouse(dx, dy, buttons);
}

void DropTaps() {
    devices.DropTaps();
}

void SetRelativeMouse(bool on) {
    if (!SdlWindow()) return;
    if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0 && on)
        std::cerr << "brixella: no relative mouse mode (" << SDL_GetError()
                  << "); the pointer may stop at the screen edges\n";
}

int JoystickCount() {
    return SDL_NumJoysticks() > 0 ? SDL_NumJoysticks() : 0;
}

bool OpenJoystick() {
    if (SDL_NumJoysticks() <= 0) return false;
    if (SDL_IsGameController(0)) controller = SDL_GameControllerOpen(0);
    if (!controller) joystick = SDL_JoystickOpen(0);
    return controller || joystick;
}

bool ReadJoystick(int& x, int& y, std::array<bool, 2>& buttons) {
    if (controller) {
        if (!SDL_GameControllerGetAttached(controller)) return false;
        x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
        y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
        if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) x = -32768;
        if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) x = 32767;
        if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_UP)) y = -32768;
        if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) y = 32767;
        buttons[0] = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_A) != 0;
        buttons[1] = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_B) != 0;
        return true;
    }
    if (joystick) {
        if (!SDL_JoystickGetAttached(joystick)) return false;
        x = SDL_JoystickNumAxes(joystick) > 0 ? SDL_JoystickGetAxis(joystick, 0) : 0;
        y = SDL_JoystickNumAxes(joystick) > 1 ? SDL_JoystickGetAxis(joystick, 1) : 0;
        if (SDL_JoystickNumHats(joystick) > 0) {
            Uint8 hat = SDL_JoystickGetHat(joystick, 0);
            if (hat & SDL_HAT_LEFT) x = -32768;
            if (hat & SDL_HAT_RIGHT) x = 32767;
            if (hat & SDL_HAT_UP) y = -32768;
            if (hat & SDL_HAT_DOWN) y = 32767;
        }
        buttons[0] = SDL_JoystickNumButtons(joystick) > 0 && SDL_JoystickGetButton(joystick, 0);
        buttons[1] = SDL_JoystickNumButtons(joystick) > 1 && SDL_JoystickGetButton(joystick, 1);
        return true;
    }
    return false;
}

void CloseJoystick() {
    if (controller) SDL_GameControllerClose(controller);
    if (joystick) SDL_JoystickClose(joystick);
    controller = nullptr;
    joystick = nullptr;
}

} // namespace backend
