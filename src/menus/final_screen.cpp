// The final screen: the melt, the score picture rising in, the credits roll and the fold.
#include "menus/final_screen.h"

#include "field/game_state.h"
#include "menus/high_scores.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/sounds.h"
#include "shell/tables.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace {

constexpr int kCreditsX = 430;
constexpr int kCreditsPitch = 15;
constexpr double kRollStart = 600;
constexpr double kRollEnd = -2360; // the last line has left the top

// A number as the final screen writes it: its decimal digits (the sign place is left out).
std::string Digits(std::int64_t value) {
    std::string text = std::to_string(value);
    if (!text.empty() && text[0] == '-') text.erase(0, 1);
    return text;
}

// Text in small glyphs from (x, y), 25 pixels a character; characters without a glyph are
// skipped without a gap.
void DrawSmallText(const std::string& text, int x, int y) {
    for (char c : text) {
        const std::size_t j =
            characterSet.find(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        if (j == std::string::npos || j >= 47) continue;
        BltKeyed(backgroundSurface, x, y, 25, 25, smallGlyphs[j], 0, 0, 25, 25);
        x += 25;
    }
}

// Each frame smears the row at i down over everything below it.
void Melt() {
    for (int i = 600; i >= 0; i -= 5) {
        BltOpaque(backBuffer, 0, 0, kScreenWidth, kScreenHeight, primarySurface, 0, 0, kScreenWidth,
                  kScreenHeight);
        if (i == 350) PlaySfx(kSoundMelt);
        BltOpaque(backBuffer, 0, i, kScreenWidth, kScreenHeight - i, primarySurface, 0, i,
                  kScreenWidth, 5);
        FlipAndClear(0);
    }
}

// The score in big digit glyphs and the top five of the game's table, into the background.
void DrawScorePicture() {
    int x = 20;
    for (char c : Digits(game.displayedScore)) {
        BltKeyed(backgroundSurface, x, 110, 50, 50,
                 bigGlyphs[static_cast<std::size_t>(26 + (c - '0'))], 0, 0, 50, 50);
        x += 50;
    }
    const HighScoreTable& table = CurrentHighScoreTable();
    for (int k = 0; k < 5; ++k) {
        const int y = 400 + 35 * k;
        DrawSmallText(table[static_cast<std::size_t>(k)].name, 20, y);
        DrawSmallText(Digits(table[static_cast<std::size_t>(k)].score), 230, y);
    }
}

// The new picture comes into view from the bottom, its row at i stretched over the part above.
// The first frame stretches the bottom strip over the whole screen, so the finished picture
// does not flash up before it rises.
void RiseIn() {
    for (int i = 600; i >= 0; i -= 5) {
        const int strip = std::min(i, kScreenHeight - 5);
        BltOpaque(backBuffer, 0, 0, kScreenWidth, i, backgroundSurface, 0, strip, kScreenWidth, 5);
        BltOpaque(backBuffer, 0, i, kScreenWidth, kScreenHeight - i, backgroundSurface, 0, i,
                  kScreenWidth, kScreenHeight - i);
        FlipAndClear(0);
    }
}

// Every credits line four times, dark to white, for a raised look.
void DrawCredits(double roll) {
    int y = static_cast<int>(std::floor(roll));
    const std::array<std::uint32_t, 4> colours = {RGB(0, 0, 0), RGB(100, 100, 100),
                                                  RGB(175, 175, 175), RGB(255, 255, 255)};
    for (const std::string& line : creditsText) {
        if (-20 < y && y < 615)
            for (int shade = 0; shade < 4; ++shade) {
                SetForeColor(backBuffer, colours[static_cast<std::size_t>(shade)]);
                DrawText(backBuffer, kCreditsX + shade, y + shade, line);
            }
        y += kCreditsPitch;
    }
}

void Fold() {
    for (int i = 0; i <= 300; i += 5) {
        BltColorFill(backBuffer, {}, 0);
        BltOpaque(backBuffer, 0, i, kScreenWidth, (300 - i) * 2, backgroundSurface, 0, 0,
                  kScreenWidth, kScreenHeight);
        FlipAndClear(0);
    }
}

} // namespace

void FinalScreen() {
    ScreenScope scope("final");
    while (firePressed && backPressed && programRunning) ControlCheckHigh();
    if (!programRunning) return;
    Melt();
    LoadSurface(backgroundSurface, "\\graphics\\gameoverscreen.bmp", kScreenWidth, kScreenHeight,
                0);
    BltOpaque(backBuffer, 0, 0, kScreenWidth, kScreenHeight, backgroundSurface, 0, 0, kScreenWidth,
              kScreenHeight);
    DrawScorePicture();
    RiseIn();

    double roll = kRollStart;
    BltOpaque(primarySurface, 0, 0, kScreenWidth, kScreenHeight, backgroundSurface, 0, 0,
              kScreenWidth, kScreenHeight);
    do {
        DrawCredits(roll);
        roll -= 1;
        if (roll < kRollEnd) roll = kRollStart;
        ControlCheckHigh();
        FlipAndClear(0);
    } while (!firePressed && !backPressed && !AnyKeyDown() && programRunning);
    while ((firePressed || backPressed || AnyKeyDown()) && programRunning) ControlCheckHigh();
    if (!programRunning) return;

    BltOpaque(backgroundSurface, 0, 0, kScreenWidth, kScreenHeight, primarySurface, 0, 0,
              kScreenWidth, kScreenHeight);
    Fold();
}
