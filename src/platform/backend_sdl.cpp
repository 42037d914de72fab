// The SDL driver of the real game: one window showing the 800 x 600 picture scaled to fit,
// frames paced at exactly 60 a second, devices read from SDL events.
#include "platform/backend.h"
#include "platform/latches.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/startup.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

namespace {

// Created in this order by OpenDisplay and destroyed in reverse by CloseDisplay. Null means not
// open, which PresentFrame, PresentStill and IdleFrame test on the renderer before drawing.
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;

// Pacing: absolute deadlines on the performance counter, frame k due at start + k / 60 s.
Uint64 counterFrequency = 0;
Uint64 paceStart = 0;
// Frames counted since paceStart. The two are reset together when a rhythm restarts, because a
// deadline is computed from both.
Uint64 paceFrame = 0;
bool vsyncOn = false;      // the renderer waits for the retrace
bool vsyncTrusted = false; // and the retrace was measured at 60 Hz
// MeasureVsync times a run of 60 intervals from measureStart; a measuredFrames of 0 means the next
// present starts a new run.
Uint64 measureStart = 0;
int measuredFrames = 0;

// Filled by PumpEvents and emptied by the Read functions, so a reading reflects the events pumped
// up to then.
DeviceLatches devices;
// OpenJoystick sets joystick only when controller stayed null. ReadJoystick tests controller
// first, and with both null it reports no stick.
SDL_GameController* controller = nullptr;
SDL_Joystick* joystick = nullptr;
// Time of the latest PumpEvents call in SDL ticks; Milliseconds compares against it to decide
// whether events are overdue.
Uint64 lastPumpTicks = 0;
Uint64 lastIdlePresent = 0;

// Translates SDL's physical key positions into the PC scan codes that index the key array. It
// works on scancodes, not on characters, so the result does not depend on the keyboard layout.
int PcScanCode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        // SDL numbers the letters alphabetically while PC codes follow the keyboard rows, so a
        // table is needed: A is entry 0 and gives 30, Q is entry 16 and gives 16.
        static const int letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
        return letters[code - SDL_SCANCODE_A];
    }
    // SDL places 0 after 9, as the PC codes do, so one offset covers the row: 1 gives 2, 9 gives
    // 10 and 0 gives 11.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return 2 + (code - SDL_SCANCODE_1);
    // F1 to F10 run from 59 to 68. F11 and F12 do not continue that run and have their own cases
    // below.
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
    // From here on the codes are those of a twin key plus 128: keypad Enter is 28 + 128 = 156, and
    // Up is keypad 8, 72 + 128 = 200. The twins therefore stay distinguishable in the 256-entry
    // key array.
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
        // Keys without a case share code 0, which none of the mapped keys uses.
        return 0;
    }
}

void ToggleFullscreen() {
    if (!window) return;
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Copies the frame into the texture and draws it, without presenting it. The pitch is two bytes
// per RGB565 pixel, and the null rectangle updates the whole texture, so the frame must have the
// texture's full size. Clearing to black also paints the bars left beside the scaled picture.
void Upload(const Surface& frame) {
    SDL_UpdateTexture(texture, nullptr, frame.pixels.data(), frame.width * 2);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
}

// While vsync is on, watch the real interval between presents: a display that is not at 60 Hz
// (or ignores vsync, as Xvfb does) hands the pacing over to our own deadlines.
void MeasureVsync(Uint64 now) {
    if (!vsyncOn) return;
    // The first present only marks the start. The 61st passes the test below, when exactly 60
    // intervals have gone by, hence the division by 60.
    if (measuredFrames == 0) measureStart = now;
    if (++measuredFrames <= 60) return;
    double interval = static_cast<double>(now - measureStart) / counterFrequency / 60.0;
    // A 60 Hz interval is about 0.0167 s. The limits admit roughly 58 to 62.5 Hz; a 75 Hz display,
    // at 0.0133 s, fails.
    bool at60 = interval > 0.0160 && interval < 0.0173;
    if (at60) {
        vsyncTrusted = true;
    } else {
        // Giving up vsync lasts until OpenDisplay runs again, since the early return above ends
        // the measuring. The deadlines restart from now because paceFrame stood still while vsync
        // was trusted.
        vsyncTrusted = false;
        vsyncOn = false;
        SDL_RenderSetVSync(renderer, 0);
        paceStart = now;
        paceFrame = 0;
    }
    // Measuring starts over even after a good result, so a display that later leaves 60 Hz is
    // noticed too.
    measuredFrames = 0;
}

// Blocks until the next frame is due on the performance counter. PresentFrame skips it while vsync
// is trusted, as the present itself then waits.
void WaitForDeadline() {
    Uint64 period = counterFrequency / 60;
    Uint64 now = SDL_GetPerformanceCounter();
    ++paceFrame;
    // Multiplying before dividing keeps rounding from adding up: with a counter of 1,000,000,000
    // per second, frame 60 is due after exactly one second, whereas 60 truncated periods would
    // fall 40 counts short.
    Uint64 deadline = paceStart + paceFrame * counterFrequency / 60;
    // Four periods are about 67 ms. A smaller delay keeps the old rhythm, and the following frames
    // wait less or not at all until they have caught up.
    if (now > deadline + 4 * period) {
        // After a long stall (a file load, a dragged window) start a new rhythm instead of
        // bursting through the missed frames.
        paceStart = now;
        paceFrame = 0;
        return;
    }
    while (now < deadline) {
        Uint64 left = (deadline - now) * 1000 / counterFrequency;
        // A sleep may overrun, so it stops about 2 ms early and the loop polls the counter for the
        // rest: with 10 ms left it sleeps 8.
        if (left > 2) SDL_Delay(static_cast<Uint32>(left - 2));
        now = SDL_GetPerformanceCounter();
    }
}

} // namespace

namespace backend {

bool OpenDisplay(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // SDL falls back to drivers that show nothing when there is no display at all.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Such a driver initialises successfully, so it has to be rejected by name, or the game would
    // run unseen.
    if (driver == "offscreen" || driver == "dummy") {
        error = "no display found (SDL video driver \"" + driver +
                "\"); is DISPLAY or WAYLAND_DISPLAY set?";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    const char* windowed = std::getenv("BRIXELLA_WINDOWED");
    // Full screen is the default: unset, empty or a value beginning with 0 selects it, and a value
    // such as 1 gives a window.
    if (!windowed || windowed[0] == '\0' || windowed[0] == '0')
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Brixella", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kScreenWidth, kScreenHeight, flags);
    if (!window) {
        error = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    // Vsync is requested only when the display reports 60 Hz. It is not yet trusted: until
    // MeasureVsync confirms it, frames wait for the deadlines as well.
    vsyncOn =
        SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate == 60;
    renderer = SDL_CreateRenderer(window, -1, vsyncOn ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!renderer) {
        error = std::string("SDL renderer: ") + SDL_GetError();
        return false;
    }
    // From here on drawing uses 800 x 600 coordinates, and SDL scales them to the window with the
    // aspect ratio kept.
    SDL_RenderSetLogicalSize(renderer, kScreenWidth, kScreenHeight);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                kScreenWidth, kScreenHeight);
    if (!texture) {
        error = std::string("SDL texture: ") + SDL_GetError();
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);
    counterFrequency = SDL_GetPerformanceFrequency();
    paceStart = SDL_GetPerformanceCounter();
    return true;
}

// Events are pumped before the renderer check, so they are handled even without a display.
// Uploading comes before the wait, so that the present follows right after the deadline, and the
// measurement comes after the present because that is where vsync blocks.
void PresentFrame(const Surface& frame) {
    PumpEvents();
    if (!renderer) return;
    Upload(frame);
    if (!vsyncTrusted) WaitForDeadline();
    SDL_RenderPresent(renderer);
    MeasureVsync(SDL_GetPerformanceCounter());
}

// Leaves the pacing and the vsync measurement untouched, so an extra present here does not count
// as a game frame.
void PresentStill(const Surface& frame) {
    if (!renderer) return;
    Upload(frame);
    SDL_RenderPresent(renderer);
}

// The texture belongs to the renderer and the renderer to the window, hence the order. Resetting
// the pointers makes a second call do nothing.
void CloseDisplay() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
}

std::int64_t Milliseconds() {
    Uint64 ticks = SDL_GetTicks64();
    // Loops that wait on the clock alone still keep the window alive.
    if (ticks - lastPumpTicks >= 10) PumpEvents();
    return static_cast<std::int64_t>(ticks);
}

std::uint64_t RandomSeed() {
    // The product is formed before the exclusive or. Mixing in the performance counter lets two
    // starts within the same second get different seeds.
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

// Drains SDL's queue into the latches. It runs with each PresentFrame, and from Milliseconds once
// 10 ms have passed without a call.
void PumpEvents() {
    lastPumpTicks = SDL_GetTicks64();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            ExitProgram();
        case SDL_KEYDOWN: {
            // The first press already marked the key as down, so the system's auto-repeat adds
            // nothing.
            if (event.key.repeat) break;
            if (event.key.keysym.scancode == SDL_SCANCODE_RETURN &&
                (event.key.keysym.mod & KMOD_ALT)) {
                ToggleFullscreen();
                // Alt+Enter is used up here, so this press of Enter does not reach the game.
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
            // Left is index 0 and right index 1, the order of the buttons array; other buttons
            // give -1 and are dropped.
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

// Does not pump events itself: keys pressed after the last PumpEvents show up in a later reading.
void ReadKeys(std::array<std::uint8_t, 256>& keys) {
    devices.ReadKeys(keys);
}

void ReadMouse(int& dx, int& dy, std::array<bool, 2>& buttons) {
    devices.ReadMouse(dx, dy, buttons);
}

void SetRelativeMouse(bool on) {
    if (!window) return;
    // Only a failure to switch on is reported; the game carries on with ordinary pointer movement.
    if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0 && on)
        std::cerr << "brixella: no relative mouse mode (" << SDL_GetError()
                  << "); the pointer may stop at the screen edges\n";
}

int JoystickCount() {
    // SDL returns a negative number on error, which counts as no stick.
    return SDL_NumJoysticks() > 0 ? SDL_NumJoysticks() : 0;
}

// Uses the first device. The game controller interface is preferred because it knows the layout of
// the pad; a device it does not know, or cannot open, is opened as a plain joystick.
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
        // The direction pad overrides the stick with full deflection. When opposite directions are
        // both reported, right and down win because they are tested last.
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
        // A device may have fewer axes or buttons than the game reads; missing axes read as
        // centred and missing buttons as released.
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

// Clearing both pointers makes ReadJoystick return false until a stick is opened again.
void CloseJoystick() {
    if (controller) SDL_GameControllerClose(controller);
    if (joystick) SDL_JoystickClose(joystick);
    controller = nullptr;
    joystick = nullptr;
}

void IdleFrame(const Surface& primary) {
    Uint64 now = SDL_GetTicks64();
    // Repaints at most about 60 times a second however often the waiting loop calls; the short
    // sleep below keeps that loop from occupying a processor core.
    if (renderer && now - lastIdlePresent >= 16) {
        lastIdlePresent = now;
        PresentStill(primary);
    }
    SDL_Delay(2);
}

// --- audio: one SDL device fed by our mixer ---------------------------------------------------

namespace {

// 0 means no open device, and the lock, unlock and close functions then do nothing.
SDL_AudioDeviceID audioDevice = 0;

// Runs on SDL's audio thread with the device locked; the device is 16-bit stereo at kAudioRate.
void FeedDevice(void*, Uint8* stream, int length) {
    // SDL gives the length in bytes, and a stereo sample takes four: 4096 bytes are 1024 samples.
    MixAudio(reinterpret_cast<std::int16_t*>(stream), length / 4);
}

// Opens the default device, still paused. On failure error holds SDL's reason and the audio
// subsystem is not left initialised.
bool OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    // 1024 stereo samples per callback are about 23 ms at 44100 Hz.
    wanted.samples = 1024;
    wanted.callback = FeedDevice;
    // No changes allowed: SDL converts to whatever the hardware plays.
    audioDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (audioDevice == 0) {
        error = SDL_GetError();
        // Shutting the subsystem down lets the second attempt in OpenAudio initialise it afresh,
        // which is when SDL reads the driver hint.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

} // namespace

bool OpenAudio(std::string& error) {
    if (!OpenDevice(error)) {
        // A machine without sound: SDL's silent output keeps the game running (and the music
        // advancing in real time).
        std::cerr << "brixella: warning: no audio device (" << error << "); playing silently\n";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        std::string dummyError;
        if (!OpenDevice(dummyError)) {
            // Keeps the reason of the real device in front of that of the silent one.
            error += "; silent output: " + dummyError;
            return false;
        }
    }
    // SDL opens devices paused; the callback starts to draw on the mixer here.
    SDL_PauseAudioDevice(audioDevice, 0);
    return true;
}

void CloseAudio() {
    if (audioDevice == 0) return;
    SDL_CloseAudioDevice(audioDevice);
    audioDevice = 0;
    // Balances the initialisation in OpenDevice, once the device is closed.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void LockAudio() {
    // SDL holds this same lock during the callback, so the mixer cannot run until UnlockAudio; a
    // long hold delays the sound.
    if (audioDevice != 0) SDL_LockAudioDevice(audioDevice);
}

void UnlockAudio() {
    if (audioDevice != 0) SDL_UnlockAudioDevice(audioDevice);
}

std::vector<std::string> SoundfontCandidates() {
    // The larger General MIDI set when it is installed, else the small one the game depends on.
    return {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
            "/usr/share/sounds/sf2/default-GM.sf2"};
}

void ShowMessage(const std::string& title, const std::string& text) {
    std::cerr << title << ": " << text << "\n";
    // Leaves full screen first, so that the game window does not cover the message box. The copy
    // on stderr remains if no box can be shown.
    if (window) SDL_SetWindowFullscreen(window, 0);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window);
}

void Beep() {
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

void Terminate(int status) {
    SDL_Quit();
    std::exit(status);
}

} // namespace backend
