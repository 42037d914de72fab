// DrawText's font: DejaVu Sans Condensed Bold through SDL2_ttf without anti-aliasing, masks
// cached per string because the same lines are drawn every frame.
#include "platform/text.h"

#include "platform/fatal.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <unordered_map>

namespace {

// Condensed bold: strong strokes that keep their shape in one bit, at the width of the plain face.
const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
const int kFontPoints = 13; // about 16 pixels from the top of one line to the next

TTF_Font* font = nullptr;
std::unordered_map<std::string, TextMask> cache;

} // namespace

bool OpenTextFont(std::string& error) {
    if (font) return true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("TTF_Init: ") + TTF_GetError();
        return false;
    }
    font = TTF_OpenFont(kFontPath, kFontPoints);
    if (!font) {
        error = std::string("cannot open the font ") + kFontPath + ": " + TTF_GetError();
        return false;
    }
    return true;
}

void CloseTextFont() {
    cache.clear();
    if (font) TTF_CloseFont(font);
    font = nullptr;
}

const TextMask& RenderTextMask(const std::string& text) {
    auto found = cache.find(text);
    if (found != cache.end()) return found->second;
    if (!font) Fatal("text drawn before the font was opened");
    if (cache.size() > 4096) cache.clear(); // a bound, in case some screen draws changing text

    // Texts may come from the high-score file: anything outside printable ASCII shows as '?'.
    std::string printable = text;
    for (char& c : printable)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';

    TextMask mask;
    if (!printable.empty()) {
        SDL_Color white = {255, 255, 255, 255};
        SDL_Surface* rendered = TTF_RenderText_Solid(font, printable.c_str(), white);
        if (!rendered) Fatal(std::string("cannot render text: ") + TTF_GetError());
        // Solid rendering gives an 8-bit surface whose index 0 is the background.
        mask.width = rendered->w;
        mask.height = rendered->h;
        mask.bits.resize(static_cast<std::size_t>(mask.width) * mask.height);
        SDL_LockSurface(rendered);
        for (int y = 0; y < mask.height; ++y) {
            const auto* row =
                static_cast<const std::uint8_t*>(rendered->pixels) + y * rendered->pitch;
            for (int x = 0; x < mask.width; ++x)
                mask.bits[static_cast<std::size_t>(y) * mask.width + x] = row[x] != 0 ? 1 : 0;
        }
        SDL_UnlockSurface(rendered);
        SDL_FreeSurface(rendered);
    }
    return cache.emplace(text, std::move(mask)).first->second;
}
