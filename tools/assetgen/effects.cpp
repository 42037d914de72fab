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

// Frame f of n of a fireball filling a square of the given size: a white flash that swells into
// a turbulent ball of flame, cools to red and breaks up into smoke.
Canvas Fireball(int size, int f, int n, double seed) {
    Canvas c = MakeCanvas(size, size);
    const double p = f / static_cast<double>(n - 1);
    const double radius = 0.3 + 0.66 * (1 - std::pow(1 - p, 3));
    const double hot = std::pow(1 - p, 0.9);
    const double flash = std::max(0.0, 1 - p * 5);
    const double half = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5 - half) / half, dy = (y + 0.5 - half) / half;
            const double d = std::hypot(dx, dy);
            const double turb = Fbm3(dx * 2.6 + seed, dy * 2.6 - p * 0.8, p * 1.2 + seed, 6);
            const double ridge = 1 - std::fabs(Noise3(dx * 5.5 + seed, dy * 5.5, p * 2.5 - seed));
            const double billow = Fbm3(dx * 7 - seed, dy * 7 + p, p * 3, 3);
            const double edge = radius * (0.8 + 0.38 * turb + 0.12 * ridge);
            Colour col;
            bool drawn = false;
            if (d < edge) {
                const double inner = 1 - d / edge;
                // Late frames break up into wisps of smoke.
                const double holes = (p - 0.55) * 2.0 - 0.3 * (1 - inner);
                if (turb + 0.25 * ridge > holes) {
                    double heat =
                        hot * (0.45 + 0.75 * inner) + 0.3 * turb + 0.2 * ridge * inner - 0.12;
                    heat += 0.22 * billow * (0.4 + hot);
                    col = FireRamp(heat);
                    // Billows lit from the hot core: darker on their far side.
                    col = Scale(col, 0.82 + 0.35 * std::clamp(billow * 2 + 0.2, -0.5, 0.6));
                    if (p > 0.4)
                        col = Mix(col, Rgb(72, 64, 60),
                                  SmoothStep(0.4, 1.0, p) * SmoothStep(0.45, 0.1, heat));
                    if (inner < 0.08) col = Darken(col, 0.3);
                    drawn = true;
                }
            }
            if (flash > 0) {
                const double angle = std::atan2(dy, dx);
                const double rays = std::pow(std::fabs(std::cos(angle * 4 + seed)), 18) *
                                    std::max(0.0, 1 - d / (0.9 * flash + 0.1));
                const double glow = flash * (std::exp(-d * d * 10) + 0.8 * rays);
                if (glow > 0.3) {
                    col = drawn ? Mix(col, Rgb(255, 255, 235), std::min(1.0, glow))
                                : Mix(Rgb(255, 200, 80), Rgb(255, 255, 240), std::min(1.0, glow));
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

// A flame pointing down from the nozzle; the two frames flicker against each other.
Canvas RocketFlame(int frame) {
    Canvas c = MakeCanvas(48, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) {
            const double t = y / 39.0;
            const double n = Fbm2(x * 0.18 + frame * 5.3, y * 0.12 - frame * 2.1, 4);
            const double width = 0.78 * (1 - t) * (1 - t * 0.35) + 0.1 * n + 0.05;
            const double dx = std::fabs((x + 0.5 - 24) / 24.0);
            if (dx > width) continue;
            const double core = 1 - dx / width;
            const double heat = std::clamp(core * (1.15 - 0.9 * t) + 0.25 * n, 0.0, 1.0);
            PutColour(c, x, y, Scale(FireRamp(heat), 0.5 + 0.5 * std::min(1.0, core * 2)));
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
        Emit(set, "work" + std::to_string(i + 1) + ".bmp", Twinkle(kSparkColours[i], 0.9));
    Emit(set, "star.bmp", Twinkle(Rgb(190, 215, 255), 0.7));
    Emit(set, "rocket.bmp", Rocket(146, 355));
    Emit(set, "rocketmed.bmp", Rocket(62, 150));
    Emit(set, "rocketsmall.bmp", Rocket(21, 50));
    Emit(set, "rocketfire.bmp", RocketFlame(0));
    Emit(set, "rocketfire2.bmp", RocketFlame(1));
}
