// The introduction sequence, played once between loading and the first menu.
#include "app/intro.h"

#include "field/game_state.h"
#include "platform/music.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"
#include "shell/tables.h"

#include <cmath>

namespace {

// The stars use particles 0..150: size is the star's size in pixels, extra its growth per frame.
constexpr int kStarCount = 151;

void NewStar(Particle& star) {
    star.x = 400;
    star.y = 300;
    do {
        star.xSpeed = (1 + std::floor(Rnd() * 4000)) / 1000;
        star.ySpeed = (1 + std::floor(Rnd() * 4000)) / 1000;
    } while (star.xSpeed < 1 && star.ySpeed < 1);
    if (std::floor(2 * Rnd()) == 1) star.xSpeed = -star.xSpeed;
    if (std::floor(2 * Rnd()) == 1) star.ySpeed = -star.ySpeed;
    star.size = 0;
    star.extra = (1 + std::floor(Rnd() * 100)) / 2000;
}

// A star whose size rounds to nothing is not drawn, wherever its fractional corner lies.
void DrawStar(const Particle& star) {
    if (PixelCoord(star.size) <= 0) return;
    BltKeyed(backBuffer, star.x, star.y, star.size, star.size, starSurface, 0, 0, 10, 10);
}

// Draws a star, then moves and grows it by one frame.
void DrawAndMoveStar(Particle& star) {
    DrawStar(star);
    star.x += star.xSpeed;
    star.y += star.ySpeed;
    star.size += star.extra;
}

void DrawTitle(int k) {
    const double halfWidth = std::floor(1.33 * k);
    BltKeyed(backBuffer, 400 - halfWidth, 300 - k, 2 * halfWidth, 2 * k, introSurface, 0, 0, 640,
             480);
}

void EndFrame() {
    FlipAndClear(1);
    DoEvents();
}

// Draws and moves every star, without recycling those that left the screen.
void DrawStars2() {
    for (int i = 0; i < kStarCount; ++i) DrawAndMoveStar(particles[static_cast<std::size_t>(i)]);
}

} // namespace

void DrawStars() {
    for (int i = 0; i < kStarCount; ++i) {
        Particle& star = particles[static_cast<std::size_t>(i)];
        DrawAndMoveStar(star);
        if (star.x > 800 || star.x < 0 || star.y > 600 || star.y < 0) NewStar(star);
    }
}

void Introduction() {
    ScreenScope scope("intro");
    int track = kIntroTrack;
    PlayMusic(track, false);
    EndFrame();
    for (int i = 0; i < kStarCount; ++i) NewStar(particles[static_cast<std::size_t>(i)]);

    Tick t0 = TickCount();
    while (TickCount() < t0 + 2000) {
        DrawStars();
        EndFrame();
    }
    for (int k = 0; k <= 305; k += 5) {
        DrawStars();
        DrawTitle(k);
        EndFrame();
    }
    t0 = TickCount();
    while (TickCount() < t0 + 3000) {
        DrawStars();
        DrawTitle(310);
        EndFrame();
    }
    for (int k = 305; k >= 0; k -= 5) {
        DrawStars2();
        DrawTitle(k);
        EndFrame();
    }
    bool anyOnScreen = true;
    while (anyOnScreen) {
        anyOnScreen = false;
        for (int i = 0; i < kStarCount; ++i) {
            Particle& star = particles[static_cast<std::size_t>(i)];
            DrawAndMoveStar(star);
            if (star.x < 800 && star.x > -10 && star.y < 600 && star.y > -10) anyOnScreen = true;
        }
        EndFrame();
    }
    StopMusic();
}
