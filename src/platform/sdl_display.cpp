// The SDL window driver's display: one window showing the 800 x 600 picture scaled to fit, frames
// paced at exactly 60 a second, message boxes and the end of the process.
#include "platform/backend.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/sdl_driver.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;

// Pacing: absolute deadlines on the performance counter, frame k due at start + k / 60 s.
Uint64 counterFrequency = 0;
Uint64 paceStart = 0;
Uint64 paceFrame = 0;
bool vsyncOn = false;      // the renderer waits for the retrace
bool vsyncTrusted = false; // and the retrace was measured at 60 Hz
Uint64 measureStart = 0;
int measuredFrames = 0;

Uint64 lastIdlePresent = 0;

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
    if (measuredFrames == 0) measureStart = now;
    if (++measuredFrames <= 60) return;
    double interval = static_cast<double>(now - measureStart) / counterFrequency / 60.0;
    bool at60 = interval > 0.0160 && interval < 0.0173;
    if (at60) {
        vsyncTrusted = true;
    } else {
        vsyncTrusted = false;
        vsyncOn = false;
        SDL_RenderSetVSync(renderer, 0);
        paceStart = now;
        paceFrame = 0;
    }
    measuredFrames = 0;
}

void WaitForDeadline() {
    Uint64 period = counterFrequency / 60;
    Uint64 now = SDL_GetPerformanceCounter();
    ++paceFrame;
    Uint64 deadline = paceStart + paceFrame * counterFrequency / 60;
    if (now > deadline + 4 * period) {
        // After a long stall (a file load, a dragged window) start a new rhythm instead of
        // bursting through the missed frames.
        paceStart = now;
        paceFrame = 0;
        return;
    }
    while (now < deadline) {
        Uint64 left = (deadline - now) * 1000 / counterFrequency;
        if (left > 2) SDL_Delay(static_cast<Uint32>(left - 2));
        now = SDL_GetPerformanceCounter();
    }
}

} // namespace

SDL_Window* SdlWindow() {
    return window;
}

void ToggleFullscreen() {
    if (!window) return;
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

namespace backend {

bool OpenDisplay(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // SDL falls back to drivers that show nothing when there is no display at all.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        error = "no display found (SDL video driver \"" + driver +
                "\"); is DISPLAY or WAYLAND_DISPLAY set?";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    const char* variable = std::getenv("BRIXELLA_WINDOWED");
    bool windowed = variable && variable[0] != '\0' && variable[0] != '0';
    if (windowModeOverride != WindowModeOverride::None)
        windowed = windowModeOverride == WindowModeOverride::Windowed;
    if (!windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Brixella", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kScreenWidth, kScreenHeight, flags);
    if (!window) {
        error = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    vsyncOn =
        SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate == 60;
    renderer = SDL_CreateRenderer(window, -1, vsyncOn ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!renderer) {
        error = std::string("SDL renderer: ") + SDL_GetError();
        return false;
    }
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

void PresentFrame(const Surface& frame) {
    PumpEvents();
    if (!renderer) return;
    Upload(frame);
    if (!vsyncTrusted) WaitForDeadline();
    SDL_RenderPresent(renderer);
    MeasureVsync(SDL_GetPerformanceCounter());
}

void PresentStill(const Surface& frame) {
    if (!renderer) return;
    Upload(frame);
    SDL_RenderPresent(renderer);
}

void CloseDisplay() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
}
void IdleFrame(const Surface& primary) {
    Uint64 now = SDL_GetTicks64();
    if (renderer && now - lastIdlePresent >= 16) {
        lastIdlePresent = now;
        PresentStill(primary);
    }
    SDL_Delay(2);
}

void ShowMessage(const std::string& title, const std::string& text) {
    std::cerr << title << ": " << text << "\n";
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
