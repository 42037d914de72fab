// CreateGraphics: every surface of the catalogue, in its fixed order, one loading-bar item each.
#include "shell/graphics.h"

#include "platform/fatal.h"
#include "shell/tables.h"

#include <cstdio>
#include <string>

// Creates the shared surfaces and keeps the loading bar moving meanwhile. CreateGraphics goes
// through the catalogue once; Load, Blank and CutStrip each create a surface, fill it and call
// UpdateLoadStatus, which counts the item in loadCount and at every twentieth draws the bar with
// DrawSplashText on top. A strip has to be loaded before its frames are cut from it. CreateSound
// goes on counting in the same loadCount, so it belongs after CreateGraphics, which sets the count
// to 0.
Surface pieceStatsSurface, bombsSurface, detonatorsSurface, lineArrowSurface, columnArrowSurface,
    earthSurface;
SurfacePair easyButtons, mediumButtons, hardButtons;
SurfacePair helpTabs, menuTabs, highTabs, exitTabs;
Surface menuHighSurface, menuHelpSurface;
Surface pieceSheetSurface, fillStripSurface, playPanelSurface, typeLabelSurface;
Surface cursorSurface, cursor2Surface, introSurface, starSurface;
std::array<Surface, 10> sparkFrames;
std::array<Surface, 313> scratchTiles;
std::array<Surface, 11> statDigits;
std::array<Surface, 11> scoreDigits;
std::array<Surface, 50> bigGlyphs;
std::array<Surface, 50> smallGlyphs;
std::array<Surface, 3> rockSurfaces;
Surface crackedSurface;
std::array<Surface, 6> megabombSurfaces;
Surface bannerSurface;
Surface faultBanner, kaboomBanner, singleBanner, doubleBanner, tripleBanner, quadrelBanner,
    megaQuadrelBanner;
Surface rowStripSurface;
SurfacePair classicButtons, bonusButtons, wickburnButtons;
SurfacePair typeAButtons, typeBButtons, typeCButtons;
Surface barSurface, colorBarSurface, highlightSurface, levelLabelSurface, heightLabelSurface,
    transBarSurface, transparencyLabelSurface;
Surface musicLabelSurface, soundFxLabelSurface, voiceLabelSurface;
Surface checkSurface, boxHighlightSurface;
SurfacePair leftArrows, rightArrows, startButtons;
std::array<Surface, 3> frameSurfaces;
std::array<Surface, 3> fieldSurfaces;
Surface linesLabel, levelLabel, heightLabel, bricksLabel, scoreLabel;
std::array<Surface, 192> pieceSurfaces;
std::array<Surface, 8> fuseCellTiles;
std::array<Surface, 6> cellTiles;
Surface numbersStripSurface;
std::array<Surface, 11> digitTiles;
std::array<Surface, 23> blastFrames;
std::array<Surface, 15> explosionFrames;

Surface spareSurface, statusPanelSurface, rocketSurface;
std::array<Surface, 2> rocketFireFrames;

int loadCount = 0;

// Kind counts in ones, rotation in steps of 16, fuse in steps of 64: kind 5, rotation 2, fuse 1
// gives 5 + 32 + 64 = 101, and the highest, 15 + 48 + 128 = 191, is the last element. The result
// refers to the shared surface itself, so drawing on it changes the picture for every user.
Surface& PieceSurface(int kind, int rotation, int fuse) {
    // Each number is tested alone because a wrong one can still give a valid index: kind 16 with
    // rotation 0 and fuse 0 would return the picture of kind 0 in rotation 1.
    if (kind < 0 || kind > 15 || rotation < 0 || rotation > 3 || fuse < 0 || fuse > 2)
        Fatal("no piece picture for kind " + std::to_string(kind) + ", rotation " +
              std::to_string(rotation) + ", fuse " + std::to_string(fuse));
    return pieceSurfaces[static_cast<std::size_t>(kind + 16 * rotation + 64 * fuse)];
}

namespace {

void Load(Surface& surface, const char* path, int width, int height) {
    LoadSurface(surface, path, width, height, 0);
    UpdateLoadStatus();
}

void LoadPair(SurfacePair& pair, const char* first, const char* second, int width, int height) {
    Load(pair[0], first, width, height);
    Load(pair[1], second, width, height);
}

// The fill leaves the surface black for later drawing. It counts as one item like a loaded
// picture.
void Blank(Surface& surface, int width, int height) {
    CreateBlankSurface(surface, width, height, 0);
    BltColorFill(surface, {}, 0);
    UpdateLoadStatus();
}

// Frame i of a strip is created black and gets the strip's rectangle (i x pitch, 0, w, h).
template <std::size_t N>
void CutStrip(std::array<Surface, N>& frames, const Surface& strip, int count, int pitch, int width,
              int height) {
    // The callers keep the strip in the same array as its frames, so count has to stop short of
    // it: for statDigits, frames 0..9 are created and the strip is element 10. A larger count
    // would create the strip anew while it is still being read.
    for (int i = 0; i < count; ++i) {
        Surface& frame = frames[static_cast<std::size_t>(i)];
        CreateBlankSurface(frame, width, height, 0);
        BltColorFill(frame, {}, 0);
        BltOpaque(frame, 0, 0, width, height, strip, i * pitch, 0, width, height);
        UpdateLoadStatus();
    }
}

std::string Numbered(const char* prefix, int number, const char* suffix) {
    return prefix + std::to_string(number) + suffix;
}

} // namespace

void CreateGraphics() {
    loadCount = 0;
    Load(pieceStatsSurface, "\\graphics\\piecestats.bmp", 70, 20);
    Load(bombsSurface, "\\graphics\\bombs.bmp", 260, 20);
    Load(detonatorsSurface, "\\graphics\\detonators.bmp", 160, 20);
    Load(lineArrowSurface, "\\graphics\\linearrow.bmp", 220, 20);
    Load(columnArrowSurface, "\\graphics\\columnarrow.bmp", 220, 20);
    Load(earthSurface, "\\graphics\\earth.bmp", 800, 40);
    LoadPair(easyButtons, "\\graphics\\easy0.bmp", "\\graphics\\easy.bmp", 82, 28);
    LoadPair(mediumButtons, "\\graphics\\medium0.bmp", "\\graphics\\medium.bmp", 82, 28);
    LoadPair(hardButtons, "\\graphics\\hard0.bmp", "\\graphics\\hard.bmp", 82, 28);
    LoadPair(helpTabs, "\\graphics\\help0.bmp", "\\graphics\\help1.bmp", 40, 40);
    LoadPair(menuTabs, "\\graphics\\menu0.bmp", "\\graphics\\menu1.bmp", 40, 40);
    LoadPair(highTabs, "\\graphics\\high0.bmp", "\\graphics\\high1.bmp", 40, 40);
    LoadPair(exitTabs, "\\graphics\\exit0.bmp", "\\graphics\\exit1.bmp", 40, 40);
    Load(menuHighSurface, "\\graphics\\menuhigh.bmp", 225, 75);
    Load(menuHelpSurface, "\\graphics\\menuhelp.bmp", 225, 75);
    Blank(pieceSheetSurface, 640, 560);
    Blank(fillStripSurface, 120, 20);
    Blank(playPanelSurface, 275, 116);
    Blank(typeLabelSurface, 125, 40);
    Load(cursorSurface, "\\graphics\\cursor.bmp", 20, 20);
    Load(cursor2Surface, "\\graphics\\cursor2.bmp", 20, 20);
    Load(introSurface, "\\graphics\\intro.bmp", 640, 480);
    Load(starSurface, "\\graphics\\star.bmp", 11, 11);
    // Files work1.bmp to work10.bmp fill elements 0..9. The string from Numbered lives until the
    // Load call ends, so its c_str() is valid throughout.
    for (int i = 0; i < 10; ++i)
        Load(sparkFrames[static_cast<std::size_t>(i)],
             Numbered("\\graphics\\work", i + 1, ".bmp").c_str(), 11, 11);
    for (Surface& tile : scratchTiles) Blank(tile, 50, 50);

    Load(statDigits[10], "\\graphics\\statnumbers.bmp", 100, 10);
    CutStrip(statDigits, statDigits[10], 10, 10, 10, 10);
    Load(scoreDigits[10], "\\graphics\\scorenumbers.bmp", 200, 20);
    CutStrip(scoreDigits, scoreDigits[10], 10, 20, 20, 20);
    // 48 frames of 50 pixels use up the 2400 columns, frame 47 starting at 2350. The small set
    // below asks for the same file at half the size, so its pitch and frames halve to 25.
    Load(bigGlyphs[48], "\\graphics\\characterset.bmp", 2400, 50);
    CutStrip(bigGlyphs, bigGlyphs[48], 48, 50, 50, 50);
    Load(bigGlyphs[49], "\\graphics\\select.bmp", 50, 50);
    Load(smallGlyphs[48], "\\graphics\\characterset.bmp", 1200, 25);
    CutStrip(smallGlyphs, smallGlyphs[48], 48, 25, 25, 25);

    Load(rockSurfaces[2], "\\graphics\\rocklarge.bmp", 60, 60);
    Load(rockSurfaces[1], "\\graphics\\rockmedium.bmp", 40, 40);
    Load(rockSurfaces[0], "\\graphics\\rocksmall.bmp", 20, 20);
    Load(crackedSurface, "\\graphics\\cracked.bmp", 20, 20);
    Load(megabombSurfaces[0], "\\graphics\\megabomb0.bmp", 40, 40);
    Blank(bannerSurface, 220, 40);
    Load(faultBanner, "\\graphics\\fault.bmp", 220, 40);
    Load(kaboomBanner, "\\graphics\\kaboom.bmp", 220, 40);
    Load(singleBanner, "\\graphics\\single.bmp", 220, 40);
    Load(doubleBanner, "\\graphics\\double.bmp", 220, 40);
    Load(tripleBanner, "\\graphics\\triple.bmp", 220, 40);
    Load(quadrelBanner, "\\graphics\\quadrel.bmp", 220, 40);
    Load(megaQuadrelBanner, "\\graphics\\megaquadrel.bmp", 220, 40);
    Blank(rowStripSurface, 260, 20);
    LoadPair(classicButtons, "\\graphics\\classic1.bmp", "\\graphics\\classic2.bmp", 130, 45);
    LoadPair(bonusButtons, "\\graphics\\bonus1.bmp", "\\graphics\\bonus2.bmp", 130, 45);
    LoadPair(wickburnButtons, "\\graphics\\wickburn1.bmp", "\\graphics\\wickburn2.bmp", 130, 45);
    // The number in a file name does not tell the slot: here the file with the 2 goes into [0],
    // while classic2.bmp goes into [1].
    LoadPair(typeAButtons, "\\graphics\\a2.bmp", "\\graphics\\a.bmp", 50, 50);
    LoadPair(typeBButtons, "\\graphics\\b2.bmp", "\\graphics\\b.bmp", 50, 50);
    LoadPair(typeCButtons, "\\graphics\\c2.bmp", "\\graphics\\c.bmp", 50, 50);
    Load(barSurface, "\\graphics\\bar.bmp", 250, 20);
    Load(colorBarSurface, "\\graphics\\colorbar.bmp", 250, 20);
    Load(highlightSurface, "\\graphics\\highlight.bmp", 25, 20);
    Load(levelLabelSurface, "\\graphics\\level.bmp", 50, 19);
    Load(heightLabelSurface, "\\graphics\\height.bmp", 60, 22);
    Load(transBarSurface, "\\graphics\\transbar.bmp", 250, 20);
    Load(transparencyLabelSurface, "\\graphics\\transparency.bmp", 120, 22);
    Load(musicLabelSurface, "\\graphics\\music.bmp", 92, 15);
    Load(soundFxLabelSurface, "\\graphics\\soundfx.bmp", 92, 15);
    Load(voiceLabelSurface, "\\graphics\\voice.bmp", 92, 15);
    Load(checkSurface, "\\graphics\\check.bmp", 19, 15);
    Load(boxHighlightSurface, "\\graphics\\boxhighlight.bmp", 19, 15);
    LoadPair(leftArrows, "\\graphics\\leftarrow1.bmp", "\\graphics\\leftarrow2.bmp", 15, 15);
    LoadPair(rightArrows, "\\graphics\\rightarrow1.bmp", "\\graphics\\rightarrow2.bmp", 15, 15);
    LoadPair(startButtons, "\\graphics\\start1.bmp", "\\graphics\\start2.bmp", 120, 37);
    Load(frameSurfaces[0], "\\graphics\\classicframe.bmp", 304, 581);
    Load(frameSurfaces[1], "\\graphics\\bonusframe.bmp", 308, 593);
    Load(frameSurfaces[2], "\\graphics\\wickburnframe.bmp", 299, 571);
    // Blank is not used, so these surfaces get no colour fill here, but each still counts as one
    // item. Their clip and drawing settings follow in a later loop, which counts nothing.
    for (Surface& field : fieldSurfaces) {
        CreateBlankSurface(field, 260, 420, 0);
        UpdateLoadStatus();
    }
    Load(linesLabel, "\\graphics\\blines.bmp", 111, 36);
    Load(levelLabel, "\\graphics\\blevel.bmp", 106, 34);
    Load(heightLabel, "\\graphics\\bheight.bmp", 123, 47);
    Load(bricksLabel, "\\graphics\\bbricks.bmp", 125, 34);
    Load(scoreLabel, "\\graphics\\bscore.bmp", 95, 35);
    for (Surface& piece : pieceSurfaces) Blank(piece, 80, 80);
    // The test keeps cellTiles, which has six elements, from being indexed at 6 and 7. The loop
    // adds 8 + 6 = 14 items.
    for (std::size_t i = 0; i < 8; ++i) {
        Blank(fuseCellTiles[i], 20, 20);
        if (i < 6) Blank(cellTiles[i], 20, 20);
    }
    Load(numbersStripSurface, "\\graphics\\numbers.bmp", 317, 36);
    // Tile i takes 28 of its 29 columns from the strip, so its last column stays black; the
    // strip is too short for tile 10, which stays black all over.
    for (Surface& tile : digitTiles) {
        // The range loop has no counter, so the index is the tile's distance from the first
        // element, which works because std::array is contiguous.
        const int i = static_cast<int>(&tile - digitTiles.data());
        CreateBlankSurface(tile, 29, 36, 0);
        BltColorFill(tile, {}, 0);
        // Tile 9 reads columns 261..288 and fits; tile 10 would need 290..317, and the strip ends
        // at 316.
        BltOpaque(tile, 0, 0, 28, 36, numbersStripSurface, 29 * i, 0, 28, 36);
        UpdateLoadStatus();
    }

    // The field pictures clip blits at their edges and draw boxes in solid black by default.
    for (Surface& field : fieldSurfaces) {
        AttachClip(field, fieldClipRect);
        SetForeColor(field, 0);
        SetFillStyle(field, 0);
        SetFillColor(field, 0);
    }

    for (int i = 0; i < 23; ++i) {
        char name[64];
        // The names run from eexplo002.bmp to eexplo024.bmp, and each fits easily in the 64 bytes.
        std::snprintf(name, sizeof name, "\\graphics\\explosion\\eexplo%03d.bmp", i + 2);
        Load(blastFrames[static_cast<std::size_t>(i)], name, 80, 80);
    }
    for (int i = 0; i < 15; ++i)
        Load(explosionFrames[static_cast<std::size_t>(i)],
             Numbered("\\graphics\\explosion1\\", 12001 + i, ".bmp").c_str(), 64, 64);
}

// Each text is drawn twice: a coloured copy one pixel to the right and down, then the white one
// over it, so the colour remains as a shadow. In the other order the shadow would cover the white.
// The fore colour of backBuffer is white afterwards.
void DrawSplashText() {
    SetForeColor(backBuffer, RGB(255, 0, 0));
    DrawText(backBuffer, 291, 286, makerNotice);
    SetForeColor(backBuffer, RGB(255, 255, 255));
    DrawText(backBuffer, 290, 285, makerNotice);
    SetForeColor(backBuffer, RGB(0, 0, 255));
    DrawText(backBuffer, 281, 311, "Loading Graphics & Data... Please Wait!");
    SetForeColor(backBuffer, RGB(255, 255, 255));
    DrawText(backBuffer, 280, 310, "Loading Graphics & Data... Please Wait!");
}

// Every call counts, but only multiples of 20 draw. The 785 items of CreateGraphics therefore draw
// the bar 39 times, last at 780, where it is 780 x 800 / 815 = 765 pixels wide.
void UpdateLoadStatus() {
    ScreenScope scope("loading");
    ++loadCount;
    if (loadCount % 20 != 0) return;
    // 815 items fill the screen's width; the bar is cut off at the right edge after that.
    const int w = loadCount * 800 / 815;
    static const std::uint32_t stripes[10] = {
        RGB(255, 255, 255), RGB(200, 255, 200), RGB(150, 255, 150), RGB(100, 255, 100),
        RGB(50, 255, 50),   RGB(0, 255, 0),     RGB(0, 200, 0),     RGB(0, 150, 0),
        RGB(0, 100, 0),     RGB(0, 50, 0)};
    // Ten bands, each 5 pixels high, go from white to dark green between y 280 and 330. Each ends
    // 5 pixels before the one above, which slants the right end: at count 400, w is 392 and the
    // lowest band ends at 392 - 45 = 347. Line and fill share a colour, so no outline shows.
    for (int k = 0; k < 10; ++k) {
        SetForeColor(backBuffer, stripes[k]);
        SetFillColor(backBuffer, stripes[k]);
        DrawBox(backBuffer, 0, 280 + 5 * k, w - 5 * k, 285 + 5 * k);
    }
    // The texts start at y 285 and 310, within the bar's height, so they have to come after the
    // bands or be painted over.
    DrawSplashText();
    // Nothing but the frame rhythm would hold the loading back: show the bar at once.
    FlipAndClearAtOnce(1);
}
