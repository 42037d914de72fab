// The menu's controls: mode, type, difficulty and start buttons in their two states, the page
// tabs with their icons, slider bars, check box, music arrows, the pointer, the option labels,
// and the mode panels and type labels shown on the play screen.
#include "assets.h"
#include "text.h"

#include <algorithm>
#include <cmath>

namespace {

// Paints the menu and play-screen pictures and hands each to Emit under the file name it is to
// have. MakeControls is the single entry point: it calls one builder per picture, usually twice
// with a flag for the plain and the lit state, so both states share size and geometry. Vector
// shapes go through a Painter that lives in an inner scope; bevels, windows and highlight rings
// are set pixel by pixel, and where a picture needs both, the Painter has ended before its pixels
// are touched. GlossyShape, ButtonText and OptionText hold the looks that several builders share.
const Colour kSteel = Rgb(70, 100, 150);
const Colour kLit = Rgb(255, 150, 30);

// A glossy capsule with bevelled rim and a sheen over its upper half.
void GlossyShape(cairo_t* cr, double x, double y, double w, double h, double r, Colour colour,
                 double glow) {
    if (glow > 0) {
        // Runs from the widest ring to the narrowest, so the translucent layers overlap and the
        // halo grows denser towards the shape. It reaches 3 pixels beyond the given rectangle, and
        // the caller must leave that margin; the radius grows with k to keep the corners
        // concentric.
        for (int k = 3; k >= 1; --k) {
            RoundedRect(cr, x - k, y - k, w + 2 * k, h + 2 * k, r + k);
            SetColour(cr, Lighten(colour, 0.3), 0.18 * glow);
            cairo_fill(cr);
        }
    }
    RoundedRect(cr, x, y, w, h, r);
    // The colour drops sharply between 0.48 and 0.52, which gives the hard horizon line of a
    // glossy surface. The last argument keeps the path alive for the rim stroke below.
    FillLinear(cr, 0, y, 0, y + h,
               {{0, Lighten(colour, 0.45)},
                {0.48, colour},
                {0.52, Darken(colour, 0.2)},
                {1, Lighten(Darken(colour, 0.1), 0.15)}},
               true);
    Stroke(cr, Darken(colour, 0.7), 1.5);
    // The sheen is inset to stay within the rim, and its radius is held at 1 or more so that a
    // small r cannot turn it zero or negative.
    RoundedRect(cr, x + 2, y + 1.5, w - 4, h * 0.45, std::max(1.0, r - 2));
    cairo_pattern_t* s = cairo_pattern_create_linear(0, y + 1.5, 0, y + 1.5 + h * 0.45);
    AddStop(s, 0, {1, 1, 1}, 0.55);
    AddStop(s, 1, {1, 1, 1}, 0.08);
    cairo_set_source(cr, s);
    cairo_fill(cr);
    // The context holds its own reference to the pattern after cairo_set_source, so this only
    // gives up ours.
    cairo_pattern_destroy(s);
}

Lettering ButtonText(bool lit, double size) {
    Lettering l;
    l.font = Font::SansBold;
    l.size = size;
    l.fill = lit ? Stops{{0, Rgb(255, 255, 255)}, {1, Rgb(255, 240, 200)}}
                 : Stops{{0, Rgb(235, 240, 250)}, {1, Rgb(170, 185, 210)}};
    l.outline = lit ? Rgb(110, 40, 0) : Rgb(15, 25, 50);
    // Worked out once from the size passed in. A caller that changes size afterwards keeps this
    // width unless it sets outlineWidth too: size 26 gives about 2.17, size 10 gives the minimum
    // of 1.
    l.outlineWidth = std::max(1.0, size / 12);
    return l;
}

// Paints within the first drawW columns of a canvas w wide, so a button can be narrower than its
// picture. The order is bed, capsule, then lettering, each covering part of the one before. Normal
// and bright are both passed in, and lit alone picks between them.
Canvas TextButton(int w, int h, int drawW, double radius, const std::string& text, bool lit,
                  Colour normal, Colour bright, double textHeight) {
    Canvas c = MakeCanvas(w, h);
    {
        Painter p(c);
        const Colour colour = lit ? bright : normal;
        // The button's own well: a soft dark bed it sits in, so it needs none in the panel.
        for (int k = 3; k >= 1; --k) {
            // Sideways the layers are centred on the capsule, but they sit one pixel lower, like a
            // shadow. For 130 x 45 the widest layer (k = 3) spans x 1.5 to 128.5 and y 2.5 to
            // 44.5, still inside the canvas.
            RoundedRect(p.cr, 3.5 - k + 1, 3.5 - k + 2, drawW - 7 + 2 * k - 2, h - 7 + 2 * k - 2,
                        radius + k);
            SetColour(p.cr, {0, 0, 0.03}, 0.22);
            cairo_fill(p.cr);
        }
        // The inset of 3.5 leaves room for the 3-pixel halo, which then ends half a pixel from the
        // edge.
        GlossyShape(p.cr, 3.5, 3.5, drawW - 7, h - 7, radius, colour, lit ? 1 : 0);
        Lettering l = ButtonText(lit, 10);
        // The size 10 above is only a starting value; the real size comes from the wanted height
        // of this very text. The outline stays at the width derived from 10.
        l.size = SizeForHeight(p.cr, text, l.font, textHeight);
        DrawLettering(p.cr, text, drawW / 2.0, h / 2.0, l, drawW - 16);
    }
    return c;
}

Canvas RoundButton(const std::string& letter, bool lit) {
    Canvas c = MakeCanvas(50, 50);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        const Colour colour = lit ? kLit : kSteel;
        // Set half a pixel right and one and a half down from the button's centre, so it shows
        // mainly below, as a shadow.
        cairo_arc(cr, 25.5, 26.5, 23, 0, 2 * M_PI); // its own well
        SetColour(cr, {0, 0, 0.03}, 0.45);
        cairo_fill(cr);
        if (lit) {
            cairo_arc(cr, 25, 25, 24, 0, 2 * M_PI);
            SetColour(cr, Lighten(colour, 0.4), 0.35);
            cairo_fill(cr);
        }
        cairo_arc(cr, 25, 25, 21, 0, 2 * M_PI);
        FillLinear(cr, 0, 4, 0, 46, {{0, Rgb(235, 240, 250)}, {1, Rgb(60, 70, 90)}});
        // Radius 18 over the metal disc of radius 21 leaves a 3-pixel rim showing. The gradient
        // starts at (20, 17), up and to the left, so the face looks domed and lit from there.
        cairo_arc(cr, 25, 25, 18, 0, 2 * M_PI);
        FillRadial(cr, 20, 17, 2, 25, 25, 19,
                   {{0, Lighten(colour, 0.6)}, {0.6, colour}, {1, Darken(colour, 0.45)}});
        cairo_save(cr);
        // Squashes a circle into the ellipse of the sheen. Cairo stores path points already
        // transformed, so the shape survives the restore before the fill. The centre lands at (17
        // / 0.6 - 6) * 0.6 = 13.4, and the ellipse covers y 5.6 to 21.2.
        cairo_scale(cr, 1, 0.6);
        cairo_arc(cr, 25, 17 / 0.6 - 6, 13, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, {1, 1, 1}, 0.3);
        cairo_fill(cr);
        Lettering l = ButtonText(lit, 26);
        l.outlineWidth = 2;
        DrawLettering(cr, letter, 25, 26, l);
    }
    return c;
}

enum class Icon { Menu, High, Help, Exit };

// Draws the capsule first and then one symbol centred near (20, 20). Every symbol gets a dark
// edge, so that it reads on both the plain and the lit background.
Canvas Tab(Icon icon, bool lit) {
    Canvas c = MakeCanvas(40, 40);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        GlossyShape(cr, 2.5, 2.5, 35, 35, 8, lit ? Rgb(60, 150, 255) : Rgb(45, 70, 120),
                    lit ? 1 : 0);
        const Colour ink = lit ? Rgb(255, 255, 255) : Rgb(215, 225, 240);
        const Colour edge = Rgb(10, 20, 45);
        // Strokes and fills the current path. The stroke must come first: the fill then hides its
        // inner half and leaves 1.6 pixels of edge outside. The fill also clears the path, ready
        // for the next row.
        auto paint = [&]() {
            SetColour(cr, edge);
            cairo_set_line_width(cr, 3.2);
            cairo_stroke_preserve(cr);
            SetColour(cr, ink);
            cairo_fill(cr);
        };
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        switch (icon) {
        case Icon::Menu: // three rows of options with bullets
            for (int i = 0; i < 3; ++i) {
                // Rows start at y 12, 19.5 and 27; bullet and bar share one path and are painted
                // together.
                const double y = 12 + i * 7.5;
                cairo_rectangle(cr, 11, y, 4, 4);
                cairo_rectangle(cr, 17, y + 0.5, 13, 3);
                paint();
            }
            break;
        case Icon::High: // a trophy
            cairo_move_to(cr, 12, 10);
            cairo_line_to(cr, 28, 10);
            cairo_curve_to(cr, 28, 20, 24, 23, 21.5, 23.5);
            cairo_line_to(cr, 21.5, 27);
            cairo_line_to(cr, 25, 27);
            cairo_line_to(cr, 25, 30);
            cairo_line_to(cr, 15, 30);
            cairo_line_to(cr, 15, 27);
            cairo_line_to(cr, 18.5, 27);
            cairo_line_to(cr, 18.5, 23.5);
            cairo_curve_to(cr, 16, 23, 12, 20, 12, 10);
            cairo_close_path(cr);
            // The same two steps as paint, but with gold in place of ink.
            SetColour(cr, edge);
            cairo_set_line_width(cr, 3.2);
            cairo_stroke_preserve(cr);
            SetColour(cr, lit ? Rgb(255, 230, 90) : Rgb(240, 200, 70));
            cairo_fill(cr);
            // The handles are two half circles bulging outwards. Cairo joins an arc to the current
            // point, so a straight line from (12, 10.5) to (28, 10.5) links them along the cup's
            // lip.
            cairo_arc(cr, 12, 14, 3.5, M_PI / 2, 3 * M_PI / 2);
            cairo_arc(cr, 28, 14, 3.5, -M_PI / 2, M_PI / 2);
            Stroke(cr, edge, 1.6);
            break;
        case Icon::Help: {
            Lettering l = ButtonText(lit, 24);
            l.outline = edge;
            l.outlineWidth = 1.8;
            DrawLettering(cr, "?", 20, 20, l);
            break;
        }
        case Icon::Exit: // the power sign
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // Leaves a gap of 1.5 radians centred on the top, where the stem goes.
            cairo_arc(cr, 20, 21, 8.5, -M_PI / 2 + 0.75, 1.5 * M_PI - 0.75);
            // Starts a new subpath; without it the stem would be joined to the end of the arc by a
            // line.
            cairo_move_to(cr, 20, 9.5);
            cairo_line_to(cr, 20, 19);
            SetColour(cr, edge);
            cairo_set_line_width(cr, 5.5);
            cairo_stroke_preserve(cr);
            // The narrower stroke over the 5.5 one leaves 1.35 pixels of dark edge on either side.
            // The symbol is made of open lines, so it is stroked twice and never filled.
            Stroke(cr, lit ? Rgb(255, 120, 110) : Rgb(240, 110, 100), 2.8);
            break;
        }
    }
    return c;
}

// The slider frame: ten windows of 25 pixels through which the coloured bar shows.
Canvas SliderFrame() {
    Canvas c = MakeCanvas(250, 20);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        RoundedRect(cr, 0.5, 0.5, 249, 19, 5);
        FillLinear(cr, 0, 0, 0, 20,
                   {{0, Rgb(220, 228, 240)}, {0.5, Rgb(120, 135, 160)}, {1, Rgb(60, 70, 90)}},
                   true);
        Stroke(cr, Rgb(20, 25, 40), 1);
    }
    for (int i = 0; i < 10; ++i) {
        // Window columns run from x0 up to but not including x1. Window 0 covers 3 to 21 and
        // window 1 covers 28 to 46; with their one-pixel borders, four columns of frame remain
        // between them.
        const int x0 = 25 * i + 3, x1 = 25 * i + 22;
        // Cuts the window by clearing its pixels, which has to follow the Painter's scope or the
        // frame would cover it. The 250 is the row length and must match the canvas width.
        for (int y = 3; y < 17; ++y)
            for (int x = x0; x < x1; ++x) c.pixels[static_cast<std::size_t>(y) * 250 + x] = 0;
        // Dark on the top and left, light on the bottom and right, makes the window look sunken.
        // Later loops overwrite shared corners, so the right column decides both of its own.
        for (int x = x0 - 1; x <= x1; ++x) PutColour(c, x, 2, Rgb(40, 45, 60));
        for (int y = 2; y < 18; ++y) PutColour(c, x0 - 1, y, Rgb(40, 45, 60));
        for (int x = x0 - 1; x <= x1; ++x) PutColour(c, x, 17, Rgb(235, 240, 250));
        for (int y = 2; y < 18; ++y) PutColour(c, x1, y, Rgb(200, 210, 225));
    }
    return c;
}

// The bar behind the frame: a glossy gradient, green to red for the level and height sliders,
// dark to bright glass for the transparency slider.
Canvas SliderFill(bool transparency) {
    Canvas c = MakeCanvas(250, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 250; ++x) {
            const double t = x / 249.0;
            // Both halves of the level ramp meet in the same yellow at t = 0.5, so there is no
            // visible seam.
            Colour col = transparency
                             ? Mix(Rgb(20, 40, 90), Rgb(150, 230, 255), t)
                             : (t < 0.5 ? Mix(Rgb(40, 220, 60), Rgb(250, 230, 40), t * 2)
                                        : Mix(Rgb(250, 230, 40), Rgb(240, 40, 30), t * 2 - 1));
            // Measured over rows 3 to 16, the ones that show through the frame's windows: v is 0
            // at the first and 1 at the last. Rows outside give values below 0 or above 1 and lie
            // behind the frame. The change from lightened to darkened falls between rows 8 and 9.
            const double v = (y - 3) / 13.0;
            if (v < 0.45)
                col = Lighten(col, 0.45 - v * 0.7);
            else
                col = Darken(col, (v - 0.45) * 0.45);
            PutColour(c, x, y, Clamp(col));
        }
    FinishOpaque(c);
    return c;
}

// A marker the size of one slider step. In a step's 25 columns the two solid rings fall on the
// frame around the window and the dotted one on the window's outermost pixels; the middle stays
// unpainted, so the bar's colour remains visible.
Canvas SliderHighlight() {
    Canvas c = MakeCanvas(25, 20);
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 24; ++x) {
            // Distance from the nearest side of the marker, which itself starts one pixel in from
            // the canvas edge.
            const int ring = std::min({x - 1, y - 1, 23 - x, 18 - y});
            if (ring == 0)
                PutColour(c, x, y, Rgb(255, 255, 255));
            else if (ring == 1)
                PutColour(c, x, y, Rgb(255, 230, 120));
            else if (ring == 2 && (x + y) % 2 == 0)
                PutColour(c, x, y, Rgb(255, 200, 60));
        }
    return c;
}

Lettering OptionText(double size) {
    Lettering l;
    l.font = Font::SansBold;
    l.size = size;
    l.fill = {{0, Rgb(255, 255, 230)}, {0.5, Rgb(255, 215, 90)}, {1, Rgb(230, 140, 30)}};
    l.outline = Rgb(40, 20, 5);
    l.outlineWidth = 1.4;
    return l;
}

// A slider's caption. The game draws Height and Transparency so that their pictures overlap the
// top of the slider below by a few pixels, so the lettering keeps to the upper 17 pixels.
Canvas OptionLabel(const std::string& text, int w, int h) {
    Canvas c = MakeCanvas(w, h);
    {
        Painter p(c);
        Lettering l = OptionText(10);
        // Measured on a fixed sample rather than on the caption, so that captions with and without
        // descenders come out at the same size.
        l.size = SizeForHeight(p.cr, "Lh", l.font, 12);
        // Standing on y = 14, letters 12 high begin near y = 2, and the descenders of the longer
        // captions hang below the line.
        DrawLetteringOnBaseline(p.cr, text, w / 2.0, 14, l, w - 2);
    }
    return c;
}

// The check box with its label; the box is the first 19 x 15 pixels.
void DrawCheckBox(Canvas& c) {
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 19; ++x) {
            // The ring number is the distance to the nearest edge: 0 and 1 form the bevel, 2 and
            // more the inside.
            const int ring = std::min({x, y, 18 - x, 14 - y});
            Colour col;
            if (ring == 0)
                col = (x == 0 || y == 0) ? Rgb(40, 48, 70) : Rgb(200, 210, 230);
            else if (ring == 1)
                col = (x == 1 || y == 1) ? Rgb(20, 25, 40) : Rgb(120, 130, 150);
            else
                col = Mix(Rgb(15, 22, 40), Rgb(35, 50, 80), y / 14.0);
            PutColour(c, x, y, col);
        }
}

Canvas CheckLabel(const std::string& text) {
    Canvas c = MakeCanvas(92, 15);
    {
        Painter p(c);
        Lettering l = OptionText(10);
        l.size = SizeForHeight(p.cr, "Sd", l.font, 11);
        l.outlineWidth = 1.2;
        const InkBox ink = MeasureInk(p.cr, text, l);
        // The ink width is widened by the outline on both sides and capped at 66, the same limit
        // given to DrawLettering, so the centre computed from it matches what is drawn.
        const double width = std::min(ink.width + 2 * l.outlineWidth, 66.0);
        // Lettering is placed by its centre, so half the width is added to put its left edge at x
        // = 23, four pixels after the box. An ink width of 30 gives 32.4 and a centre of 39.2; at
        // the cap the text ends at 89 of 92.
        DrawLettering(p.cr, text, 23 + width / 2, 7.5, l, 66);
    }
    // Comes after the Painter's scope because it writes pixels directly and replaces everything in
    // the box's area.
    DrawCheckBox(c);
    return c;
}

// Has the same 19 x 15 size and origin as the box, so both can be placed at one position. The tick
// is stroked wide in dark green and then narrower in bright green, leaving a one-pixel edge.
Canvas CheckMark() {
    Canvas c = MakeCanvas(19, 15);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        cairo_move_to(cr, 2.5, 7.5);
        cairo_line_to(cr, 6.5, 12);
        cairo_line_to(cr, 16.5, 1.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColour(cr, Rgb(10, 40, 10));
        cairo_set_line_width(cr, 4.2);
        cairo_stroke_preserve(cr);
        Stroke(cr, Rgb(90, 255, 90), 2.2);
    }
    return c;
}

// Uses the ring formula of DrawCheckBox, so it covers exactly the two bevel rings and leaves the
// inner 15 x 11 pixels unpainted for the tick.
Canvas BoxHighlight() {
    Canvas c = MakeCanvas(19, 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 19; ++x) {
            const int ring = std::min({x, y, 18 - x, 14 - y});
            if (ring == 0)
                PutColour(c, x, y, Rgb(255, 240, 150));
            else if (ring == 1)
                PutColour(c, x, y, Rgb(255, 180, 40));
        }
    return c;
}

Canvas Arrow(bool right, bool lit) {
    Canvas c = MakeCanvas(15, 15);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        if (right) {
            // The arrow is described pointing left; this mirrors it with x becoming 15 - x, so the
            // tip moves from 2 to 13. The translation must come before the scale, or the shape
            // would land left of the canvas.
            cairo_translate(cr, 15, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, 2, 7.5);
        cairo_line_to(cr, 12.5, 1.5);
        cairo_line_to(cr, 12.5, 13.5);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        FillLinear(cr, 0, 1, 0, 14,
                   {{0, lit ? Rgb(255, 255, 220) : Rgb(230, 200, 120)},
                    {1, lit ? Rgb(255, 170, 30) : Rgb(150, 110, 40)}},
                   true);
        Stroke(cr, Rgb(30, 20, 5), 1.4);
    }
    return c;
}

// Only the colours depend on pressed. The outline is the same in both pictures, so the tip stays
// at the same spot when one replaces the other.
Canvas Pointer(bool pressed) {
    Canvas c = MakeCanvas(20, 20);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        cairo_move_to(cr, 1.5, 1.5);
        cairo_line_to(cr, 1.5, 16);
        cairo_line_to(cr, 5.3, 12.5);
        cairo_line_to(cr, 8.3, 18.5);
        cairo_line_to(cr, 11, 17.2);
        cairo_line_to(cr, 8.2, 11.3);
        cairo_line_to(cr, 13.5, 11.3);
        cairo_close_path(cr);
        // Mitred corners keep the tip sharp; round joins would blunt it.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        FillLinear(cr, 0, 1, 0, 18,
                   {{0, pressed ? Rgb(255, 250, 190) : Rgb(255, 255, 255)},
                    {1, pressed ? Rgb(255, 160, 30) : Rgb(170, 195, 230)}},
                   true);
        Stroke(cr, Rgb(20, 24, 36), 1.2);
    }
    return c;
}

// The play screen's mode panel: the game's name over the mode's name, with room at the lower
// right (x 75..200, y 90..116) for the type label.
Canvas PlayPanel(int mode) {
    Canvas c = MakeCanvas(275, 116);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        // A swoosh behind the name.
        cairo_move_to(cr, 6, 58);
        cairo_curve_to(cr, 80, 20, 190, 12, 270, 22);
        cairo_curve_to(cr, 190, 24, 90, 36, 14, 66);
        cairo_close_path(cr);
        // The mode indexes this table and the names below without a check, so it must be 0, 1 or
        // 2, in the order classic, bonus, wickburn.
        static const std::array<Colour, 3> swoosh = {Rgb(60, 140, 255), Rgb(190, 80, 255),
                                                     Rgb(255, 110, 20)};
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 275, 0);
        // Starts fully transparent at the left and reaches 0.9 at 40 percent of the width, x =
        // 110, so the swoosh fades in.
        AddStop(g, 0, swoosh[mode], 0.0);
        AddStop(g, 0.4, swoosh[mode], 0.9);
        AddStop(g, 1, Lighten(swoosh[mode], 0.6), 0.9);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        Lettering title = ChromeLettering(46);
        title.size = SizeForHeight(cr, "BRIXELLA", title.font, 40);
        title.outlineWidth = 2.6;
        title.shadowAlpha = 0.9;
        title.shadowDx = 3;
        title.shadowDy = 3;
        DrawLettering(cr, "BRIXELLA", 137, 30, title, 266);
        static const std::array<const char*, 3> names = {"CLASSIC", "BONUS", "WICKBURN"};
        Lettering sub = mode == 0   ? ChromeLettering(30)
                        : mode == 1 ? GoldLettering(30)
                                    : FireLettering(30);
        // Modes 0 and 1 keep the other settings of their base style and replace only its fill;
        // mode 2 keeps the fire fill as it is.
        if (mode == 0)
            sub.fill = {{0, Rgb(230, 250, 255)}, {0.5, Rgb(80, 190, 255)}, {1, Rgb(20, 90, 200)}};
        if (mode == 1)
            sub.fill = {{0, Rgb(255, 230, 255)}, {0.5, Rgb(220, 110, 255)}, {1, Rgb(120, 30, 190)}};
        // One sample word sets the size for all three names, so the panels match. It replaces the
        // 30 given above.
        sub.size = SizeForHeight(cr, "CLASSIC", sub.font, 25);
        sub.outlineWidth = 2;
        sub.shadowAlpha = 0.8;
        sub.shadowDx = 2;
        sub.shadowDy = 2;
        DrawLettering(cr, names[mode], 150, 72, sub, 240);
    }
    return c;
}

// The capsule, drawn without a halo, is centred on (62.5, 20), the same point as the lettering.
// The size is measured on "TYPE A" for each type, so the three labels agree.
Canvas TypeLabel(char type) {
    Canvas c = MakeCanvas(125, 40);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        GlossyShape(cr, 4.5, 5.5, 116, 29, 12, Rgb(30, 40, 70), 0);
        Lettering l = GoldLettering(20);
        l.size = SizeForHeight(cr, "TYPE A", l.font, 18);
        l.outlineWidth = 1.6;
        DrawLettering(cr, std::string("TYPE ") + type, 62.5, 20, l, 108);
    }
    return c;
}

} // namespace

// File names are fixed here, and the suffix for the lit state differs from group to group, so
// check each pair before reusing a pattern. Each pair of calls should differ only in the lit flag,
// or the control would jump when it changes state.
void MakeControls(PictureSet& set) {
    const char* modes[] = {"classic", "bonus", "wickburn"};
    const char* modeText[] = {"CLASSIC", "BONUS", "WICKBURN"};
    for (int m = 0; m < 3; ++m) {
        // [0] (file 1) not chosen, [1] (file 2) chosen.
        Emit(set, std::string(modes[m]) + "1.bmp",
             TextButton(130, 45, 130, 14, modeText[m], false, kSteel, kLit, 17));
        Emit(set, std::string(modes[m]) + "2.bmp",
             TextButton(130, 45, 130, 14, modeText[m], true, kSteel, kLit, 17));
    }
    for (const char* t : {"a", "b", "c"}) {
        // The subtraction yields an int, hence the cast: 'b' - 'a' + 'A' is 'B'.
        const std::string letter(1, static_cast<char>(t[0] - 'a' + 'A'));
        // Here the 2 marks the plain picture and the bare name the lit one, the reverse of the
        // mode buttons above.
        Emit(set, std::string(t) + "2.bmp", RoundButton(letter, false));
        Emit(set, std::string(t) + ".bmp", RoundButton(letter, true));
    }
    const char* levels[] = {"easy", "medium", "hard"};
    const char* levelText[] = {"EASY", "MEDIUM", "HARD"};
    for (int i = 0; i < 3; ++i) {
        // Drawn from its first 81 columns only.
        Emit(set, std::string(levels[i]) + "0.bmp",
             TextButton(82, 28, 81, 9, levelText[i], false, kSteel, kLit, 11));
        // The lit picture has no digit, while the plain one ends in 0.
        Emit(set, std::string(levels[i]) + ".bmp",
             TextButton(82, 28, 81, 9, levelText[i], true, kSteel, kLit, 11));
    }
    Emit(set, "start1.bmp",
         TextButton(120, 37, 120, 13, "START", false, Rgb(30, 150, 60), Rgb(80, 240, 90), 17));
    Emit(set, "start2.bmp",
         TextButton(120, 37, 120, 13, "START", true, Rgb(30, 150, 60), Rgb(80, 240, 90), 17));

    const std::pair<const char*, Icon> tabs[] = {
        {"menu", Icon::Menu}, {"high", Icon::High}, {"help", Icon::Help}, {"exit", Icon::Exit}};
    for (const auto& [name, icon] : tabs) {
        Emit(set, std::string(name) + "0.bmp", Tab(icon, false));
        Emit(set, std::string(name) + "1.bmp", Tab(icon, true));
    }

    Emit(set, "bar.bmp", SliderFrame());
    Emit(set, "colorbar.bmp", SliderFill(false));
    Emit(set, "transbar.bmp", SliderFill(true));
    Emit(set, "highlight.bmp", SliderHighlight());
    Emit(set, "level.bmp", OptionLabel("Level", 50, 19));
    Emit(set, "height.bmp", OptionLabel("Height", 60, 22));
    Emit(set, "transparency.bmp", OptionLabel("Transparency", 120, 22));
    Emit(set, "music.bmp", CheckLabel("Music"));
    Emit(set, "soundfx.bmp", CheckLabel("Sound FX"));
    Emit(set, "voice.bmp", CheckLabel("Voice"));
    Emit(set, "check.bmp", CheckMark());
    Emit(set, "boxhighlight.bmp", BoxHighlight());
    Emit(set, "leftarrow1.bmp", Arrow(false, false));
    Emit(set, "leftarrow2.bmp", Arrow(false, true));
    Emit(set, "rightarrow1.bmp", Arrow(true, false));
    Emit(set, "rightarrow2.bmp", Arrow(true, true));
    Emit(set, "cursor.bmp", Pointer(false));
    Emit(set, "cursor2.bmp", Pointer(true));
    Emit(set, "playclassic.bmp", PlayPanel(0));
    Emit(set, "playbonus.bmp", PlayPanel(1));
    // The panel for mode 2 is stored under "fuse", although its buttons use "wickburn".
    Emit(set, "playfuse.bmp", PlayPanel(2));
    Emit(set, "playtypea.bmp", TypeLabel('A'));
    Emit(set, "playtypeb.bmp", TypeLabel('B'));
    Emit(set, "playtypec.bmp", TypeLabel('C'));
}
