// The window driver's test hooks, on SDL's virtual joystick and its event queue.
#include "platform/sdl_test_hooks.h"

#include "platform/sdl_driver.h"

#include <SDL.h>

namespace {

// Feeds the window driver made-up input by way of SDL: a virtual pad, and key and focus events
// pushed on SDL's queue. The pad hooks share the two variables here. PlugPad fills them, the
// SetPad calls and PadGuid do nothing useful until it has opened the pad, and UnplugPad clears
// them. The other hooks keep no state and ask SDL or SdlWindow() anew at each call.
int padIndex = -1; // SDL's device index of the virtual pad, -1 while none is plugged in
SDL_Joystick* padHandle = nullptr;

} // namespace

namespace sdltest {

// SDL counts the starts of a subsystem, so a driver that starts joysticks again later only adds to
// the count.
bool StartJoysticks() {
    return SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS) == 0;
}

bool JoysticksStarted() {
    return SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
}

bool PlugPad(bool gameController) {
    // The two variables hold one pad, so an earlier one has to go before its handle is
    // overwritten.
    UnplugPad();
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = gameController ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 6;
    desc.nbuttons = 11;
    desc.nhats = 1;
    desc.name = gameController ? "Brixella test pad" : "Brixella test stick";
    desc.vendor_id = kTestPadVendor;
    desc.product_id = gameController ? kTestPadProduct : kTestStickProduct;
    if (gameController) {
        // The D-pad is declared as buttons here, so this kind has no hat and SetPadHat suits only
        // the plain stick.
        desc.button_mask =
            (1u << SDL_CONTROLLER_BUTTON_A) | (1u << SDL_CONTROLLER_BUTTON_B) |
            (1u << SDL_CONTROLLER_BUTTON_DPAD_UP) | (1u << SDL_CONTROLLER_BUTTON_DPAD_DOWN) |
            (1u << SDL_CONTROLLER_BUTTON_DPAD_LEFT) | (1u << SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.nhats = 0;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_LEFTX) | (1u << SDL_CONTROLLER_AXIS_LEFTY);
    }
    padIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (padIndex < 0) return false;
    // SDL sets a virtual pad's state only while it is open; the game opens it again on its own.
    padHandle = SDL_JoystickOpen(padIndex);
    // When opening fails, padIndex stays set, so the next UnplugPad still detaches the device.
    return padHandle != nullptr;
}

void UnplugPad() {
    if (padHandle) SDL_JoystickClose(padHandle);
    padHandle = nullptr;
    if (padIndex >= 0) {
        // Device indices can shift as devices come and go, so the virtual one is searched for;
        // padIndex only tells that there is something to look for.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    }
    padIndex = -1;
}

void SetPadAxis(int axis, int value) {
    // The cast wraps a value outside the 16-bit range: 40000 would arrive as -25536.
    if (padHandle) SDL_JoystickSetVirtualAxis(padHandle, axis, static_cast<Sint16>(value));
}

void SetPadButton(int button, bool down) {
    if (padHandle) SDL_JoystickSetVirtualButton(padHandle, button, down ? 1 : 0);
}

void SetPadHat(int bits) {
    if (padHandle) SDL_JoystickSetVirtualHat(padHandle, 0, static_cast<Uint8>(bits));
}

std::string PadGuid() {
    char text[64] = {};
    if (!padHandle) return text;
    // Mapping lines leave out the name's checksum that SDL keeps in bytes 2 and 3 of the GUID.
    SDL_JoystickGUID guid = SDL_JoystickGetGUID(padHandle);
    guid.data[2] = guid.data[3] = 0;
    SDL_JoystickGetGUIDString(guid, text, sizeof text);
    return text;
}

bool FirstPadIsGameController() {
    // Index 0 is whatever device SDL lists first, which need not be the virtual pad when a real
    // one is connected.
    return SDL_NumJoysticks() > 0 && SDL_IsGameController(0);
}

void SendKey(const std::string& name, bool down, bool alt) {
    SDL_Event event;
    SDL_zero(event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_GetScancodeFromName(name.c_str());
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    // Alt exists only as this event's modifier: no Alt key press is sent, and SDL's own keyboard
    // state stays as it was.
    event.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    if (SdlWindow()) event.key.windowID = SDL_GetWindowID(SdlWindow());
    SDL_PushEvent(&event);
}

void SendFocusLoss() {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    if (SdlWindow()) event.window.windowID = SDL_GetWindowID(SdlWindow());
    SDL_PushEvent(&event);
}

void WarpPointer(int x, int y) {
    if (SdlWindow()) SDL_WarpMouseInWindow(SdlWindow(), x, y);
}

bool RelativeMouseMode() {
    return SDL_GetRelativeMouseMode() == SDL_TRUE;
}

bool WindowFullscreen() {
    // The desktop flag includes the bit of plain fullscreen, so the test against 0 holds for both
    // kinds.
    return SdlWindow() && (SDL_GetWindowFlags(SdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowSize(int& width, int& height) {
    width = height = 0;
    if (SdlWindow()) SDL_GetWindowSize(SdlWindow(), &width, &height);
}

} // namespace sdltest
