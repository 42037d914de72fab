// Where the menu's buttons, sliders and boxes react to the pointer: the click areas of the menu
// loop, which the drawing uses as hover areas too; and the name entry's on-screen keyboard. The
// scenario runner's click-area command names these areas.
#pragma once

#include <array>

struct Area {
    int x1, y1, x2, y2;
};

// Open rectangle: strictly between the bounds.
constexpr bool Inside(const Area& a, int x, int y) {
    return a.x1 < x && x < a.x2 && a.y1 < y && y < a.y2;
}
constexpr bool InsideInclusive(const Area& a, int x, int y) {
    return a.x1 <= x && x <= a.x2 && a.y1 <= y && y <= a.y2;
}

// The four tabs, on every page.
inline constexpr Area kMenuTabArea{449, 9, 491, 51};
inline constexpr Area kHighTabArea{499, 9, 541, 51};
inline constexpr Area kHelpTabArea{549, 9, 591, 51};
inline constexpr Area kExitTabArea{724, 9, 766, 51};

// The main page, by gameMode, gameType and typeCDifficulty.
inline constexpr std::array<Area, 3> kModeAreas = {
    {{546, 129, 678, 176}, {469, 174, 601, 221}, {623, 174, 755, 221}}};
inline constexpr std::array<Area, 3> kTypeAreas = {
    {{509, 229, 561, 281}, {586, 229, 638, 281}, {663, 229, 715, 281}}};
inline constexpr std::array<Area, 3> kDifficultyAreas = { // inclusive
    {{487, 325, 568, 353}, {572, 325, 653, 353}, {657, 325, 738, 353}}};
inline constexpr Area kLevelSliderArea{487, 302, 737, 322};
inline constexpr Area kHeightSliderArea{487, 340, 737, 360};
inline constexpr Area kTransparencySliderArea{487, 378, 737, 398};
inline constexpr Area kMusicBoxArea{486, 406, 506, 421};
inline constexpr Area kSoundFxBoxArea{486, 426, 506, 441};
inline constexpr Area kVoiceBoxArea{486, 446, 506, 461};
inline constexpr Area kTrackDownArea{569, 404, 586, 421};
inline constexpr Area kTrackUpArea{721, 404, 738, 421};
inline constexpr Area kStartArea{631, 474, 743, 513};

inline constexpr int kSliderX = 487;
inline constexpr int kSliderStep = 25; // pixels per slider value

// The slider value under the pointer, 0..9 inside a slider's area.
constexpr int SliderValue(int x) {
    const int d = x - kSliderX;
    return d >= 0 ? d / kSliderStep : -((-d + kSliderStep - 1) / kSliderStep);
}

// The x in the middle of slider value v (0..9).
constexpr int SliderValueX(int v) {
    return kSliderX + kSliderStep * v + kSliderStep / 2;
}

inline constexpr int kLastTrack = 30;

// The name entry's keyboard: four rows of twelve 50 x 50 glyph cells in the order of
// characterSet, the last of them the end key.
inline constexpr int kPadColumns = 12;
inline constexpr int kPadX = 100, kPadY = 360;
inline constexpr int kPadPitchX = 50, kPadPitchY = 55;
inline constexpr int kGlyphCount = 48;
inline constexpr int kEndGlyph = 47; // the one glyph without a character

constexpr int GlyphX(int glyph) {
    return kPadX + kPadPitchX * (glyph % kPadColumns);
}
constexpr int GlyphY(int glyph) {
    return kPadY + kPadPitchY * (glyph / kPadColumns);
}

// Where the pointer selects a glyph: its cell, one pixel further left and down.
constexpr Area GlyphArea(int glyph) {
    return {GlyphX(glyph) - 1, GlyphY(glyph), GlyphX(glyph) + 50, GlyphY(glyph) + 51};
}
