// The graphics catalogue: every picture of the game in a named surface, created once behind the
// loading bar, and the few surfaces that the menus, the set-up and the endings load later.
#pragma once

#include "platform/screen.h"

#include <array>

using SurfacePair = std::array<Surface, 2>; // [0] normal, [1] highlighted (or as listed)

extern Surface pieceStatsSurface, bombsSurface, detonatorsSurface, lineArrowSurface,
    columnArrowSurface, earthSurface;
extern SurfacePair easyButtons, mediumButtons, hardButtons;
extern SurfacePair helpTabs, menuTabs, highTabs, exitTabs;
extern Surface menuHighSurface, menuHelpSurface;
extern Surface pieceSheetSurface, fillStripSurface, playPanelSurface, typeLabelSurface;
extern Surface cursorSurface, cursor2Surface, introSurface, starSurface;
extern std::array<Surface, 10> sparkFrames;
extern std::array<Surface, 313> scratchTiles;
extern std::array<Surface, 11> statDigits;  // [10] holds the strip
extern std::array<Surface, 11> scoreDigits; // [10] holds the strip
extern std::array<Surface, 50> bigGlyphs;   // [48] the strip, [49] the selection frame
extern std::array<Surface, 50> smallGlyphs; // [48] the strip, [49] never created
extern std::array<Surface, 3> rockSurfaces; // small, medium, large
extern Surface crackedSurface;
extern std::array<Surface, 6> megabombSurfaces;
extern Surface bannerSurface;
extern Surface faultBanner, kaboomBanner, singleBanner, doubleBanner, tripleBanner, quadrelBanner,
    megaQuadrelBanner;
extern Surface rowStripSurface;
extern SurfacePair classicButtons, bonusButtons, wickburnButtons;
extern SurfacePair typeAButtons, typeBButtons, typeCButtons;
extern Surface barSurface, colorBarSurface, highlightSurface, levelLabelSurface, heightLabelSurface,
    transBarSurface, transparencyLabelSurface;
extern Surface musicLabelSurface, soundFxLabelSurface, voiceLabelSurface;
extern Surface checkSurface, boxHighlightSurface;
extern SurfacePair leftArrows, rightArrows, startButtons;
extern std::array<Surface, 3> frameSurfaces;
// [0] the settled field (black = empty), [1] a working copy, [2] the pause or game-over picture.
extern std::array<Surface, 3> fieldSurfaces;
extern Surface linesLabel, levelLabel, heightLabel, bricksLabel, scoreLabel;
extern std::array<Surface, 192> pieceSurfaces; // kind + 16 x rotation + 64 x fuse
extern std::array<Surface, 8> fuseCellTiles;
extern std::array<Surface, 6> cellTiles; // [0..4] garbage tiles of the mode, [5] black
extern Surface numbersStripSurface;
extern std::array<Surface, 11> digitTiles; // [10] stays black
extern std::array<Surface, 23> blastFrames;
extern std::array<Surface, 15> explosionFrames;

// Outside the catalogue: loaded later by the screens that use them (the menu, the set-up, the
// endings).
extern Surface spareSurface, statusPanelSurface, rocketSurface;
extern std::array<Surface, 2> rocketFireFrames;

// The piece picture of a kind (0..15), rotation (0..3) and fuse pattern (0..2).
Surface& PieceSurface(int kind, int rotation, int fuse);

// Items loaded so far; 785 after CreateGraphics, 875 after CreateSound.
extern int loadCount;

void CreateGraphics();
// Counts one item and redraws the loading bar at every twentieth.
void UpdateLoadStatus();
// The splash texts, drawn by the splash frames and every loading-bar update.
void DrawSplashText();
