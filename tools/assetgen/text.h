// Lettering for the picture generator: the DejaVu faces through FreeType, and styled text
// (gradient fill, outline, shadow, gloss) drawn with cairo.
#pragma once

#include "canvas.h"

#include <string>

enum class Font { Sans, SansBold };

void UseFont(cairo_t* cr, Font font, double size);

struct Lettering {
    Font font = Font::SansBold;
    double size = 20;
    Stops fill; // gradient top to bottom of the ink box
    Colour outline{0.1, 0.05, 0};
    double outlineWidth = 0; // pixels beyond the glyph edge
    Colour shadow{0, 0, 0};
    double shadowAlpha = 0;
    double shadowDx = 0, shadowDy = 0;
    double gloss = 0;   // strength of the white sheen on the upper half
    double spacing = 0; // extra pixels between characters
};

// The style sized so that the sample's ink is height pixels tall, with the given outline width,
// letter spacing and drop shadow offset (0 for none).
Lettering Sized(Lettering style, cairo_t* cr, const std::string& sample, double height,
                double outline, double spacing = 0, double shadow = 0);

// Gradients used across the game's lettering.
Lettering GoldLettering(double size);
Lettering ChromeLettering(double size);
Lettering FireLettering(double size);

struct InkBox {
    double x = 0, y = 0, width = 0, height = 0;
};
InkBox MeasureInk(cairo_t* cr, const std::string& text, const Lettering& style);

// Draws text with its ink box centred on (cx, cy); squeezed horizontally to maxWidth if wider.
void DrawLettering(cairo_t* cr, const std::string& text, double cx, double cy,
                   const Lettering& style, double maxWidth = 0);
// Draws text centred on cx with its baseline at y; squeezed horizontally to maxWidth if wider.
void DrawLetteringOnBaseline(cairo_t* cr, const std::string& text, double cx, double baseline,
                             const Lettering& style, double maxWidth = 0);
// Font size at which the text's ink is the given height.
double SizeForHeight(cairo_t* cr, const std::string& text, Font font, double height);
// Plain text with its baseline start at (x, y).
void DrawPlainText(cairo_t* cr, const std::string& text, double x, double y, Font font, double size,
                   Colour colour);
