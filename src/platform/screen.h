// The screen layer: our own RGB565 surfaces and every operation the game draws with, the flip
// that paces every loop at 60 frames a second, and the game's only clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Tick = std::int64_t;

// Drawing colours are RGB(r, g, b) = r + 256 g + 65536 b; pixels, keys and fills are raw RGB565.
constexpr std::uint32_t RGB(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) + 256u * static_cast<std::uint32_t>(g) +
           65536u * static_cast<std::uint32_t>(b);
}
std::uint16_t RawFromRGB(std::uint32_t rgb);

inline constexpr int kNoColourKey = 9999; // key argument meaning "set no colour key"
inline constexpr std::uint16_t kBurntPixel = 60000;

// Left, top, right, bottom; right and bottom exclusive.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Surface {
    int width = 0, height = 0;
    std::vector<std::uint16_t> pixels; // row-major, width x height
    int colourKey = -1;                // raw value, or -1 for none
    bool clipped = false;              // blits into it are clipped to clip
    Rect clip;
    std::uint32_t foreColour = 0; // RGB: outlines, lines, text
    std::uint32_t fillColour = 0; // RGB: inside of boxes and circles
    int fillStyle = 0;            // 0 solid, 1 hollow
};

// The visible screen, the surface every frame is drawn into, and the picture that FlipAndClear(0)
// copies back after every flip. They live from InitScreen (backgroundSurface from the main flow)
// until shutdown.
extern Surface primarySurface;
extern Surface backBuffer;
extern Surface backgroundSurface;
extern Rect screenRect;           // (0, 0)-(800, 600)
extern Rect fieldClipRect;        // the second clip rectangle, (0, 0)-(260, 420)
extern std::uint32_t pixelColour; // raw value read by the last ReadPixel

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// Loads program folder + path (backslashes) scaled to width x height; a missing or malformed file
// is fatal. key kNoColourKey leaves the surface without a colour key.
void LoadSurface(Surface& surface, const std::string& path, int width, int height, int key);
void CreateBlankSurface(Surface& surface, int width, int height, int key);
void AttachClip(Surface& surface, Rect clip);

// Rectangle copies, stretched (nearest neighbour) when the sizes differ. Fractional coordinates
// round to nearest, ties to even. A source rectangle not wholly inside its surface copies nothing;
// a clipped destination is clipped, an unclipped one copies nothing when the rectangle leaves it.
void BltKeyed(Surface& dest, double dx, double dy, double dw, double dh, const Surface& src,
              double sx, double sy, double sw, double sh);
void BltOpaque(Surface& dest, double dx, double dy, double dw, double dh, const Surface& src,
               double sx, double sy, double sw, double sh);

// Shows the back buffer; then n < 1 restores backgroundSurface into it, otherwise fills it with
// the raw colour n - 1. Waits for the next 60 Hz frame.
void FlipAndClear(int n);
// FlipAndClear without the wait for the deadline, for a screen whose frames wait for nothing but
// it (the loading bar): the next frame starts a new rhythm.
void FlipAndClearAtOnce(int n);
// Flips so far: a device read with no flip since the last one belongs to a loop that waits
// without drawing.
long long FlipCount();
// Shows primarySurface as it stands, outside the rhythm of the flips: for a screen that draws
// straight onto it (the joystick screen).
void ShowPrimarySurface();

// Milliseconds, a 32-bit count; the clock of every timed loop.
Tick TickCount();

// Pixel access; outside the surface ReadPixel gives 0 and PlotPixel writes nothing.
std::uint32_t ReadPixel(const Surface& surface, double x, double y);
void PlotPixel(Surface& surface, double x, double y);
void FadeRect(Surface& surface, int x, int y, int w, int h, double factor);

// Fills with a raw colour; the all-zero rectangle means the whole surface.
void BltColorFill(Surface& surface, Rect rect, std::uint32_t raw);

void DrawBox(Surface& surface, double x1, double y1, double x2, double y2);
void DrawCircle(Surface& surface, double x, double y, double radius);
void DrawLine(Surface& surface, double x1, double y1, double x2, double y2);
void DrawText(Surface& surface, double x, double y, const std::string& text);
void SetForeColor(Surface& surface, std::uint32_t rgb);
void SetFillColor(Surface& surface, std::uint32_t rgb);
void SetFillStyle(Surface& surface, int style);

// Rounds a coordinate to a whole pixel, ties to even; huge values saturate.
int PixelCoord(double v);

// Every procedure that runs a frame loop names itself for the scenario runner while it runs. A tap
// belongs to the screen in which it happened: starting or leaving a screen forgets the keys and
// mouse buttons pressed and let go again since the last read (a key still held stays held).
class ScreenScope {
  public:
    explicit ScreenScope(const char* name);
    ~ScreenScope();
    ScreenScope(const ScreenScope&) = delete;
    ScreenScope& operator=(const ScreenScope&) = delete;

  private:
    const char* previous;
};
const char* CurrentScreen();
