// The frames round the playing field, one per mode. Drawn over the field at (frameX, frameY),
// each has a black window that lies exactly over the field's 260 x 420 pixels, and a header
// holding the next-piece box.
#include "assets.h"
#include "text.h"

#include <algorithm>
#include <cmath>

namespace {

// Paints the three frame pictures and adds them to the picture set. The mode number picks a layout
// and six colours. Frame first turns screen positions into positions inside the picture, then lets
// cairo draw the shapes from back to front, and after that changes single pixels for texture, rust
// and glow. The window is cleared last, so nothing drawn earlier is left in it.
struct Material {
    Colour body, light, dark, trim, boxTop, boxBottom;
};

// Indexed by mode like kFrameLayouts, so the order must match the mode numbers in MakeFrames.
const std::array<Material, 3> kMaterials = {{
    {Rgb(70, 90, 130), Rgb(190, 210, 240), Rgb(20, 28, 48), Rgb(200, 215, 235), Rgb(10, 16, 34),
     Rgb(30, 42, 70)},
    {Rgb(95, 45, 140), Rgb(230, 190, 255), Rgb(30, 10, 50), Rgb(255, 205, 80), Rgb(20, 8, 36),
     Rgb(50, 24, 80)},
    {Rgb(80, 60, 50), Rgb(200, 170, 140), Rgb(25, 16, 12), Rgb(230, 120, 40), Rgb(24, 12, 8),
     Rgb(60, 30, 18)},
}};

// Strokes one outline twice, each time clipped to one side of the diagonal from bottom left to top
// right. With raised false the two colours swap and the shape looks sunk.
void Bevel(cairo_t* cr, double x, double y, double w, double h, double r, Colour light, Colour dark,
           double width, bool raised) {
    // Light on the top-left half, dark on the bottom-right half of the outline.
    for (int half = 0; half < 2; ++half) {
        // A cairo clip can only shrink until it is restored, so without save and restore the
        // second triangle would be cut by the first.
        cairo_save(cr);
        cairo_new_path(cr);
        // The triangles reach 10 pixels past the shape so that the outer half of the stroke
        // survives; the widest bevel here, 3, needs 1.5.
        if (half == 0) {
            cairo_move_to(cr, x - 10, y + h + 10);
            cairo_line_to(cr, x - 10, y - 10);
            cairo_line_to(cr, x + w + 10, y - 10);
        } else {
            cairo_move_to(cr, x + w + 10, y - 10);
            cairo_line_to(cr, x + w + 10, y + h + 10);
            cairo_line_to(cr, x - 10, y + h + 10);
        }
        cairo_close_path(cr);
        cairo_clip(cr);
        RoundedRect(cr, x, y, w, h, r);
        Stroke(cr, (half == 0) == raised ? light : dark, width);
        cairo_restore(cr);
    }
}

// The bright spot sits up and to the left, in keeping with Bevel's light. cairo_arc joins on to an
// open path, so the caller must not leave one behind.
void Rivet(cairo_t* cr, double x, double y, double r, const Material& m) {
    cairo_arc(cr, x + 0.6, y + 0.8, r, 0, 2 * M_PI);
    SetColour(cr, m.dark, 0.8);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    FillRadial(cr, x - r * 0.4, y - r * 0.4, 0.2, x, y, r,
               {{0, {1, 1, 1}}, {0.4, m.trim}, {1, Darken(m.trim, 0.55)}});
}

Canvas Frame(int mode) {
    const FrameLayout& f = kFrameLayouts[mode];
    const Material& m = kMaterials[mode];
    const int w = f.width, h = f.height;
    const int wx = kFieldX - f.x, wy = kFieldY - f.y; // the window in the picture
    const int nx = kNextCentreX - f.x, ny = kNextCentreDy;
    Canvas c = MakeCanvas(w, h);
    {
        // The painter's block ends before the loops below, so cairo has finished drawing when they
        // read and write pixels directly.
        Painter p(c);
        cairo_t* cr = p.cr;
        // Body: the header block and the surround, one rounded shape.
        RoundedRect(cr, 1, 1, w - 2, h - 2, 16);
        FillLinear(cr, 0, 0, w, h,
                   {{0, Lighten(m.body, 0.25)}, {0.5, m.body}, {1, Darken(m.body, 0.35)}});
        Bevel(cr, 2, 2, w - 4, h - 4, 15, m.light, m.dark, 3, true);
        RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 16.5);
        Stroke(cr, m.dark, 1);
        // Trim line round the whole frame.
        RoundedRect(cr, 7.5, 7.5, w - 15, h - 15, 11);
        Stroke(cr, m.trim, 1, 0.55);
        // Header plate.
        RoundedRect(cr, 12, 10, w - 24, wy - 20, 10);
        FillLinear(cr, 0, 10, 0, wy - 10, {{0, Lighten(m.body, 0.15)}, {1, Darken(m.body, 0.25)}});
        Bevel(cr, 12, 10, w - 24, wy - 20, 10, m.light, m.dark, 2, false);
        // Next-piece box, recessed.
        const double bx = nx - 40, by = ny - 31, bw = 80, bh = 62;
        RoundedRect(cr, bx, by, bw, bh, 7);
        FillLinear(cr, 0, by, 0, by + bh, {{0, m.boxTop}, {1, m.boxBottom}});
        Bevel(cr, bx, by, bw, bh, 7, m.light, m.dark, 2.5, false);
        RoundedRect(cr, bx - 3, by - 3, bw + 6, bh + 6, 9);
        Stroke(cr, m.trim, 1.2, 0.8);
        // Faint grid in the box, like a screen.
        for (double gx = bx + 8; gx < bx + bw - 4; gx += 8) {
            cairo_move_to(cr, gx, by + 4);
            cairo_line_to(cr, gx, by + bh - 4);
        }
        for (double gy = by + 8; gy < by + bh - 4; gy += 8) {
            cairo_move_to(cr, bx + 4, gy);
            cairo_line_to(cr, bx + bw - 4, gy);
        }
        // All grid lines are stroked as one path, so the crossings come out no brighter than the
        // lines.
        Stroke(cr, m.light, 1, 0.07);
        // "NEXT" either side of the box.
        Lettering label = mode == 2   ? FireLettering(14)
                          : mode == 1 ? GoldLettering(14)
                                      : ChromeLettering(14);
        label.size = SizeForHeight(cr, "NEXT", label.font, 11);
        label.outlineWidth = 1.4;
        // Each word sits midway between the plate's edge and the box, then 4 pixels towards the
        // box.
        DrawLettering(cr, "NEXT", (12 + bx) / 2 + 4, ny, label);
        DrawLettering(cr, "NEXT", (bx + bw + w - 12) / 2 - 4, ny, label);
        // Lamps in the header below the box.
        for (int i = 0; i < 5; ++i) {
            // Five lamps 22 apart, from nx - 44 to nx + 44, so the middle one is under the box's
            // centre.
            const double lx = nx - 44 + i * 22, ly = wy - 22;
            cairo_arc(cr, lx, ly, 4, 0, 2 * M_PI);
            SetColour(cr, m.dark);
            cairo_fill(cr);
            const Colour lamp = Hsv(mode == 0   ? 200 + i * 12
                                    : mode == 1 ? 280 + i * 16
                                                : 20 + i * 6,
                                    0.7, 1);
            cairo_arc(cr, lx, ly, 3, 0, 2 * M_PI);
            FillRadial(cr, lx - 1, ly - 1, 0.3, lx, ly, 3.2,
                       {{0, Lighten(lamp, 0.7)}, {1, Darken(lamp, 0.3)}});
        }
        // The recessed lip round the field.
        RoundedRect(cr, wx - 4.5, wy - 4.5, kFieldWidth + 9, kFieldHeight + 9, 4);
        // This stroke covers 7 to 2 pixels outside the window, and the bevel after it 3 to 1, so
        // neither reaches into the field.
        Stroke(cr, Darken(m.body, 0.55), 5);
        Bevel(cr, wx - 2, wy - 2, kFieldWidth + 4, kFieldHeight + 4, 1, m.light, m.dark, 2, false);
        RoundedRect(cr, wx - 7.5, wy - 7.5, kFieldWidth + 15, kFieldHeight + 15, 6);
        Stroke(cr, m.trim, 1.4, 0.9);
        // Rivets down the sides and along the bottom.
        const double leftX = wx / 2.0 + 1,
                     rightX = wx + kFieldWidth + (w - wx - kFieldWidth) / 2.0 - 1;
        for (double ry = wy + 20; ry < wy + kFieldHeight - 10; ry += 60) {
            Rivet(cr, leftX, ry, 2.6, m);
            Rivet(cr, rightX, ry, 2.6, m);
        }
        const double bottomY = wy + kFieldHeight + (h - wy - kFieldHeight) / 2.0;
        // Offsets 30, 80, 130, 180 and 230 lie evenly about the middle of the 260-pixel field.
        for (double rx = wx + 30; rx < wx + kFieldWidth - 20; rx += 50)
            Rivet(cr, rx, bottomY, 2.6, m);
        Rivet(cr, 20, 20, 3, m);
        Rivet(cr, w - 20, 20, 3, m);
    }
    // Surface texture: brushed metal, lacquer sparkle or pitted iron.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Only opaque pixels are textured; the smoothed outer edge and the empty corners stay
            // as cairo left them.
            if (GetAlpha(c, x, y) < 255) continue;
            const Pixel px = GetPixel(c, x, y);
            Colour col{px.r / 255.0, px.g / 255.0, px.b / 255.0};
            double k;
            // Mode 0 changes slowly along x and fast along y, which gives horizontal streaks.
            if (mode == 0)
                k = 0.05 * Noise2(x * 0.02, y * 1.3) + 0.02 * Grain(x, y, 1);
            else if (mode == 1)
                k = (Grain(x, y, 2) > 0.985 ? 0.3 : 0) + 0.03 * Noise2(x * 0.1, y * 0.1);
            else
                k = 0.1 * Fbm2(x * 0.12, y * 0.12, 3) + 0.04 * Grain(x, y, 3);
            PutColour(c, x, y, Clamp(Shade(col, k)));
        }
    if (mode == 2) {
        // Rust on the iron, and the glow of the fire below it along the bottom.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (GetAlpha(c, x, y) < 255) continue;
                const double rust = FastFbm2(x / 14.0 + 3, y / 14.0, 4);
                // Opacity starts at zero on the threshold, so patches have soft edges: 0.2 gives
                // 0.2, and from 0.34 up it stays at 0.55.
                if (rust > 0.12)
                    BlendColour(c, x, y, Rgb(150, 70, 30), std::min(0.55, (rust - 0.12) * 2.5));
                // Zero down to 60 pixels above the bottom, then rising. At h - 30 the step is 0.5,
                // so with noise 0 the heat is 0.3 and the blend 0.135.
                const double heat =
                    SmoothStep(h - 60.0, h, y) * (0.6 + 0.4 * FastNoise2(x / 9.0, y / 9.0));
                if (heat > 0) BlendColour(c, x, y, Rgb(255, 110, 20), 0.45 * heat);
            }
    }
    // The window: exactly black.
    for (int y = wy; y < wy + kFieldHeight; ++y)
        for (int x = wx; x < wx + kFieldWidth; ++x)
            c.pixels[static_cast<std::size_t>(y) * w + x] = 0;
    return c;
}

} // namespace

// Emit throws if a name is not listed or a size differs from the list, so kFrameLayouts and the
// picture list must be changed together.
void MakeFrames(PictureSet& set) {
    Emit(set, "classicframe.bmp", Frame(0));
    Emit(set, "bonusframe.bmp", Frame(1));
    Emit(set, "wickburnframe.bmp", Frame(2));
}
