// LoadSurface: BMP files decoded by SDL (every variant it reads) straight to RGB565, so that black
// stays exactly 0 and no other colour becomes 0, and scaled to the requested size. The pictures
// do not change while the game runs, so a decoded file is kept and a later load of it is a copy.
#include "platform/fatal.h"
#include "platform/file_checks.h"
#include "platform/program.h"
#include "platform/screen.h"

#include <SDL.h>

#include <sys/stat.h>

#include <cstring>
#include <deque>
#include <unordered_set>

namespace {

std::uint16_t Pack565(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    std::uint16_t raw = static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    // Black means empty and transparent everywhere in the game: a dark colour must not turn
    // into it, so it keeps the smallest visible blue.
    if (raw == 0 && (r | g | b) != 0) raw = 1;
    return raw;
}

// A decoded file at its own size.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint16_t> pixels;
};

// Converts SDL's decoded surface row by row; a surface of 8-bit channels in 3 or 4 bytes is read
// as it stands, any other (palettes, 16-bit files, masks) through SDL's conversion first.
Picture ToRgb565(SDL_Surface* loaded, const std::string& file) {
    SDL_Surface* converted = nullptr;
    SDL_Surface* source = loaded;
    const SDL_PixelFormat* format = loaded->format;
    const bool direct = !format->palette &&
                        (format->BytesPerPixel == 3 || format->BytesPerPixel == 4) &&
                        format->Rloss == 0 && format->Gloss == 0 && format->Bloss == 0;
    if (!direct) {
        converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
        if (!converted) Fatal("cannot convert " + file + ": " + SDL_GetError());
        source = converted;
        format = converted->format;
    }
    Picture picture;
    picture.width = source->w;
    picture.height = source->h;
    picture.pixels.resize(static_cast<std::size_t>(source->w) *
                          static_cast<std::size_t>(source->h));
    const int bytes = format->BytesPerPixel;
    const int rShift = format->Rshift, gShift = format->Gshift, bShift = format->Bshift;
    SDL_LockSurface(source);
    for (int y = 0; y < source->h; ++y) {
        const auto* in = static_cast<const std::uint8_t*>(source->pixels) +
                         static_cast<std::size_t>(y) * static_cast<std::size_t>(source->pitch);
        std::uint16_t* out = picture.pixels.data() + static_cast<std::size_t>(y) * source->w;
        if (bytes == 3 && rShift == 16 && gShift == 8 && bShift == 0) {
            // Blue, green, red bytes, as 24-bit BMPs store them: fixed shifts, a tighter loop.
            for (int x = 0; x < source->w; ++x, in += 3) out[x] = Pack565(in[2], in[1], in[0]);
        } else if (bytes == 3) {
            for (int x = 0; x < source->w; ++x, in += 3) {
                const std::uint32_t p = in[0] | (in[1] << 8) | (in[2] << 16);
                out[x] = Pack565((p >> rShift) & 255, (p >> gShift) & 255, (p >> bShift) & 255);
            }
        } else {
            for (int x = 0; x < source->w; ++x, in += 4) {
                const std::uint32_t p = in[0] | (in[1] << 8) | (in[2] << 16) |
                                        (static_cast<std::uint32_t>(in[3]) << 24);
                out[x] = Pack565((p >> rShift) & 255, (p >> gShift) & 255, (p >> bShift) & 255);
            }
        }
    }
    SDL_UnlockSurface(source);
    if (converted) SDL_FreeSurface(converted);
    return picture;
}

// Decodes the file with SDL into RGB565 at its own size, once its header has been checked; every
// failure is fatal.
Picture DecodeBitmap(const std::string& file) {
    std::string refused;
    if (!CheckBitmapFile(file, refused)) Fatal("cannot load " + file + ": " + refused);
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (!stream) Fatal("cannot open " + file + ": " + SDL_GetError());
    SDL_Surface* loaded = SDL_LoadBMP_RW(stream, 1);
    if (!loaded) Fatal("cannot load " + file + ": " + SDL_GetError());
    if (loaded->w <= 0 || loaded->h <= 0) {
        SDL_FreeSurface(loaded);
        Fatal("empty picture " + file);
    }
    Picture picture;
    try {
        picture = ToRgb565(loaded, file);
    } catch (...) {
        SDL_FreeSurface(loaded);
        throw;
    }
    SDL_FreeSurface(loaded);
    return picture;
}

// Decoded files that were loaded more than once (the menu's, the game set-up's, the endings'),
// the oldest first, up to a bound; the catalogue's files, loaded once at start, are only noted.
// A file whose size or time changed is decoded afresh.
struct KeptPicture {
    std::string file;
    ino_t inode = 0;
    off_t bytes = 0;
    timespec modified{}, changed{};
    Picture picture;
};
std::deque<KeptPicture> keptPictures;
std::size_t keptBytes = 0;
std::unordered_set<std::string> loadedOnce;
constexpr std::size_t kKeptLimit = 6u << 20;

bool Same(const KeptPicture& kept, const std::string& file, const struct stat& status) {
    return kept.file == file && kept.inode == status.st_ino && kept.bytes == status.st_size &&
           kept.modified.tv_sec == status.st_mtim.tv_sec &&
           kept.modified.tv_nsec == status.st_mtim.tv_nsec &&
           kept.changed.tv_sec == status.st_ctim.tv_sec &&
           kept.changed.tv_nsec == status.st_ctim.tv_nsec;
}

// The file decoded, kept when it was loaded before; result is what the caller reads from.
const Picture& LoadPicture(const std::string& file, Picture& fresh) {
    struct stat status {};
    const bool known = ::stat(file.c_str(), &status) == 0;
    if (known)
        for (const KeptPicture& kept : keptPictures)
            if (Same(kept, file, status)) return kept.picture;
    fresh = DecodeBitmap(file);
    if (!known || loadedOnce.insert(file).second) return fresh;
    const std::size_t size = fresh.pixels.size() * 2;
    if (size > kKeptLimit) return fresh;
    for (auto it = keptPictures.begin(); it != keptPictures.end(); ++it)
        if (it->file == file) {
            keptBytes -= it->picture.pixels.size() * 2;
            keptPictures.erase(it);
            break;
        }
    while (!keptPictures.empty() && keptBytes + size > kKeptLimit) {
        keptBytes -= keptPictures.front().picture.pixels.size() * 2;
        keptPictures.pop_front();
    }
    keptPictures.push_back(
        {file, status.st_ino, status.st_size, status.st_mtim, status.st_ctim, std::move(fresh)});
    keptBytes += size;
    return keptPictures.back().picture;
}

// Nearest neighbour at the centres of the output pixels; the same picture when the sizes match.
void ScalePicture(const Picture& picture, Surface& result) {
    const int width = result.width, height = result.height;
    if (picture.width == width && picture.height == height) {
        std::memcpy(result.pixels.data(), picture.pixels.data(), picture.pixels.size() * 2);
        return;
    }
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[static_cast<std::size_t>(x)] =
            static_cast<int>((2LL * x + 1) * picture.width / (2LL * width));
    for (int y = 0; y < height; ++y) {
        const long long sy = (2LL * y + 1) * picture.height / (2LL * height);
        const std::uint16_t* row = picture.pixels.data() + sy * picture.width;
        std::uint16_t* out = result.pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) out[x] = row[columns[static_cast<std::size_t>(x)]];
    }
}

} // namespace

void LoadSurface(Surface& surface, const std::string& path, int width, int height, int key) {
    // Made first, so that a size it refuses fails before SDL holds anything.
    Surface result;
    CreateBlankSurface(result, width, height, key);

    Picture fresh;
    ScalePicture(LoadPicture(ProgramPath(path), fresh), result);

    // The surface keeps its identity (and clip rectangle and drawing state); only the picture
    // and, when given, the key change.
    surface.width = result.width;
    surface.height = result.height;
    surface.pixels = std::move(result.pixels);
    if (key != kNoColourKey) surface.colourKey = key;
}
