// Contact sheet and mock screens for looking at the generated pictures.
#include "review.h"

#include "asset_list.h"
#include "text.h"

#include <algorithm>
#include <filesystem>

// Lays finished pictures out for viewing, either all on one labelled sheet or put together as
// play, menu, name entry and final screens. Pictures are fetched by name through Find, which
// throws if one is missing, so the set must be filled first. The set itself is never changed:
// screens are built on copies, mostly by keyed copies from back to front, with text and outlines
// drawn through a Painter. Positions are plain numbers here, so a change in the game's layout has
// to be repeated by hand.
void WriteContactSheet(const PictureSet& set, const std::string& path) {
    const int sheetWidth = 2440, gap = 12, label = 14;
    struct Placed {
        std::string name;
        int x, y;
    };
    // Positions are worked out before anything is drawn, because the sheet's height is known only
    // after the last row.
    std::vector<Placed> placed;
    int x = gap, y = gap, rowHeight = 0;
    for (const PictureFile& f : PictureFiles()) {
        // Drops the nine characters of "graphics/", since Emit stores pictures without that
        // prefix.
        const std::string name = f.path.substr(9);
        // Narrow pictures still get 60 pixels, to leave some room for the name: a 20 x 20 picture
        // takes up 60 x 34.
        const int w = std::max(f.width, 60), h = f.height + label;
        // The 2400-pixel character set just fits at the start of a row: 12 + 2400 + 12 is 2424.
        // The next picture then starts a new row.
        if (x + w + gap > sheetWidth) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.push_back({name, x, y});
        x += w + gap;
        rowHeight = std::max(rowHeight, h);
    }
    // y is still the top of the last row, so that row's height is added here.
    Canvas sheet = MakeCanvas(sheetWidth, y + rowHeight + gap);
    FillRect(sheet, 0, 0, sheet.width, sheet.height, {40, 44, 52});
    for (const Placed& p : placed) {
        const Canvas& c = Find(set, p.name);
        // One pixel larger on each side than the picture that is copied over it, so a thin border
        // remains.
        FillRect(sheet, p.x - 1, p.y - 1, c.width + 2, c.height + 2, {90, 96, 110});
        CopyRect(sheet, p.x, p.y, c, 0, 0, c.width, c.height);
        // Fully transparent pixels become solid black, so the key colour shows as black and the
        // sheet's background does not come through.
        for (int j = 0; j < c.height; ++j)
            for (int i = 0; i < c.width; ++i)
                if (GetAlpha(c, i, j) == 0) PutPixel(sheet, p.x + i, p.y + j, {0, 0, 0});
    }
    {
        // Names are drawn after all pixel copies, with the baseline 11 pixels below the picture,
        // inside the 14-pixel label band.
        Painter painter(sheet);
        for (const Placed& p : placed) {
            const Canvas& c = Find(set, p.name);
            DrawPlainText(painter.cr, p.name, p.x, p.y + c.height + 11, Font::Sans, 10,
                          Rgb(220, 225, 235));
        }
    }
    WritePng(path, sheet);
}

namespace {

// The game's keyed blit: black source pixels are skipped; sizes stretch by nearest neighbour.
void Keyed(Canvas& dest, const Canvas& src, int x, int y, int w = -1, int h = -1, int sx = 0,
           int sy = 0, int sw = -1, int sh = -1) {
    // -1 stands for "not given". The source size must be settled first, because the destination
    // size falls back on it.
    if (sw < 0) sw = src.width;
    if (sh < 0) sh = src.height;
    if (w < 0) w = sw;
    if (h < 0) h = sh;
    // Cutting before stretching keeps neighbouring tiles out of the result. Nearest neighbour
    // mixes no colours, so black is still exactly black when the keyed copy tests for it.
    Canvas part = MakeCanvas(sw, sh);
    CopyRect(part, 0, 0, src, sx, sy, sw, sh);
    CopyKeyed(dest, x, y, ScaleNearest(part, w, h));
}

// Multiplies the colours in a rectangle by f, which must lie between 0 and 1 or the result may not
// fit in a byte. Fractions are cut off: 201 at 0.5 becomes 100.
void Fade(Canvas& c, int x, int y, int w, int h, double f) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const Pixel p = GetPixel(c, i, j);
            if (!p.r && !p.g && !p.b) continue;
            PutPixel(c, i, j,
                     {static_cast<std::uint8_t>(p.r * f), static_cast<std::uint8_t>(p.g * f),
                      static_cast<std::uint8_t>(p.b * f)});
        }
}

// Draws a number right-aligned the way the play screen does: last digit's left edge at x.
void PanelNumber(Canvas& screen, const PictureSet& set, long value, int x, int y) {
    const Canvas& strip = Find(set, "numbers.bmp");
    const std::string s = std::to_string(value);
    // Runs from the last digit to the first: 37 at x = 750 puts the 7 at 750 and the 3 at 723. The
    // value must not be negative, as a minus sign has no tile.
    for (int i = static_cast<int>(s.size()) - 1, px = x; i >= 0; --i, px -= 27) {
        // The 29-pixel tiles are set only 27 apart, so they overlap; the keyed copy keeps one
        // tile's black edge from cutting into the next digit.
        Canvas tile = MakeCanvas(29, 36);
        CopyRect(tile, 0, 0, strip, 29 * (s[i] - '0'), 0, 28, 36);
        Keyed(screen, tile, px, y);
    }
}

// Cuts one 80 x 80 piece picture from the mode's sheet. fuse counts from 0 and the files from 1,
// so fuse 2 reads piecefuse3.bmp; the other modes ignore it.
Canvas PiecePic(const PictureSet& set, int mode, int kind, int rotation, int fuse) {
    const std::string sheet = mode == 0   ? "classicpieces.bmp"
                              : mode == 1 ? "bonuspieces.bmp"
                                          : "piecefuse" + std::to_string(fuse + 1) + ".bmp";
    Canvas pic = MakeCanvas(80, 80);
    // Kinds below 12 stand two to a row with four rotations each: kind 7, rotation 2 is at x =
    // 480, y = 240. Kinds from 12 up have one picture each in the row at y = 480, and rotation is
    // ignored.
    if (kind >= 12)
        CopyRect(pic, 0, 0, Find(set, sheet), (kind - 12) * 80, 480, 80, 80);
    else
        CopyRect(pic, 0, 0, Find(set, sheet), ((kind % 2) * 4 + rotation) * 80, (kind / 2) * 80, 80,
                 80);
    return pic;
}

// Builds the screen from back to front: background, panels, field, falling piece, frame, next
// piece, figures and banner. A later keyed copy covers an earlier one wherever it is not black, so
// the order matters.
Canvas PlayScreen(const PictureSet& set, int mode, bool outline) {
    static const char* modes[] = {"classic", "bonus", "wickburn"};
    static const int fade[3][4] = {{90, 71, 130, 212}, {90, 71, 130, 211}, {88, 67, 134, 219}};
    // Picks the background and is also the figure shown under the level label, so the two agree.
    const int level = mode == 2 ? 6 : 3;
    Canvas bg =
        Find(set, "backgrounds/" + std::string(modes[mode]) + "/" + std::to_string(level) + ".bmp");
    // The rectangle is in the background's own pixels, so the fading has to come before the
    // stretch to 800 x 600.
    Fade(bg, fade[mode][0], fade[mode][1], fade[mode][2], fade[mode][3], 0.5);
    Canvas screen = ScaleNearest(bg, 800, 600);
    static const char* panels[] = {"playclassic.bmp", "playbonus.bmp", "playfuse.bmp"};
    Keyed(screen, Find(set, panels[mode]), 510, 40);
    if (mode != 2) Keyed(screen, Find(set, "playtypec.bmp"), 585, 130);
    Keyed(screen, Find(set, "piecestats.bmp"), 30, 60);

    // A field part way through a game.
    Canvas field = MakeCanvas(260, 420);
    static const char* fills[] = {"classicfill.bmp", "bonusfill.bmp", "fusefill.bmp"};
    // A fixed seed gives the same field on every run, so previews can be compared.
    Random rnd(5);
    if (mode != 2)
        for (int row = 17; row <= 20; ++row)
            for (int col = 0; col < 13; ++col) {
                // This draw comes before the one that picks the tile, so a change to the test
                // alters the rest of the field too.
                if (rnd.Int(6) == 0) continue;
                CopyRect(field, col * 20, row * 20, Find(set, fills[mode]), 20 * rnd.Int(5), 0, 20,
                         20);
            }
    // x and y give the top left corner of the 80 x 80 piece picture within the field, in pixels
    // and not in cells.
    struct Stamp {
        int kind, rot, x, y, fuse;
    };
    const Stamp classic[] = {
        {1, 0, 0, 280, 0}, {3, 1, 40, 260, 0}, {5, 2, 160, 280, 0}, {0, 1, 200, 240, 0}};
    const Stamp bonus[] = {
        {7, 0, 0, 300, 0}, {9, 0, 60, 280, 0}, {8, 2, 140, 280, 0}, {11, 1, 180, 260, 0}};
    const Stamp fuse[] = {{0, 0, 0, 380, 0},   {1, 2, 60, 360, 1},  {3, 0, 120, 360, 2},
                          {9, 0, 160, 320, 1}, {6, 1, 180, 280, 0}, {4, 0, 20, 320, 2},
                          {7, 2, 100, 280, 1}, {10, 1, 0, 220, 0}};
    // The copy is keyed because the pictures overlap; a plain copy would wipe out neighbours with
    // the black round each piece.
    auto stamp = [&](const Stamp& s) {
        CopyKeyed(field, s.x, s.y, PiecePic(set, mode, s.kind, s.rot, s.fuse));
    };
    if (mode == 0)
        for (const Stamp& s : classic) stamp(s);
    if (mode == 1)
        for (const Stamp& s : bonus) stamp(s);
    if (mode == 2) {
        for (const Stamp& s : fuse) stamp(s);
        Canvas charge = MakeCanvas(20, 20);
        // Takes the 20 x 20 tile at x = 268, y = 500, and the next line puts it in column 10 of
        // the bottom row.
        CopyRect(charge, 0, 0, Find(set, "piecefuse1.bmp"), 208 + 20 * 3, 500, 20, 20);
        CopyKeyed(field, 200, 400, charge);
        CopyKeyed(field, 160, 120 + 200, Find(set, "rockmedium.bmp"));
    }
    // Empty cells are black and therefore skipped, which lets the faded background show through
    // the field.
    Keyed(screen, field, 181, 147);
    if (mode == 0) { // a type-C bomb
        Keyed(screen, Find(set, "megabomb1.bmp"), 181 + 120, 147 + 380);
        Keyed(screen, Find(set, "megabomb4.bmp"), 181 + 120, 147 + 380);
    }
    // The falling piece.
    const int fallKind = mode == 0 ? 6 : mode == 1 ? 14 : 8;
    // Field offset (100, 100) from the field's corner at (181, 147). In mode 1 the kind is 14, so
    // the rotation has no effect.
    Keyed(screen, PiecePic(set, mode, fallKind, 1, 2), 181 + 100, 147 + 100);

    static const char* frames[] = {"classicframe.bmp", "bonusframe.bmp", "wickburnframe.bmp"};
    const FrameLayout& f = kFrameLayouts[mode];
    // Drawn after the field and the falling piece: the black window leaves them visible, and the
    // border covers whatever sticks out.
    Keyed(screen, Find(set, frames[mode]), f.x, f.y);
    // Next piece, placed as the game places it.
    const int next = mode == 0 ? 0 : mode == 1 ? 15 : 12;
    // The offsets depend on the kind. Kind 0 lands at x = 296 and 40 below the frame's top, kinds
    // 12 and 15 at x = 291 and the same height.
    const int nx = (next == 0 || next == 2 || next == 11) ? 296 : 291;
    int ny = f.y + 45;
    if (next == 0) ny -= 5;
    if (next == 2) ny -= 10;
    if (next >= 8 && next <= 10) ny -= 5;
    if (next > 11) ny -= 5;
    // The 80 x 80 picture is shrunk to half size for the box.
    Keyed(screen, PiecePic(set, mode, next, 0, 0), nx, ny, 40, 40);

    static const char* status[] = {"classicStatus.bmp", "BonusStatus.bmp", "fuseStatus.bmp"};
    // A copy, because the counts are written into it before it goes on the screen.
    Canvas panel = Find(set, status[mode]);
    const int kinds = mode == 0 ? 7 : mode == 1 ? 16 : 14;
    for (int k = 0; k < kinds; ++k) {
        // Made-up counts from 0 to 22, beginning 3, 10, 17, 1. None has more than two digits, so
        // they use only x = 60 and x = 50.
        const std::string s = std::to_string((k * 7 + 3) % 23);
        for (int i = static_cast<int>(s.size()) - 1, x = 60; i >= 0; --i, x -= 10)
            CopyRect(panel, x, 10 + 30 * k, Find(set, "statnumbers.bmp"), 10 * (s[i] - '0'), 0, 10,
                     10);
    }
    Keyed(screen, panel, 30, 90);
    Keyed(screen, Find(set, "bscore.bmp"), 600, 200);
    PanelNumber(screen, set, 48250, 750, 250);
    Keyed(screen, Find(set, mode == 2 ? "bbricks.bmp" : "blines.bmp"), 600, 300);
    PanelNumber(screen, set, 37, 750, 350);
    Keyed(screen, Find(set, "blevel.bmp"), 600, 400);
    PanelNumber(screen, set, level, 750, 450);
    Keyed(screen, Find(set, "bheight.bmp"), 600, 500);
    PanelNumber(screen, set, 2, 750, 550);
    // A banner as FlashScore leaves it.
    Canvas banner = Find(set, mode == 2 ? "kaboom.bmp" : "triple.bmp");
    const std::string points = "1200";
    // Starts at 216 - 64 = 152, and the last digit, at 200, ends on the banner's right edge at
    // 220. Digits are 20 wide but 16 apart, so they too need the keyed copy.
    for (int i = 0, x = 216 - 16 * 4; i < 4; ++i, x += 16) {
        Canvas digit = MakeCanvas(20, 20);
        CopyRect(digit, 0, 0, Find(set, "scorenumbers.bmp"), 20 * (points[i] - '0'), 0, 20, 20);
        CopyKeyed(banner, x, 20, digit);
    }
    // The 220-pixel banner is centred over the 260-pixel field: 181 + 20 is 201.
    Keyed(screen, banner, 201, mode == 2 ? 90 : 75);
    if (outline) {
        Painter p(screen);
        // The half-pixel shift puts the line on the pixels just outside the field, so no field
        // pixel is hidden.
        cairo_rectangle(p.cr, kFieldX - 0.5, kFieldY - 0.5, kFieldWidth + 1, kFieldHeight + 1);
        Stroke(p.cr, {1, 0, 1}, 1);
    }
    return screen;
}

// Page 0 is the main menu, 1 the high scores and 2 the help. Each branch draws its own content;
// the tabs and the cursor are added afterwards for all three.
Canvas MenuScreen(const PictureSet& set, int page, bool outline) {
    Canvas screen = Find(set, "menu.bmp");
    if (page == 0) {
        Keyed(screen, Find(set, "classic1.bmp"), 547, 130);
        Keyed(screen, Find(set, "bonus2.bmp"), 470, 175);
        Keyed(screen, Find(set, "wickburn1.bmp"), 624, 175);
        Keyed(screen, Find(set, "a.bmp"), 510, 230);
        Keyed(screen, Find(set, "b2.bmp"), 587, 230);
        Keyed(screen, Find(set, "c2.bmp"), 664, 230);
        // Sliders as DrawMenu draws them: the fill up to the value, the frame, the caption.
        auto slider = [&](const char* fill, int y, int value, const char* label, int lx, int ly) {
            // Source and destination have the same width, so the fill is uncovered step by step
            // and not stretched: value 3 shows 100 pixels, value 0 still 25. The bar then goes
            // over it.
            Keyed(screen, Find(set, fill), 487, y, 25 * (value + 1), 20, 0, 0, 25 * (value + 1),
                  20);
            Keyed(screen, Find(set, "bar.bmp"), 487, y);
            Keyed(screen, Find(set, label), lx, ly);
        };
        slider("colorbar.bmp", 302, 3, "level.bmp", 587, 283);
        // Marks the seventh step of the slider, at x = 637, apart from the filled part, which ends
        // at 587.
        Keyed(screen, Find(set, "highlight.bmp"), 487 + 25 * 6, 302);
        slider("colorbar.bmp", 340, 1, "height.bmp", 582, 322);
        slider("transbar.bmp", 378, 5, "transparency.bmp", 552, 361);
        Keyed(screen, Find(set, "music.bmp"), 487, 405);
        Keyed(screen, Find(set, "soundfx.bmp"), 487, 425);
        Keyed(screen, Find(set, "voice.bmp"), 487, 445);
        Keyed(screen, Find(set, "boxhighlight.bmp"), 487, 425);
        Keyed(screen, Find(set, "check.bmp"), 490, 405);
        Keyed(screen, Find(set, "check.bmp"), 490, 445);
        Keyed(screen, Find(set, "leftarrow2.bmp"), 570, 405);
        Keyed(screen, Find(set, "rightarrow1.bmp"), 722, 405);
        Keyed(screen, Find(set, "start1.bmp"), 632, 475);
        // The painter lives only to the end of this branch, so text drawing is over before the
        // tabs are copied on to the same canvas.
        Painter p(screen);
        DrawPlainText(p.cr, "Random", 590, 417, Font::Sans, 12, Rgb(250, 200, 0));
    } else if (page == 1) {
        // A plain copy: the heading's black pixels also replace the menu picture beneath.
        CopyRect(screen, 455, 80, Find(set, "menuhigh.bmp"), 0, 0, 225, 75);
        Keyed(screen, Find(set, "playbonus.bmp"), 512, 145, 200, 81);
        Keyed(screen, Find(set, "playtypea.bmp"), 549, 228);
        Painter p(screen);
        // The first pair is spelled out so that the compiler can deduce the list's type; the rest
        // are converted to it.
        for (const auto& [x, t] :
             {std::pair{477, "Champion"}, {592, "Score"}, {682, "Lines"}, {732, "Lv"}})
            DrawPlainText(p.cr, t, x, 307, Font::Sans, 12, Rgb(100, 150, 255));
        cairo_move_to(p.cr, 475, 310.5);
        cairo_line_to(p.cr, 750, 310.5);
        SetColour(p.cr, Rgb(100, 150, 255));
        cairo_stroke(p.cr);
        const char* names[] = {"AURORA", "KESTREL", "MOJO", "VELVET", "GIZMO"};
        for (int k = 0; k < 5; ++k)
            DrawPlainText(p.cr, std::to_string(k + 1) + ". " + names[k], 477, 329 + 20 * k,
                          Font::Sans, 12, Rgb(255, 255, 155));
    } else {
        CopyRect(screen, 455, 80, Find(set, "menuhelp.bmp"), 0, 0, 225, 75);
        Keyed(screen, Find(set, "playbonus.bmp"), 512, 135, 200, 70);
        Keyed(screen, Find(set, "playtypea.bmp"), 581, 380, 62, 20);
        Painter p(screen);
        const char* lines[] = {"This game is played very similair to Classic",
                               "Quadrel, except for the fact we have added 5",
                               "new pieces, plus 4 Bonus Pieces. Each",
                               "Bonus Piece (Bomb, Earthquake, LineClear &",
                               "ColumnClear) has 2 different functions. One"};
        for (int i = 0; i < 5; ++i)
            DrawPlainText(p.cr, lines[i], 465, 217 + 15 * i, Font::Sans, 12, Rgb(250, 200, 0));
    }
    // The open page's tab uses the picture ending in 1, the others the one ending in 0.
    Keyed(screen, Find(set, page == 0 ? "menu1.bmp" : "menu0.bmp"), 450, 10);
    Keyed(screen, Find(set, page == 1 ? "high1.bmp" : "high0.bmp"), 500, 10);
    Keyed(screen, Find(set, page == 2 ? "help1.bmp" : "help0.bmp"), 550, 10);
    Keyed(screen, Find(set, "exit0.bmp"), 725, 10);
    Keyed(screen, Find(set, "cursor.bmp"), 640, 250);
    if (outline) {
        // The hit areas of the main page, to compare with what the picture shows.
        Painter p(screen);
        // Each entry is left, top, right, bottom, not a position with a size.
        const int areas[][4] = {
            {449, 9, 491, 51},    {499, 9, 541, 51},    {549, 9, 591, 51},    {724, 9, 766, 51},
            {546, 129, 678, 176}, {469, 174, 601, 221}, {623, 174, 755, 221}, {509, 229, 561, 281},
            {586, 229, 638, 281}, {663, 229, 715, 281}, {487, 302, 737, 322}, {487, 340, 737, 360},
            {487, 378, 737, 398}, {486, 406, 506, 421}, {486, 426, 506, 441}, {486, 446, 506, 461},
            {569, 404, 586, 421}, {721, 404, 738, 421}, {631, 474, 743, 513}, {487, 325, 568, 353},
            {572, 325, 653, 353}, {657, 325, 738, 353}};
        for (const auto& a : areas) {
            // Turns the corners into a width and height: 449, 9, 491, 51 becomes 42 x 42. The half
            // pixel keeps the line sharp.
            cairo_rectangle(p.cr, a[0] + 0.5, a[1] + 0.5, a[2] - a[0], a[3] - a[1]);
            Stroke(p.cr, {1, 0, 0}, 1);
        }
    }
    return screen;
}

Canvas NameEntryScreen(const PictureSet& set) {
    Canvas screen = Find(set, "newhighscreen.bmp");
    const Canvas& strip = Find(set, "characterset.bmp");
    auto glyph = [&](int i) {
        Canvas g = MakeCanvas(50, 50);
        CopyRect(g, 0, 0, strip, 50 * i, 0, 50, 50);
        return g;
    };
    for (int i = 0; i < 48; ++i) {
        // Twelve glyphs to a row, four rows: glyph 17 is in column 5 of row 1, at x = 350, y =
        // 415.
        const int x = 100 + 50 * (i % 12), y = 360 + 55 * (i / 12);
        if (i == 17) {
            Keyed(screen, Find(set, "select.bmp"), x, y);
            Keyed(screen, glyph(i), x, y);
        } else {
            // Other glyphs are shrunk to 40 pixels and moved in by 5, so they stay centred in
            // their 50-pixel cells.
            Keyed(screen, glyph(i), x + 5, y + 5, 40, 40);
        }
    }
    const std::string name = "rocket";
    // Six letters start at 400 - 210 = 190 and end at 610. The division drops a remainder, so an
    // odd length would sit half a letter to the right.
    int x = 400 - 70 * static_cast<int>(name.size() / 2);
    for (char ch : name) {
        // The position in kGlyphCharacters is also the glyph's number in the strip. The character
        // must occur there, or there is no valid glyph to cut out.
        const int j = static_cast<int>(std::string(kGlyphCharacters).find(ch));
        Keyed(screen, glyph(j), x, 280, 70, 70);
        x += 70;
    }
    Keyed(screen, Find(set, "cursor.bmp"), 960 / 2 + 5, 385 + 55);
    return screen;
}

Canvas FinalScreen(const PictureSet& set) {
    Canvas screen = Find(set, "gameoverscreen.bmp");
    const Canvas& strip = Find(set, "characterset.bmp");
    const std::string score = "125430";
    for (std::size_t i = 0; i < score.size(); ++i) {
        Canvas g = MakeCanvas(50, 50);
        // The digits follow 26 other glyphs, so '1' is glyph 27 and starts at x = 1350.
        CopyRect(g, 0, 0, strip, 50 * (26 + score[i] - '0'), 0, 50, 50);
        Keyed(screen, g, 20 + 50 * static_cast<int>(i), 110);
    }
    // Halving the whole strip once puts glyph i at 25 * i, ready for the names and scores below.
    const Canvas small = ScaleNearest(strip, 1200, 25);
    const char* names[] = {"aurora", "kestrel", "mojo", "velvet", "gizmo"};
    const char* scores[] = {"24800", "16650", "10100", "5900", "2050"};
    for (int k = 0; k < 5; ++k) {
        int x = 20;
        for (const char* s = names[k]; *s; ++s, x += 25) {
            Canvas g = MakeCanvas(25, 25);
            CopyRect(g, 0, 0, small, 25 * static_cast<int>(std::string(kGlyphCharacters).find(*s)),
                     0, 25, 25);
            Keyed(screen, g, x, 400 + 35 * k);
        }
        // Scores begin at a fixed x, which leaves room for names of up to eight letters: 20 + 8 *
        // 25 is 220.
        x = 230;
        for (const char* s = scores[k]; *s; ++s, x += 25) {
            Canvas g = MakeCanvas(25, 25);
            CopyRect(g, 0, 0, small, 25 * (26 + *s - '0'), 0, 25, 25);
            Keyed(screen, g, x, 400 + 35 * k);
        }
    }
    Painter p(screen);
    const char* credits[] = {"BRIXELLA",
                             "",
                             "                                   Design",
                             "                                   The Brixella Team",
                             "",
                             "Programming",
                             "",
                             "Graphics"};
    for (int k = 0; k < 8; ++k) {
        const double y = 200 + 15 * k;
        const std::array<Colour, 4> layers = {Rgb(0, 0, 0), Rgb(100, 100, 100), Rgb(175, 175, 175),
                                              Rgb(255, 255, 255)};
        // Each line is drawn four times from black to white, one pixel further right and down each
        // time, so the white text ends on top with a dark edge at its upper left.
        for (int l = 0; l < 4; ++l)
            DrawPlainText(p.cr, credits[k], 430 + l, y + l + 12, Font::Sans, 12, layers[l]);
    }
    return screen;
}

} // namespace

// The folder is created before the first picture is written; an error is thrown on to main, which
// reports it. Each mode is written twice, with and without the field's outline, and the hit areas
// are drawn only over page 0, which they describe.
void WritePreviews(const PictureSet& set, const std::string& dir) {
    std::filesystem::create_directories(dir);
    static const char* modes[] = {"classic", "bonus", "wickburn"};
    for (int m = 0; m < 3; ++m) {
        WritePng(dir + "/play-" + modes[m] + ".png", PlayScreen(set, m, false));
        WritePng(dir + "/play-" + modes[m] + "-field.png", PlayScreen(set, m, true));
    }
    for (int page = 0; page < 3; ++page)
        WritePng(dir + "/menu-" + std::to_string(page) + ".png", MenuScreen(set, page, false));
    WritePng(dir + "/menu-hit-areas.png", MenuScreen(set, 0, true));
    WritePng(dir + "/name-entry.png", NameEntryScreen(set));
    WritePng(dir + "/final.png", FinalScreen(set));
}
