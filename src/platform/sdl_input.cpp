// The SDL window driver's devices and clock: SDL events pumped into the shared latches, the PC
// scan codes of the keys, the mouse held in the window or free, the focus, and the first pad or
// joystick with its mappings and its coming and going.
#include "platform/backend.h"
#include "platform/latches.h"
#include "platform/scan_codes.h"
#include "platform/sdl_driver.h"
#include "platform/settings_store.h"
#include "platform/startup.h"

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <iostream>

namespace {

DeviceLatches devices;
SDL_GameController* controller = nullptr;
SDL_Joystick* joystick = nullptr;
SDL_JoystickID openPad = -1; // the instance of the pad that is open
bool padArrived = false;     // a pad was plugged in since the last JoystickAdded or OpenJoystick
Uint64 lastPumpTicks = 0;

bool mouseAcquired = false;     // the game reads the mouse (from MainProgram to shutdown)
bool mouseCaptured = false;     // the game steers with it (a game being played)
bool pointerMoved = false;      // the free pointer moved since the last read
int pointerX = 0, pointerY = 0; // where it stands, in window coordinates
bool focusLost = false;         // the window lost the focus since the last read

bool Fullscreen() {
    return SdlWindow() && (SDL_GetWindowFlags(SdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Full screen keeps the mouse to itself; a window holds it only while a game is played, so that
// the system pointer may leave the window in the menus and the endings.
void ApplyMouseMode() {
    if (!SdlWindow()) return;
    const bool relative = mouseAcquired && (mouseCaptured || Fullscreen());
    if (SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE) != 0 && relative)
        std::cerr << "brixella: no relative mouse mode (" << SDL_GetError()
                  << "); the pointer may stop at the screen edges\n";
    pointerMoved = false;
}

// The player's own pad mappings, beside settings.ini; SDL_GAMECONTROLLERCONFIG, which SDL reads
// itself, stays above them.
void LoadPadMappings() {
    const std::string store = SettingsStorePath();
    if (store.empty()) return;
    const std::filesystem::path file =
        std::filesystem::path(store).parent_path() / "gamecontrollerdb.txt";
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) return;
    if (SDL_GameControllerAddMappingsFromFile(file.c_str()) < 0)
        std::cerr << "brixella: " << file.string() << ": the pad mappings are not used ("
                  << SDL_GetError() << ")\n";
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
    LoadPadMappings();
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
                ApplyMouseMode();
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
            if (!SDL_GetRelativeMouseMode()) {
                pointerMoved = true;
                pointerX = event.motion.x;
                pointerY = event.motion.y;
            }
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
                focusLost = true;
            }
            break;
        case SDL_JOYDEVICEADDED:
            if (SDL_JoystickGetDeviceInstanceID(event.jdevice.which) != openPad) padArrived = true;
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

void ReadPointerPosition(bool& moved, int& x, int& y) {
    moved = pointerMoved && !SDL_GetRelativeMouseMode();
    pointerMoved = false;
    x = y = 0;
    if (moved) WindowPointToPicture(pointerX, pointerY, x, y);
}

void AcquireMouse(bool acquire) {
    mouseAcquired = acquire;
    if (!acquire) mouseCaptured = false;
    ApplyMouseMode();
}

void CaptureMouse(bool capture) {
    if (mouseCaptured == capture) return;
    mouseCaptured = capture;
    ApplyMouseMode();
}

bool ReadFocusLost() {
    const bool lost = focusLost;
    focusLost = false;
    return lost;
}

bool JoystickAdded() {
    const bool arrived = padArrived;
    padArrived = false;
    return arrived;
}

int JoystickCount() {
    return SDL_NumJoysticks() > 0 ? SDL_NumJoysticks() : 0;
}

bool OpenJoystick() {
    padArrived = false;
    if (SDL_NumJoysticks() <= 0) return false;
    if (SDL_IsGameController(0)) controller = SDL_GameControllerOpen(0);
    if (!controller) joystick = SDL_JoystickOpen(0);
    if (controller) openPad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (joystick) openPad = SDL_JoystickInstanceID(joystick);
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
    openPad = -1;
}

} // namespace backend
