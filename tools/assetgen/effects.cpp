// Effects: the fireball frames of the big blast and of the bomb piece, the coloured sparks, the
// star of the introduction and the menu, and the rockets with their flames.
#include "assets.h"

#include <algorithm>
#include <cmath>

namespace {

// Fire colour for a heat of 0 (cold smoke) .. 1 (white hot).
Colour FireRamp(double heat) {
    struct Stop {
        double at;
        Colour c;
    };
    static const Stop stops[] = {{0.0, Rgb(60, 40, 36)},   {0.12, Rgb(110, 40, 20)},
                                 {0.3, Rgb(200, 50, 10)},  {0.5, Rgb(250, 120, 20)},
                                 {0.7, Rgb(255, 200, 60)}, {0.88, Rgb(255, 245, 170)},
                                 {1.0, Rgb(255, 255, 255)}};
    heat = std::clamp(heat, 0.0, 1.0);
    for (std::size_t i = 1; i < std::size(stops); ++i)
        if (heat <= stops[i].at)
            return Mix(stops[i - 1].c, stops[i].c,
                       (heat - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    return stops[std::size(stops) - 1].c;
}

// Frame f of n of a fireball filling a square of the given size. The game shows these frames
// stretched three to five times, so the ball is built from broad shapes that survive that: a
// cluster of round billows (a smooth metaball outline), smooth heat gradients from a white-hot
// core through orange to red, and only slow noise. It flashes, swells, cools to red and rises
// away as grey-brown smoke that breaks into separate puffs.
Canvas Fireball(int size, int f, int n, double seed) {
    Canvas c = MakeCanvas(size, size);
    const double p = f / static_cast<double>(n - 1);
    const double grow = 1 - std::pow(1 - p, 4);
    const double hot = std::pow(1 - p, 1.3);
    const double flash = std::max(0.0, 1 - p * 4.5);
    const double smoke = SmoothStep(0.35, 0.95, p);
    struct Billow {
        double x, y, r;
    };
    std::vector<Billow> billows;
    Random rnd(static_cast<std::uint64_t>(seed * 1000));
    for (int i = 0; i < 19; ++i) {
        const double angle = i * 2 * M_PI / 9 + rnd.Range(-0.3, 0.3);
        const double reach = (i == 0   ? 0
                              : i < 10 ? rnd.Range(0.15, 0.32)
                                       : rnd.Range(0.38, 0.55)) *
                             (0.35 + 0.75 * grow);
        const double r = (i == 0   ? 0.42
                          : i < 10 ? rnd.Range(0.22, 0.3)
                                   : rnd.Range(0.14, 0.22)) *
                         (0.45 + 0.6 * grow) * (1 - 0.3 * smoke);
        // Late billows drift upwards and apart as the smoke rises.
        billows.push_back({std::cos(angle) * reach * (1 + 0.3 * smoke),
                           std::sin(angle) * reach * (1 + 0.3 * smoke) - 0.25 * smoke, r});
    }
    const double half = size / 2.0;
    // The surface: the billows as spheres blended smoothly into one another, roughened by slow
    // noise; its height gives the outline (height above 0) and its slope the lighting.
    std::vector<double> height(static_cast<std::size_t>(size) * size, -1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5 - half) / half, dy = (y + 0.5 - half) / half;
            double sum = 0;
            for (const Billow& b : billows) {
                const double q = (dx - b.x) * (dx - b.x) + (dy - b.y) * (dy - b.y);
                const double h = std::sqrt(std::max(0.0, b.r * b.r - q)) -
                                 0.35 * std::max(0.0, std::sqrt(q) - b.r);
                sum += std::exp(14 * h);
            }
            height[static_cast<std::size_t>(y) * size + x] =
                std::log(sum) / 14 + 0.05 * Fbm2(dx * 3 + seed, dy * 3 - p, 3);
        }
    auto heightAt = [&](int x, int y) {
        x = std::clamp(x, 0, size - 1);
        y = std::clamp(y, 0, size - 1);
        return height[static_cast<std::size_t>(y) * size + x];
    };
    const double rim = 0.02 + 0.05 * smoke; // the surface level where the ball ends
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5 - half) / half, dy = (y + 0.5 - half) / half;
            const double h = heightAt(x, y);
            const double slow = Fbm2(dx * 2.2 + seed, dy * 2.2 - p, 3);
            const double d = std::hypot(dx, dy);
            Colour col;
            bool drawn = false;
            if (h > rim) {
                const double gx = (heightAt(x + 1, y) - heightAt(x - 1, y)) * half / 2;
                const double gy = (heightAt(x, y + 1) - heightAt(x, y - 1)) * half / 2;
                const double len = std::sqrt(gx * gx + gy * gy + 1);
                const double nx = -gx / len, ny = -gy / len, nz = 1 / len;
                // Fire is lit from its hot middle; smoke from the sky above.
                const double towardCore = (-nx * dx - ny * dy) / std::max(0.2, d) * 0.8 + nz * 0.3;
                const double fromSky = -0.45 * nx - 0.6 * ny + 0.65 * nz;
                const double light = towardCore + (fromSky - towardCore) * smoke;
                double heat = hot * (0.2 + 0.85 * (1 - d)) + 0.9 * hot * std::min(0.3, h) +
                              0.12 * slow + 0.3 * std::clamp(light, -0.6, 1.0) - 0.45 * smoke;
                // Shadows in the fire are cooler gas, not darker paint.
                col = FireRamp(heat);
                const Colour soot = Mix(Rgb(46, 40, 38), Rgb(130, 118, 108),
                                        std::clamp(0.45 + 0.5 * fromSky + 0.2 * slow, 0.0, 1.0));
                col = Mix(col, Scale(soot, 0.75 + 0.4 * std::clamp(fromSky, 0.0, 1.0)),
                          smoke * SmoothStep(0.5, 0.12, heat));
                // The outline goes dark towards the rim, so the steps of the stretched edge
                // stand out less against the field.
                col = Mix(col, Mix(Rgb(70, 22, 10), Rgb(40, 34, 32), smoke),
                          0.65 * SmoothStep(rim + 0.07, rim, h));
                drawn = true;
            }
            if (flash > 0) {
                const double glow = flash * std::exp(-d * d * 7);
                if (glow > 0.15) {
                    col = drawn ? Mix(col, Rgb(255, 255, 235), std::min(1.0, glow * 1.3))
                                : Mix(Rgb(255, 170, 60), Rgb(255, 255, 240), std::min(1.0, glow));
                    drawn = true;
                }
            }
            if (drawn) PutColour(c, x, y, Clamp(col));
        }
    return c;
}

const std::array<Colour, 10> kSparkColours = {
    Rgb(255, 255, 255), Rgb(255, 240, 80), Rgb(255, 70, 50),  Rgb(80, 255, 90),  Rgb(255, 150, 30),
    Rgb(90, 140, 255),  Rgb(255, 80, 230), Rgb(80, 240, 255), Rgb(190, 255, 60), Rgb(255, 200, 40)};

// A four-pointed twinkle in the top-left 10 x 10 (the part the game draws) of 11 x 11.
Canvas Twinkle(Colour colour, double rays) {
    Canvas c = MakeCanvas(11, 11);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const double dx = x - 4.5, dy = y - 4.5;
            const double r = std::hypot(dx, dy);
            const double core = std::exp(-r * r / 2.2);
            const double ray =
                rays * (std::exp(-dx * dx / 0.35) * std::max(0.0, 1 - std::fabs(dy) / 5) +
                        std::exp(-dy * dy / 0.35) * std::max(0.0, 1 - std::fabs(dx) / 5));
            const double v = std::clamp(core + ray * 0.8, 0.0, 1.0);
            if (v < 0.12) continue;
            const Colour col = Mix(colour, Rgb(255, 255, 255), core * 0.8);
            PutColour(c, x, y, Scale(col, 0.3 + 0.7 * v));
        }
    return c;
}

// A firework spark in the top-left 10 x 10: a white-hot core, the burst's colour round it and a
// halo that warms towards ember orange at its rim. The halo stays well above the night sky's
// darkness, because the game draws sparks over one another without blending.
Canvas Spark(Colour colour) {
    Canvas c = MakeCanvas(11, 11);
    const Colour ember = Mix(colour, Rgb(255, 110, 30), 0.5);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const double r = std::hypot(x - 4.5, y - 4.5);
            if (r > 4.9) continue;
            const double core = std::exp(-r * r / 1.8);
            const double body = std::exp(-r * r / 8.0);
            Colour col = Mix(Scale(ember, 0.5), colour, body);
            col = Mix(col, Rgb(255, 255, 250), core);
            PutColour(c, x, y, Clamp(col));
        }
    return c;
}

// A rocket of the classic shape: white body, red nose and fins, a porthole; drawn in a 146 x 355
// design space and scaled to the file's size.
Canvas Rocket(int w, int h) {
    Canvas c = MakeCanvas(w, h);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        cairo_scale(cr, w / 146.0, h / 355.0);
        const double cx = 73;
        // Fills the current path with base, shaded as a round body from x0 to x1.
        auto bodyShade = [&](Colour base, double x0, double x1, bool keepPath) {
            FillLinear(cr, x0, 0, x1, 0,
                       {{0, Darken(base, 0.45)},
                        {0.3, Lighten(base, 0.35)},
                        {0.55, base},
                        {1, Darken(base, 0.6)}},
                       keepPath);
        };
        auto bodyPath = [&]() {
            cairo_move_to(cr, cx, 2);
            cairo_curve_to(cr, cx + 20, 30, cx + 30, 80, cx + 30, 140);
            cairo_line_to(cr, cx + 28, 330);
            cairo_line_to(cr, cx - 28, 330);
            cairo_line_to(cr, cx - 30, 140);
            cairo_curve_to(cr, cx - 30, 80, cx - 20, 30, cx, 2);
            cairo_close_path(cr);
        };
        // Fins, behind the body.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, cx + side * 24, 215);
            cairo_curve_to(cr, cx + side * 60, 250, cx + side * 72, 290, cx + side * 71, 345);
            cairo_line_to(cr, cx + side * 26, 318);
            cairo_close_path(cr);
            bodyShade(Rgb(210, 30, 30), cx - 72, cx + 72, true);
            Stroke(cr, Rgb(70, 10, 10), 2);
        }
        // Nozzle.
        cairo_move_to(cr, cx - 18, 330);
        cairo_line_to(cr, cx + 18, 330);
        cairo_line_to(cr, cx + 24, 354);
        cairo_line_to(cr, cx - 24, 354);
        cairo_close_path(cr);
        bodyShade(Rgb(120, 125, 140), cx - 24, cx + 24, false);
        // Body.
        bodyPath();
        bodyShade(Rgb(235, 238, 245), cx - 30, cx + 30, true);
        Stroke(cr, Rgb(50, 55, 70), 2.5);
        // Red nose and bands, clipped to the body.
        cairo_save(cr);
        bodyPath();
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, 146, 70);
        cairo_rectangle(cr, 0, 200, 146, 10);
        cairo_rectangle(cr, 0, 300, 146, 30);
        bodyShade(Rgb(215, 35, 35), cx - 30, cx + 30, false);
        cairo_restore(cr);
        // Porthole.
        cairo_arc(cr, cx, 130, 14, 0, 2 * M_PI);
        SetColour(cr, Rgb(140, 145, 160));
        cairo_fill(cr);
        cairo_arc(cr, cx, 130, 10, 0, 2 * M_PI);
        FillRadial(cr, cx - 4, 125, 1, cx, 130, 11,
                   {{0, Rgb(210, 240, 255)}, {0.5, Rgb(60, 140, 230)}, {1, Rgb(15, 40, 100)}});
        // Middle fin seen edge-on.
        cairo_rectangle(cr, cx - 3.5, 250, 7, 100);
        bodyShade(Rgb(200, 30, 30), cx - 4, cx + 4, false);
    }
    return c;
}

// The exhaust pointing down from the nozzle: a white-hot core with bright shock diamonds in a
// flame of orange and red that widens as it goes. The game shows the two frames in
// turn, so they differ in length, width and the place of the diamonds: the exhaust roars.
Canvas RocketFlame(int frame) {
    Canvas c = MakeCanvas(48, 40);
    const double length = frame == 0 ? 1.0 : 0.8;
    const double spread = frame == 0 ? 0.8 : 1.0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) {
            const double t = y / 39.0 / length;
            const double n = Fbm2(x * 0.2 + frame * 5.3, y * 0.15 - frame * 3.1, 3);
            const double dx = std::fabs((x + 0.5 - 24) / 24.0);
            const double width =
                (0.5 + 0.35 * spread * t) * (1 - SmoothStep(0.75, 1.05, t)) + 0.12 * n;
            if (t > 1.1 || dx > width) continue;
            const double core = 1 - dx / std::max(0.05, width);
            const double diamond =
                std::pow(std::max(0.0, std::cos((t * 3.2 + frame * 0.5) * M_PI)), 6) * (1 - t) *
                SmoothStep(0.55, 0.0, dx);
            const double heat =
                std::clamp(core * (1.1 - 0.85 * t) + 0.2 * n + 0.6 * diamond, 0.0, 1.0);
            PutColour(c, x, y, FireRamp(heat));
        }
    return c;
}

std::string ThreeDigits(int i) {
    std::string s = std::to_string(i);
    return std::string(3 - s.size(), '0') + s;
}

} // namespace

void MakeEffects(PictureSet& set) {
    for (int i = 0; i < 23; ++i)
        Emit(set, "explosion/eexplo" + ThreeDigits(i + 2) + ".bmp", Fireball(80, i, 23, 4.2));
    for (int i = 0; i < 15; ++i)
        Emit(set, "explosion1/" + std::to_string(12001 + i) + ".bmp", Fireball(64, i, 15, 9.7));
    for (int i = 0; i < 10; ++i)
        Emit(set, "work" + std::to_string(i + 1) + ".bmp", Spark(kSparkColours[i]));
    Emit(set, "star.bmp", Twinkle(Rgb(190, 215, 255), 0.7));
    Emit(set, "rocket.bmp", Rocket(146, 355));
    Emit(set, "rocketmed.bmp", Rocket(62, 150));
    Emit(set, "rocketsmall.bmp", Rocket(21, 50));
    Emit(set, "rocketfire.bmp", RocketFlame(0));
    Emit(set, "rocketfire2.bmp", RocketFlame(1));
}
