// Surfaces and their operations: blits with and without colour key, stretching, clipping, fills,
// pixel access, boxes, circles and lines, all on RGB565 pixels in memory; and the frame flip.
#include "platform/screen.h"

#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/replay_readings.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>

// Does all drawing in plain memory: surfaces are arrays of 16-bit pixels, and the backend sees
// finished frames. Both public blits run through Blit, which rounds the rectangles, asks
// WritableArea what may be written and then copies row by row, stretching where the sizes differ.
// Shapes and text go through PutPixel and FillSpan, which check the surface's bounds but pay no
// heed to its clip rectangle. A flip swaps the pixel arrays of primarySurface and backBuffer,
// presents the new front, reports the frame to the replay code and refills the back buffer. The
// swap leaves width and height where they are, so both surfaces must have the same size.
Surface primarySurface;
Surface backBuffer;
Surface backgroundSurface;
Rect screenRect = {0, 0, kScreenWidth, kScreenHeight};
Rect fieldClipRect = {0, 0, 260, 420};
std::uint32_t pixelColour = 0;

namespace {

// Holds the caller's pointer, not a copy of the text, so a name given to ScreenScope must outlive
// the scope.
const char* currentScreen = "start";
long long flips = 0;

// An inverted rectangle counts as empty too. Intersect relies on this: for the spans 0..10 and
// 20..30 it returns left 20 and right 10, with no special case for rectangles that do not meet.
bool IsEmpty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

Rect Bounds(const Surface& s) {
    return {0, 0, s.width, s.height};
}

// Edges may coincide, since right and bottom are exclusive: a rectangle as large as the surface is
// still inside it.
bool Contains(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The area a blit or fill may write: the clip rectangle (inside the surface) of a clipped
// surface; for the others the rectangle must lie wholly inside, or nothing is written.
bool WritableArea(const Surface& dest, const Rect& wanted, Rect& area) {
    if (dest.clipped) {
        // The cut to the bounds comes on top of the clip rectangle because AttachClip accepts any
        // rectangle, even one reaching past the pixels.
        area = Intersect(Intersect(wanted, dest.clip), Bounds(dest));
        return !IsEmpty(area);
    }
    if (!Contains(Bounds(dest), wanted)) return false;
    area = wanted;
    return true;
}

// Rounds the far edge itself, not the size, so rectangles that share an edge still meet after
// rounding. The width can therefore differ from w: x = 0.5, w = 1 gives 0..2, two pixels, while x
// = 1.5, w = 1 gives 2..2, which is empty.
Rect RectFromXYWH(double x, double y, double w, double h) {
    return {PixelCoord(x), PixelCoord(y), PixelCoord(x + w), PixelCoord(y + h)};
}

// Copies a row, leaving the destination where the source has the key. Eight pixels at a time
// where SSE2 is there: keyed blits are the bulk of every frame.
void CopyRowKeyed(std::uint16_t* to, const std::uint16_t* from, int width, std::uint16_t key) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi16(static_cast<short>(key));
    for (; x + 8 <= width; x += 8) {
        // Unaligned loads and stores, because a row can start at any pixel of a surface.
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
        // Each lane becomes all ones where the source equals the key, so the next line takes the
        // destination's pixel there and the source's pixel elsewhere.
        __m128i transparent = _mm_cmpeq_epi16(s, k);
        __m128i r = _mm_or_si128(_mm_and_si128(transparent, d), _mm_andnot_si128(transparent, s));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), r);
    }
#endif
    // Finishes the up to seven pixels left over, or does the whole row without SSE2. A width of 20
    // takes two blocks of eight and four single pixels.
    for (; x < width; ++x)
        if (from[x] != key) to[x] = from[x];
}

void Blit(Surface& dest, double dx, double dy, double dw, double dh, const Surface& src, double sx,
          double sy, double sw, double sh, bool keyed) {
    Rect d = RectFromXYWH(dx, dy, dw, dh);
    Rect s = RectFromXYWH(sx, sy, sw, sh);
    // The source is tested whole, before any clipping: if it leaves its surface by one pixel,
    // nothing is copied, even when the clip would have hidden that pixel.
    if (IsEmpty(d) || IsEmpty(s) || !Contains(Bounds(src), s)) return;
    Rect area;
    if (!WritableArea(dest, d, area)) return;

    const int srcW = s.right - s.left, srcH = s.bottom - s.top;
    const int dstW = d.right - d.left, dstH = d.bottom - d.top;
    // -1 stands for an opaque copy from here on. A keyed blit from a surface without a colour key
    // ends up there as well.
    const int key = (keyed && src.colourKey >= 0) ? src.colourKey : -1;

    // A copy within one surface may overlap (the field strips slide down inside the field), so
    // read from a copy of the source rectangle.
    std::vector<std::uint16_t> overlapCopy;
    const std::uint16_t* srcBase =
        src.pixels.data() + static_cast<std::size_t>(s.top) * src.width + s.left;
    std::size_t srcPitch = static_cast<std::size_t>(src.width);
    if (&src == &dest) {
        overlapCopy.resize(static_cast<std::size_t>(srcW) * srcH);
        for (int y = 0; y < srcH; ++y)
            std::memcpy(&overlapCopy[static_cast<std::size_t>(y) * srcW], srcBase + y * srcPitch,
                        sizeof(std::uint16_t) * srcW);
        srcBase = overlapCopy.data();
        // The copy is packed without gaps, so its rows are srcW apart and no longer src.width.
        srcPitch = static_cast<std::size_t>(srcW);
    }

    const int width = area.right - area.left;
    if (srcW == dstW && srcH == dstH) {
        for (int y = area.top; y < area.bottom; ++y) {
            // What the clip cuts off on the left or top is skipped in the source as well. With
            // d.left = -10 and area.left = 0, reading starts ten pixels into the source row.
            const std::uint16_t* from = srcBase + (y - d.top) * srcPitch + (area.left - d.left);
            std::uint16_t* to =
                dest.pixels.data() + static_cast<std::size_t>(y) * dest.width + area.left;
            if (key < 0) {
                std::memcpy(to, from, sizeof(std::uint16_t) * width);
            } else {
                CopyRowKeyed(to, from, width, static_cast<std::uint16_t>(key));
            }
        }
        return;
    }

    // Nearest neighbour: destination pixel i samples the source pixel under its centre. A keyed
    // blit stretches each row into a line of its own first.
    std::vector<int> columns(static_cast<std::size_t>(width));
    std::vector<std::uint16_t> stretched(key < 0 ? 0 : static_cast<std::size_t>(width));
    for (int x = area.left; x < area.right; ++x) {
        // Counted from the unclipped edge d.left, so clipping hides pixels without shifting the
        // samples of the rest. From 2 to 4 pixels, i = 0..3 gives (2i + 1) * 2 / 8 = 0, 0, 1, 1.
        // The last i stays below srcW, so no sample leaves the source rectangle. The 64-bit
        // products leave room for very wide destinations.
        long long i = x - d.left;
        columns[static_cast<std::size_t>(x - area.left)] =
            static_cast<int>(((2 * i + 1) * srcW) / (2LL * dstW));
    }
    for (int y = area.top; y < area.bottom; ++y) {
        long long j = y - d.top;
        int row = static_cast<int>(((2 * j + 1) * srcH) / (2LL * dstH));
        const std::uint16_t* from = srcBase + row * srcPitch;
        std::uint16_t* to =
            dest.pixels.data() + static_cast<std::size_t>(y) * dest.width + area.left;
        std::uint16_t* line = key < 0 ? to : stretched.data();
        for (int x = 0; x < width; ++x) line[x] = from[columns[static_cast<std::size_t>(x)]];
        if (key >= 0) CopyRowKeyed(to, line, width, static_cast<std::uint16_t>(key));
    }
}

// Drawing operations (boxes, circles, lines, text) never write outside the surface.
void PutPixel(Surface& s, int x, int y, std::uint16_t raw) {
    if (x >= 0 && y >= 0 && x < s.width && y < s.height)
        s.pixels[static_cast<std::size_t>(y) * s.width + x] = raw;
}

void FillSpan(Surface& s, int x1, int x2, int y, std::uint16_t raw) { // x1..x2 inclusive
    if (y < 0 || y >= s.height) return;
    // Clamping first limits the loop to the surface's width however long the span is. A span
    // wholly to one side ends with x1 > x2 and draws nothing.
    x1 = std::max(x1, 0);
    x2 = std::min(x2, s.width - 1);
    for (int x = x1; x <= x2; ++x) s.pixels[static_cast<std::size_t>(y) * s.width + x] = raw;
}

} // namespace

int PixelCoord(double v) {
    // Converting NaN or a value outside int's range to int is undefined, so both cases are dealt
    // with before the cast.
    if (std::isnan(v)) return 0;
    // 2^28 leaves headroom in an int: callers subtract two such coordinates or add small offsets
    // without overflow.
    const double limit = 1 << 28;
    v = std::clamp(v, -limit, limit);
    return static_cast<int>(std::nearbyint(v));
}

std::uint16_t RawFromRGB(std::uint32_t rgb) {
    // Red sits in the low byte of an RGB value but in the high bits of a raw pixel. The top 5, 6
    // and 5 bits are kept: RGB(255, 128, 0) gives 31 << 11 plus 32 << 5, which is 64512.
    unsigned r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void CreateBlankSurface(Surface& surface, int width, int height, int key) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        Fatal("cannot create a surface of " + std::to_string(width) + " x " +
              std::to_string(height));
    surface.width = width;
    surface.height = height;
    surface.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    // kNoColourKey leaves the field as it was, which is -1 on a fresh Surface. The clip and the
    // drawing colours are not touched either.
    if (key != kNoColourKey) surface.colourKey = key;
}

// From now on blits and fills into the surface are cut to clip instead of being refused when they
// reach outside it.
void AttachClip(Surface& surface, Rect clip) {
    surface.clipped = true;
    surface.clip = clip;
}

void BltKeyed(Surface& dest, double dx, double dy, double dw, double dh, const Surface& src,
              double sx, double sy, double sw, double sh) {
    Blit(dest, dx, dy, dw, dh, src, sx, sy, sw, sh, true);
}

void BltOpaque(Surface& dest, double dx, double dy, double dw, double dh, const Surface& src,
               double sx, double sy, double sw, double sh) {
    Blit(dest, dx, dy, dw, dh, src, sx, sy, sw, sh, false);
}

void BltColorFill(Surface& surface, Rect rect, std::uint32_t raw) {
    // On a clipped surface the whole still means the clip rectangle, because WritableArea cuts the
    // bounds to it.
    if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0)
        rect = Bounds(surface);
    Rect area;
    if (IsEmpty(rect) || !WritableArea(surface, rect, area)) return;
    for (int y = area.top; y < area.bottom; ++y)
        std::fill_n(surface.pixels.begin() + static_cast<std::ptrdiff_t>(y) * surface.width +
                        area.left,
                    area.right - area.left, static_cast<std::uint16_t>(raw));
}

std::uint32_t ReadPixel(const Surface& surface, double x, double y) {
    int px = PixelCoord(x), py = PixelCoord(y);
    // Cleared first, so that a read outside the surface leaves 0 in the global and not the colour
    // of an earlier read.
    pixelColour = 0;
    if (px >= 0 && py >= 0 && px < surface.width && py < surface.height)
        pixelColour = surface.pixels[static_cast<std::size_t>(py) * surface.width + px];
    return pixelColour;
}

void PlotPixel(Surface& surface, double x, double y) {
    PutPixel(surface, PixelCoord(x), PixelCoord(y), kBurntPixel);
}

void FadeRect(Surface& surface, int x, int y, int w, int h, double factor) {
    const std::uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
    // Both ends are included: (w + 1) x (h + 1) pixels.
    const long long x2 = std::min<long long>(static_cast<long long>(x) + w, surface.width - 1);
    const long long y2 = std::min<long long>(static_cast<long long>(y) + h, surface.height - 1);
    for (long long py = std::max(y, 0); py <= y2; ++py) {
        for (long long px = std::max(x, 0); px <= x2; ++px) {
            std::uint16_t& p = surface.pixels[static_cast<std::size_t>(py) * surface.width + px];
            if (p == 0) continue;
            std::uint32_t result = 0;
            for (std::uint32_t m : masks) {
                // Each channel is scaled in place, without shifting it down. The mask then drops
                // the fraction that would spill into the channel below: full red 0xF800 at factor
                // 0.5 becomes 0x7C00, and masked 0x7800, which is red 15 of 31.
                double part = std::nearbyint(factor * static_cast<double>(p & m));
                result |= static_cast<std::uint32_t>(std::clamp(part, 0.0, 65535.0)) & m;
            }
            p = static_cast<std::uint16_t>(result);
        }
    }
}

void SetForeColor(Surface& surface, std::uint32_t rgb) {
    surface.foreColour = rgb;
}
void SetFillColor(Surface& surface, std::uint32_t rgb) {
    surface.fillColour = rgb;
}
void SetFillStyle(Surface& surface, int style) {
    surface.fillStyle = style;
}

// The box covers x1..x2-1 and y1..y2-1: its outline in the fore colour, the inside filled when
// the fill style is solid.
void DrawBox(Surface& surface, double x1, double y1, double x2, double y2) {
    // Taking 1 off the far edges turns them into the last pixels covered: x1 = 10, x2 = 13 gives
    // an outline at 10 and 12 with one column inside. A box one pixel wide is all outline.
    int l = PixelCoord(x1), t = PixelCoord(y1), r = PixelCoord(x2) - 1, b = PixelCoord(y2) - 1;
    if (r < l || b < t) return;
    const std::uint16_t fore = RawFromRGB(surface.foreColour);
    if (surface.fillStyle == 0) {
        const std::uint16_t fill = RawFromRGB(surface.fillColour);
        for (int y = t + 1; y < b; ++y) FillSpan(surface, l + 1, r - 1, y, fill);
    }
    FillSpan(surface, l, r, t, fore);
    FillSpan(surface, l, r, b, fore);
    for (int y = t + 1; y < b; ++y) {
        PutPixel(surface, l, y, fore);
        PutPixel(surface, r, y, fore);
    }
}

// Midpoint circle around (x, y); a solid fill style fills its inside with the fill colour.
void DrawCircle(Surface& surface, double x, double y, double radius) {
    int cx = PixelCoord(x), cy = PixelCoord(y), r = PixelCoord(radius);
    if (r < 0) return;
    // Bounds the length of the walk and keeps the sums with the centre well inside an int.
    r = std::min(r, 1 << 14);
    const std::uint16_t fore = RawFromRGB(surface.foreColour);
    const std::uint16_t fill = RawFromRGB(surface.fillColour);
    // Walks one eighth of the circle and mirrors it. err tells whether the next point still lies
    // inside the circle; if not, px moves in by one. Radius 3 visits (3, 0), (3, 1) and (2, 2),
    // then stops as py passes px. Radius 0 gives the centre alone.
    int px = r, py = 0, err = 1 - r;
    while (px >= py) {
        if (surface.fillStyle == 0) {
            FillSpan(surface, cx - px + 1, cx + px - 1, cy + py, fill);
            FillSpan(surface, cx - px + 1, cx + px - 1, cy - py, fill);
            FillSpan(surface, cx - py + 1, cx + py - 1, cy + px, fill);
            FillSpan(surface, cx - py + 1, cx + py - 1, cy - px, fill);
        }
        const int points[8][2] = {{px, py},   {py, px},   {-py, px}, {-px, py},
                                  {-px, -py}, {-py, -px}, {py, -px}, {px, -py}};
        for (const auto& p : points) PutPixel(surface, cx + p[0], cy + p[1], fore);
        ++py;
        if (err < 0) {
            err += 2 * py + 1;
        } else {
            --px;
            err += 2 * (py - px) + 1;
        }
    }
}

// Cuts the segment to the rectangle [lo, hi] on both axes (Liang-Barsky); false when nothing is
// left. Keeps a long line that mostly lies outside from being walked pixel by pixel.
static bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double loX, double loY,
                        double hiX, double hiY) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    // One entry per edge: left, right, top, bottom. A negative p means the segment enters across
    // that edge and raises t0; a positive p means it leaves and lowers t1.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - loX, hiX - x1, y1 - loY, hiY - y1};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the segment lies wholly on one side of it, and dividing by p is
        // impossible.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // The start is kept because x1 and y1 are overwritten before the new end is worked out from
    // them. From x = -100 to 100 with loX = -2, t0 is 0.49 and the new start is -2.
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

// A one-pixel line from (x1, y1) up to, but not including, (x2, y2).
void DrawLine(Surface& surface, double x1, double y1, double x2, double y2) {
    double ax1 = PixelCoord(x1), ay1 = PixelCoord(y1), ax2 = PixelCoord(x2), ay2 = PixelCoord(y2);
    // The rectangle is a little larger than the surface, so the end of a cut line, which is not
    // drawn, falls out of sight and no visible pixel is lost.
    if (!ClipSegment(ax1, ay1, ax2, ay2, -2, -2, surface.width + 1, surface.height + 1)) return;
    int ax = static_cast<int>(std::nearbyint(ax1)), ay = static_cast<int>(std::nearbyint(ay1));
    const int bx = static_cast<int>(std::nearbyint(ax2)),
              by = static_cast<int>(std::nearbyint(ay2));
    const int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
    const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    int err = dx + dy;
    const std::uint16_t fore = RawFromRGB(surface.foreColour);
    while (ax != bx || ay != by) {
        PutPixel(surface, ax, ay, fore);
        // Both tests use the same e2, taken before err changes, so one pass may step on both axes.
        // From (0, 0) to (3, 1) the pixels are (0, 0), (1, 0) and (2, 1). Equal ends draw nothing.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            ax += sx;
        }
        if (e2 <= dx) {
            err += dx;
            ay += sy;
        }
    }
}

void DrawText(Surface& surface, double x, double y, const std::string& text) {
    // The point given is the mask's top left corner; pixels whose mask bit is not set keep what
    // was there.
    const TextMask& mask = RenderTextMask(text);
    const int left = PixelCoord(x), top = PixelCoord(y);
    const std::uint16_t fore = RawFromRGB(surface.foreColour);
    for (int row = 0; row < mask.height; ++row)
        for (int col = 0; col < mask.width; ++col)
            if (mask.bits[static_cast<std::size_t>(row) * mask.width + col])
                PutPixel(surface, left + col, top + row, fore);
}

namespace {

void Refill(int n) {
    // The copy needs a backgroundSurface of at least 800 x 600. With a smaller one Blit refuses
    // the source rectangle and the back buffer keeps the old frame that the swap put there.
    if (n < 1)
        BltOpaque(backBuffer, 0, 0, kScreenWidth, kScreenHeight, backgroundSurface, 0, 0,
                  kScreenWidth, kScreenHeight);
    else
        BltColorFill(backBuffer, {}, static_cast<std::uint32_t>(n - 1));
}

} // namespace

void FlipAndClear(int n) {
    // Exchanges the two vectors without copying pixels; the clip, key and colours stay with their
    // surface. Until Refill runs, the back buffer holds the frame shown before.
    std::swap(primarySurface.pixels, backBuffer.pixels);
    backend::PresentFrame(primarySurface);
    ReplayFrame();
    ++flips;
    Refill(n);
}

void FlipAndClearAtOnce(int n) {
    std::swap(primarySurface.pixels, backBuffer.pixels);
    backend::PresentUnpaced(primarySurface);
    ReplayFrame();
    ++flips;
    Refill(n);
}

long long FlipCount() {
    return flips;
}

void ShowPrimarySurface() {
    // No swap, no flip counted and no frame reported to the replay code, unlike the two flips.
    backend::PresentStill(primarySurface);
}

Tick TickCount() {
    // The driver's time passes through ReplayClock, so a replay gets the recorded times. The cast
    // to 32 bits makes the count start again at 0 after 2^32 milliseconds, about 49.7 days, and
    // keeps a Tick from being negative.
    return static_cast<Tick>(static_cast<std::uint32_t>(ReplayClock(backend::Milliseconds())));
}

// Saves the name in force, so nested scopes put the names back in reverse order as they end.
ScreenScope::ScreenScope(const char* name) : previous(currentScreen) {
    currentScreen = name;
    backend::DropTaps();
}
ScreenScope::~ScreenScope() {
    currentScreen = previous;
    backend::DropTaps();
}
const char* CurrentScreen() {
    return currentScreen;
}
