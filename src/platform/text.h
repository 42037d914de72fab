// Text in the platform's default font (DejaVu Sans Condensed Bold), rendered as one-bit masks so
// that drawing the same text again in another colour covers it exactly. Internal to the platform
// layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TextMask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bits; // 1 where the glyphs are
};

bool OpenTextFont(std::string& error);
void CloseTextFont();
const TextMask& RenderTextMask(const std::string& text);
