// Canvas, colour, random and noise helpers, and the BMP writer of the picture generator.
#include "canvas.h"

#include "platform/file_replace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <stdexcept>

Colour Hsv(double hue, double s, double v) {
    hue = std::fmod(hue, 360.0);
    // fmod keeps the sign of its first argument, so a hue of -30 comes out as -30 and is moved to
    // 330 here.
    if (hue < 0) hue += 360.0;
    const double c = v * s;
    const double h = hue / 60.0;
    // x is the middle channel, rising and falling within each pair of 60 degree sectors. Hue 210,
    // s 0.5, v 0.8 gives c 0.4, h 3.5 and x 0.2; the fourth sector yields {0, 0.2, 0.4}, and
    // adding m = 0.4 ends at {0.4, 0.6, 0.8}.
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    Colour o;
    if (h < 1)
        o = {c, x, 0};
    else if (h < 2)
        o = {x, c, 0};
    else if (h < 3)
        o = {0, c, x};
    else if (h < 4)
        o = {0, x, c};
    else if (h < 5)
        o = {x, 0, c};
    else
        o = {c, 0, x};
    const double m = v - c;
    return {o.r + m, o.g + m, o.b + m};
}

Canvas MakeCanvas(int width, int height) {
    Canvas c;
    c.width = width;
    c.height = height;
    // Zero is transparent black, so a new canvas starts empty. The cast widens the product before
    // it is multiplied.
    c.pixels.assign(static_cast<std::size_t>(width) * height, 0u);
    return c;
}

static std::uint8_t Channel(double v) {
    // Clamping comes first because converting an out-of-range double to a byte is undefined.
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0 + 0.5);
}

Pixel ToPixel(Colour c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b)};
}

static bool Inside(const Canvas& c, int x, int y) {
    return x >= 0 && y >= 0 && x < c.width && y < c.height;
}

Pixel GetPixel(const Canvas& canvas, int x, int y) {
    // Outside the canvas reads as black, which a caller can't tell from a real black pixel.
    if (!Inside(canvas, x, y)) return {};
    const std::uint32_t v = canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x];
    // The channels come back as stored, already multiplied by alpha, so this is the colour as seen
    // over black.
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

int GetAlpha(const Canvas& canvas, int x, int y) {
    if (!Inside(canvas, x, y)) return 0;
    return static_cast<int>(canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x] >> 24);
}

void PutPixel(Canvas& canvas, int x, int y, Pixel p) {
    if (!Inside(canvas, x, y)) return;
    // Alpha is forced to 255, so even black written here is opaque until a Finish function or
    // CopyKeyed treats it by colour.
    canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x] =
        0xFF000000u | (static_cast<std::uint32_t>(p.r) << 16) |
        (static_cast<std::uint32_t>(p.g) << 8) | p.b;
}

void PutColour(Canvas& canvas, int x, int y, Colour c) {
    PutPixel(canvas, x, y, ToPixel(c));
}

void BlendColour(Canvas& canvas, int x, int y, Colour c, double a) {
    if (!Inside(canvas, x, y) || a <= 0) return;
    a = std::min(a, 1.0);
    const std::uint32_t v = canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x];
    const double alpha = (v >> 24) / 255.0;
    const Colour old{((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
    // The stored colour already carries its alpha, so weighting it by 1 - a and adding c * a gives
    // a premultiplied result again. White at a = 0.5 over an empty pixel stores 128 in all four
    // channels.
    const Colour mixed{old.r * (1 - a) + c.r * a, old.g * (1 - a) + c.g * a,
                       old.b * (1 - a) + c.b * a};
    const double na = alpha + a * (1 - alpha);
    const Pixel p = ToPixel(mixed);
    canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x] =
        (static_cast<std::uint32_t>(Channel(na)) << 24) | (static_cast<std::uint32_t>(p.r) << 16) |
        (static_cast<std::uint32_t>(p.g) << 8) | p.b;
}

void FillRect(Canvas& canvas, int x, int y, int w, int h, Pixel p) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) PutPixel(canvas, i, j, p);
}

void CopyRect(Canvas& dest, int dx, int dy, const Canvas& src, int sx, int sy, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Each pixel is clipped against both canvases, so rectangles may hang over any edge.
            // The whole word is copied, alpha included, replacing what was there without blending.
            if (!Inside(src, sx + i, sy + j) || !Inside(dest, dx + i, dy + j)) continue;
            dest.pixels[static_cast<std::size_t>(dy + j) * dest.width + dx + i] =
                src.pixels[static_cast<std::size_t>(sy + j) * src.width + sx + i];
        }
}

void CopyKeyed(Canvas& dest, int dx, int dy, const Canvas& src) {
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) {
            const std::uint32_t v = src.pixels[static_cast<std::size_t>(j) * src.width + i];
            // The key looks at colour alone, so opaque black is skipped just like transparent
            // black. A faint pixel with some colour replaces the destination fully, alpha
            // included.
            if ((v & 0xFFFFFFu) == 0 || !Inside(dest, dx + i, dy + j)) continue;
            dest.pixels[static_cast<std::size_t>(dy + j) * dest.width + dx + i] = v;
        }
}

Canvas ScaleNearest(const Canvas& src, int width, int height) {
    Canvas out = MakeCanvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division rounds down, which keeps sx below src.width for every x below
            // width. Going from 4 to 6 columns reads columns 0, 0, 1, 2, 2, 3. The source must not
            // be empty when the target has pixels.
            const int sx = x * src.width / width, sy = y * src.height / height;
            out.pixels[static_cast<std::size_t>(y) * width + x] =
                src.pixels[static_cast<std::size_t>(sy) * src.width + sx];
        }
    return out;
}

std::uint16_t Raw565(Pixel p) {
    // For (200, 100, 50) the fields are 25, 25 and 6, which pack to 0xCB26.
    return static_cast<std::uint16_t>(((p.r >> 3) << 11) | ((p.g >> 2) << 5) | (p.b >> 3));
}

Pixel PixelOf565(std::uint16_t raw) {
    const int r5 = raw >> 11, g6 = (raw >> 5) & 63, b5 = raw & 31;
    // Repeating the high bits stretches the range to both ends: 31 becomes 248 | 7 = 255 and 0
    // stays 0. The low bits are dropped again by Raw565, so the round trip is exact.
    return {static_cast<std::uint8_t>((r5 << 3) | (r5 >> 2)),
            static_cast<std::uint8_t>((g6 << 2) | (g6 >> 4)),
            static_cast<std::uint8_t>((b5 << 3) | (b5 >> 2))};
}

static bool NearBlack(Pixel p) {
    // These limits match the shifts in Raw565: exactly the colours below all three of them pack to
    // 0. Change one and the other must follow.
    return p.r < 8 && p.g < 4 && p.b < 8;
}
// One step in each RGB565 channel, packing to 0x0821.
static constexpr Pixel kDarkest{8, 4, 8};

void FinishSprite(Canvas& canvas) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const Pixel p = GetPixel(canvas, x, y);
            const int a = GetAlpha(canvas, x, y);
            // Pure black is cleared even when opaque, so black parts of a sprite turn transparent.
            // Art that must stay solid has to be at least slightly lighter than black before this
            // runs.
            if (a == 0 || (p.r == 0 && p.g == 0 && p.b == 0)) {
                canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x] = 0;
            } else if (NearBlack(p)) {
                // Half coverage decides whether a near-black pixel counts as solid. White at alpha
                // 3 is stored as (3, 3, 3), so it is near black and gets cleared as fringe.
                if (a >= 128)
                    PutPixel(canvas, x, y, kDarkest);
                else
                    canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x] = 0;
            }
        }
}

void FinishOpaque(Canvas& canvas) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const Pixel p = GetPixel(canvas, x, y);
            // Unlike FinishSprite, this lifts pure black too, and PutPixel makes every pixel
            // opaque, so no transparent pixel is left.
            PutPixel(canvas, x, y, NearBlack(p) ? kDarkest : p);
        }
}

Painter::Painter(Canvas& canvas) {
    // The surface draws straight into the canvas's own buffer. The canvas must outlive the
    // Painter, and its pixel vector must not be resized or reassigned meanwhile. The row stride is
    // width * 4 because the rows are packed without gaps.
    surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(canvas.pixels.data()), CAIRO_FORMAT_ARGB32, canvas.width,
        canvas.height, canvas.width * 4);
    cr = cairo_create(surface);
}

Painter::~Painter() {
    // The context holds a reference to the surface, so it goes first. The flush then completes
    // pending drawing, so read the canvas directly only after this point.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

void PaintCanvas(cairo_t* cr, const Canvas& canvas, double cx, double cy, double angle,
                 double scale, double alpha) {
    Canvas copy = canvas; // cairo wants writable pixels
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(copy.pixels.data()), CAIRO_FORMAT_ARGB32, copy.width,
        copy.height, copy.width * 4);
    cairo_save(cr);
    // Cairo applies the latest transform to the points first: the picture is scaled, then turned,
    // then moved to (cx, cy).
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    // Shifting by half the size puts the middle of the picture at the origin, so it turns and
    // scales about its centre. A 64 x 32 canvas starts at (-32, -16).
    cairo_set_source_surface(cr, s, -copy.width / 2.0, -copy.height / 2.0);
    cairo_paint_with_alpha(cr, alpha);
    // Restoring gives the caller its transform and source back and drops the context's hold on s,
    // so the surface can be released while copy still exists.
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

static void FillWith(cairo_t* cr, cairo_pattern_t* pattern, const Stops& stops, bool keepPath) {
    for (const auto& [at, colour] : stops) AddStop(pattern, at, colour);
    cairo_set_source(cr, pattern);
    if (keepPath)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    // This function owns the pattern it is given. The context keeps its own reference as the
    // current source, so releasing ours here is right and callers must not release it again.
    cairo_pattern_destroy(pattern);
}

void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Stops& stops,
                bool keepPath) {
    FillWith(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops, keepPath);
}

void FillRadial(cairo_t* cr, double fx, double fy, double r0, double cx, double cy, double r1,
                const Stops& stops, bool keepPath) {
    // The circle (fx, fy, r0) is where offset 0 lies and (cx, cy, r1) where offset 1 lies; moving
    // the first off centre shifts the highlight.
    FillWith(cr, cairo_pattern_create_radial(fx, fy, r0, cx, cy, r1), stops, keepPath);
}

void Stroke(cairo_t* cr, Colour c, double width, double alpha) {
    SetColour(cr, c, alpha);
    // The width is in user units, so a scale active on the context when the line is stroked also
    // scales its thickness. Colour and width stay set afterwards.
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void SetColour(cairo_t* cr, Colour c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side, so opposite corners can't overlap: a 100 x 20
    // box asked for 30 gets 10 and has half-circle ends.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the current point to the first arc.
    // Earlier path pieces are kept, so several shapes can be filled together.
    cairo_new_sub_path(cr);
    // The corners run clockwise on screen from the top right, and cairo_arc adds the straight side
    // between one arc and the next.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void AddStop(cairo_pattern_t* pattern, double offset, Colour c, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, alpha);
}

std::uint64_t Random::Next() {
    // Adding an odd constant with wrap-around visits all 2^64 states before repeating, and the
    // steps below only scramble the result without feeding back into state. Changing a constant
    // changes every picture drawn from a seed.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Random::Uniform() {
    // The top 53 bits fill a double's precision exactly, and the factor is 2^-53. The largest
    // result stays below 1, which keeps Int(n) below n for positive n.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

std::uint64_t HashName(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    // Reading bytes as unsigned gives names with bytes above 127 the same hash whether or not
    // plain char is signed.
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

// Permutation table of the gradient noise, shuffled once from a fixed seed.
static const std::array<int, 512> kPermutation = [] {
    std::array<int, 512> t{};
    std::array<int, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = i;
    Random rnd(20260101);
    // Each place from the top down swaps with a random place at or below it, so the table keeps
    // every value 0..255 once.
    for (int i = 255; i > 0; --i) std::swap(p[i], p[rnd.Int(i + 1)]);
    // The second half repeats the first, so the noise functions can index with sums up to 255 +
    // 255 + 1 = 511 without masking.
    for (int i = 0; i < 512; ++i) t[i] = p[i & 255];
    return t;
}();

static inline int FastFloor(double v) {
    const int i = static_cast<int>(v);
    // The cast truncates toward zero, so negatives with a fraction need one less: -1.25 truncates
    // to -1 and becomes -2, while -2.0 stays. The value must fit in an int.
    return v < i ? i - 1 : i;
}

static inline double Fade(double t) {
    // The slope and curvature are zero at t = 0 and t = 1, so neighbouring noise cells join
    // without visible creases.
    return t * t * t * (t * (t * 6 - 15) + 10);
}
static inline double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

static inline double Grad3(int hash, double x, double y, double z) {
    const int h = hash & 15;
    const double u = h < 8 ? x : y;
    const double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    // This is the dot product with a direction that has two components of 1 or -1 and one of 0.
    // Hash 5 picks x and z and negates the first, giving -x + z.
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

double Noise3(double x, double y, double z) {
    const auto& p = kPermutation;
    const int fx = FastFloor(x), fy = FastFloor(y), fz = FastFloor(z);
    // Masking repeats the pattern every 256 units and also works for negative cells: -1 becomes
    // 255.
    const int X = fx & 255, Y = fy & 255, Z = fz & 255;
    x -= fx;
    y -= fy;
    z -= fz;
    const double u = Fade(x), v = Fade(y), w = Fade(z);
    // Hashing x, then y, then z gives each of the cell's eight corners its own table entry. At
    // whole-number coordinates the offsets are zero and so is the result, so sample at fractional
    // positions.
    const int A = p[X] + Y, AA = p[A] + Z, AB = p[A + 1] + Z;
    const int B = p[X + 1] + Y, BA = p[B] + Z, BB = p[B + 1] + Z;
    return Lerp(
        Lerp(Lerp(Grad3(p[AA], x, y, z), Grad3(p[BA], x - 1, y, z), u),
             Lerp(Grad3(p[AB], x, y - 1, z), Grad3(p[BB], x - 1, y - 1, z), u), v),
        Lerp(Lerp(Grad3(p[AA + 1], x, y, z - 1), Grad3(p[BA + 1], x - 1, y, z - 1), u),
             Lerp(Grad3(p[AB + 1], x, y - 1, z - 1), Grad3(p[BB + 1], x - 1, y - 1, z - 1), u), v),
        w);
}

double Grain(int x, int y, int seed) {
    // Unsigned arithmetic makes overflow and negative positions wrap in a defined way, so the
    // grain is repeatable everywhere.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only the low 16 bits are used, after the high ones were folded into them: 0 maps to -1 and
    // 65535 to 1.
    return (h & 0xFFFF) / 32767.5 - 1.0;
}

static inline double Grad2(int hash, double x, double y) {
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return x - y;
    case 2:
        return -x + y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

double Noise2(double x, double y) {
    const auto& p = kPermutation;
    const int fx = FastFloor(x), fy = FastFloor(y);
    const int X = fx & 255, Y = fy & 255;
    x -= fx;
    y -= fy;
    const double u = Fade(x), v = Fade(y);
    const int A = p[X] + Y, B = p[X + 1] + Y;
    return Lerp(Lerp(Grad2(p[A], x, y), Grad2(p[B], x - 1, y), u),
                Lerp(Grad2(p[A + 1], x, y - 1), Grad2(p[B + 1], x - 1, y - 1), u), v);
}

double Fbm2(double x, double y, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Noise2(x, y);
        // Dividing by the summed amplitudes keeps the result in the range of a single octave;
        // three octaves sum to 0.875. At least one octave is needed, or the division is 0 by 0.
        norm += amp;
        // The uneven factor and the offsets keep the octaves' lattice points, where the noise is
        // zero, from falling on each other.
        x = x * 2.03 + 17.1;
        y = y * 2.03 - 3.7;
        amp *= 0.5;
    }
    return sum / norm;
}

double Fbm3(double x, double y, double z, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Noise3(x, y, z);
        norm += amp;
        // There is no offset here, unlike Fbm2, so the origin stays put and the result there is 0
        // for any number of octaves.
        x *= 2.03;
        y *= 2.03;
        z *= 2.03;
        amp *= 0.5;
    }
    return sum / norm;
}

// Gradient noise on a 16 x 16 lattice that wraps, sampled 16 times per lattice unit.
namespace {
// The size, 256, must stay a power of two because FastNoise2 wraps with a bit mask.
constexpr int kTexCells = 16, kTexSteps = 16, kTexSize = kTexCells * kTexSteps;

const std::vector<float>& NoiseTable() {
    // The table is built on the first call and only read afterwards; C++ makes this initialisation
    // happen once even with several threads.
    static const std::vector<float> table = [] {
        std::vector<float> t(kTexSize * kTexSize);
        auto grad = [](int i, int j, double x, double y) {
            // The remainders make corner 16 the same as corner 0, so the right and bottom edges
            // continue into the left and top.
            const int h = kPermutation[(kPermutation[i % kTexCells] + j % kTexCells) & 255];
            // A hash of 0..255 becomes an angle around the full circle, 64 being a quarter turn,
            // so all gradients have length 1.
            const double a = h * (2 * M_PI / 256);
            return std::cos(a) * x + std::sin(a) * y;
        };
        for (int py = 0; py < kTexSize; ++py)
            for (int px = 0; px < kTexSize; ++px) {
                const int i = px / kTexSteps, j = py / kTexSteps;
                const double x = (px % kTexSteps) / static_cast<double>(kTexSteps);
                const double y = (py % kTexSteps) / static_cast<double>(kTexSteps);
                const double u = Fade(x), v = Fade(y);
                const double n =
                    Lerp(Lerp(grad(i, j, x, y), grad(i + 1, j, x - 1, y), u),
                         Lerp(grad(i, j + 1, x, y - 1), grad(i + 1, j + 1, x - 1, y - 1), u), v);
                // Noise with unit gradients in two dimensions peaks near 0.707, so 1.4 stretches
                // it to about -1..1.
                t[static_cast<std::size_t>(py) * kTexSize + px] = static_cast<float>(n * 1.4);
            }
        return t;
    }();
    return table;
}
} // namespace

double FastNoise2(double x, double y) {
    const std::vector<float>& t = NoiseTable();
    const double u = x * kTexSteps, v = y * kTexSteps;
    const int iu = FastFloor(u), iv = FastFloor(v);
    const double fu = u - iu, fv = v - iv;
    // The mask wraps negative positions as well: x = -0.03 gives u = -0.48, cell -1 and fraction
    // 0.52, which blends columns 255 and 0.
    const int x0 = iu & (kTexSize - 1), y0 = iv & (kTexSize - 1);
    const int x1 = (x0 + 1) & (kTexSize - 1), y1 = (y0 + 1) & (kTexSize - 1);
    const float* r0 = &t[static_cast<std::size_t>(y0) * kTexSize];
    const float* r1 = &t[static_cast<std::size_t>(y1) * kTexSize];
    return Lerp(Lerp(r0[x0], r0[x1], fu), Lerp(r1[x0], r1[x1], fu), fv);
}

double FastFbm2(double x, double y, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * FastNoise2(x, y);
        norm += amp;
        // Turn each octave a little so the lattices of the octaves never line up.
        const double nx = x * 1.66 - y * 1.12 + 5.3, ny = x * 1.12 + y * 1.66 - 2.9;
        // Both new coordinates are computed before either is stored, since each needs the old
        // pair. The step turns by about 34 degrees and scales by about 2.
        x = nx;
        y = ny;
        amp *= 0.5;
    }
    return sum / norm;
}

static void Put16(std::vector<unsigned char>& b, std::size_t at, unsigned v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
static void Put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    // Shifting writes the low byte first whatever the machine's byte order, as BMP requires: 2835
    // becomes 13 0B 00 00 in hex.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

void WriteBmp(const std::string& path, const Canvas& canvas) {
    // Rows are rounded up to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16.
    const std::size_t rowBytes = (static_cast<std::size_t>(canvas.width) * 3 + 3) & ~3u;
    const std::size_t dataBytes = rowBytes * canvas.height;
    // The zero fill matters: the header fields not set below, such as compression (0 means none),
    // and the row padding rely on it.
    std::vector<unsigned char> bytes(54 + dataBytes, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<std::uint32_t>(canvas.width));
    Put32(bytes, 22, static_cast<std::uint32_t>(canvas.height)); // positive: bottom-up
    Put16(bytes, 26, 1);
    Put16(bytes, 28, 24);
    Put32(bytes, 34, static_cast<std::uint32_t>(dataBytes));
    Put32(bytes, 38, 2835); // 72 dpi
    Put32(bytes, 42, 2835);
    for (int y = 0; y < canvas.height; ++y) {
        // The top row of the canvas goes last in the file: with height 3, y = 0 lands in row 2.
        std::size_t at = 54 + rowBytes * static_cast<std::size_t>(canvas.height - 1 - y);
        for (int x = 0; x < canvas.width; ++x) {
            const Pixel p = GetPixel(canvas, x, y);
            bytes[at++] = p.b;
            bytes[at++] = p.g;
            bytes[at++] = p.r;
        }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string error;
    // The file is assembled fully in memory before anything is written, and a failed replacement
    // reaches the caller as an exception.
    if (!ReplaceFile(path, std::string(bytes.begin(), bytes.end()), error))
        throw std::runtime_error(error);
}

void WritePng(const std::string& path, const Canvas& canvas) {
    Canvas copy = canvas;
    // The channels are already multiplied by alpha, so setting alpha to 255 alone composes the
    // picture over black.
    for (auto& v : copy.pixels) v |= 0xFF000000u; // show black as black
    WritePngWithAlpha(path, copy);
}

void WritePngWithAlpha(const std::string& path, const Canvas& canvas) {
    Canvas copy = canvas; // cairo wants writable pixels
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(copy.pixels.data()), CAIRO_FORMAT_ARGB32, copy.width,
        copy.height, copy.width * 4);
    std::string png;
    const cairo_status_t status = cairo_surface_write_to_png_stream(
        s,
        [](void* out, const unsigned char* data, unsigned int length) {
            // Cairo delivers the encoded file in pieces, which are joined in png so that it is
            // replaced in one go.
            static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    // The surface is released before the status is checked, so neither throw below leaks it.
    // Unlike WriteBmp, this function makes no folders itself.
    cairo_surface_destroy(s);
    std::string error;
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot encode " + path);
    if (!ReplaceFile(path, png, error)) throw std::runtime_error(error);
}
