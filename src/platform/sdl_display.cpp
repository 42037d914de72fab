// The SDL window driver's display: one window showing the 800 x 600 picture centred and scaled
// to fit (whole multiples, or sharp-bilinear between them), presented through a hardware
// renderer or, where the only GL is a software rasteriser, through the window's own surface;
// frames paced at exactly 60 a second; the window mode remembered; message boxes and the end of
// the process.
#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/picture_scale.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/sdl_driver.h"
#include "platform/settings_store.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The window and what presents into it: a renderer with its textures on the hardware path;
// nothing but the window's surface and our scaler on the software path.
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;  // the frame, 800 x 600 RGB565
SDL_Texture* enlarged = nullptr; // the frame at a whole multiple, scaled down linearly
int enlargedScale = 0;
bool softwarePath = false;
bool integerOnly = false; // IntegerScale=1

// Lay-out of the picture in the drawable, redone when its size changes.
PictureLayout layout;
int drawableWidth = 0, drawableHeight = 0;
bool layoutStale = true;

// Software path: the scaler, and a 32-bit copy of the window when its surface is not 32-bit.
FrameScaler scaler;
SDL_Surface* scaleTarget = nullptr;
std::vector<ChangedBand> bands;
std::vector<SDL_Rect> bandRects;

// Pacing: absolute deadlines on the monotonic clock, frame k due at start + k / 60 s.
constexpr long long kNanos = 1000000000LL;
long long paceStart = 0;
long long paceFrame = 0;
bool vsyncOn = false;      // the renderer waits for the retrace
bool vsyncTrusted = false; // and the retrace was measured at 60 Hz
long long measureStart = 0;
int measuredFrames = 0;
Uint64 lastIdlePresent = 0;

// Frame figures for bench/real-game (BRIXELLA_FRAME_STATS=file): one line a second, and the
// work of the first frame of every screen.
std::FILE* statsFile = nullptr;
long long lastWake = 0;
long long sleepStart = 0; // the end of the frame's work
long long sleepLate = 0;  // how late the last sleep woke, past its deadline
long long sleepEnd = 0;   // when it woke
std::string lastScreen = "-";
int statFrames = 0;
double intervalSum = 0, intervalSquares = 0, intervalWorst = 0, workSum = 0, workWorst = 0;
double lateWorst = 0, presentWorst = 0;

// The window's size, remembered in [Display].
int windowWidth = kScreenWidth, windowHeight = kScreenHeight;

long long MonotonicNanos() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * kNanos + now.tv_nsec;
}

// The start of the program, for the frame figures' times.
const long long programStart = MonotonicNanos();

void SleepUntil(long long deadline) {
    timespec when{static_cast<time_t>(deadline / kNanos), static_cast<long>(deadline % kNanos)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &when, nullptr) == EINTR) {
    }
}

// Sleeps to the next 60 Hz deadline. After a long stall (a file load, a dragged window) it
// starts a new rhythm instead of bursting through the missed frames.
void WaitForDeadline() {
    const long long now = MonotonicNanos();
    ++paceFrame;
    const long long deadline = paceStart + paceFrame * kNanos / 60;
    sleepStart = now;
    if (now > deadline + 4 * kNanos / 60) {
        paceStart = now;
        paceFrame = 0;
        return;
    }
    SleepUntil(deadline);
    sleepEnd = MonotonicNanos();
    sleepLate = sleepEnd - deadline;
}

void RestartRhythm() {
    paceStart = MonotonicNanos();
    paceFrame = 0;
}

// While vsync is on, watch the real interval between presents: a display that is not at 60 Hz
// (or ignores vsync) hands the pacing over to our own deadlines.
void MeasureVsync(long long now) {
    if (!vsyncOn) return;
    if (measuredFrames == 0) measureStart = now;
    if (++measuredFrames <= 60) return;
    const double interval = static_cast<double>(now - measureStart) / kNanos / 60.0;
    if (interval > 0.0160 && interval < 0.0173) {
        vsyncTrusted = true;
    } else {
        vsyncTrusted = false;
        vsyncOn = false;
        SDL_RenderSetVSync(renderer, 0);
        RestartRhythm();
    }
    measuredFrames = 0;
}

// Work is the time from one wake-up to the next sleep: the game's frame and its present.
void RecordFrame(long long wake) {
    if (!statsFile) return;
    const double work = static_cast<double>(sleepStart - lastWake) / 1e6;
    const double interval = static_cast<double>(wake - lastWake) / 1e6;
    lastWake = wake;
    const std::string screen = CurrentScreen() ? CurrentScreen() : "-";
    if (screen != lastScreen) {
        std::fprintf(statsFile, "first screen=%s work=%.3f at=%.0f\n", screen.c_str(), work,
                     static_cast<double>(wake - programStart) / 1e6);
        lastScreen = screen;
    }
    ++statFrames;
    intervalSum += interval;
    intervalSquares += interval * interval;
    intervalWorst = std::max(intervalWorst, interval);
    workSum += work;
    workWorst = std::max(workWorst, work);
    lateWorst = std::max(lateWorst, static_cast<double>(sleepLate) / 1e6);
    presentWorst = std::max(presentWorst, static_cast<double>(wake - sleepEnd) / 1e6);
    if (statFrames < 60) return;
    const double mean = intervalSum / statFrames;
    const double spread = std::sqrt(std::max(0.0, intervalSquares / statFrames - mean * mean));
    std::fprintf(statsFile,
                 "second screen=%s frames=%d interval_mean=%.3f interval_sd=%.3f "
                 "interval_worst=%.3f work_mean=%.3f work_worst=%.3f wake_late_worst=%.3f "
                 "present_worst=%.3f\n",
                 screen.c_str(), statFrames, mean, spread, intervalWorst, workSum / statFrames,
                 workWorst, lateWorst, presentWorst);
    statFrames = 0;
    intervalSum = intervalSquares = intervalWorst = workSum = workWorst = 0;
    lateWorst = presentWorst = 0;
}

// Window events that leave the picture to be drawn again: a new size, an uncovered window.
int WatchWindow(void*, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) {
        switch (event->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            layoutStale = true;
            break;
        default:
            break;
        }
    }
    return 0;
}

// A GL that draws on the processor: a 2D frame of this size costs it threads and tens of
// megabytes, which SDL's software path does not.
bool SoftwareRasteriser(const char* name) {
    if (!name) return true;
    std::string text = name;
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software"})
        if (text.find(soft) != std::string::npos) return true;
    return false;
}

// A renderer name of GL in SDL's list.
bool GlRenderer(const char* name) {
    return name && std::strncmp(name, "opengl", 6) == 0;
}

// Without a device of the kernel's graphics drivers there is no hardware to draw with, and
// probing GL would only load the software rasteriser.
bool GraphicsDevicePresent() {
    std::error_code ignored;
    if (std::filesystem::exists("/dev/nvidia0", ignored)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
}

// "hardware", "software" or "auto": BRIXELLA_RENDERER, else Renderer in [Display].
std::string RendererChoice() {
    const char* env = std::getenv("BRIXELLA_RENDERER");
    std::string choice;
    if (env && env[0]) {
        choice = env;
    } else {
        const SettingEntry entry = FindSetting("Display", "Renderer");
        if (!entry.found) return "auto";
        choice = entry.value;
        for (char& c : choice) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (choice != "auto" && choice != "hardware" && choice != "software") {
            ReportSetting(entry, "Renderer", "not auto, hardware or software");
            return "auto";
        }
        return choice;
    }
    for (char& c : choice) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (choice != "auto" && choice != "hardware" && choice != "software") {
        std::cerr << "brixella: BRIXELLA_RENDERER=" << env
                  << " is not auto, hardware or software; choosing by the machine\n";
        return "auto";
    }
    return choice;
}

// The GL renderer's own name (the driver behind it), or nullptr.
const char* GlRendererString() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    return getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
}

// A hardware renderer when the choice and the machine allow one; false leaves the software path.
bool OpenHardwareRenderer(const std::string& choice) {
    if (choice == "software") return false;
    if (choice == "auto" && !GraphicsDevicePresent()) return false;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    vsyncOn =
        SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate == 60;
    renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | (vsyncOn ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool soft = std::strcmp(info.name ? info.name : "", "software") == 0 ||
                      (GlRenderer(info.name) && SoftwareRasteriser(GlRendererString()));
    if (soft && choice == "auto") {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        vsyncOn = false;
        return false;
    }
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                kScreenWidth, kScreenHeight);
    if (!texture) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        return false;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return true;
}

// The drawable's size in pixels (more than the window's points on a high-DPI screen).
void ReadDrawableSize(int& width, int& height) {
    width = height = 0;
    if (renderer) {
        SDL_GetRendererOutputSize(renderer, &width, &height);
    } else if (window) {
        SDL_GetWindowSizeInPixels(window, &width, &height);
    }
}

void FreeScaleTarget() {
    if (scaleTarget) SDL_FreeSurface(scaleTarget);
    scaleTarget = nullptr;
}

std::vector<std::uint32_t> PaletteFor(const SDL_PixelFormat* format) {
    std::vector<std::uint32_t> palette(65536);
    for (std::uint32_t v = 0; v < 65536; ++v) {
        const std::uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
        palette[v] = SDL_MapRGB(format, static_cast<Uint8>((r << 3) | (r >> 2)),
                                static_cast<Uint8>((g << 2) | (g >> 4)),
                                static_cast<Uint8>((b << 3) | (b >> 2)));
    }
    return palette;
}

// The software path's window surface, laid out afresh: black, and the scaler told to draw the
// whole picture next.
SDL_Surface* PrepareWindowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return nullptr;
    drawableWidth = surface->w;
    drawableHeight = surface->h;
    layout = LayOutPicture(surface->w, surface->h, kScreenWidth, kScreenHeight, integerOnly);
    FreeScaleTarget();
    SDL_Surface* target = surface;
    if (surface->format->BytesPerPixel != 4) {
        scaleTarget =
            SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
        if (!scaleTarget) return nullptr;
        target = scaleTarget;
    }
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    if (target != surface) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    static Uint32 paletteFormat = 0;
    if (scaler.palette.empty() || paletteFormat != target->format->format) {
        paletteFormat = target->format->format;
        PrepareScaler(scaler, layout, kScreenWidth, kScreenHeight, PaletteFor(target->format));
    } else {
        PrepareScaler(scaler, layout, kScreenWidth, kScreenHeight, scaler.palette);
    }
    return surface;
}

void PresentSoftware(const Surface& frame, bool wait) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    bool whole = layoutStale || surface->w != drawableWidth || surface->h != drawableHeight;
    if (whole) {
        layoutStale = false;
        surface = PrepareWindowSurface();
        if (!surface) return;
    }
    SDL_Surface* target = scaleTarget ? scaleTarget : surface;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    const bool changed =
        ScaleFrame(scaler, frame.pixels.data(), static_cast<std::uint32_t*>(target->pixels),
                   target->pitch / 4, bands);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    bandRects.clear();
    if (whole) {
        bandRects.push_back({0, 0, surface->w, surface->h});
    } else {
        for (const ChangedBand& band : bands)
            bandRects.push_back({layout.x, band.top, layout.width, band.bottom - band.top});
    }
    if (scaleTarget)
        for (SDL_Rect& rect : bandRects) SDL_BlitSurface(scaleTarget, &rect, surface, &rect);
    if (wait) WaitForDeadline();
    if (changed || whole)
        SDL_UpdateWindowSurfaceRects(window, bandRects.data(), static_cast<int>(bandRects.size()));
}

void PresentHardware(const Surface& frame, bool wait) {
    int width = 0, height = 0;
    ReadDrawableSize(width, height);
    if (layoutStale || width != drawableWidth || height != drawableHeight) {
        layoutStale = false;
        drawableWidth = width;
        drawableHeight = height;
        layout = LayOutPicture(width, height, kScreenWidth, kScreenHeight, integerOnly);
    }
    SDL_UpdateTexture(texture, nullptr, frame.pixels.data(), frame.width * 2);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect target{layout.x, layout.y, layout.width, layout.height};
    SDL_Texture* source = texture;
    if (layout.filtered && layout.prescale > 1) {
        // Sharp-bilinear: nearest to the whole multiple above, then linear down to the size.
        if (enlargedScale != layout.prescale) {
            if (enlarged) SDL_DestroyTexture(enlarged);
            enlarged =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                  kScreenWidth * layout.prescale, kScreenHeight * layout.prescale);
            enlargedScale = enlarged ? layout.prescale : 0;
            if (enlarged) SDL_SetTextureScaleMode(enlarged, SDL_ScaleModeLinear);
        }
        if (enlarged && SDL_SetRenderTarget(renderer, enlarged) == 0) {
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_SetRenderTarget(renderer, nullptr);
            source = enlarged;
        }
    } else if (layout.filtered) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    SDL_RenderCopy(renderer, source, nullptr, &target);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    if (wait && !vsyncTrusted) WaitForDeadline();
    SDL_RenderPresent(renderer);
}

void Present(const Surface& frame, bool wait) {
    if (!window) return;
    if (softwarePath)
        PresentSoftware(frame, wait);
    else if (renderer)
        PresentHardware(frame, wait);
}

bool IsFullscreen() {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Remembers one value of [Display]; a store that cannot be written costs only the memory.
void Remember(const char* key, int value) {
    std::string error;
    if (!StoreSetting("Display", key, std::to_string(value), error))
        std::cerr << "brixella: the window mode is not remembered: " << error << "\n";
}

// The window's size as the player left it, remembered when it changed.
void RememberWindowSize() {
    if (!window || IsFullscreen()) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width <= 0 || height <= 0 || (width == windowWidth && height == windowHeight)) return;
    windowWidth = width;
    windowHeight = height;
    Remember("WindowWidth", width);
    Remember("WindowHeight", height);
}

// Full screen after the command line, BRIXELLA_WINDOWED, the remembered choice, in this order.
bool StartWindowed() {
    if (windowModeOverride == WindowModeOverride::Windowed) return true;
    if (windowModeOverride == WindowModeOverride::FullScreen) return false;
    const char* windowed = std::getenv("BRIXELLA_WINDOWED");
    if (windowed && windowed[0] != '\0') return windowed[0] != '0';
    return !SwitchSetting("Display", "Fullscreen", true);
}

// A window manager on the X display: it is the one that acts on full screen requests.
bool WindowManagerPresent(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    const bool present = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return present;
}

// Without a window manager nobody acts on SDL's request for full screen or for leaving it: the
// X window keeps its old size while SDL lays out for the new one. Then the window is given the
// place SDL believes it has, the display's bounds in full screen.
void MatchXWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    XSync(display, False);
    if (WindowManagerPresent(display)) return;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (IsFullscreen()) {
        const int index = SDL_GetWindowDisplayIndex(window);
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &bounds) != 0) return;
        x = bounds.x;
        y = bounds.y;
        width = bounds.w;
        height = bounds.h;
    } else {
        SDL_GetWindowPosition(window, &x, &y);
    }
    XWindowAttributes now;
    if (!XGetWindowAttributes(display, xwindow, &now)) return;
    if (now.x == x && now.y == y && now.width == width && now.height == height) return;
    XMoveResizeWindow(display, xwindow, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    XRaiseWindow(display, xwindow);
    XSync(display, False);
    layoutStale = true;
}

// The window's icon for the task bar and the window switcher: the 64-pixel picture, black
// transparent as in every picture. The game runs on without it.
void SetWindowIcon() {
    const std::string path = ProgramPath("\\graphics\\icon.bmp");
    SDL_Surface* icon = SDL_LoadBMP(path.c_str());
    if (!icon) {
        std::cerr << "brixella: no window icon: " << SDL_GetError() << "\n";
        return;
    }
    SDL_SetColorKey(icon, SDL_TRUE, SDL_MapRGB(icon->format, 0, 0, 0));
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

} // namespace

SDL_Window* SdlWindow() {
    return window;
}

void ToggleFullscreen() {
    if (!window) return;
    const bool full = IsFullscreen();
    if (!full) RememberWindowSize();
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full) {
        SDL_SetWindowSize(window, windowWidth, windowHeight);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    MatchXWindow();
    layoutStale = true;
    Remember("Fullscreen", full ? 0 : 1);
}

bool WindowPointToPicture(int x, int y, int& px, int& py) {
    if (!window) {
        px = py = 0;
        return false;
    }
    int points = 0, pointsHigh = 0, pixels = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window, &points, &pointsHigh);
    ReadDrawableSize(pixels, pixelsHigh);
    const double sx = points > 0 ? static_cast<double>(pixels) / points : 1.0;
    const double sy = pointsHigh > 0 ? static_cast<double>(pixelsHigh) / pointsHigh : 1.0;
    const PictureLayout now =
        LayOutPicture(pixels, pixelsHigh, kScreenWidth, kScreenHeight, integerOnly);
    return DrawablePointToPicture(now, kScreenWidth, kScreenHeight, (x + 0.5) * sx - 0.5,
                                  (y + 0.5) * sy - 0.5, px, py);
}

namespace backend {

bool OpenDisplay(std::string& error) {
    // The window's own surface is drawn by us, not through a renderer SDL would make for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    integerOnly = SwitchSetting("Display", "IntegerScale", false);
    windowWidth = IntSetting("Display", "WindowWidth", kScreenWidth, 160, 16384);
    windowHeight = IntSetting("Display", "WindowHeight", kScreenHeight, 120, 16384);
    const bool windowed = StartWindowed();
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Brixella", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              windowWidth, windowHeight, flags);
    if (!window) {
        error = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    SetWindowIcon();
    MatchXWindow();
    SDL_AddEventWatch(WatchWindow, nullptr);
    softwarePath = !OpenHardwareRenderer(RendererChoice());
    if (softwarePath && !SDL_GetWindowSurface(window)) {
        error = std::string("SDL window surface: ") + SDL_GetError();
        return false;
    }
    layoutStale = true;
    SDL_ShowCursor(SDL_DISABLE);
    // The deadlines are met to the microsecond rather than the kernel's default 50.
    prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
    const char* stats = std::getenv("BRIXELLA_FRAME_STATS");
    if (stats && stats[0]) {
        statsFile = std::fopen(stats, "w");
        if (statsFile) {
            std::setvbuf(statsFile, nullptr, _IOLBF, 0);
            SDL_RendererInfo info{};
            if (renderer) SDL_GetRendererInfo(renderer, &info);
            std::fprintf(statsFile, "path=%s renderer=%s\n", softwarePath ? "software" : "hardware",
                         softwarePath ? "window-surface" : info.name);
        }
    }
    RestartRhythm();
    lastWake = MonotonicNanos();
    return true;
}

void PresentFrame(const Surface& frame) {
    PumpEvents();
    sleepStart = 0;
    sleepLate = 0;
    sleepEnd = 0;
    Present(frame, true);
    const long long wake = MonotonicNanos();
    if (sleepStart == 0) sleepStart = wake; // vsync waited in the present
    if (sleepEnd == 0) sleepEnd = wake;
    if (vsyncOn) MeasureVsync(wake);
    RecordFrame(wake);
}

void PresentStill(const Surface& frame) {
    Present(frame, false);
}

void PresentUnpaced(const Surface& frame) {
    PumpEvents();
    Present(frame, false);
    RestartRhythm();
    lastWake = MonotonicNanos();
}

void CloseDisplay() {
    RememberWindowSize();
    SDL_DelEventWatch(WatchWindow, nullptr);
    FreeScaleTarget();
    if (enlarged) SDL_DestroyTexture(enlarged);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (statsFile) std::fclose(statsFile);
    statsFile = nullptr;
    enlarged = nullptr;
    enlargedScale = 0;
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
}

void IdleFrame(const Surface& primary) {
    const Uint64 now = SDL_GetTicks64();
    if (window && now - lastIdlePresent >= 16) {
        lastIdlePresent = now;
        PresentStill(primary);
    }
    SDL_Delay(2);
}

void ShowMessage(const std::string& title, const std::string& text) {
    std::cerr << title << ": " << text << "\n";
    if (window) SDL_SetWindowFullscreen(window, 0);
    // The box does not wrap by itself: about 70 characters a line keep it within any screen.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), WrapText(text, 70).c_str(),
                             window);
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
