// Pixel canvases of the picture generator: cairo-compatible ARGB32 buffers, colour helpers,
// a seeded random source and smooth noise, and the 24-bit BMP writer.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A colour with channels 0..1.
struct Colour {
    double r = 0, g = 0, b = 0;
};

inline Colour Rgb(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}
inline Colour Mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Colour Lighten(Colour c, double t) {
    return Mix(c, {1, 1, 1}, t);
}
inline Colour Darken(Colour c, double t) {
    return Mix(c, {0, 0, 0}, t);
}
// Lightens by a positive amount, darkens by a negative one.
inline Colour Shade(Colour c, double amount) {
    return amount >= 0 ? Lighten(c, amount) : Darken(c, -amount);
}
inline Colour Scale(Colour c, double f) {
    return {c.r * f, c.g * f, c.b * f};
}
inline double Clamp01(double v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}
inline Colour Clamp(Colour c) {
    return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b)};
}
Colour Hsv(double hueDegrees, double saturation, double value);

// Premultiplied ARGB32 pixels as cairo keeps them; the picture written to disk is the canvas
// composed over black, so alpha 0 is the transparent black of the game.
struct Canvas {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

Canvas MakeCanvas(int width, int height);

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0;
};
Pixel ToPixel(Colour c);
Pixel GetPixel(const Canvas& canvas, int x, int y);
int GetAlpha(const Canvas& canvas, int x, int y);
void PutPixel(Canvas& canvas, int x, int y, Pixel p);
void PutColour(Canvas& canvas, int x, int y, Colour c);
// Blends c over the pixel with coverage a (0..1).
void BlendColour(Canvas& canvas, int x, int y, Colour c, double a);
void FillRect(Canvas& canvas, int x, int y, int w, int h, Pixel p);
// Opaque copy of a rectangle of src to (dx, dy) of dest.
void CopyRect(Canvas& dest, int dx, int dy, const Canvas& src, int sx, int sy, int w, int h);
// Keyed copy: only pixels of src that are not black.
void CopyKeyed(Canvas& dest, int dx, int dy, const Canvas& src);
// Nearest-neighbour scale, as the game's loader does with a file of another size.
Canvas ScaleNearest(const Canvas& src, int width, int height);

// RGB565 as the game keeps pixels: channels truncated to 5, 6 and 5 bits.
std::uint16_t Raw565(Pixel p);
// The 24-bit colour that converts to raw exactly (low bits repeated from the high ones).
Pixel PixelOf565(std::uint16_t raw);

// Any pixel that is not meant to be transparent must not become 0 in RGB565. Sprites: faint
// anti-aliased fringes become true black, darker solid pixels are lifted to the darkest colour
// that survives (Emit does this to every picture). Opaque pictures: every near-black pixel is
// lifted.
void FinishSprite(Canvas& canvas);
void FinishOpaque(Canvas& canvas);

// A cairo context drawing into a canvas; flushes the drawing back when it goes out of scope.
class Painter {
  public:
    explicit Painter(Canvas& canvas);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    cairo_t* cr;

  private:
    cairo_surface_t* surface;
};

void SetColour(cairo_t* cr, Colour c, double alpha = 1.0);
using Stops = std::vector<std::pair<double, Colour>>;
// Fill the current path with a gradient; keepPath leaves the path for a stroke to follow.
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Stops& stops,
                bool keepPath = false);
void FillRadial(cairo_t* cr, double fx, double fy, double r0, double cx, double cy, double r1,
                const Stops& stops, bool keepPath = false);
// Strokes the current path and clears it.
void Stroke(cairo_t* cr, Colour c, double width, double alpha = 1.0);
// Paints a canvas centred on (cx, cy), turned by angle (radians) and scaled, with coverage alpha.
void PaintCanvas(cairo_t* cr, const Canvas& canvas, double cx, double cy, double angle,
                 double scale, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void AddStop(cairo_pattern_t* pattern, double offset, Colour c, double alpha = 1.0);

// A small deterministic generator (splitmix64); every picture seeds its own.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    std::uint64_t Next();
    double Uniform(); // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int n) { return static_cast<int>(Uniform() * n); }

  private:
    std::uint64_t state;
};
std::uint64_t HashName(const std::string& name);

// Gradient noise in about -1..1, smooth and repeatable; Fbm sums octaves.
double Noise2(double x, double y);
// Rough per-pixel grain in -1..1 from a hash of the pixel position (not smooth).
double Grain(int x, int y, int seed);
double Noise3(double x, double y, double z);
double Fbm2(double x, double y, int octaves);
// The same kind of noise read from a precomputed periodic table (period 16 units): several
// times faster, for filling whole pictures.
double FastNoise2(double x, double y);
double FastFbm2(double x, double y, int octaves);
double Fbm3(double x, double y, double z, int octaves);
inline double SmoothStep(double e0, double e1, double x) {
    const double t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// A smooth field sampled every step pixels and filled in between by bilinear interpolation: the
// cheap way to lay slow-changing noise over a whole picture.
class CoarseField {
  public:
    template <typename F>
    CoarseField(int width, int height, int step, F f)
        : step(step), cols(width / step + 2), rows(height / step + 2),
          values(static_cast<std::size_t>(cols) * rows) {
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i)
                values[static_cast<std::size_t>(j) * cols + i] = f(i * step, j * step);
    }
    // x and y inside the picture the field was made for.
    double At(int x, int y) const {
        const int i = x / step, j = y / step;
        const double u = (x - i * step) * inverse, v = (y - j * step) * inverse;
        const double* r0 = &values[static_cast<std::size_t>(j) * cols + i];
        const double* r1 = r0 + cols;
        const double top = r0[0] + (r0[1] - r0[0]) * u, bottom = r1[0] + (r1[1] - r1[0]) * u;
        return top + (bottom - top) * v;
    }

  private:
    int step, cols, rows;
    double inverse = 1.0 / step;
    std::vector<double> values;
};

// Writes a 24-bit bottom-up BMP (BITMAPINFOHEADER, rows padded to 4 bytes); creates folders.
void WriteBmp(const std::string& path, const Canvas& canvas);
void WritePng(const std::string& path, const Canvas& canvas);
// The same, keeping the canvas's transparency (for icons).
void WritePngWithAlpha(const std::string& path, const Canvas& canvas);
