// The introduction: its phases frame by frame, the title picture's sizes, the stars, and that
// nothing interrupts it.
#include "app/intro.h"
#include "field/game_state.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/startup.h"
#include "shell/graphics.h"
#include "shell/sounds.h"
#include "shell/tables.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint16_t kStar = 0xFFFF;  // white
constexpr std::uint16_t kTitle = 0x07E0; // green

struct Seen {
    std::string screen;
    int titleLeft = 800, titleTop = 600, titleRight = -1, titleBottom = -1;
    int stars = 0; // pixels of star colour
};

Seen Look() {
    Seen seen;
    seen.screen = CurrentScreen();
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const std::uint16_t p = primarySurface.pixels[static_cast<std::size_t>(y) * 800 + x];
            if (p == kStar) ++seen.stars;
            if (p == kTitle) {
                seen.titleLeft = std::min(seen.titleLeft, x);
                seen.titleTop = std::min(seen.titleTop, y);
                seen.titleRight = std::max(seen.titleRight, x);
                seen.titleBottom = std::max(seen.titleBottom, y);
            }
        }
    return seen;
}

TEST(Introduction, StarsThenTheTitleGrowsHoldsAndShrinksAndNothingInterruptsIt) {
    TempProgramFolder folder("intro");
    InitScreen();
    musicOn = 1;
    CreateBlankSurface(starSurface, 11, 11, 0);
    BltColorFill(starSurface, {}, kStar);
    CreateBlankSurface(introSurface, 640, 480, 0);
    BltColorFill(introSurface, {}, kTitle);
    headless::SetKey(kKeyF10, true);
    headless::SetKey(kKeyEscape, true);
    programRunning = true;

    std::vector<Seen> frames;
    std::vector<int> tracks;
    headless::SetFrameHook([&] {
        frames.push_back(Look());
        tracks.push_back(MusicTrackPlaying());
    });
    Introduction();
    EXPECT_EQ(tracks[10], kIntroTrack);
    EXPECT_EQ(MusicTrackPlaying(), -1) << "stopped at the end";
    headless::SetFrameHook(nullptr);
    headless::SetKey(kKeyF10, false);
    headless::SetKey(kKeyEscape, false);

    EXPECT_TRUE(programRunning) << "F10 and Escape do nothing during the introduction";
    for (const Seen& f : frames) EXPECT_EQ(f.screen, "intro");

    // Frame 0 is black; then 2000 ms of stars alone (120 frames at 60 Hz).
    ASSERT_GT(frames.size(), 500u);
    EXPECT_EQ(frames[0].stars, 0);
    EXPECT_EQ(frames[0].titleRight, -1);
    std::size_t i = 1;
    while (i < frames.size() && frames[i].titleRight < 0) ++i;
    EXPECT_EQ(i, 1u + 120u + 1u) << "the stars alone, then the k = 0 frame that draws nothing";
    EXPECT_GT(frames[60].stars, 0);

    // k = 5: 12 x 10 pixels round the centre; k = 100: 266 x 200.
    EXPECT_EQ(frames[i].titleLeft, 394);
    EXPECT_EQ(frames[i].titleRight, 405);
    EXPECT_EQ(frames[i].titleTop, 295);
    EXPECT_EQ(frames[i].titleBottom, 304);
    EXPECT_EQ(frames[i + 19].titleLeft, 400 - 133);
    EXPECT_EQ(frames[i + 19].titleRight, 400 + 133 - 1);
    EXPECT_EQ(frames[i + 19].titleTop, 200);
    EXPECT_EQ(frames[i + 19].titleBottom, 399);

    // The title covers the screen from k = 305 through the 3000 ms hold and back to k = 305.
    std::size_t full = i + 60;
    std::size_t fullFrames = 0;
    while (full + fullFrames < frames.size() && frames[full + fullFrames].titleLeft == 0 &&
           frames[full + fullFrames].titleTop == 0 && frames[full + fullFrames].titleRight == 799 &&
           frames[full + fullFrames].titleBottom == 599)
        ++fullFrames;
    EXPECT_EQ(fullFrames, 1u + 180u + 1u);

    // Then it shrinks to nothing in 61 more frames (k = 300 .. 0, the last drawing nothing).
    std::size_t shrink = full + fullFrames;
    EXPECT_EQ(frames[shrink + 59].titleLeft, 394);
    EXPECT_EQ(frames[shrink + 59].titleRight, 405);
    EXPECT_EQ(frames[shrink + 60].titleRight, -1);
    // The stars fly off: the last frames show fewer and fewer, and the sequence ends by itself.
    for (std::size_t f = shrink + 60; f < frames.size(); ++f) EXPECT_EQ(frames[f].titleRight, -1);
    EXPECT_LT(frames.back().stars, frames[shrink + 60].stars);
}

TEST(Introduction, NewStarsLeaveTheCentreAtLeastOnePixelPerFrameOnOneAxis) {
    InitScreen();
    CreateBlankSurface(starSurface, 11, 11, 0);
    for (Particle& p : particles) p = {};
    // One DrawStars pass on stars that are all out of the screen makes every one of them new.
    for (int k = 0; k <= 150; ++k) particles[static_cast<std::size_t>(k)].x = 5000;
    DrawStars();
    for (int k = 0; k <= 150; ++k) {
        const Particle& star = particles[static_cast<std::size_t>(k)];
        EXPECT_EQ(star.x, 400);
        EXPECT_EQ(star.y, 300);
        EXPECT_EQ(star.size, 0);
        EXPECT_TRUE(std::abs(star.xSpeed) >= 1 || std::abs(star.ySpeed) >= 1);
        EXPECT_LE(std::abs(star.xSpeed), 4.0);
        EXPECT_GE(std::abs(star.xSpeed), 0.001);
        EXPECT_GE(star.extra, 0.0005);
        EXPECT_LE(star.extra, 0.05);
    }
    EXPECT_EQ(particles[151].x, 0) << "only the first 151 particles are stars";
}

} // namespace
