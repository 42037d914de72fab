// The level backgrounds, 400 x 300, shown stretched behind the play screen: Classic calm
// gradients and embossed geometric patterns, Bonus nebulae among the stars, Wickburn rock,
// embers and fire. Each mode has one for every level 0..20, richer and more intense as the level
// rises.
#include "assets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kW = 400, kH = 300;

// --- Classic --------------------------------------------------------------------------------

// The field's place in a background (the part the game darkens behind the field).
constexpr int kFieldLeft = 90, kFieldTop = 71, kFieldRight = 221, kFieldBottom = 284;

// A line motif as a smooth function of the position whose whole-number crossings are the lines:
// ripples, waves, rosettes, contour lines, rays, moiré and ribbons by turns. Nothing in them
// tiles into squares, so no part of a background can be taken for a block.
double Motif(int kind, double x, double y, double detail, double phase) {
    switch (kind) {
    case 0: { // ripples from a point above the field
        return std::hypot(x - 150, y + 40) / (13 - 3 * detail);
    }
    case 1: { // waves across the picture
        return y / (16 - 5 * detail) + 1.6 * std::sin(x / 37.0 + phase) +
               0.7 * std::sin(x / 13.0 - y / 60.0 + phase * 2);
    }
    case 2: { // a rosette of circles, as a guilloche
        const double dx = x - 310, dy = y - 95;
        const double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
        return r / (11 - 3 * detail) + 2.2 * std::sin(a * (7 + 2 * std::floor(detail * 3)) + phase);
    }
    case 3: { // contour lines of a landscape
        return 5.5 * FastFbm2(x / 95.0 + phase, y / 95.0 - phase, 3) + x / 160.0;
    }
    case 4: { // rays from the upper right, bending a little
        const double a = std::atan2(y + 80, x - 470);
        return a * (30 + 14 * detail) / M_PI + 0.8 * std::sin(std::hypot(x - 470, y + 80) / 40.0);
    }
    case 5: { // moiré of two ripple sets
        const double a = std::hypot(x - 40, y - 40), b = std::hypot(x - 380, y - 250);
        return (a + b) / (22 - 6 * detail) + 0.25 * std::sin((a - b) / 9.0);
    }
    default: { // ribbons crossing on the diagonal
        return (x + y) / (19 - 6 * detail) + 1.3 * std::sin((x - y) / 45.0 + phase);
    }
    }
}

// Line coverage 0..1 of the motif at (x, y): anti-aliased lines about width pixels wide where
// the motif crosses a whole number.
double MotifLine(int kind, double x, double y, double detail, double phase, double width) {
    const double f = Motif(kind, x, y, detail, phase);
    const double gx = Motif(kind, x + 0.5, y, detail, phase) - f;
    const double gy = Motif(kind, x, y + 0.5, detail, phase) - f;
    const double gradient = std::max(1e-4, 2 * std::hypot(gx, gy));
    const double d = std::fabs(f - std::round(f)) / gradient; // pixels to the nearest line
    return std::exp(-(d * d) / (width * width));
}

// Brings the part behind the field to a calm, dark ground: at most the given mean brightness
// and spread, whatever the motif drew there. The frame covers the edge where it meets the rest.
void CalmField(Canvas& c, double maxMean, double maxSpread) {
    double sum = 0, squares = 0, count = 0;
    for (int y = kFieldTop; y < kFieldBottom; ++y)
        for (int x = kFieldLeft; x < kFieldRight; ++x) {
            const Pixel p = GetPixel(c, x, y);
            const double v = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
            sum += v;
            squares += v * v;
            ++count;
        }
    const double mean = sum / count, spread = std::sqrt(std::max(0.0, squares / count - mean * mean));
    const double contrast = spread > maxSpread ? maxSpread / spread : 1.0;
    const double scale = std::min(1.0, maxMean / std::max(1.0, mean));
    for (int y = kFieldTop - 4; y < kFieldBottom + 4; ++y)
        for (int x = kFieldLeft - 4; x < kFieldRight + 4; ++x) {
            const Pixel p = GetPixel(c, x, y);
            const Colour col{p.r / 255.0, p.g / 255.0, p.b / 255.0};
            const Colour ground = Scale({mean / 255, mean / 255, mean / 255}, 1.0);
            // Lower the contrast about the mean, keeping the colour, then the brightness.
            Colour calm{ground.r + (col.r - ground.r) * contrast,
                        ground.g + (col.g - ground.g) * contrast,
                        ground.b + (col.b - ground.b) * contrast};
            const double tint = 1 - contrast;
            calm = Mix(calm, Scale(col, mean / std::max(1.0, 0.299 * p.r + 0.587 * p.g + 0.114 * p.b)),
                       0.5 * tint);
            PutColour(c, x, y, Clamp(Scale(calm, scale)));
        }
}

Canvas ClassicBackground(int n) {
    Canvas c = MakeCanvas(kW, kH);
    const double t = n / 20.0;
    // Hues between those of the seven pieces (indigo, sea green, plum, olive, violet), turning
    // with the level; the pieces' own hues never come up.
    static const std::array<double, 5> hues = {252, 157, 318, 88, 302};
    const double hue = hues[n % 5] + 2 * std::sin(n * 1.7);
    const Colour deep = Hsv(hue, 0.75, 0.08 + 0.05 * t);
    const Colour mid = Hsv(hue, 0.7 + 0.15 * t, 0.3 + 0.12 * t);
    const Colour line = Hsv(hue, 0.35 + 0.2 * t, 0.55 + 0.4 * t);
    const Colour accent = Hsv(hue + 8, 0.2 + 0.15 * t, 0.75 + 0.25 * t);
    const int kind = n % 7;
    const double detail = (n / 7) / 2.0; // finer lines at higher levels
    const double phase = n * 0.9;
    const double width = 0.55 + 0.35 * t;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double gx = x - kW / 2.0, gy = y - kH / 2.0;
            // A calm diagonal gradient with a soft light over the upper left.
            const double sweep = SmoothStep(-0.2, 1.1, (x + 0.8 * y) / (kW + 0.8 * kH));
            Colour col = Mix(mid, deep, sweep);
            col = Lighten(col, 0.12 * std::exp(-std::pow((x - 90) / 200.0, 2) -
                                               std::pow((y - 50) / 140.0, 2)));
            // The motif's lines, with a faint glow either side.
            const double l = MotifLine(kind, x, y, detail, phase, width);
            const double glow = MotifLine(kind, x, y, detail, phase, width * 4);
            col = Mix(col, line, 0.75 * l);
            col = Lighten(col, (0.05 + 0.08 * t) * glow);
            // From the middle levels on, a second motif in a paler tone crosses the first.
            if (n >= 7) {
                const double l2 = MotifLine((kind + 3) % 7, x, y, detail, -phase, width * 0.8);
                col = Mix(col, accent, (0.25 + 0.35 * t) * l2);
            }
            const double vig = std::sqrt((gx / kW) * (gx / kW) + (gy / kH) * (gy / kH));
            col = Darken(col, 0.55 * SmoothStep(0.3, 0.8, vig));
            col = Lighten(col, 0.01 * Grain(x, y, n));
            PutColour(c, x, y, Clamp(col));
        }
    if (n >= 10) {
        // Soft lights drifting over the higher levels.
        Random rnd(500 + n);
        for (int i = 0; i < (n - 8) * 3; ++i) {
            const double px = rnd.Range(0, kW), py = rnd.Range(0, kH), r = rnd.Range(2, 7);
            const Colour tint = rnd.Uniform() < 0.5 ? Lighten(line, 0.3) : Lighten(accent, 0.3);
            for (int y = static_cast<int>(py - 3 * r); y <= py + 3 * r; ++y)
                for (int x = static_cast<int>(px - 3 * r); x <= px + 3 * r; ++x) {
                    const double d = std::hypot(x - px, y - py) / r;
                    BlendColour(c, x, y, tint, 0.5 * t * std::exp(-d * d));
                }
        }
    }
    CalmField(c, 40, 11);
    FinishOpaque(c);
    return c;
}

// --- Bonus ----------------------------------------------------------------------------------

void Stars(Canvas& c, Random& rnd, int count, double bright) {
    for (int i = 0; i < count; ++i) {
        const int x = rnd.Int(kW), y = rnd.Int(kH);
        const double s = std::pow(rnd.Uniform(), 3) * bright;
        const Colour tint =
            Mix(Rgb(255, 255, 255), Hsv(rnd.Range(0, 360), 0.4, 1), rnd.Uniform() * 0.5);
        BlendColour(c, x, y, tint, 0.35 + 0.65 * std::min(1.0, s * 2));
        if (s > 0.35) {
            for (int d = 1; d <= (s > 0.7 ? 3 : 1); ++d) {
                const double a = (s - 0.25) / d;
                BlendColour(c, x + d, y, tint, a);
                BlendColour(c, x - d, y, tint, a);
                BlendColour(c, x, y + d, tint, a);
                BlendColour(c, x, y - d, tint, a);
            }
        }
    }
}

void GlowStar(Canvas& c, double gx, double gy, double r, Colour tint) {
    for (int y = static_cast<int>(gy - r * 3); y <= gy + r * 3; ++y)
        for (int x = static_cast<int>(gx - r * 3); x <= gx + r * 3; ++x) {
            const double dx = x - gx, dy = y - gy;
            const double dd = (dx * dx + dy * dy) / (r * r);
            const double cross = (std::exp(-dx * dx / 0.7) + std::exp(-dy * dy / 0.7)) *
                                 std::max(0.0, 1 - std::sqrt(dd) / 3);
            const double v = std::exp(-dd * 2) + 0.4 * cross;
            BlendColour(c, x, y, Mix(tint, Rgb(255, 255, 255), std::exp(-dd * 4)),
                        std::min(1.0, v));
        }
}

void Planet(Canvas& c, double px, double py, double pr, Colour pc, bool ringed, int seed) {
    for (int y = static_cast<int>(py - pr * 2.3); y <= py + pr * 2.3; ++y)
        for (int x = static_cast<int>(px - pr * 2.3); x <= px + pr * 2.3; ++x) {
            const double dx = (x + 0.5 - px) / pr, dy = (y + 0.5 - py) / pr;
            const double tilt = dy + dx * 0.3;
            const double ring = std::hypot(dx, tilt * 3.6);
            const bool onRing = ringed && ring > 1.3 && ring < 2.1;
            const double ringShade = 0.5 + 0.5 * std::sin(ring * 20);
            const Colour ringColour = Mix(Lighten(pc, 0.45), Darken(pc, 0.1), ringShade);
            if (onRing && tilt < 0) BlendColour(c, x, y, ringColour, 0.75);
            const double rr = dx * dx + dy * dy;
            if (rr < 1) {
                const double nz = std::sqrt(1 - rr);
                const double light = std::clamp(-0.55 * dx - 0.5 * dy + 0.65 * nz, 0.0, 1.0);
                const double band =
                    0.5 + 0.5 * std::sin(dy * 10 + 2.5 * FastNoise2(dx * 2 + seed, dy * 6));
                Colour col = Mix(pc, Darken(Hsv(seed * 40.0, 0.5, 0.8), 0.2), band * 0.45);
                col = Scale(col, 0.1 + 0.95 * light);
                col =
                    Mix(col, Lighten(pc, 0.5), 0.5 * SmoothStep(0.75, 1.0, std::sqrt(rr)) * light);
                BlendColour(c, x, y, col, std::min(1.0, (1 - std::sqrt(rr)) * pr));
            }
            if (onRing && tilt >= 0) BlendColour(c, x, y, ringColour, 0.8);
        }
}

Canvas BonusBackground(int n) {
    Canvas c = MakeCanvas(kW, kH);
    const double t = n / 20.0;
    const double hue = std::fmod(265 + n * 67, 360.0);
    const Colour a = Hsv(hue, 0.85, 1.0), b = Hsv(hue + 60 + 50 * t, 0.8, 1.0),
                 hot = Hsv(hue + 25, 0.35, 1.0);
    const double ox = n * 3.7, oy = n * 1.9;
    const double strength = 0.4 + 0.65 * t;
    auto u = [&](int x) { return x / 120.0 + ox; };
    auto v = [&](int y) { return y / 120.0 + oy; };
    const CoarseField warpX(kW, kH, 4, [&](int x, int y) { return FastFbm2(u(x) + 3.1, v(y), 4); });
    const CoarseField warpY(kW, kH, 4, [&](int x, int y) { return FastFbm2(u(x), v(y) + 7.7, 4); });
    const CoarseField clouds(kW, kH, 2, [&](int x, int y) {
        return FastFbm2(u(x) + 1.5 * warpX.At(x, y), v(y) + 1.5 * warpY.At(x, y), 5);
    });
    const CoarseField dust(kW, kH, 2, [&](int x, int y) {
        return SmoothStep(0.0, 0.45, FastFbm2(u(x) * 2.2 + 9, v(y) * 2.2, 4));
    });
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double wx = warpX.At(x, y);
            const double cloud = clouds.At(x, y);
            const double s0 = SmoothStep(-0.3, 0.7, cloud), dens = s0 * std::sqrt(s0);
            const double lanes = dust.At(x, y);
            Colour col = Rgb(3, 3, 14);
            const Colour gas = Mix(a, b, SmoothStep(-0.5, 0.5, wx));
            col = Mix(col, Scale(gas, 0.75), dens * strength);
            col = Mix(col, hot, dens * dens * dens * 0.55 * strength);
            col = Darken(col, 0.55 * lanes * dens); // dark dust lanes across the bright gas
            PutColour(c, x, y, Clamp(col));
        }
    Random rnd(900 + n);
    Stars(c, rnd, 240 + n * 30, 0.6 + 0.4 * t);
    for (int i = 0; i < 2 + n / 3; ++i)
        GlowStar(c, rnd.Range(10, kW - 10), rnd.Range(10, kH - 10),
                 rnd.Range(2.5, 5) * (0.8 + 0.6 * t), Mix(Rgb(255, 255, 255), i % 2 ? a : b, 0.4));
    if (n >= 6) {
        const double pr = 10 + n * 1.2;
        Planet(c, 40 + (n * 53) % 320, 40 + (n * 37) % 200, pr, Hsv(hue + 170, 0.45, 0.95),
               n % 2 == 0, n);
    }
    if (n >= 15)
        Planet(c, 20 + (n * 97) % 360, 30 + (n * 71) % 240, 5 + n * 0.3, Hsv(hue + 90, 0.3, 0.9),
               false, n + 3);
    FinishOpaque(c);
    return c;
}

// --- Wickburn -------------------------------------------------------------------------------

Canvas WickburnBackground(int n) {
    Canvas c = MakeCanvas(kW, kH);
    const double t = n / 20.0;
    const double cellSize = 44 - n * 0.8;
    // Jittered centres of the stones, one per cell of a grid with a margin all round.
    const int cols = static_cast<int>(kW / cellSize) + 4,
              rows = static_cast<int>(kH / cellSize) + 4;
    std::vector<std::pair<double, double>> points(static_cast<std::size_t>(cols) * rows);
    std::vector<double> tone(points.size());
    {
        Random r(static_cast<std::uint64_t>(n) * 31 + 7);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const int ci = static_cast<int>(i) % cols, cj = static_cast<int>(i) / cols;
            points[i] = {(ci - 1 + r.Range(0.15, 0.85)) * cellSize,
                         (cj - 1 + r.Range(0.15, 0.85)) * cellSize};
            tone[i] = r.Range(-1, 1);
        }
    }
    const double ox = n * 2.3;
    // Brown rock, grey basalt, red sandstone and dark obsidian by turns.
    static const std::array<std::pair<Colour, Colour>, 4> rocks = {{
        {Rgb(40, 30, 28), Rgb(110, 84, 68)},
        {Rgb(26, 28, 34), Rgb(88, 90, 98)},
        {Rgb(52, 24, 18), Rgb(140, 80, 58)},
        {Rgb(22, 16, 28), Rgb(74, 60, 84)},
    }};
    const Colour rockDark = rocks[n % 4].first, rockLight = rocks[n % 4].second;
    const CoarseField warpX(kW, kH, 3,
                            [&](int x, int y) { return 7 * FastNoise2(x / 40.0 + ox, y / 40.0); });
    const CoarseField warpY(kW, kH, 3,
                            [&](int x, int y) { return 7 * FastNoise2(x / 40.0, y / 40.0 + ox); });
    const CoarseField grains(kW, kH, 2,
                             [&](int x, int y) { return FastFbm2(x / 9.0 + ox, y / 9.0, 3); });
    const CoarseField heats(
        kW, kH, 4, [&](int x, int y) { return 0.5 + 0.5 * FastNoise2(x / 60.0 - ox, y / 60.0); });
    const CoarseField flames(
        kW, kH, 2, [&](int x, int y) { return FastFbm2(x / 13.0 + ox, y / 38.0 + ox * 0.5, 4); });
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double wx = x + warpX.At(x, y);
            const double wy = y + warpY.At(x, y);
            const int ci = static_cast<int>(std::floor(wx / cellSize)) + 1,
                      cj = static_cast<int>(std::floor(wy / cellSize)) + 1;
            double q1 = 1e18, q2 = 1e18;
            std::size_t nearest = 0;
            for (int j = std::max(0, cj - 1); j <= std::min(rows - 1, cj + 1); ++j)
                for (int i = std::max(0, ci - 1); i <= std::min(cols - 1, ci + 1); ++i) {
                    const std::size_t k = static_cast<std::size_t>(j) * cols + i;
                    const double q = (wx - points[k].first) * (wx - points[k].first) +
                                     (wy - points[k].second) * (wy - points[k].second);
                    if (q < q1) {
                        q2 = q1;
                        q1 = q;
                        nearest = k;
                    } else if (q < q2)
                        q2 = q;
                }
            const double d1 = std::sqrt(q1), crack = std::sqrt(q2) - d1; // 0 on a crack
            const double depth = y / static_cast<double>(kH);
            const double grain = grains.At(x, y) + 0.1 * Grain(x, y, n);
            // Each stone domed and lit from the upper left.
            const double sx = (wx - points[nearest].first) / cellSize,
                         sy = (wy - points[nearest].second) / cellSize;
            const double dome = SmoothStep(0, 5, crack) * (0.5 - 0.9 * (sx + sy));
            Colour rock = Mix(rockDark, rockLight, 0.45 + 0.25 * tone[nearest] + 0.35 * grain);
            rock = Lighten(rock, 0.22 * std::clamp(dome, 0.0, 1.0));
            rock = Darken(rock, 0.35 * std::clamp(-dome, 0.0, 1.0) + 0.4 * SmoothStep(3, 0, crack));
            // Lava in the cracks: hotter low down, at the higher levels, and where the heat
            // noise says so.
            const double heatNoise = heats.At(x, y);
            const double heat = (0.2 + 0.8 * t) * (0.35 + 0.65 * depth) * (0.4 + 0.9 * heatNoise);
            const double lava = SmoothStep(1.2 + 2.4 * t, 0.0, crack) * heat;
            Colour col = Mix(rock, Mix(Rgb(190, 30, 4), Rgb(255, 230, 110), std::min(1.0, lava)),
                             std::min(1.0, lava * 1.8));
            col = Mix(col, Rgb(255, 80, 10), 0.3 * heat * SmoothStep(10, 0, crack));
            // Fire along the bottom, rising higher with the level: tongues of flame, stretched
            // upwards, yellow at their roots and red at their tips.
            const double tongues = flames.At(x, y);
            const double fireTop = 0.84 - 0.34 * t;
            const double rise = (depth - fireTop) / (1.0 - fireTop) + 0.55 * tongues;
            if (rise > 0) {
                const double heat = std::clamp(rise, 0.0, 1.0) * (0.55 + 0.45 * t);
                const Colour flame = heat < 0.5
                                         ? Mix(Rgb(120, 20, 4), Rgb(240, 90, 10), heat * 2)
                                         : Mix(Rgb(240, 90, 10), Rgb(255, 215, 90), heat * 2 - 1);
                col = Mix(col, flame, std::min(1.0, rise * 2.5) * (0.55 + 0.4 * t));
            }
            // Smoke darkening the top.
            col =
                Darken(col, (0.55 - 0.25 * t) * SmoothStep(0.55, 0.0, depth) * (0.7 + 0.3 * grain));
            PutColour(c, x, y, Clamp(col));
        }
    // Embers drifting up, more of them higher up the levels.
    Random rnd(300 + n);
    for (int i = 0; i < 30 + n * 16; ++i) {
        const double x = rnd.Range(0, kW), y = rnd.Range(kH * 0.2, kH);
        const double s = rnd.Range(0.3, 1.0);
        const Colour col = Mix(Rgb(255, 90, 10), Rgb(255, 240, 150), rnd.Uniform());
        const int len = 2 + rnd.Int(3);
        for (int k = 0; k < len; ++k)
            BlendColour(c, static_cast<int>(x + k * 0.3), static_cast<int>(y + k), col,
                        s * (1 - k / static_cast<double>(len)));
        BlendColour(c, static_cast<int>(x) + 1, static_cast<int>(y), col, s * 0.4);
    }
    FinishOpaque(c);
    return c;
}

void Fade(Canvas& c, int x, int y) {
    const Pixel p = GetPixel(c, x, y);
    PutPixel(c, x, y,
             {static_cast<std::uint8_t>(std::max(8, p.r / 2)),
              static_cast<std::uint8_t>(std::max(4, p.g / 2)),
              static_cast<std::uint8_t>(std::max(8, p.b / 2))});
}

// The game darkens the part of the background behind the field; in Bonus its rectangle stops one
// row short of the field's bottom row. That row gets the darkening of the default transparency
// here, so no bright line shows along the bottom of an empty field.
void DarkenBonusSliver(Canvas& c) {
    for (int x = 90; x <= 220; ++x) Fade(c, x, 283);
}

} // namespace

void MakeBackgrounds(PictureSet& set) {
    for (int n = 0; n <= 20; ++n) {
        const std::string num = std::to_string(n) + ".bmp";
        Canvas bonus = BonusBackground(n);
        DarkenBonusSliver(bonus);
        Emit(set, "backgrounds/classic/" + num, ClassicBackground(n));
        Emit(set, "backgrounds/bonus/" + num, bonus);
        Emit(set, "backgrounds/wickburn/" + num, WickburnBackground(n));
    }
}
