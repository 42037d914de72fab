// The level backgrounds, 400 x 300, shown stretched behind the play screen: Classic calm
// gradients and geometric patterns, Bonus nebulae among the stars, Wickburn rock, embers and
// fire. Each mode has one for every level 0..20, richer and more intense as the level rises.
#include "assets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kW = 400, kH = 300;

// Geometric pattern value in 0..1 for Classic, kind 0..6.
double Pattern(int kind, double x, double y, double scale, double ca, double sa) {
    const double u = (x * ca - y * sa) / scale, v = (x * sa + y * ca) / scale;
    switch (kind) {
    case 0:
        return 0.5 + 0.5 * std::sin(u * 2 * M_PI); // stripes
    case 1: {                                      // diamonds
        const double a = std::fabs(std::fmod(std::fabs(u + v), 2.0) - 1);
        const double b = std::fabs(std::fmod(std::fabs(u - v), 2.0) - 1);
        return SmoothStep(0.45, 0.55, std::min(a, b) * 2);
    }
    case 2: { // rings about a point left of the centre
        const double r = std::hypot(x + 120, y + 60) / scale;
        return 0.5 + 0.5 * std::cos(r * 2 * M_PI);
    }
    case 3: { // hexagons
        const double q = u * 2 / std::sqrt(3.0), r = v - u / std::sqrt(3.0);
        const double fq = q - std::floor(q), fr = r - std::floor(r), fs = 1 - fq - fr;
        const double m = std::max({std::fabs(fq - 0.5), std::fabs(fr - 0.5), std::fabs(fs)});
        return SmoothStep(0.35, 0.5, m);
    }
    case 4:
        return 0.5 + 0.5 * std::sin((v + 0.25 * std::sin(u * 2.2)) * 2 * M_PI); // waves
    case 5: {                                                                   // blocks
        const double fu = u - std::floor(u), fv = v - std::floor(v);
        const double edge = std::min({fu, fv, 1 - fu, 1 - fv});
        const double cell = std::fmod(std::floor(u) * 7 + std::floor(v) * 13 + 100, 5.0);
        return (cell < 2 ? 0.2 : 0.6) + 0.4 * SmoothStep(0.0, 0.12, edge);
    }
    default: { // sunburst
        const double a = std::atan2(y + 80, x - 40);
        return 0.5 + 0.5 * std::cos(a * (8 + scale / 10));
    }
    }
}

Canvas ClassicBackground(int n) {
    Canvas c = MakeCanvas(kW, kH);
    const double t = n / 20.0;
    const double hue = std::fmod(215 + n * 41, 360.0);
    const Colour top = Hsv(hue, 0.45 + 0.35 * t, 0.42 + 0.28 * t);
    const Colour bottom = Hsv(hue + 40 + 20 * t, 0.55 + 0.35 * t, 0.14 + 0.18 * t);
    const Colour accent = Hsv(hue + 160, 0.5 + 0.4 * t, 0.9);
    const int kind = n % 7;
    const double scale = 18 + (n * 11) % 25;
    const double angle = (n % 5) * 0.35 + 0.2;
    const double amp = 0.1 + 0.22 * t;
    const int second = (n + 3) % 7;
    const double ca = std::cos(angle), sa = std::sin(angle);
    std::vector<double> glowX(kW), glowY(kH);
    for (int x = 0; x < kW; ++x) glowX[x] = std::exp(-std::pow((x - 90) / 220.0, 2));
    for (int y = 0; y < kH; ++y) glowY[y] = std::exp(-std::pow((y - 60) / 160.0, 2));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double gx = x - kW / 2.0, gy = y - kH / 2.0;
            Colour col = Mix(top, bottom, (y + 0.3 * x) / (kH + 0.3 * kW));
            const double pv = Pattern(kind, gx, gy, scale, ca, sa);
            col = Mix(col, Lighten(col, 0.5), amp * pv);
            if (n >= 7) {
                const double p2 = Pattern(second, gx, gy, scale * 2.3, ca, -sa);
                col = Mix(col, accent, (0.04 + 0.12 * t) * p2);
            }
            // A soft light in the upper left, and a vignette.
            col = Lighten(col, 0.18 * glowX[x] * glowY[y]);
            const double vig = std::sqrt((gx / kW) * (gx / kW) + (gy / kH) * (gy / kH));
            col = Darken(col, 0.45 * SmoothStep(0.35, 0.75, vig));
            col = Lighten(col, 0.02 * Grain(x, y, n));
            PutColour(c, x, y, Clamp(col));
        }
    if (n >= 12) {
        // Glints scattered over the higher levels.
        Random rnd(500 + n);
        const int count = (n - 10) * 6;
        for (int i = 0; i < count; ++i) {
            const int x = rnd.Int(kW), y = rnd.Int(kH);
            const double s = rnd.Range(0.4, 1.0);
            for (int d = -2; d <= 2; ++d) {
                BlendColour(c, x + d, y, {1, 1, 1}, s * (1 - std::abs(d) / 3.0) * 0.6);
                BlendColour(c, x, y + d, {1, 1, 1}, s * (1 - std::abs(d) / 3.0) * 0.6);
            }
        }
    }
    FinishOpaque(c);
    return c;
}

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

Canvas BonusBackground(int n) {
    Canvas c = MakeCanvas(kW, kH);
    const double t = n / 20.0;
    const double hue = std::fmod(260 + n * 67, 360.0);
    const Colour a = Hsv(hue, 0.8, 1.0), b = Hsv(hue + 70 + 40 * t, 0.85, 1.0),
                 d = Hsv(hue - 80, 0.7, 0.9);
    const double seed = n * 3.7;
    const double strength = 0.45 + 0.6 * t;
    auto warpX = [&](double u, double v) { return Fbm3(u + seed, v, 1.3, 4); };
    auto warpY = [&](double u, double v) { return Fbm3(u, v - seed, 2.7, 4); };
    const CoarseField wxField(kW, kH, 3, [&](int x, int y) { return warpX(x / 130.0, y / 130.0); });
    const CoarseField cloudField(kW, kH, 3, [&](int x, int y) {
        const double u = x / 130.0, v = y / 130.0;
        return Fbm3(u + 1.6 * warpX(u, v) + seed, v + 1.6 * warpY(u, v), 0.5, 5);
    });
    const CoarseField dustField(kW, kH, 3, [&](int x, int y) {
        return SmoothStep(0.05, 0.6, Fbm2(x / 65.0 + 9 + seed, y / 65.0, 4));
    });
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double wx = wxField.At(x, y), cloud = cloudField.At(x, y);
            const double dens = SmoothStep(-0.25, 0.55, cloud);
            const double dust = dustField.At(x, y);
            Colour col =
                Mix(Rgb(4, 4, 16), Scale(Mix(a, b, 0.5 + 0.5 * wx), 0.55), dens * strength);
            col = Mix(col, Scale(d, 0.6), dust * 0.35 * strength * (1 - dens));
            // Bright filaments where the clouds fold.
            const double f1 = std::max(0.0, 1 - std::fabs(cloud - 0.2) * 3), f2 = f1 * f1;
            const double fil = f2 * f2 * f2;
            if (fil > 0) col = Lighten(col, 0.35 * fil * strength * dens);
            col = Lighten(col, 0.02 * Grain(x, y, n + 40));
            PutColour(c, x, y, Clamp(col));
        }
    Random rnd(900 + n);
    Stars(c, rnd, 260 + n * 25, 0.6 + 0.4 * t);
    // Glowing stars, more of them higher up.
    const int glows = 2 + n / 3;
    for (int i = 0; i < glows; ++i) {
        const double gx = rnd.Range(10, kW - 10), gy = rnd.Range(10, kH - 10);
        const double r = rnd.Range(4, 9) * (0.8 + 0.6 * t);
        const Colour tint = Mix(Rgb(255, 255, 255), i % 2 ? a : b, 0.35);
        for (int y = static_cast<int>(gy - r * 3); y <= gy + r * 3; ++y)
            for (int x = static_cast<int>(gx - r * 3); x <= gx + r * 3; ++x) {
                const double dd = std::hypot(x - gx, y - gy) / r;
                const double cross =
                    std::exp(-std::pow((x - gx) / 0.8, 2)) + std::exp(-std::pow((y - gy) / 0.8, 2));
                const double v = std::exp(-dd * dd * 2) + 0.35 * cross * std::max(0.0, 1 - dd / 3);
                BlendColour(c, x, y, tint, std::min(1.0, v));
            }
    }
    if (n >= 10) {
        // A ringed planet at the higher levels.
        const double px = 40 + (n * 53) % 320, py = 40 + (n * 37) % 220, pr = 14 + n;
        const Colour pc = Hsv(hue + 180, 0.5, 0.9);
        for (int y = static_cast<int>(py - pr * 2.2); y <= py + pr * 2.2; ++y)
            for (int x = static_cast<int>(px - pr * 2.2); x <= px + pr * 2.2; ++x) {
                const double dx = (x - px) / pr, dy = (y - py) / pr;
                const double ring = std::hypot(dx, (dy + dx * 0.25) * 3.2);
                const bool front = dy + dx * 0.25 > 0;
                const bool onRing = ring > 1.35 && ring < 2.0;
                const double rr = dx * dx + dy * dy;
                if (onRing && !front) BlendColour(c, x, y, Lighten(pc, 0.3), 0.55);
                if (rr < 1) {
                    const double nz = std::sqrt(1 - rr);
                    const double light = std::clamp(-0.6 * dx - 0.5 * dy + 0.6 * nz, 0.05, 1.0);
                    const double band = 0.5 + 0.5 * std::sin(dy * 9 + Noise2(dx * 3, dy * 3) * 2);
                    BlendColour(c, x, y, Scale(Mix(pc, Darken(pc, 0.4), band * 0.5), light), 1.0);
                }
                if (onRing && front) BlendColour(c, x, y, Lighten(pc, 0.3), 0.6);
            }
    }
    FinishOpaque(c);
    return c;
}

Canvas WickburnBackground(int n) {
    Canvas c = MakeCanvas(kW, kH);
    const double t = n / 20.0;
    const double seed = n * 5.3;
    // Cracked rock: distance to the nearest edge of a jittered cell pattern.
    const double cellSize = 46 - n;
    // Jittered cell centres, one per cell of a grid with a margin of one cell all round.
    const int cols = static_cast<int>(kW / cellSize) + 4,
              rows = static_cast<int>(kH / cellSize) + 4;
    std::vector<std::pair<double, double>> points(static_cast<std::size_t>(cols) * rows);
    {
        Random r(static_cast<std::uint64_t>(n) * 31 + 7);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i)
                points[static_cast<std::size_t>(j) * cols + i] = {
                    (i - 1 + r.Range(0.15, 0.85)) * cellSize,
                    (j - 1 + r.Range(0.15, 0.85)) * cellSize};
    }
    const CoarseField warpXField(
        kW, kH, 2, [&](int x, int y) { return 6 * Noise2(x * 0.05 + seed, y * 0.05); });
    const CoarseField warpYField(
        kW, kH, 2, [&](int x, int y) { return 6 * Noise2(x * 0.05, y * 0.05 - seed); });
    const CoarseField grainField(kW, kH, 2,
                                 [&](int x, int y) { return Fbm2(x * 0.06 + seed, y * 0.06, 4); });
    const CoarseField heatField(kW, kH, 4,
                                [&](int x, int y) { return Noise2(x * 0.03 - seed, y * 0.03); });
    const CoarseField flameField(
        kW, kH, 2, [&](int x, int y) { return Fbm2(x * 0.02 + seed, y * 0.03 - seed * 0.5, 4); });
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double wx = x + warpXField.At(x, y), wy = y + warpYField.At(x, y);
            const int ci = static_cast<int>(std::floor(wx / cellSize)) + 1,
                      cj = static_cast<int>(std::floor(wy / cellSize)) + 1;
            double q1 = 1e18, q2 = 1e18;
            for (int j = std::max(0, cj - 1); j <= std::min(rows - 1, cj + 1); ++j)
                for (int i = std::max(0, ci - 1); i <= std::min(cols - 1, ci + 1); ++i) {
                    const auto [px, py] = points[static_cast<std::size_t>(j) * cols + i];
                    const double q = (wx - px) * (wx - px) + (wy - py) * (wy - py);
                    if (q < q1) {
                        q2 = q1;
                        q1 = q;
                    } else if (q < q2)
                        q2 = q;
                }
            const double d1 = std::sqrt(q1), d2 = std::sqrt(q2);
            const double crack = d2 - d1; // 0 on a crack
            const double grain = grainField.At(x, y) + 0.12 * Grain(x, y, n + 80);
            const double depth = y / static_cast<double>(kH);
            Colour rock = Mix(Rgb(58, 44, 38), Rgb(100, 80, 66), 0.5 + 0.6 * grain);
            rock = Darken(rock, 0.25 * SmoothStep(0, 10, d1 - 8)); // bulging stones
            rock =
                Lighten(rock, 0.12 * SmoothStep(6, 0, crack + 2) * (1 - SmoothStep(0, 2, crack)));
            // Lava in the cracks, hotter low down and at higher levels.
            const double heat =
                (0.35 + 0.65 * t) * (0.5 + 0.5 * depth) * (0.7 + 0.5 * heatField.At(x, y));
            const double lava = SmoothStep(2.2 + 2.5 * t, 0.0, crack) * heat;
            Colour col =
                Mix(rock, Mix(Rgb(200, 40, 5), Rgb(255, 220, 80), lava), std::min(1.0, lava * 1.6));
            // Glow spilling from the cracks.
            col = Mix(col, Rgb(255, 90, 10), 0.25 * heat * SmoothStep(9, 0, crack));
            // Fire rising from below.
            const double flames =
                SmoothStep(0.55 - 0.35 * t, 1.05, depth + 0.12 * flameField.At(x, y));
            col = Mix(col, Mix(Rgb(180, 30, 0), Rgb(255, 180, 40), flames),
                      flames * (0.25 + 0.55 * t));
            // Dark smoky top.
            col = Darken(col, 0.45 * SmoothStep(0.5, 0.0, depth) * (1 - 0.5 * t));
            PutColour(c, x, y, Clamp(col));
        }
    // Embers drifting up.
    Random rnd(300 + n);
    const int embers = 40 + n * 14;
    for (int i = 0; i < embers; ++i) {
        const double x = rnd.Range(0, kW), y = rnd.Range(0, kH);
        const double s = rnd.Range(0.3, 1.0);
        const Colour col = Mix(Rgb(255, 90, 10), Rgb(255, 240, 150), rnd.Uniform());
        for (int k = 0; k < 4; ++k)
            BlendColour(c, static_cast<int>(x), static_cast<int>(y + k), col, s * (1 - k / 4.0));
        BlendColour(c, static_cast<int>(x) + 1, static_cast<int>(y), col, s * 0.5);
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
