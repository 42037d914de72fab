// brixella-screen-sheet OUT.png SCALE SHOT.png...: one contact sheet of screen shots, each
// shrunk by SCALE (1 = full size) under its file name, in the order given, up to eight a row.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Reads every shot into memory first, because the grid and so the sheet's size depend on how many
// there are. One loop then places each picture by its index, writes its label beneath and releases
// it, and the sheet is saved as a PNG at the end. Bad usage returns 2; a shot that can't be read
// or a sheet that can't be written returns 1.
constexpr int kMaxColumns = 8, kGap = 10, kLabel = 16;

struct Shot {
    std::string name;
    cairo_surface_t* picture;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.png SCALE SHOT.png...\n", argv[0]);
        return 2;
    }
    // atof gives 0 for text that is no number, which the clamp turns into 0.05.
    const double scale = std::clamp(std::atof(argv[2]), 0.05, 1.0);
    std::vector<Shot> shots;
    for (int i = 3; i < argc; ++i) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(argv[i]);
        // Cairo reports a failed load through the surface's status, not a null pointer.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
            return 1;
        }
        std::string name = argv[i];
        // Without a slash, find_last_of returns npos, and npos + 1 wraps to 0, keeping the whole
        // name.
        name = name.substr(name.find_last_of('/') + 1);
        shots.push_back({name, s});
    }
    const int cellW = static_cast<int>(800 * scale), cellH = static_cast<int>(600 * scale);
    const int columns = std::min(kMaxColumns, static_cast<int>(shots.size()));
    // Rounds up: 9 shots in 8 columns give (9 + 7) / 8 = 2 rows. The argument check guarantees one
    // shot, so columns is never 0.
    const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
    const int width = kGap + columns * (cellW + kGap);
    const int height = kGap + rows * (cellH + kLabel + kGap);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const int x = kGap + static_cast<int>(i % columns) * (cellW + kGap);
        const int y = kGap + static_cast<int>(i / columns) * (cellH + kLabel + kGap);
        const double w = cairo_image_surface_get_width(shots[i].picture);
        const double h = cairo_image_surface_get_height(shots[i].picture);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Width and height scale separately, so a shot that is not 4:3 is stretched to fill its
        // cell.
        cairo_scale(cr, cellW / w, cellH / h);
        cairo_set_source_surface(cr, shots[i].picture, 0, 0);
        // The filter belongs to the pattern that setting the source just made, so it has to follow
        // that call.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.86, 0.88, 0.92);
        cairo_move_to(cr, x, y + cellH + 12);
        cairo_show_text(cr, shots[i].name.c_str());
        cairo_surface_destroy(shots[i].picture);
    }
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(sheet, argv[1]);
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
