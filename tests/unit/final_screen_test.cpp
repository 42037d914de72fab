// The final screen: its phases, the score and the table in glyphs, the credits roll and the
// buttons that end it.
#include "field/game_state.h"
#include "menus/final_screen.h"
#include "menus/high_scores.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/startup.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/tables.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Glyph i of either size is filled with a raw colour of its own.
std::uint16_t GlyphColour(int i) {
    return static_cast<std::uint16_t>(1000 * (i + 1));
}

class FinalScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitScreen();
        characterSet = characterSetText;
        for (std::size_t i = 0; i < creditsText.size(); ++i) creditsText[i] = creditsTextLines[i];
        for (int i = 0; i < 48; ++i) {
            CreateBlankSurface(bigGlyphs[static_cast<std::size_t>(i)], 50, 50, 0);
            BltColorFill(bigGlyphs[static_cast<std::size_t>(i)], {}, GlyphColour(i));
            CreateBlankSurface(smallGlyphs[static_cast<std::size_t>(i)], 25, 25, 0);
            BltColorFill(smallGlyphs[static_cast<std::size_t>(i)], {}, GlyphColour(i));
        }
        CreateBlankSurface(backgroundSurface, 800, 600, 0);
        folder.WritePicture("gameoverscreen.bmp", 8, 6, 40, 0, 40);
        for (int k = 1; k < 256; ++k) headless::SetKey(k, false);
        headless::SetMouseButton(1, false);
        headless::SetMouseButton(2, false);
        joystickAbsent = -1;
        firePressed = backPressed = false;
        game.gameMode = 0;
        game.gameType = 0;
        game.displayedScore = 1234567;
        highScores[0][0] = {{{"ab?", 900, 0, 0},
                             {"A#B", 80, 0, 0},
                             {"", 0, 0, 0},
                             {"Z Z", 7, 0, 0},
                             {"\"'.", 12, 0, 0}}};
    }
    void TearDown() override {
        headless::SetFrameHook(nullptr);
        headless::SetMouseButton(1, false);
        headless::SetMouseButton(2, false);
    }
    // The glyph shown at a point of the background, or -1.
    static int GlyphAt(int x, int y) {
        const std::uint16_t p = backgroundSurface.pixels[static_cast<std::size_t>(y) * 800 + x];
        for (int i = 0; i < 48; ++i)
            if (p == GlyphColour(i)) return i;
        return -1;
    }
    TempProgramFolder folder{"final-screen"};
};

TEST_F(FinalScreenTest, PhasesScoreTableAndCredits) {
    int frame = 0;
    int creditFrames = 0;
    bool titleLineSeen = false;
    headless::SetFrameHook([&] {
        ++frame;
        if (frame == 121 + 121 + 101) {
            // Credit frame 100: the roll is at 500, the title line's white copy at y = 503.
            for (int x = 433; x < 560 && !titleLineSeen; ++x)
                for (int y = 503; y < 520; ++y)
                    if (ReadPixel(primarySurface, x, y) == 0xFFFF) titleLineSeen = true;
        }
        if (frame == 121 + 121 + 150) headless::SetKey(kKeySpace, true);
        if (frame == 121 + 121 + 160) headless::SetKey(kKeySpace, false);
        if (frame > 121 + 121) ++creditFrames;
    });
    FinalScreen();
    EXPECT_TRUE(titleLineSeen);
    // 150 credit frames, the frame that saw the key ended the roll; the release wait counts
    // its reads; then 61 frames of folding.
    EXPECT_EQ(frame, 121 + 121 + 150 + 10 + 61);

    // Seven digits from x = 20, each its glyph 26 + d.
    const std::string digits = "1234567";
    for (int k = 0; k < 7; ++k) EXPECT_EQ(GlyphAt(20 + 50 * k + 25, 135), 26 + (digits[k] - '0'));
    EXPECT_EQ(GlyphAt(20 + 50 * 7 + 25, 135), -1);

    struct Row {
        std::vector<int> nameGlyphs, scoreGlyphs;
    };
    const Row rows[] = {{{0, 1, 38}, {35, 26, 26}},
                        {{0, 1}, {34, 26}}, // '#' has no glyph and leaves no gap
                        {{}, {26}},         // an empty rank: no name and a single 0
                        {{25, 46, 25}, {33}},
                        {{43, 44, 45}, {27, 28}}};
    for (int k = 0; k < 5; ++k) {
        const int y = 400 + 35 * k + 12;
        const Row& row = rows[k];
        for (std::size_t i = 0; i < row.nameGlyphs.size(); ++i)
            EXPECT_EQ(GlyphAt(20 + 25 * static_cast<int>(i) + 12, y), row.nameGlyphs[i]) << k;
        EXPECT_EQ(GlyphAt(20 + 25 * static_cast<int>(row.nameGlyphs.size()) + 12, y), -1) << k;
        for (std::size_t i = 0; i < row.scoreGlyphs.size(); ++i)
            EXPECT_EQ(GlyphAt(230 + 25 * static_cast<int>(i) + 12, y), row.scoreGlyphs[i]) << k;
        EXPECT_EQ(GlyphAt(230 + 25 * static_cast<int>(row.scoreGlyphs.size()) + 12, y), -1) << k;
    }
}

TEST_F(FinalScreenTest, BothButtonsHeldWaitButOneHeldOnEndsTheCreditsAtOnce) {
    headless::SetMouseButton(1, true);
    headless::SetMouseButton(2, true);
    ControlCheckHigh();
    int frame = 0;
    headless::SetFrameHook([&] {
        ++frame;
        if (frame == 5) headless::SetMouseButton(2, false);
        if (frame == 400) headless::SetMouseButton(1, false);
    });
    FinalScreen();
    // Four reads while both were held; 121 + 121 frames with the first button held on; one
    // credits frame; the release wait until frame 400; 61 frames of folding.
    EXPECT_EQ(frame, 400 + 1 + 61);
}

TEST_F(FinalScreenTest, TheRiseStartsFromTheBottomStripAndTheMeltRunsDownward) {
    BltColorFill(primarySurface, {}, 0x001F);
    BltColorFill(primarySurface, {0, 300, 800, 305}, 0xF800);
    std::vector<std::uint16_t> topLeft, bottomLeft;
    int frame = 0;
    headless::SetFrameHook([&] {
        ++frame;
        topLeft.push_back(primarySurface.pixels[0]);
        bottomLeft.push_back(primarySurface.pixels[599 * 800]);
        if (frame == 121 + 121 + 2) headless::SetMouseButton(1, true);
        if (frame == 121 + 121 + 4) headless::SetMouseButton(1, false);
    });
    FinalScreen();
    // The melt smears row 300 (red) over everything below it once i reaches 300.
    EXPECT_EQ(bottomLeft[59], 0x001F);
    EXPECT_EQ(bottomLeft[60], 0xF800);
    EXPECT_EQ(topLeft[120], 0x001F) << "the rows above the last strip stay";
    // The rise never shows the old picture at the top and begins with the new one's bottom rows.
    const std::uint16_t picture = RawFromRGB(RGB(40, 0, 40));
    EXPECT_EQ(topLeft[121], picture);
    EXPECT_EQ(bottomLeft[121], picture);
}

} // namespace

// The credits text: entries stand exactly 35 spaces in under their headings, and the notice
// gives the game's licence.
TEST(CreditsText, EntriesAreIndentedByExactly35SpacesAndTheNoticeGivesTheLicence) {
    std::string all;
    for (const char* line : creditsTextLines) {
        const std::string text = line;
        const std::size_t indent = text.find_first_not_of(' ');
        if (indent != std::string::npos && indent != 0) {
            EXPECT_EQ(indent, 35u) << text;
        }
        all += text + " ";
    }
    EXPECT_NE(all.find("free software under the GNU General Public License, version 3 or later"),
              std::string::npos);
    EXPECT_NE(all.find("TimGM6mb"), std::string::npos);
}
