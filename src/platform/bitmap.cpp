// LoadSurface: BMP files decoded by SDL (every variant it reads), converted to RGB565 so that
// black stays exactly 0 and no other colour becomes 0, and scaled to the requested size.
#include "platform/fatal.h"
#include "platform/program.h"
#include "platform/screen.h"

#include <SDL.h>

namespace {

std::uint16_t Pack565(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::uint16_t raw = static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    // Black means empty and transparent everywhere in the game: a dark colour must not turn
    // into it, so it keeps the smallest visible blue.
    if (raw == 0 && (r | g | b) != 0) raw = 1;
    return raw;
}

} // namespace

void LoadSurface(Surface& surface, const std::string& path, int width, int height, int key) {
    // Made first, so that a size it refuses fails before SDL holds anything.
    Surface result;
    CreateBlankSurface(result, width, height, key);

    const std::string file = ProgramPath(path);
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (!stream) Fatal("cannot open " + file + ": " + SDL_GetError());
    SDL_Surface* loaded = SDL_LoadBMP_RW(stream, 1);
    if (!loaded) Fatal("cannot load " + file + ": " + SDL_GetError());
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) Fatal("cannot convert " + file + ": " + SDL_GetError());
    if (rgb->w <= 0 || rgb->h <= 0) {
        SDL_FreeSurface(rgb);
        Fatal("empty picture " + file);
    }

    SDL_LockSurface(rgb);
    for (int y = 0; y < height; ++y) {
        const long long sy = (2LL * y + 1) * rgb->h / (2LL * height);
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(rgb->pixels) + sy * rgb->pitch);
        for (int x = 0; x < width; ++x) {
            const long long sx = (2LL * x + 1) * rgb->w / (2LL * width);
            const std::uint32_t p = row[sx];
            result.pixels[static_cast<std::size_t>(y) * width + x] =
                Pack565(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                        static_cast<std::uint8_t>(p));
        }
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);

    // The surface keeps its identity (and clip rectangle and drawing state); only the picture
    // and, when given, the key change.
    surface.width = result.width;
    surface.height = result.height;
    surface.pixels = std::move(result.pixels);
    if (key != kNoColourKey) surface.colourKey = key;
}
