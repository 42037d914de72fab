// Every picture file the game loads, with the size it is loaded at: the one list that the
// generator writes from and the tests check against. Paths are relative to the program folder.
#pragma once

#include <string>
#include <vector>

// Builds the table of picture paths and pixel sizes in memory; no file is opened here.
// PictureFiles makes a fresh list on each call and returns it by value, so a caller may alter its
// own copy. Entries keep the order of the add calls, and nothing filters out a name added twice.
// Loops spell out the numbered and paired families, so their bounds and suffixes are part of the
// file names.
struct PictureFile {
    // Includes the folder, as in "graphics/bombs.bmp", while PictureSet keys its pictures without
    // "graphics/".
    std::string path;
    int width = 0;
    int height = 0;
};

inline std::vector<PictureFile> PictureFiles() {
    std::vector<PictureFile> files;
    auto add = [&](const std::string& name, int w, int h) {
        files.push_back({"graphics/" + name, w, h});
    };
    // Loaded behind the loading bar, in loading order.
    add("piecestats.bmp", 70, 20);
    add("bombs.bmp", 260, 20);
    add("detonators.bmp", 160, 20);
    add("linearrow.bmp", 220, 20);
    add("columnarrow.bmp", 220, 20);
    add("earth.bmp", 800, 40);
    // Gives "easy0.bmp" and then "easy.bmp": only the first of each pair has a digit.
    for (const char* b : {"easy", "medium", "hard"}) {
        add(std::string(b) + "0.bmp", 82, 28);
        add(std::string(b) + ".bmp", 82, 28);
    }
    for (const char* t : {"help", "menu", "high", "exit"}) {
        add(std::string(t) + "0.bmp", 40, 40);
        add(std::string(t) + "1.bmp", 40, 40);
    }
    add("menuhigh.bmp", 225, 75);
    add("menuhelp.bmp", 225, 75);
    add("cursor.bmp", 20, 20);
    add("cursor2.bmp", 20, 20);
    add("intro.bmp", 640, 480);
    add("star.bmp", 11, 11);
    // Both ends count and there is no zero padding: "work1.bmp" to "work10.bmp".
    for (int i = 1; i <= 10; ++i) add("work" + std::to_string(i) + ".bmp", 11, 11);
    add("statnumbers.bmp", 100, 10);
    add("scorenumbers.bmp", 200, 20);
    // 2400 is 48 cells of 50: the 47 characters of kGlyphCharacters and the end key. Another glyph
    // would widen the picture by 50.
    add("characterset.bmp", 2400, 50);
    add("select.bmp", 50, 50);
    add("rocklarge.bmp", 60, 60);
    add("rockmedium.bmp", 40, 40);
    add("rocksmall.bmp", 20, 20);
    add("cracked.bmp", 20, 20);
    for (int i = 0; i <= 5; ++i) add("megabomb" + std::to_string(i) + ".bmp", 40, 40);
    for (const char* b :
         {"fault", "kaboom", "single", "double", "triple", "quadrel", "megaquadrel"})
        add(std::string(b) + ".bmp", 220, 40);
    for (const char* m : {"classic", "bonus", "wickburn"}) {
        add(std::string(m) + "1.bmp", 130, 45);
        add(std::string(m) + "2.bmp", 130, 45);
    }
    for (const char* t : {"a", "b", "c"}) {
        add(std::string(t) + "2.bmp", 50, 50);
        add(std::string(t) + ".bmp", 50, 50);
    }
    add("bar.bmp", 250, 20);
    add("colorbar.bmp", 250, 20);
    add("highlight.bmp", 25, 20);
    add("level.bmp", 50, 19);
    add("height.bmp", 60, 22);
    add("transbar.bmp", 250, 20);
    add("transparency.bmp", 120, 22);
    add("music.bmp", 92, 15);
    add("soundfx.bmp", 92, 15);
    add("voice.bmp", 92, 15);
    add("check.bmp", 19, 15);
    add("boxhighlight.bmp", 19, 15);
    add("leftarrow1.bmp", 15, 15);
    add("leftarrow2.bmp", 15, 15);
    add("rightarrow1.bmp", 15, 15);
    add("rightarrow2.bmp", 15, 15);
    add("start1.bmp", 120, 37);
    add("start2.bmp", 120, 37);
    // The three frame sizes equal the widths and heights in kFrameLayouts, so a change must be
    // made in both places.
    add("classicframe.bmp", 304, 581);
    add("bonusframe.bmp", 308, 593);
    add("wickburnframe.bmp", 299, 571);
    add("blines.bmp", 111, 36);
    add("blevel.bmp", 106, 34);
    add("bheight.bmp", 123, 47);
    add("bbricks.bmp", 125, 34);
    add("bscore.bmp", 95, 35);
    add("numbers.bmp", 317, 36);
    for (int i = 2; i <= 24; ++i) {
        std::string n = std::to_string(i);
        // Pads the number to three digits: 2 gives "explosion/eexplo002.bmp", 24 gives
        // "explosion/eexplo024.bmp". The subtraction is unsigned, so a number of four digits would
        // wrap round to a huge count and the string constructor would throw.
        add("explosion/eexplo" + std::string(3 - n.size(), '0') + n + ".bmp", 80, 80);
    }
    for (int i = 12001; i <= 12015; ++i) add("explosion1/" + std::to_string(i) + ".bmp", 64, 64);

    // Loaded later by the menu, the game set-up and the endings.
    for (const char* s : {"menu", "worksback", "gameoverscreen", "newhighscreen", "rocketback"})
        add(std::string(s) + ".bmp", 800, 600);
    // Three modes with levels 0 to 20 make 63 pictures, the same range that MakeBackgrounds emits.
    for (const char* m : {"classic", "bonus", "wickburn"})
        for (int i = 0; i <= 20; ++i)
            add("backgrounds/" + std::string(m) + "/" + std::to_string(i) + ".bmp", 400, 300);
    // The capitals differ between these names, and matter where the file system tells case apart.
    add("classicStatus.bmp", 70, 480);
    add("BonusStatus.bmp", 70, 480);
    add("fuseStatus.bmp", 70, 480);
    add("playclassic.bmp", 275, 116);
    add("playbonus.bmp", 275, 116);
    add("playfuse.bmp", 275, 116);
    add("playtypea.bmp", 125, 40);
    add("playtypeb.bmp", 125, 40);
    add("playtypec.bmp", 125, 40);
    add("classicpieces.bmp", 640, 320);
    add("bonuspieces.bmp", 640, 560);
    add("piecefuse1.bmp", 640, 560);
    add("piecefuse2.bmp", 640, 480);
    add("piecefuse3.bmp", 640, 480);
    add("classicfill.bmp", 100, 20);
    add("bonusfill.bmp", 100, 20);
    add("fusefill.bmp", 100, 20);
    // This and the pause picture measure kFieldWidth by kFieldHeight, the whole playing field.
    add("gameover.bmp", 260, 420);
    add("pause.bmp", 260, 420);
    add("rocketsmall.bmp", 21, 50);
    add("rocketmed.bmp", 62, 150);
    add("rocket.bmp", 146, 355);
    add("rocketfire.bmp", 48, 40);
    add("rocketfire2.bmp", 48, 40);
    // The window's icon, set by the platform layer.
    add("icon.bmp", 64, 64);
    return files;
}
