// FreeType faces of the DejaVu core fonts and cairo drawing of styled lettering.
#include "text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// Turns strings into styled cairo lettering in two passes over the same glyph outlines. UseFont
// puts a cached face on the context, TextPath builds the path, and MeasureInk reads the path's
// extents as an ink box. The two lettering functions use that box to centre and squeeze the text,
// then PaintLettering builds the path again and paints shadow, outline, gradient and gloss from
// back to front. The font has to be set before TextPath runs, since it takes whatever face and
// size the context holds.
const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Indexed by the Font value, so the order follows the enum: Font::Sans is 0, Font::SansBold is 1.
constexpr std::array<const char*, 2> kFontFiles = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// Faces live until the generator exits.
cairo_font_face_t* Face(Font font) {
    static FT_Library library = nullptr;
    static std::array<cairo_font_face_t*, kFontFiles.size()> faces{};
    const int i = static_cast<int>(font);
    if (faces[i]) return faces[i];
    if (!library && FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("FreeType does not start");
    FT_Face face = nullptr;
    const std::string path = std::string(kFontDir) + kFontFiles[i];
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        throw std::runtime_error("cannot open font " + path + " (package fonts-dejavu-core)");
    // cairo does not take over the FT_Face, which has to outlive the font face made from it, so
    // neither is released here.
    faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
    return faces[i];
}

// Lays the text out glyph by glyph so that extra spacing is possible.
void TextPath(cairo_t* cr, const std::string& text, double x, double y, double spacing) {
    // Without spacing the whole string goes to cairo in one call; with spacing each byte is passed
    // as a string of its own, so that text has to be ASCII.
    if (spacing == 0) {
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, text.c_str());
        return;
    }
    for (char ch : text) {
        const char s[2] = {ch, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, s);
        x += e.x_advance + spacing;
    }
}

} // namespace

void UseFont(cairo_t* cr, Font font, double size) {
    cairo_set_font_face(cr, Face(font));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

Lettering Sized(Lettering style, cairo_t* cr, const std::string& sample, double height,
                double outline, double spacing, double shadow) {
    style.size = SizeForHeight(cr, sample, style.font, height);
    style.outlineWidth = outline;
    style.spacing = spacing;
    // With a shadow of 0 the shadow fields stay as the style brought them; a shadow of 2 gives an
    // offset of 2 across and 2.5 down.
    if (shadow > 0) {
        style.shadow = Rgb(0, 0, 0);
        style.shadowAlpha = 0.9;
        style.shadowDx = shadow;
        style.shadowDy = shadow * 1.25;
    }
    return style;
}

namespace {

Lettering Style(double size, Stops fill, Colour outline, double outlinePerSize, double gloss) {
    Lettering l;
    l.size = size;
    l.fill = std::move(fill);
    l.outline = outline;
    // At least one pixel: size 48 at 1/16 gives 3, while size 10 would give 0.625 and is raised to
    // 1.
    l.outlineWidth = std::max(1.0, size * outlinePerSize);
    l.gloss = gloss;
    return l;
}

} // namespace

Lettering GoldLettering(double size) {
    return Style(size,
                 {{0.0, Rgb(255, 255, 225)},
                  {0.45, Rgb(255, 214, 70)},
                  {0.55, Rgb(240, 160, 20)},
                  {1.0, Rgb(170, 70, 10)}},
                 Rgb(50, 18, 6), 1 / 16.0, 0.35);
}

Lettering ChromeLettering(double size) {
    return Style(size,
                 {{0.0, Rgb(255, 255, 255)},
                  {0.42, Rgb(170, 200, 235)},
                  {0.5, Rgb(60, 90, 150)},
                  {0.62, Rgb(150, 190, 240)},
                  {1.0, Rgb(235, 245, 255)}},
                 Rgb(14, 20, 48), 1 / 16.0, 0.2);
}

Lettering FireLettering(double size) {
    return Style(size,
                 {{0.0, Rgb(255, 255, 200)},
                  {0.35, Rgb(255, 220, 60)},
                  {0.7, Rgb(250, 110, 10)},
                  {1.0, Rgb(190, 30, 10)}},
                 Rgb(60, 10, 8), 1 / 14.0, 0.25);
}

InkBox MeasureInk(cairo_t* cr, const std::string& text, const Lettering& style) {
    cairo_save(cr);
    UseFont(cr, style.font, style.size);
    cairo_new_path(cr);
    TextPath(cr, text, 0, 0, style.spacing);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    // cairo_save does not cover the path, so it is cleared by hand; a path the caller had begun is
    // lost.
    cairo_new_path(cr);
    cairo_restore(cr);
    // y is measured downwards from the baseline, so ink above it makes y negative; outline and
    // shadow are not part of the box.
    return {x1, y1, x2 - x1, y2 - y1};
}

namespace {

// Draws the text's path (already positioned) with shadow, outline, gradient and gloss.
void PaintLettering(cairo_t* cr, const std::string& text, const InkBox& ink,
                    const Lettering& style) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.shadowAlpha > 0) {
        cairo_new_path(cr);
        TextPath(cr, text, style.shadowDx, style.shadowDy, style.spacing);
        SetColour(cr, style.shadow, style.shadowAlpha);
        if (style.outlineWidth > 0) {
            cairo_set_line_width(cr, 2 * style.outlineWidth);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    TextPath(cr, text, 0, 0, style.spacing);
    if (style.outlineWidth > 0) {
        SetColour(cr, style.outline);
        // The stroke is centred on the glyph edge, so twice the width puts outlineWidth pixels
        // outside; the fill painted next covers the inner half.
        cairo_set_line_width(cr, 2 * style.outlineWidth);
        cairo_stroke_preserve(cr);
    }
    // The path has to survive this fill, because the gloss clips to it; a style without stops is
    // filled white.
    FillLinear(cr, 0, ink.y, 0, ink.y + ink.height,
               style.fill.empty() ? Stops{{0, {1, 1, 1}}} : style.fill, true);
    if (style.gloss > 0) {
        cairo_save(cr);
        cairo_clip(cr);
        cairo_pattern_t* sheen = cairo_pattern_create_linear(0, ink.y, 0, ink.y + ink.height * 0.5);
        AddStop(sheen, 0, {1, 1, 1}, style.gloss);
        AddStop(sheen, 1, {1, 1, 1}, 0);
        cairo_set_source(cr, sheen);
        cairo_rectangle(cr, ink.x - 4, ink.y - 4, ink.width + 8, ink.height * 0.5 + 4);
        cairo_fill(cr);
        cairo_pattern_destroy(sheen);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
}

double Squeeze(const InkBox& ink, const Lettering& style, double maxWidth) {
    const double fullWidth = ink.width + 2 * style.outlineWidth;
    // Ink 196 wide with an outline of 2 is 200 in all, so a maxWidth of 150 gives 0.75. Text is
    // never widened, and a maxWidth of 0 means no limit.
    return maxWidth > 0 && fullWidth > maxWidth ? maxWidth / fullWidth : 1.0;
}

} // namespace

void DrawLettering(cairo_t* cr, const std::string& text, double cx, double cy,
                   const Lettering& style, double maxWidth) {
    const InkBox ink = MeasureInk(cr, text, style);
    if (ink.width <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, Squeeze(ink, style, maxWidth), 1);
    // cairo applies the last transformation first: the middle of the ink moves to the origin, is
    // squeezed there and then lands on (cx, cy).
    cairo_translate(cr, -(ink.x + ink.width / 2), -(ink.y + ink.height / 2));
    UseFont(cr, style.font, style.size);
    PaintLettering(cr, text, ink, style);
    cairo_restore(cr);
}

void DrawLetteringOnBaseline(cairo_t* cr, const std::string& text, double cx, double baseline,
                             const Lettering& style, double maxWidth) {
    const InkBox ink = MeasureInk(cr, text, style);
    if (ink.width <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, baseline);
    cairo_scale(cr, Squeeze(ink, style, maxWidth), 1);
    cairo_translate(cr, -(ink.x + ink.width / 2), 0);
    UseFont(cr, style.font, style.size);
    PaintLettering(cr, text, ink, style);
    cairo_restore(cr);
}

double SizeForHeight(cairo_t* cr, const std::string& text, Font font, double height) {
    Lettering probe;
    probe.font = font;
    probe.size = 100;
    const InkBox ink = MeasureInk(cr, text, probe);
    // Ink height grows in proportion to the size, so if size 100 gives 73 pixels, a height of 36.5
    // needs size 50; text without ink gets size 10.
    return ink.height > 0 ? 100 * height / ink.height : 10;
}

void DrawPlainText(cairo_t* cr, const std::string& text, double x, double y, Font font, double size,
                   Colour colour) {
    cairo_save(cr);
    UseFont(cr, font, size);
    SetColour(cr, colour);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}
