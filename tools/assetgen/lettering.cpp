// Lettering: the 48-glyph character set and its selection frame, the digit strips of the
// banners and the panel, the panel labels and the score banners.
#include "assets.h"
#include "text.h"

#include <cctype>

namespace {

// Glyph 47: the key that ends the name entry.
void DrawEndKey(cairo_t* cr, double x0) {
    RoundedRect(cr, x0 + 4, 11, 42, 30, 6);
    FillLinear(cr, 0, 11, 0, 41,
               {{0, Rgb(140, 240, 140)}, {0.5, Rgb(40, 170, 60)}, {1, Rgb(15, 90, 30)}}, true);
    Stroke(cr, Rgb(10, 45, 15), 2);
    RoundedRect(cr, x0 + 6.5, 13.5, 37, 12, 4);
    SetColour(cr, {1, 1, 1}, 0.25);
    cairo_fill(cr);
    Lettering l;
    l.size = 15;
    l.fill = {{0, Rgb(255, 255, 255)}, {1, Rgb(210, 255, 210)}};
    l.outline = Rgb(10, 50, 15);
    l.outlineWidth = 1.4;
    DrawLettering(cr, "END", x0 + 25, 26.5, l);
}

// Glyph 46: the space, shown as a faint open bracket so the key can be found.
void DrawSpaceKey(cairo_t* cr, double x0) {
    cairo_move_to(cr, x0 + 12, 32);
    cairo_line_to(cr, x0 + 12, 38);
    cairo_line_to(cr, x0 + 38, 38);
    cairo_line_to(cr, x0 + 38, 32);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    SetColour(cr, Rgb(40, 20, 8));
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    Stroke(cr, Rgb(230, 170, 60), 2.4);
}

Canvas CharacterSet() {
    Canvas c = MakeCanvas(2400, 50);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        Lettering l = GoldLettering(44);
        l.outlineWidth = 3;
        for (int i = 0; i < 48; ++i) {
            const double x0 = 50.0 * i;
            if (i == 46) {
                DrawSpaceKey(cr, x0);
                continue;
            }
            if (i == 47) {
                DrawEndKey(cr, x0);
                continue;
            }
            const char ch = static_cast<char>(std::toupper(kGlyphCharacters[i]));
            const std::string s(1, ch);
            double baseline = 41;
            Lettering style = l;
            if (ch == '&' || ch == '?') style.size = 40;
            if (ch == 'Q') baseline = 38;
            DrawLetteringOnBaseline(cr, s, x0 + 25, baseline, style, 46);
        }
    }
    return c;
}

// The frame drawn behind the glyph under the pointer.
Canvas SelectFrame() {
    Canvas c = MakeCanvas(50, 50);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        for (int k = 4; k >= 0; --k) {
            RoundedRect(cr, 2.5 - k * 0.3, 2.5 - k * 0.3, 45 + k * 0.6, 45 + k * 0.6, 8);
            Stroke(cr, Rgb(80, 200, 255), 2 + k * 1.2, 0.12);
        }
        RoundedRect(cr, 2.5, 2.5, 45, 45, 8);
        SetColour(cr, Rgb(20, 60, 120));
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        Stroke(cr, Rgb(150, 230, 255), 2);
        // Inner glow, faint, so the glyph keeps its contrast.
        RoundedRect(cr, 5, 5, 40, 40, 6);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 5, 0, 45);
        AddStop(g, 0, Rgb(60, 120, 200), 0.55);
        AddStop(g, 1, Rgb(15, 40, 90), 0.55);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    return c;
}

// A strip of the given size with the digits 0..9 side by side from its left edge, each centred
// in the first drawWidth pixels of its cell.
Canvas DigitStrip(int width, int height, int cellWidth, int drawWidth, const Lettering& style,
                  double baseline) {
    Canvas c = MakeCanvas(width, height);
    {
        Painter p(c);
        for (int d = 0; d < 10; ++d)
            DrawLetteringOnBaseline(p.cr, std::to_string(d), d * cellWidth + drawWidth / 2.0,
                                    baseline, style, drawWidth);
    }
    return c;
}

Canvas ScoreNumbers() {
    Lettering l = GoldLettering(21);
    l.fill = {{0, Rgb(255, 255, 255)}, {0.5, Rgb(255, 240, 120)}, {1, Rgb(255, 150, 30)}};
    l.outline = Rgb(70, 15, 5);
    l.outlineWidth = 1.8;
    return DigitStrip(200, 20, 20, 20, l, 17.5);
}

// The panel's figures: 28 pixels of each 29-pixel tile; the eleventh tile stays black (the game
// uses it as a blank).
Canvas PanelNumbers() {
    Lettering l = GoldLettering(40);
    l.outlineWidth = 2.2;
    Canvas c = DigitStrip(317, 36, 29, 27, l, 33);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 317; ++x)
            if (x % 29 == 28 || x >= 290) c.pixels[static_cast<std::size_t>(y) * 317 + x] = 0;
    return c;
}

// A panel label: capitals of one height for all labels, whatever the size of their picture.
Canvas Label(const std::string& text, int w, int h, const Lettering& base, double capHeight) {
    Canvas c = MakeCanvas(w, h);
    {
        Painter p(c);
        Lettering l = base;
        l.size = SizeForHeight(p.cr, "H", l.font, capHeight);
        l.shadowAlpha = 0.8;
        l.shadow = Rgb(0, 0, 0);
        l.shadowDx = 2;
        l.shadowDy = 2;
        DrawLettering(p.cr, text, w / 2.0 - 1, h / 2.0 - 1, l, w - 4);
    }
    return c;
}

struct BannerLook {
    const char* name;
    const char* title;
    Colour plate;
};

// A score banner: a ribbon plate with its title filling the upper half and more; the game writes
// the points into the lower right (digits 20 x 20 from x = 104 at most, their ink from y 23), so
// the title keeps above that and the caption to its left.
Canvas Banner(const BannerLook& look, bool points) {
    Canvas c = MakeCanvas(220, 40);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        RoundedRect(cr, 1, 1, 218, 38, 9);
        FillLinear(cr, 0, 1, 0, 39,
                   {{0, Lighten(look.plate, 0.55)},
                    {0.45, look.plate},
                    {0.55, Darken(look.plate, 0.25)},
                    {1, Darken(look.plate, 0.55)}},
                   true);
        Stroke(cr, Darken(look.plate, 0.75), 2);
        RoundedRect(cr, 3, 3, 214, 34, 7);
        Stroke(cr, Lighten(look.plate, 0.7), 1, 0.6);
        Lettering small;
        small.font = Font::SansBold;
        small.size = 9;
        small.fill = {{0, Rgb(255, 255, 255)}, {1, Lighten(look.plate, 0.6)}};
        small.outline = Darken(look.plate, 0.8);
        small.outlineWidth = 1;
        Lettering title = Sized(GoldLettering(30), cr, look.title, points ? 20 : 26, 2, 0, 1.5);
        title.shadowAlpha = 0.7;
        if (points) {
            RoundedRect(cr, 100, 23, 117, 15, 5);
            SetColour(cr, Darken(look.plate, 0.7), 0.85);
            cairo_fill(cr);
            DrawLettering(cr, look.title, 110, 12.5, title, 206);
            DrawLettering(cr, "POINTS", 52, 31, small);
        } else {
            DrawLettering(cr, look.title, 110, 16, title, 206);
            DrawLettering(cr, "NO CHARGE REACHED", 110, 33.5, small);
        }
    }
    return c;
}

} // namespace

void MakeLettering(PictureSet& set) {
    Emit(set, "characterset.bmp", CharacterSet());
    Emit(set, "select.bmp", SelectFrame());
    Emit(set, "scorenumbers.bmp", ScoreNumbers());
    Emit(set, "numbers.bmp", PanelNumbers());

    const Lettering chrome = ChromeLettering(30);
    Emit(set, "bscore.bmp", Label("SCORE", 95, 35, chrome, 24));
    Emit(set, "blines.bmp", Label("LINES", 111, 36, chrome, 24));
    Emit(set, "blevel.bmp", Label("LEVEL", 106, 34, chrome, 24));
    Emit(set, "bheight.bmp", Label("HEIGHT", 123, 47, chrome, 24));
    Emit(set, "bbricks.bmp", Label("BRICKS", 125, 34, chrome, 24));
    Emit(set, "piecestats.bmp", Label("PIECES", 70, 20, chrome, 12));

    const BannerLook looks[] = {
        {"single.bmp", "SINGLE", Rgb(40, 110, 220)},
        {"double.bmp", "DOUBLE", Rgb(30, 160, 70)},
        {"triple.bmp", "TRIPLE", Rgb(230, 130, 20)},
        {"quadrel.bmp", "QUADREL", Rgb(200, 30, 60)},
        {"megaquadrel.bmp", "MEGAQUADREL", Rgb(150, 40, 200)},
        {"kaboom.bmp", "KABOOM!", Rgb(220, 80, 10)},
    };
    for (const BannerLook& b : looks) Emit(set, b.name, Banner(b, true));
    Emit(set, "fault.bmp", Banner({"fault.bmp", "FAULT!", Rgb(110, 110, 125)}, false));
}
