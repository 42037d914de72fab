// The level backgrounds, 400 x 300, shown stretched behind the play screen: Classic calm
// gradients and embossed geometric patterns, Bonus nebulae among the stars, Wickburn rock,
// embers and fire. Each mode has one for every level 0..20, richer and more intense as the level
// rises.
#include "assets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kW = 400, kH = 300;

double Fract(double v) {
    return v - std::floor(v);
}

// --- Classic --------------------------------------------------------------------------------

// A tiling pattern as a height field: h in 0..1 (0 in the grooves between the shapes) and the
// index of the tile the point is in, for tinting.
struct Relief {
    double h;
    int tile;
};

Relief Tiles(int kind, double u, double v) {
    switch (kind) {
    case 0: { // bevelled squares, like a wall of blocks
        const double fu = Fract(u), fv = Fract(v);
        const double e = std::min({fu, fv, 1 - fu, 1 - fv});
        return {SmoothStep(0.0, 0.16, e), static_cast<int>(std::floor(u) * 7 + std::floor(v) * 3)};
    }
    case 1: { // diamonds
        const double a = u + v, b = u - v;
        const double fa = Fract(a), fb = Fract(b);
        const double e = std::min({fa, fb, 1 - fa, 1 - fb});
        return {SmoothStep(0.0, 0.18, e), static_cast<int>(std::floor(a) * 5 + std::floor(b) * 11)};
    }
    case 2: { // hexagons
        const double q = u * 2 / std::sqrt(3.0), r = v - u / std::sqrt(3.0);
        double rq = std::round(q), rr = std::round(r), rs = std::round(-q - r);
        const double dq = std::fabs(rq - q), dr = std::fabs(rr - r), ds = std::fabs(rs + q + r);
        if (dq > dr && dq > ds)
            rq = -rr - rs;
        else if (dr > ds)
            rr = -rq - rs;
        const double cq = q - rq, cr = r - rr;
        const double d = std::max({std::fabs(cq), std::fabs(cr), std::fabs(cq + cr)});
        return {SmoothStep(1.0, 0.78, d * 1.9), static_cast<int>(rq * 5 + rr * 13)};
    }
    case 3: { // concentric squares
        const double d = std::max(std::fabs(u), std::fabs(v));
        const double f = Fract(d);
        return {SmoothStep(0.0, 0.2, std::min(f, 1 - f)), static_cast<int>(std::floor(d))};
    }
    case 4: { // fish scales
        const double row = std::floor(v);
        const double su = u + (static_cast<int>(row) % 2 ? 0.5 : 0);
        const double cu = Fract(su) - 0.5, cv = Fract(v);
        const double d = std::hypot(cu, cv);
        return {SmoothStep(0.62, 0.4, d), static_cast<int>(std::floor(su) * 3 + row * 7)};
    }
    case 5: { // chevrons
        const double z = v + std::fabs(Fract(u) - 0.5);
        const double f = Fract(z);
        return {SmoothStep(0.0, 0.22, std::min(f, 1 - f)), static_cast<int>(std::floor(z))};
    }
    default: { // brickwork
        const double row = std::floor(v);
        const double bu = u * 0.5 + (static_cast<long>(row) % 2 ? 0.5 : 0);
        const double fu = Fract(bu), fv = Fract(v);
        const double e = std::min({fu * 2, (1 - fu) * 2, fv, 1 - fv});
        return {SmoothStep(0.0, 0.16, e), static_cast<int>(std::floor(bu) * 3 + row * 5)};
    }
    }
}

Canvas ClassicBackground(int n) {
    Canvas c = MakeCanvas(kW, kH);
    const double t = n / 20.0;
    // Calm blues and teals low down, warmer and stronger colours higher up.
    static const std::array<double, 21> hues = {220, 200, 250, 185, 265, 210, 160,
                                                235, 290, 195, 320, 175, 30,  250,
                                                340, 140, 20,  280, 45,  300, 0};
    const double hue = hues[n];
    const Colour deep = Hsv(hue, 0.55 + 0.3 * t, 0.16 + 0.12 * t);
    const Colour light = Hsv(hue + 18, 0.45 + 0.35 * t, 0.42 + 0.3 * t);
    const Colour accent = Hsv(hue + 150, 0.6 + 0.3 * t, 0.95);
    const int kind = n % 7;
    const double scale = 34 - (n / 7) * 6; // finer at higher levels
    const double ca = std::cos(0.3 + n * 0.4), sa = std::sin(0.3 + n * 0.4);
    const double relief = 0.22 + 0.3 * t;
    const double tint = 0.05 + 0.25 * t;
    std::vector<double> lightX(kW), lightY(kH);
    for (int x = 0; x < kW; ++x) lightX[x] = std::exp(-std::pow((x - 110) / 230.0, 2));
    for (int y = 0; y < kH; ++y) lightY[y] = std::exp(-std::pow((y - 70) / 170.0, 2));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double gx = x - kW / 2.0, gy = y - kH / 2.0;
            const double u = (gx * ca - gy * sa) / scale, v = (gx * sa + gy * ca) / scale;
            const Relief r = Tiles(kind, u, v);
            // Emboss: light from the upper left on the height field's slope.
            const double hx = Tiles(kind, u + 0.04 * ca, v + 0.04 * sa).h - r.h;
            const double hy = Tiles(kind, u - 0.04 * sa, v + 0.04 * ca).h - r.h;
            const double slope = std::clamp((-hx - hy) * 6, -1.0, 1.0);
            const double sweep = (x + 0.6 * y) / (kW + 0.6 * kH);
            Colour col = Mix(light, deep, sweep);
            col = Mix(col, Darken(col, 0.5), relief * (1 - r.h));
            col = slope >= 0 ? Lighten(col, relief * 0.8 * slope)
                             : Darken(col, relief * 0.9 * -slope);
            const int shade = ((r.tile % 5) + 5) % 5;
            if (shade == 1)
                col = Mix(col, accent, tint * r.h);
            else if (shade == 3)
                col = Lighten(col, tint * 0.5 * r.h);
            // A soft light over the upper left and a vignette.
            col = Lighten(col, 0.16 * lightX[x] * lightY[y]);
            const double vig = std::sqrt((gx / kW) * (gx / kW) + (gy / kH) * (gy / kH));
            col = Darken(col, 0.5 * SmoothStep(0.3, 0.75, vig));
            col = Lighten(col, 0.012 * Grain(x, y, n));
            PutColour(c, x, y, Clamp(col));
        }
    if (n >= 8) {
        // Light rays from the upper left, stronger on the higher levels.
        const CoarseField rays(kW, kH, 2, [&](int x, int y) {
            const double a = std::atan2(y + 60.0, x + 40.0);
            return std::pow(0.5 + 0.5 * std::cos(a * 22 + n), 8);
        });
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                BlendColour(c, x, y, Lighten(accent, 0.6),
                            rays.At(x, y) * 0.1 * t * (1 - y / 400.0));
    }
    if (n >= 14) {
        // Glints on the highest levels.
        Random rnd(500 + n);
        for (int i = 0; i < (n - 12) * 8; ++i) {
            const int x = rnd.Int(kW), y = rnd.Int(kH);
            const double s = rnd.Range(0.4, 1.0);
            for (int d = -3; d <= 3; ++d) {
                BlendColour(c, x + d, y, {1, 1, 1}, s * (1 - std::abs(d) / 4.0) * 0.7);
                if (d) BlendColour(c, x, y + d, {1, 1, 1}, s * (1 - std::abs(d) / 4.0) * 0.7);
            }
        }
    }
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
