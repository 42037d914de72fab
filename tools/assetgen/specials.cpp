// The special pieces and their animation strips: the Bonus bomb, ColumnClear, LineClear and
// Earthquake pieces with the arrow and globe strips; the Wickburn charge and detonator with their
// strips; the type-C mega bomb with its lit picture and blink overlays.
#include "assets.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// A 40 x 40 frame of the turning globe of the Earthquake piece.
Canvas GlobeFrame(int frame) {
    Canvas c = MakeCanvas(40, 40);
    const double turn = frame * 2 * M_PI / 20;
    const double tilt = 0.38;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const double nx = (x + 0.5 - 20) / 19.5, ny = (y + 0.5 - 20) / 19.5;
            const double rr = nx * nx + ny * ny;
            if (rr > 1) continue;
            const double nz = std::sqrt(1 - rr);
            // Untilt, then turn about the polar axis.
            const double ty = ny * std::cos(tilt) - nz * std::sin(tilt);
            const double tz = ny * std::sin(tilt) + nz * std::cos(tilt);
            const double ox = nx * std::cos(turn) + tz * std::sin(turn);
            const double oz = -nx * std::sin(turn) + tz * std::cos(turn);
            const double land = Fbm3(ox * 1.7 + 3.1, ty * 1.7, oz * 1.7 - 2.2, 5);
            const double cloud = Fbm3(ox * 2.6 - 7, ty * 3.4 + 1, oz * 2.6 + 5, 4);
            Colour col;
            if (std::fabs(ty) > 0.86)
                col = Rgb(235, 245, 255);
            else if (land > 0.04)
                col = Mix(Rgb(60, 150, 50), Rgb(150, 130, 70), SmoothStep(0.1, 0.4, land));
            else
                col = Mix(Rgb(20, 70, 170), Rgb(40, 120, 220), SmoothStep(-0.4, 0.04, land));
            if (cloud > 0.12)
                col = Mix(col, Rgb(250, 250, 255), SmoothStep(0.12, 0.35, cloud) * 0.8);
            const double light = std::clamp(-0.45 * nx - 0.55 * ny + 0.7 * nz, 0.0, 1.0);
            col = Scale(col, 0.35 + 0.85 * light);
            const double rim = SmoothStep(0.8, 1.0, std::sqrt(rr));
            col = Mix(col, Rgb(110, 180, 255), rim * 0.55);
            const double spec = std::pow(std::max(0.0, -0.35 * nx - 0.45 * ny + 0.82 * nz), 30);
            col = Lighten(col, 0.6 * spec);
            PutColour(c, x, y, Clamp(col));
        }
    return c;
}

// A 20 x 20 arrow tile for LineClear (horizontal) or ColumnClear (vertical); the arrow heads
// pulse outwards over the eleven frames.
Canvas ArrowFrame(int frame, bool vertical) {
    Canvas c = MakeCanvas(20, 20);
    const Colour base = vertical ? KindColour(13) : KindColour(14);
    DrawBlock(c, 0, 0, 20, base, BlockStyle::Glossy, 3);
    const double phase = frame / 11.0;
    const double push = 1.6 * std::sin(phase * 2 * M_PI);
    const double glow = 0.5 + 0.5 * std::cos(phase * 2 * M_PI);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        cairo_translate(cr, 10, 10);
        if (vertical) cairo_rotate(cr, M_PI / 2);
        auto arrow = [&]() {
            const double h = 7.2 + push * 0.5;
            cairo_move_to(cr, -h, 0);
            cairo_line_to(cr, -h + 4.2, -4.2);
            cairo_line_to(cr, -h + 4.2, -1.6);
            cairo_line_to(cr, h - 4.2, -1.6);
            cairo_line_to(cr, h - 4.2, -4.2);
            cairo_line_to(cr, h, 0);
            cairo_line_to(cr, h - 4.2, 4.2);
            cairo_line_to(cr, h - 4.2, 1.6);
            cairo_line_to(cr, -h + 4.2, 1.6);
            cairo_line_to(cr, -h + 4.2, 4.2);
            cairo_close_path(cr);
        };
        arrow();
        SetColour(cr, Darken(base, 0.7));
        cairo_set_line_width(cr, 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_stroke_preserve(cr);
        SetColour(cr, Mix(Rgb(255, 250, 210), Rgb(255, 255, 255), glow));
        cairo_fill(cr);
        // A spark running along the shaft.
        const double sx = -6 + 12 * phase;
        cairo_arc(cr, sx, 0, 1.3, 0, 2 * M_PI);
        SetColour(cr, Rgb(255, 220, 80));
        cairo_fill(cr);
    }
    return c;
}

// A soft halo round the cell of a one-cell bonus piece, kept clear of the other sample points.
void CellHalo(Canvas& c, Colour colour) {
    for (int y = 14; y < 46; ++y)
        for (int x = 34; x < 66; ++x) {
            if (x >= 40 && x < 60 && y >= 20 && y < 40) continue;
            const double dx = std::max({40.0 - x - 0.5, 0.0, x + 0.5 - 60.0});
            const double dy = std::max({20.0 - y - 0.5, 0.0, y + 0.5 - 40.0});
            const double d = std::hypot(dx, dy);
            if (d > 5) continue;
            BlendColour(c, x, y, colour, 0.55 * (1 - d / 5));
        }
}

// The Bonus bomb: a round iron bomb filling its cell, lit from the upper left with a cool rim
// light round its lower right, the fuse curling up to the left, where the game throws its sparks
// (box point 26, 12).
Canvas BombPiece() {
    Canvas c = MakeCanvas(80, 80);
    CellHalo(c, Rgb(255, 150, 60));
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        // Fuse.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 43, 22.5);
        cairo_curve_to(cr, 40, 17, 35, 12.5, 27.5, 13.2);
        SetColour(cr, Rgb(70, 50, 30));
        cairo_set_line_width(cr, 2.6);
        cairo_stroke_preserve(cr);
        Stroke(cr, Rgb(220, 190, 130), 1.3);
        // The burning tip (the game's sparks fly from here).
        cairo_arc(cr, 27, 13, 3, 0, 2 * M_PI);
        SetColour(cr, Rgb(255, 120, 20), 0.55);
        cairo_fill(cr);
        cairo_arc(cr, 27, 13, 1.4, 0, 2 * M_PI);
        SetColour(cr, Rgb(255, 250, 200));
        cairo_fill(cr);
        // Body, as large as the cell.
        cairo_arc(cr, 50, 30.5, 10.4, 0, 2 * M_PI);
        FillRadial(cr, 45.5, 25.5, 1, 49, 29.5, 12,
                   {{0, Rgb(235, 240, 255)},
                    {0.28, Rgb(140, 148, 175)},
                    {0.7, Rgb(60, 64, 86)},
                    {1, Rgb(30, 32, 46)}});
        // Rim light round the lower right, so the bomb stands out on a dark field.
        cairo_arc(cr, 50, 30.5, 9.3, -0.2, 2.0);
        Stroke(cr, Rgb(150, 200, 255), 1.6, 0.95);
        cairo_arc(cr, 50, 30.5, 10.4, 0, 2 * M_PI);
        Stroke(cr, Rgb(14, 14, 24), 1);
        // Cap.
        cairo_save(cr);
        cairo_translate(cr, 43.5, 23.5);
        cairo_rotate(cr, -M_PI / 4);
        cairo_rectangle(cr, -3, -2.4, 6, 4.2);
        FillLinear(cr, -3, 0, 3, 0,
                   {{0, Rgb(120, 120, 135)}, {0.4, Rgb(230, 230, 240)}, {1, Rgb(70, 70, 85)}});
        cairo_restore(cr);
        cairo_arc(cr, 46, 26.5, 2.2, 0, 2 * M_PI);
        SetColour(cr, {1, 1, 1}, 0.8);
        cairo_fill(cr);
    }
    // Finished here already, not only by Emit: the statistics panel shrinks this picture.
    FinishSprite(c);
    return c;
}

// Wickburn's detonator: a brass blasting cap on a dark plate with a spark burning at its tip,
// its glow and flame flickering over the eight frames.
Canvas DetonatorFrame(int frame) {
    static const std::array<double, 8> flicker = {0.7, 0.95, 0.8, 1.0, 0.75, 0.9, 0.65, 0.85};
    const double f = flicker[frame];
    Canvas c = MakeCanvas(20, 20);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        cairo_rectangle(cr, 0, 0, 20, 20);
        FillLinear(cr, 0, 0, 0, 20, {{0, Rgb(44, 36, 40)}, {1, Rgb(22, 18, 22)}});
        // The glow of the spark over the plate.
        cairo_rectangle(cr, 0, 0, 20, 20);
        FillRadial(cr, 10, 5, 0, 10, 5, 9 + 3 * f,
                   {{0, Rgb(255, 200, 90)}, {0.5, Rgb(200, 70, 20)}, {1, Rgb(44, 36, 40)}});
        // The cap: a brass cylinder with a crimped neck.
        cairo_rectangle(cr, 6.5, 9, 7, 10);
        FillLinear(cr, 6.5, 0, 13.5, 0,
                   {{0, Rgb(120, 80, 30)}, {0.35, Rgb(250, 215, 120)}, {1, Rgb(90, 55, 20)}},
                   true);
        Stroke(cr, Rgb(40, 24, 10), 1);
        cairo_rectangle(cr, 6.5, 11, 7, 1.2);
        SetColour(cr, Rgb(70, 45, 15));
        cairo_fill(cr);
        // The wick and the spark on it.
        cairo_move_to(cr, 10, 9);
        cairo_line_to(cr, 10, 6);
        Stroke(cr, Rgb(60, 40, 30), 1.4);
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3 + frame * 0.7;
            const double len = (i % 2 ? 2.5 : 4.2) * f;
            cairo_move_to(cr, 10, 5);
            cairo_line_to(cr, 10 + std::cos(a) * len, 5 + std::sin(a) * len);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Stroke(cr, Rgb(255, 235, 140), 1);
        cairo_arc(cr, 10, 5, 1.2 + 1.1 * f, 0, 2 * M_PI);
        FillRadial(cr, 10, 5, 0, 10, 5, 1.2 + 1.1 * f,
                   {{0, Rgb(255, 255, 255)}, {0.6, Rgb(255, 240, 150)}, {1, Rgb(255, 140, 30)}});
    }
    FinishOpaque(c);
    AvoidReserved(c);
    return c;
}

// Type-C mega bomb. lit: the glowing bomb; otherwise the armed bomb as shown in the field.
Canvas MegaBomb(bool lit) {
    Canvas c = MakeCanvas(40, 40);
    const Colour casing = lit ? Rgb(200, 70, 30) : Rgb(95, 105, 120);
    DrawBlock(c, 0, 0, 40, casing, BlockStyle::Classic, 9);
    {
        Painter p(c);
        cairo_t* cr = p.cr;
        // Hazard corners.
        for (int i = 0; i < 4; ++i) {
            const double x = (i % 2) ? 33.5 : 6.5, y = (i / 2) ? 33.5 : 6.5;
            cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
            SetColour(cr, lit ? Rgb(255, 230, 150) : Rgb(200, 205, 215));
            cairo_fill(cr);
        }
        // The sphere.
        cairo_arc(cr, 20, 20, 12.5, 0, 2 * M_PI);
        FillRadial(
            cr, 15, 14, 1, 20, 20, 14,
            lit ? Stops{{0, Rgb(255, 255, 210)},
                        {0.35, Rgb(255, 200, 60)},
                        {0.75, Rgb(235, 80, 20)},
                        {1, Rgb(120, 20, 10)}}
                : Stops{{0, Rgb(170, 175, 200)}, {0.3, Rgb(60, 64, 82)}, {1, Rgb(16, 18, 28)}},
            true);
        Stroke(cr, lit ? Rgb(90, 20, 5) : Rgb(10, 10, 16), 1.2);
        // Band and "M" rivets.
        cairo_rectangle(cr, 8, 18.5, 24, 3);
        SetColour(cr, lit ? Rgb(255, 235, 120) : Rgb(190, 150, 40));
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            cairo_arc(cr, 10 + i * 5, 20, 0.8, 0, 2 * M_PI);
            SetColour(cr, lit ? Rgb(255, 255, 230) : Rgb(90, 70, 20));
            cairo_fill(cr);
        }
    }
    FinishOpaque(c);
    AvoidReserved(c); // it is copied into the field for the row search
    return c;
}

// Blink overlays 2..5: a flash on the bomb's band, growing to its brightest at 5.
Canvas BombBlink(int level) {
    Canvas c = MakeCanvas(40, 40);
    const double t = (level - 1) / 4.0; // 0.25 .. 1
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const double d = std::hypot(x + 0.5 - 20, y + 0.5 - 20) / (5 + 9 * t);
            if (d >= 1) continue;
            const double a = std::pow(1 - d, 1.5) * (0.5 + 0.5 * t);
            const Colour col = Mix(Rgb(255, 60, 30), Rgb(255, 255, 220), (1 - d) * t);
            PutColour(c, x, y, Scale(col, 0.35 + 0.65 * a / (0.5 + 0.5 * t)));
        }
    return c;
}

} // namespace

Canvas SpecialPiecePicture(const PictureSet& set, int kind, int mode) {
    Canvas c = MakeCanvas(80, 80);
    if (mode == 2) {
        if (kind == 12) {
            DrawCharge(c, 40, 20, 0, -1);
        } else if (kind == 13) {
            CopyRect(c, 40, 20, Find(set, "detonators.bmp"), 0, 0, 20, 20);
        } else {
            throw std::logic_error("Wickburn has no special piece of this kind");
        }
        return c;
    }
    switch (kind) {
    case 12:
        c = BombPiece();
        break;
    case 13:
        CellHalo(c, Rgb(90, 170, 255));
        CopyRect(c, 40, 20, Find(set, "columnarrow.bmp"), 0, 0, 20, 20);
        break;
    case 14:
        CellHalo(c, Rgb(255, 170, 60));
        CopyRect(c, 40, 20, Find(set, "linearrow.bmp"), 0, 0, 20, 20);
        break;
    case 15: {
        const Canvas& earth = Find(set, "earth.bmp");
        CopyRect(c, 20, 20, earth, 0, 0, 40, 40);
        // Tremor marks either side of the globe.
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < 2; ++k) {
                const int x = side ? 63 + 2 * k : 16 - 2 * k;
                for (int y = 33 - 3 * k; y < 47 + 3 * k; ++y)
                    PutColour(c, x, y, Mix(Rgb(255, 230, 150), Rgb(200, 120, 40), k * 0.6));
            }
        break;
    }
    default:
        throw std::logic_error("not a bonus piece");
    }
    return c;
}

void MakeSpecialPieces(PictureSet& set) {
    Canvas earth = MakeCanvas(800, 40);
    for (int f = 0; f < 20; ++f) CopyRect(earth, f * 40, 0, GlobeFrame(f), 0, 0, 40, 40);
    Emit(set, "earth.bmp", earth);

    Canvas line = MakeCanvas(220, 20), column = MakeCanvas(220, 20);
    for (int f = 0; f < 11; ++f) {
        CopyRect(line, f * 20, 0, ArrowFrame(f, false), 0, 0, 20, 20);
        CopyRect(column, f * 20, 0, ArrowFrame(f, true), 0, 0, 20, 20);
    }
    Emit(set, "linearrow.bmp", line);
    Emit(set, "columnarrow.bmp", column);

    // The falling charge: twelve sparkling frames, then the resting frame.
    Canvas bombs = MakeCanvas(260, 20);
    for (int f = 0; f < 12; ++f) DrawCharge(bombs, f * 20, 0, f % 8, f / 2);
    DrawCharge(bombs, 240, 0, 0, -1);
    Emit(set, "bombs.bmp", bombs);

    Canvas detonators = MakeCanvas(160, 20);
    for (int f = 0; f < 8; ++f) CopyRect(detonators, f * 20, 0, DetonatorFrame(f), 0, 0, 20, 20);
    Emit(set, "detonators.bmp", detonators);

    Emit(set, "megabomb0.bmp", MegaBomb(true));
    Emit(set, "megabomb1.bmp", MegaBomb(false));
    for (int i = 2; i <= 5; ++i) Emit(set, "megabomb" + std::to_string(i) + ".bmp", BombBlink(i));
}
