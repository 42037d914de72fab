// The full screens: the menu picture with the page titles drawn on its panel, the new-high-score
// screen with its keyboard, the final screen, the
// fireworks and rocket backdrops, the title picture of the introduction, and the pause and
// game-over pictures that replace the field.
#include "assets.h"
#include "text.h"

#include <algorithm>
#include <cmath>

namespace {

// A dark starry sky with soft coloured haze, the backdrop shared by several screens.
void Sky(Canvas& c, Colour top, Colour bottom, Colour haze, double hazeStrength, int stars,
         std::uint64_t seed) {
    const CoarseField cloud(c.width, c.height, 4, [&](int x, int y) {
        return Fbm2(x / 180.0 + seed % 97, y / 180.0, 4);
    });
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            Colour col = Mix(top, bottom, y / static_cast<double>(c.height));
            const double h = SmoothStep(-0.1, 0.6, cloud.At(x, y));
            col = Mix(col, haze, h * hazeStrength);
            col = Lighten(col, 0.015 * Grain(x, y, static_cast<int>(seed)));
            PutColour(c, x, y, Clamp(col));
        }
    Random rnd(seed);
    for (int i = 0; i < stars; ++i) {
        const int x = rnd.Int(c.width), y = rnd.Int(c.height);
        const double s = std::pow(rnd.Uniform(), 2.5);
        BlendColour(c, x, y, {1, 1, 1}, 0.3 + 0.7 * s);
        if (s > 0.5)
            for (int d = 0; d < 4; ++d)
                BlendColour(c, x + (d == 0) - (d == 1), y + (d == 2) - (d == 3), {1, 1, 1},
                            s * 0.45);
    }
}

// A recessed slot in a panel: darker inside, shadow at the top left, light at the bottom right.
void Slot(cairo_t* cr, double x, double y, double w, double h, double r, double depth = 0.45) {
    RoundedRect(cr, x, y, w, h, r);
    SetColour(cr, {0, 0, 0.02}, 0.35 * depth);
    cairo_fill(cr);
    RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
    cairo_save(cr);
    cairo_rectangle(cr, x - 2, y - 2, w + 4, h / 2 + 2);
    cairo_clip(cr);
    Stroke(cr, {0, 0, 0}, 1, 0.5 * depth);
    cairo_restore(cr);
    RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
    cairo_save(cr);
    cairo_rectangle(cr, x - 2, y + h / 2, w + 4, h / 2 + 2);
    cairo_clip(cr);
    Stroke(cr, Rgb(160, 180, 230), 1, 0.35 * depth);
    cairo_restore(cr);
}

void Panel(cairo_t* cr, double x, double y, double w, double h, double r, Colour tint,
           double alpha) {
    RoundedRect(cr, x, y, w, h, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(g, 0, Lighten(tint, 0.08), alpha);
    AddStop(g, 1, Darken(tint, 0.3), alpha);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
    Stroke(cr, Rgb(140, 170, 240), 1, 0.6);
    RoundedRect(cr, x + 3.5, y + 3.5, w - 7, h - 7, std::max(1.0, r - 3));
    SetColour(cr, Rgb(20, 30, 60), 0.8);
    cairo_stroke(cr);
}

// Draws a piece of ordinary kind k, rotation q, with blocks of the given size.
void DrawPiece(Canvas& c, int kind, int rotation, int x, int y, int size, BlockStyle style) {
    for (Cell cell : PieceCells(kind, rotation))
        DrawBlock(c, x + cell.x * size, y + cell.y * size, size, KindColour(kind), style,
                  static_cast<std::uint64_t>(kind * 13 + cell.x * 3 + cell.y));
}

void Logo(cairo_t* cr, double cx, double cy, double height, double maxWidth) {
    Lettering l = GoldLettering(60);
    l.size = SizeForHeight(cr, "BRIXELLA", l.font, height);
    l.outlineWidth = height / 14;
    l.shadowAlpha = 0.85;
    l.shadow = Rgb(0, 0, 0);
    l.shadowDx = height / 16;
    l.shadowDy = height / 14;
    l.fill = {{0, Rgb(255, 255, 235)},
              {0.42, Rgb(255, 210, 60)},
              {0.5, Rgb(235, 140, 15)},
              {0.75, Rgb(255, 190, 50)},
              {1, Rgb(160, 60, 5)}};
    l.gloss = 0.45;
    DrawLettering(cr, "BRIXELLA", cx, cy, l, maxWidth);
}

// --- The menu -----------------------------------------------------------------------------

Canvas Menu() {
    Canvas c = MakeCanvas(800, 600);
    Sky(c, Rgb(8, 10, 34), Rgb(30, 12, 50), Rgb(60, 40, 130), 0.5, 500, 71);
    // A pile of settled blocks at the bottom left, as at the end of a good game, with a long
    // piece dropping towards the gap in it.
    static const std::array<const char*, 8> pile = {
        "..........1......", "...66....111.....", "....6..22....55..", "9...6..22..4..5..",
        "99.aa.33..44..5.8", "9..a.33.7.74bb888", "22.a0000777.b.888", "22.3355.aa666.999"};
    for (int r = 0; r < 8; ++r)
        for (int col = 0; col < 17; ++col) {
            const char ch = pile[r][col];
            if (ch == '.') continue;
            const int kind = ch <= '9' ? ch - '0' : ch - 'a' + 10;
            DrawBlock(c, 16 + 24 * col, 408 + 24 * r, 24, KindColour(kind), BlockStyle::Glossy,
                      static_cast<std::uint64_t>(r * 17 + col));
        }
    for (int k = 0; k < 4; ++k)
        DrawBlock(c, 16 + 24 * 2, 240 + 24 * k, 24, KindColour(0), BlockStyle::Glossy, 100 + k);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        // The falling piece's trail.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 170, 0, 240);
        AddStop(g, 0, {1, 1, 1}, 0);
        AddStop(g, 1, Rgb(150, 230, 255), 0.35);
        cairo_rectangle(cr, 16 + 48 + 3, 170, 18, 70);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        Logo(cr, 220, 96, 78, 410);
        DrawLettering(cr, "CLASSIC  *  BONUS  *  WICKBURN", 220, 160,
                      Sized(ChromeLettering(18), cr, "CLASSIC", 14, 1.5, 3), 400);

        // The control panel on the right, the tab bar above it: plain panels, because every
        // control brings its own well and some are hidden in some modes and pages.
        Panel(cr, 440, 2, 356, 68, 12, Rgb(20, 28, 60), 0.85);
        Panel(cr, 440, 74, 356, 522, 14, Rgb(16, 22, 50), 0.82);
        Lettering cap;
        cap.font = Font::SansBold;
        cap.fill = {{0, Rgb(170, 195, 250)}, {1, Rgb(110, 135, 200)}};
        cap.outline = Rgb(5, 8, 20);
        cap.outlineWidth = 1;
        cap.spacing = 1;
        cap.size = 8;
        // Under each tab, clear of the bar's border.
        const std::array<std::pair<const char*, double>, 4> tabs = {
            {{"MENU", 470}, {"HIGH", 520}, {"HELP", 570}, {"EXIT", 745}}};
        for (const auto& [name, x] : tabs) DrawLettering(cr, name, x, 59, cap);
    }
    FinishOpaque(c);
    return c;
}

// A page title: the menu's panel where the title goes (the game draws it opaque at 455, 80),
// with the title in its top band; the mode preview below overlaps the lower part.
Canvas PageTitle(const Canvas& menu, const std::string& text) {
    Canvas c = MakeCanvas(225, 75);
    CopyRect(c, 0, 0, menu, 455, 80, 225, 75);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        Lettering l = Sized(GoldLettering(30), cr, "HIGH", 27, 2.2, 1, 2.5);
        l.shadowAlpha = 0.8;
        DrawLettering(cr, text, 112.5, 24, l, 215);
    }
    FinishOpaque(c);
    return c;
}

// --- New high score -------------------------------------------------------------------------

Canvas NewHighScreen() {
    Canvas c = MakeCanvas(800, 600);
    // A sunburst behind the title.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const double a = std::atan2(y - 80.0, x - 400.0);
            const double r = std::hypot(x - 400.0, y - 80.0);
            const double ray = 0.5 + 0.5 * std::cos(a * 18);
            Colour col = Mix(Rgb(60, 20, 90), Rgb(10, 8, 40), std::min(1.0, r / 600));
            col = Mix(col, Rgb(110, 50, 150), ray * 0.35 * std::max(0.0, 1 - r / 700));
            col = Lighten(col, 0.3 * std::exp(-r * r / 12000));
            PutColour(c, x, y, Clamp(col));
        }
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        DrawLettering(cr, "NEW HIGH SCORE!", 400, 85,
                      Sized(GoldLettering(64), cr, "NEW HIGH SCORE!", 58, 4, 0, 4), 760);
        DrawLettering(cr, "ENTER YOUR NAME", 400, 190,
                      Sized(ChromeLettering(24), cr, "ENTER YOUR NAME", 22, 2, 2), 600);
        // The name plate (glyphs 70 x 70 at y 280).
        Panel(cr, 100, 268, 600, 94, 16, Rgb(20, 20, 60), 0.9);
        Slot(cr, 112, 276, 576, 78, 10, 1.5);
        // The keyboard: a key cap under every glyph cell.
        Panel(cr, 88, 350, 624, 236, 16, Rgb(20, 26, 64), 0.85);
        for (int i = 0; i < 48; ++i) {
            const double kx = 100 + 50 * (i % 12), ky = 360 + 55 * (i / 12);
            RoundedRect(cr, kx + 2, ky + 2, 46, 46, 7);
            FillLinear(cr, 0, ky, 0, ky + 48, {{0, Rgb(60, 70, 120)}, {1, Rgb(22, 26, 56)}});
            RoundedRect(cr, kx + 2.5, ky + 2.5, 45, 45, 7);
            Stroke(cr, Rgb(120, 140, 210), 1, 0.6);
        }
        Lettering hint;
        hint.font = Font::SansBold;
        hint.size = 11;
        hint.fill = {{0, Rgb(200, 210, 255)}, {1, Rgb(150, 160, 220)}};
        hint.outline = Rgb(10, 10, 30);
        hint.outlineWidth = 1;
        DrawLettering(
            cr, "CLICK THE LETTERS OR TYPE  -  RIGHT BUTTON OR BACKSPACE DELETES  -  END FINISHES",
            400, 593, hint, 700);
    }
    FinishOpaque(c);
    return c;
}

// --- Final screen --------------------------------------------------------------------------

Canvas GameOverScreen() {
    Canvas c = MakeCanvas(800, 600);
    Sky(c, Rgb(30, 8, 30), Rgb(10, 6, 30), Rgb(120, 30, 60), 0.35, 300, 33);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        // The credits column on the right: a framed pane of dark blue glass, mid-dark and even
        // so that the black, grey and white layers of the rolling text all show, lit softly
        // where the lines come in at the bottom and leave at the top.
        Panel(cr, 421, 4, 375, 592, 14, Rgb(44, 54, 104), 0.9);
        for (const auto& [y0, y1] : {std::pair{8.0, 70.0}, {530.0, 592.0}}) {
            cairo_rectangle(cr, 425, y0, 367, y1 - y0);
            cairo_pattern_t* glow = cairo_pattern_create_linear(0, y0, 0, y1);
            const bool top = y0 < 100;
            AddStop(glow, 0, Rgb(120, 150, 255), top ? 0.16 : 0.0);
            AddStop(glow, 1, Rgb(120, 150, 255), top ? 0.0 : 0.16);
            cairo_set_source(cr, glow);
            cairo_fill(cr);
            cairo_pattern_destroy(glow);
        }
        DrawLettering(cr, "GAME OVER", 212, 40,
                      Sized(FireLettering(50), cr, "GAME OVER", 44, 3, 0, 3), 400);
        const Lettering label = Sized(ChromeLettering(20), cr, "FINAL SCORE", 16, 1.6, 2);
        DrawLettering(cr, "FINAL SCORE", 212, 88, label, 380);
        // The score (glyphs 50 x 50 at y 110 from x 20).
        Panel(cr, 8, 102, 410, 66, 12, Rgb(30, 20, 60), 0.9);
        Slot(cr, 14, 106, 398, 58, 9, 1.4);
        DrawLettering(cr, "BEST PLAYERS", 212, 378, label, 380);
        // Five rows for the table (glyphs 25 x 25 at y 400 + 35k): a plate for the name (eight
        // glyphs from x 20) and one for the score (from x 230), so the two never run together.
        for (int k = 0; k < 5; ++k) {
            const double y = 395 + 35 * k;
            Panel(cr, 8, y, 216, 33, 8, Rgb(30, 20, 60), 0.75);
            Panel(cr, 226, y, 192, 33, 8, Rgb(50, 24, 40), 0.75);
        }
        Logo(cr, 212, 250, 52, 380);
        DrawLettering(cr, "THANKS FOR PLAYING", 212, 300,
                      Sized(ChromeLettering(16), cr, "THANKS", 13, 1.4, 2), 380);
        DrawLettering(cr, "PRESS A KEY", 212, 340, Sized(GoldLettering(14), cr, "PRESS", 11, 1.2),
                      380);
    }
    FinishOpaque(c);
    return c;
}

// --- Backdrops of the endings ----------------------------------------------------------------

// Night over a city by the water, for the fireworks of a type-B win.
Canvas FireworksBack() {
    Canvas c = MakeCanvas(800, 600);
    Sky(c, Rgb(4, 6, 26), Rgb(40, 20, 70), Rgb(40, 30, 90), 0.3, 700, 55);
    Random rnd(56);
    // Skyline.
    std::vector<int> roof(800, 470);
    for (int x = 0; x < 800;) {
        const int w = 18 + rnd.Int(40), top = 380 + rnd.Int(90) - (x > 300 && x < 500 ? 60 : 0);
        for (int i = x; i < std::min(800, x + w); ++i) roof[i] = top;
        x += w;
    }
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if (y >= roof[x] && y < 500) {
                Colour col = Mix(Rgb(14, 16, 34), Rgb(22, 22, 44), (y - roof[x]) / 120.0);
                const bool window = (x % 7 < 3) && (y % 9 < 4) && Grain(x / 7, y / 9, 5) > 0.35;
                if (window)
                    col = Mix(Rgb(255, 210, 120), Rgb(200, 220, 255),
                              Grain(x / 7, y / 9, 6) * 0.5 + 0.5);
                PutColour(c, x, y, col);
            } else if (y >= 500) {
                // Water: the sky and the windows mirrored, broken by ripples.
                const int my = 999 - y + static_cast<int>(3 * Noise2(x * 0.05, y * 0.6));
                const Pixel m = GetPixel(c, x, std::clamp(my, 0, 499));
                Colour col{m.r / 255.0, m.g / 255.0, m.b / 255.0};
                col = Mix(Darken(col, 0.45), Rgb(10, 14, 40), 0.3 + 0.3 * (y - 500) / 100.0);
                PutColour(c, x, y, Clamp(col));
            }
        }
    // The moon.
    for (int y = 40; y < 120; ++y)
        for (int x = 660; x < 740; ++x) {
            const double d = std::hypot(x - 700.0, y - 80.0);
            if (d < 26) {
                const double crater = Fbm2(x * 0.15, y * 0.15, 3);
                PutColour(c, x, y, Mix(Rgb(250, 248, 230), Rgb(200, 200, 190), 0.5 + crater));
            } else if (d < 40) {
                BlendColour(c, x, y, Rgb(200, 200, 230), 0.25 * (1 - (d - 26) / 14));
            }
        }
    FinishOpaque(c);
    return c;
}

// The launch site at dusk: the rocket stands on the pad at y 500 with its centre at x 530.
Canvas RocketBack() {
    Canvas c = MakeCanvas(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const double t = y / 500.0;
            Colour col = t < 0.55 ? Mix(Rgb(10, 14, 50), Rgb(80, 50, 120), t / 0.55)
                                  : Mix(Rgb(80, 50, 120), Rgb(250, 140, 60),
                                        std::min(1.0, (t - 0.55) / 0.45));
            col = Lighten(col, 0.01 * Grain(x, y, 9));
            PutColour(c, x, y, Clamp(col));
        }
    Random rnd(77);
    for (int i = 0; i < 250; ++i) {
        const int x = rnd.Int(800), y = rnd.Int(220);
        BlendColour(c, x, y, {1, 1, 1}, rnd.Range(0.2, 0.9) * (1 - y / 260.0));
    }
    // Hills far away, then the ground.
    for (int x = 0; x < 800; ++x) {
        const int hill = 440 + static_cast<int>(28 * Fbm2(x * 0.006, 1.5, 4));
        for (int y = hill; y < 600; ++y) {
            Colour col = y < 490 ? Mix(Rgb(60, 40, 70), Rgb(40, 30, 50), (y - hill) / 50.0)
                                 : Mix(Rgb(50, 44, 48), Rgb(24, 22, 28), (y - 490) / 110.0);
            col = Lighten(col, 0.04 * Grain(x, y, 10));
            PutColour(c, x, y, Clamp(col));
        }
    }
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        // Launch pad.
        cairo_rectangle(cr, 440, 500, 180, 18);
        FillLinear(cr, 0, 500, 0, 518, {{0, Rgb(170, 165, 160)}, {1, Rgb(80, 76, 74)}});
        cairo_rectangle(cr, 500, 500, 60, 8);
        SetColour(cr, Rgb(30, 26, 26));
        cairo_fill(cr);
        for (int i = 0; i < 9; ++i) {
            cairo_rectangle(cr, 444 + i * 20, 512, 10, 4);
            SetColour(cr, i % 2 ? Rgb(230, 190, 40) : Rgb(40, 36, 30));
            cairo_fill(cr);
        }
        // Gantry tower.
        const double gx0 = 620, gx1 = 660, gtop = 130;
        cairo_set_line_width(cr, 3);
        SetColour(cr, Rgb(70, 60, 70));
        cairo_move_to(cr, gx0, 500);
        cairo_line_to(cr, gx0, gtop);
        cairo_move_to(cr, gx1, 500);
        cairo_line_to(cr, gx1, gtop);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.5);
        for (double y = gtop; y < 500; y += 20) {
            cairo_move_to(cr, gx0, y);
            cairo_line_to(cr, gx1, y);
            cairo_move_to(cr, gx0, y);
            cairo_line_to(cr, gx1, y + 20);
            cairo_move_to(cr, gx1, y);
            cairo_line_to(cr, gx0, y + 20);
        }
        cairo_stroke(cr);
        for (double y : {200.0, 320.0, 440.0}) {
            cairo_move_to(cr, gx0, y);
            cairo_line_to(cr, 600, y);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
        cairo_arc(cr, 640, gtop - 6, 4, 0, 2 * M_PI);
        SetColour(cr, Rgb(255, 60, 40));
        cairo_fill(cr);
        // Floodlights.
        for (double lx : {420.0, 720.0}) {
            cairo_move_to(cr, lx, 500);
            cairo_line_to(cr, lx, 420);
            Stroke(cr, Rgb(60, 56, 60), 3);
            cairo_arc(cr, lx, 416, 6, 0, 2 * M_PI);
            SetColour(cr, Rgb(255, 250, 210));
            cairo_fill(cr);
            cairo_move_to(cr, lx, 416);
            cairo_line_to(cr, 530 - (lx - 530) * 0.1, 300);
            cairo_line_to(cr, 530 + (lx < 530 ? 60 : -60), 500);
            cairo_close_path(cr);
            SetColour(cr, Rgb(255, 250, 210), 0.08);
            cairo_fill(cr);
        }
    }
    FinishOpaque(c);
    return c;
}

// --- Introduction title ---------------------------------------------------------------------

Canvas PieceCanvas(int kind, int rotation, int size) {
    int maxX = 0, maxY = 0;
    for (Cell cell : PieceCells(kind, rotation)) {
        maxX = std::max(maxX, cell.x);
        maxY = std::max(maxY, cell.y);
    }
    Canvas c = MakeCanvas(4 * size, 4 * size);
    DrawPiece(c, kind, rotation, 0, 0, size, BlockStyle::Glossy);
    Canvas trimmed = MakeCanvas((maxX + 1) * size, (maxY + 1) * size);
    CopyRect(trimmed, 0, 0, c, 0, 0, trimmed.width, trimmed.height);
    return trimmed;
}

Canvas Intro() {
    Canvas c = MakeCanvas(640, 480);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        // Pieces tumbling out of the middle, the far ones small and dim.
        struct Flying {
            int kind, rot;
            double x, y, angle, scale, alpha;
        };
        const Flying flying[] = {
            {1, 1, 86, 70, -0.35, 1.0, 1.0},    {4, 0, 556, 64, 0.3, 0.95, 1.0},
            {7, 3, 80, 392, 0.45, 1.05, 1.0},   {5, 2, 560, 396, -0.25, 1.0, 1.0},
            {2, 0, 320, 420, 0.15, 0.8, 1.0},   {11, 0, 220, 52, 0.6, 0.6, 0.8},
            {8, 1, 430, 44, -0.5, 0.55, 0.75},  {3, 1, 30, 230, 0.8, 0.55, 0.75},
            {6, 0, 610, 240, -0.7, 0.55, 0.75}, {9, 0, 180, 430, -0.3, 0.5, 0.7},
            {10, 1, 470, 440, 0.9, 0.5, 0.7},
        };
        for (const Flying& f : flying) {
            const Canvas piece = PieceCanvas(f.kind, f.rot, 26);
            // A faint trail pointing back at the middle.
            const double dx = f.x - 320, dy = f.y - 215, len = std::hypot(dx, dy);
            for (int k = 4; k >= 1; --k)
                PaintCanvas(cr, piece, f.x - dx / len * 9 * k, f.y - dy / len * 9 * k,
                            f.angle - 0.04 * k, f.scale, 0.07 * f.alpha * (5 - k));
            PaintCanvas(cr, piece, f.x, f.y, f.angle, f.scale, f.alpha);
        }
        Logo(cr, 320, 215, 110, 600);
        DrawLettering(cr, "CLASSIC  *  BONUS  *  WICKBURN", 320, 300,
                      Sized(ChromeLettering(24), cr, "CLASSIC", 18, 2, 4), 560);
        // A glint on the logo.
        const double gx = 468, gy = 168;
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, gx, gy);
            cairo_rotate(cr, i * M_PI / 4);
            cairo_scale(cr, i % 2 ? 0.55 : 1, 1);
            cairo_move_to(cr, -22, 0);
            cairo_line_to(cr, 0, -2.2);
            cairo_line_to(cr, 22, 0);
            cairo_line_to(cr, 0, 2.2);
            cairo_close_path(cr);
            cairo_restore(cr);
            SetColour(cr, Rgb(255, 255, 240), 0.9);
            cairo_fill(cr);
        }
        cairo_arc(cr, gx, gy, 3.5, 0, 2 * M_PI);
        SetColour(cr, {1, 1, 1});
        cairo_fill(cr);
    }
    return c;
}

// --- Field overlays --------------------------------------------------------------------------

Canvas FieldOverlay(bool pause) {
    Canvas c = MakeCanvas(260, 420);
    const Colour a = pause ? Rgb(20, 40, 90) : Rgb(80, 10, 20);
    const Colour b = pause ? Rgb(6, 10, 30) : Rgb(20, 4, 10);
    for (int y = 0; y < 420; ++y)
        for (int x = 0; x < 260; ++x) {
            Colour col = Mix(a, b, std::hypot(x - 130.0, y - 210.0) / 260);
            // Faint cell grid of the field.
            if (x % 20 == 0 || y % 20 == 0) col = Lighten(col, 0.06);
            PutColour(c, x, y, Clamp(col));
        }
    if (!pause) {
        // The field filled to the top in dead grey blocks.
        Random rnd(404);
        for (int row = 14; row < 21; ++row)
            for (int col = 0; col < 13; ++col) {
                if (row < 17 && rnd.Int(3) == 0) continue;
                const double grey = rnd.Range(0.35, 0.55);
                DrawBlock(c, 20 * col, 20 * row, 20, Mix(Rgb(110, 40, 45), {grey, grey, grey}, 0.6),
                          BlockStyle::Garbage, static_cast<std::uint64_t>(row * 13 + col));
            }
    }
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        if (pause) {
            for (int i = 0; i < 2; ++i) {
                RoundedRect(cr, 96 + i * 42, 100, 26, 90, 6);
                FillLinear(cr, 0, 100, 0, 190, {{0, Rgb(220, 235, 255)}, {1, Rgb(80, 120, 200)}},
                           true);
                Stroke(cr, Rgb(10, 20, 50), 2.5);
            }
            DrawLettering(cr, "PAUSED", 130, 250, Sized(ChromeLettering(50), cr, "PAUSED", 44, 3),
                          240);
            const Lettering gold = Sized(GoldLettering(14), cr, "PRESS", 11, 1.2);
            DrawLettering(cr, "PRESS ESC TO PLAY ON", 130, 310, gold, 230);
            DrawLettering(cr, "PRESS Q TO END THE GAME", 130, 336, gold, 230);
        } else {
            const Lettering l = Sized(FireLettering(70), cr, "GAME", 62, 4, 0, 4);
            DrawLettering(cr, "GAME", 130, 160, l, 240);
            DrawLettering(cr, "OVER", 130, 250, l, 240);
        }
    }
    FinishOpaque(c);
    AvoidReserved(c);
    return c;
}

} // namespace

void MakeScreens(PictureSet& set) {
    Canvas menu = Menu();
    Emit(set, "menuhigh.bmp", PageTitle(menu, "HIGH SCORES"));
    Emit(set, "menuhelp.bmp", PageTitle(menu, "HELP"));
    Emit(set, "menu.bmp", std::move(menu));
    Emit(set, "newhighscreen.bmp", NewHighScreen());
    Emit(set, "gameoverscreen.bmp", GameOverScreen());
    Emit(set, "worksback.bmp", FireworksBack());
    Emit(set, "rocketback.bmp", RocketBack());
    Emit(set, "intro.bmp", Intro());
    Emit(set, "pause.bmp", FieldOverlay(true));
    Emit(set, "gameover.bmp", FieldOverlay(false));
}
