// PNG output of a surface, for the scenario runner's screen shots.
#include "platform/headless.h"
#include "platform/screen.h"

#include <png.h>

#include <cstdio>
#include <vector>

bool SavePng(const Surface& surface, const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    // Everything with a destructor is made before the setjmp: a libpng error (a failed write)
    // jumps back over whatever came after it.
    std::vector<png_byte> row(static_cast<std::size_t>(surface.width) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "cannot encode " + path;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width),
                 static_cast<png_uint_32>(surface.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            std::uint16_t p = surface.pixels[static_cast<std::size_t>(y) * surface.width + x];
            unsigned r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
            row[static_cast<std::size_t>(x) * 3 + 0] = static_cast<png_byte>((r << 3) | (r >> 2));
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>((g << 2) | (g >> 4));
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>((b << 3) | (b >> 2));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // A small picture may still sit in the stream's buffer: its write can fail only here.
    if (std::fclose(file) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
