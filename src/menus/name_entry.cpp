// The name entry of a new high score: the fly-in of the entry screen, the on-screen keyboard
// driven by pointer, pad or keys, and the reader of the end screens' controls.
#include "field/game_state.h"
#include "menus/high_scores.h"
#include "menus/menu_layout.h"
#include "platform/input.h"
#include "platform/music.h"
#include "platform/program.h"
#include "platform/replay.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/controls.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"
#include "shell/tables.h"

#include <algorithm>
#include <cctype>
#include <cmath>

std::string entryName;
int selectedGlyph = -1;

namespace {

// Scan codes of the letters a..z.
constexpr std::array<int, 26> kLetterKeys = {
    kKeyA, kKeyB, kKeyC, kKeyD, kKeyE, kKeyF, kKeyG, kKeyH, kKeyI, kKeyJ, kKeyK, kKeyL, kKeyM,
    kKeyN, kKeyO, kKeyP, kKeyQ, kKeyR, kKeyS, kKeyT, kKeyU, kKeyV, kKeyW, kKeyX, kKeyY, kKeyZ};

bool Held(int code) {
    return keyState[static_cast<std::size_t>(code)] != 0;
}

// A tile of the entry screen on its way from off the screen to its place.
struct FlyingTile {
    int x = 0, y = 0, targetX = 0, targetY = 0;
};

// A start position off one side of the screen, up to 400 pixels beyond it.
int OffScreen(int size) {
    const bool before = std::floor(Rnd() * 2) == 1;
    const int distance = static_cast<int>(std::floor(Rnd() * 400));
    return before ? -distance : size + distance;
}

int StepTowards(int position, int target) {
    if (position < target) return std::min(position + 5, target);
    return std::max(position - 5, target);
}

// The screen is cut into 50 x 50 tiles that fly in from every side over the game's last frame.
void FlyIn() {
    ScreenScope scope("highscore-open");
    std::array<FlyingTile, 192> tiles;
    int n = 0;
    for (int x = 0; x < kScreenWidth; x += 50)
        for (int y = 0; y < kScreenHeight; y += 50) {
            BltOpaque(scratchTiles[static_cast<std::size_t>(n)], 0, 0, 50, 50, backBuffer, x, y, 50,
                      50);
            FlyingTile& tile = tiles[static_cast<std::size_t>(n)];
            tile.targetX = x;
            tile.targetY = y;
            tile.x = OffScreen(kScreenWidth);
            tile.y = OffScreen(kScreenHeight);
            ++n;
        }
    bool moving = true;
    while (moving) {
        moving = false;
        BltOpaque(backBuffer, 0, 0, kScreenWidth, kScreenHeight, spareSurface, 0, 0, kScreenWidth,
                  kScreenHeight);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            FlyingTile& tile = tiles[i];
            tile.x = StepTowards(tile.x, tile.targetX);
            tile.y = StepTowards(tile.y, tile.targetY);
            if (tile.x != tile.targetX || tile.y != tile.targetY) moving = true;
            BltOpaque(backBuffer, tile.x, tile.y, 50, 50, scratchTiles[i], 0, 0, 50, 50);
        }
        FlipAndClear(0);
    }
}

void ToUpper(std::string& text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

} // namespace

bool ScoreQualifies() {
    return game.displayedScore > CurrentHighScoreTable()[4].score;
}

int InsertHighScore(const HighScoreEntry& entry) {
    HighScoreTable& table = CurrentHighScoreTable();
    int p = 0;
    for (int k = 3; k >= 0; --k)
        if (table[static_cast<std::size_t>(k)].score > entry.score) {
            p = k + 1;
            break;
        }
    for (int k = 3; k >= p; --k)
        table[static_cast<std::size_t>(k + 1)] = table[static_cast<std::size_t>(k)];
    table[static_cast<std::size_t>(p)] = entry;
    return p;
}

// In the order of the key table; a later match overrides an earlier one. Keys that give one
// glyph unshifted and another shifted ignore the unshifted meaning while either Shift key is
// held, so both Shift keys type the same. The unshifted = has no glyph and is ignored.
int KeyTableGlyph(bool& back) {
    const bool shift = Held(kKeyLeftShift) || Held(kKeyRightShift);
    int glyph = -1;
    for (int i = 0; i < 26; ++i)
        if (Held(kLetterKeys[static_cast<std::size_t>(i)])) glyph = i;
    if (Held(kKey0)) glyph = 26;
    if (Held(kKey1) && !shift) glyph = 27;
    for (int d = 2; d <= 6; ++d)
        if (Held(kKey1 + d - 1)) glyph = 26 + d;
    if (Held(kKey7) && !shift) glyph = 33;
    if (Held(kKey8)) glyph = 34;
    if (Held(kKey9)) glyph = 35;
    if (Held(kKey7) && shift) glyph = 36;     // &
    if (Held(kKey1) && shift) glyph = 37;     // !
    if (Held(kKeySlash) && shift) glyph = 38; // ?
    if (Held(kKeySlash) && !shift) glyph = 39;
    if (Held(kKeyEquals) && shift) glyph = 40; // +
    if (Held(kKeyMinus)) glyph = 41;
    if (Held(kKeySemicolon) && shift) glyph = 42;  // :
    if (Held(kKeyApostrophe) && shift) glyph = 43; // "
    if (Held(kKeyApostrophe) && !shift) glyph = 44;
    if (Held(kKeyPeriod) && !shift) glyph = 45;
    if (Held(kKeySpace)) glyph = 46;
    if (Held(kKeyBackspace)) back = true;
    if (Held(kKeyReturn)) glyph = kEndGlyph;
    return glyph;
}

void ControlCheckHigh() {
    ReadPointerAndKeys();
    const int glyph = KeyTableGlyph(backPressed);
    if (glyph != -1) {
        selectedGlyph = glyph;
        firePressed = true;
        cursorX = GlyphX(glyph) + 25;
        cursorY = GlyphY(glyph) + 25;
    }
    if (!firePressed) clickLatch = false;
    if (!backPressed) backLatch = false;
}

void DrawHigh() {
    selectedGlyph = -1;
    for (int i = 0; i < kGlyphCount; ++i) {
        const int x = GlyphX(i), y = GlyphY(i);
        const Surface& glyph = bigGlyphs[static_cast<std::size_t>(i)];
        if (Inside(GlyphArea(i), cursorX, cursorY)) {
            BltKeyed(backBuffer, x, y, 50, 50, bigGlyphs[49], 0, 0, 50, 50);
            selectedGlyph = i;
            BltKeyed(backBuffer, x, y, 50, 50, glyph, 0, 0, 50, 50);
        } else {
            BltKeyed(backBuffer, x + 5, y + 5, 40, 40, glyph, 0, 0, 50, 50);
        }
    }
    // Centred on x = 400, 70 pixels a letter.
    double x = 400 - 70 * (static_cast<double>(entryName.size()) / 2);
    for (char c : entryName) {
        const std::size_t j = characterSet.find(c);
        if (j != std::string::npos && j < bigGlyphs.size())
            BltKeyed(backBuffer, x, 280, 70, 70, bigGlyphs[j], 0, 0, 50, 50);
        x += 70;
    }
    BltKeyed(backBuffer, cursorX, cursorY, 20, 20, cursorSurface, 0, 0, 20, 20);
}

void NewHighScore() {
    // Quitting the program on the way here keeps the score, under the name an empty entry gets.
    if (!programRunning) {
        InsertHighScore({"WINNER", game.displayedScore, game.displayedLines, game.level});
        WriteHighScores();
        return;
    }
    CreateBlankSurface(spareSurface, kScreenWidth, kScreenHeight, 0);
    BltOpaque(spareSurface, 0, 0, kScreenWidth, kScreenHeight, primarySurface, 0, 0, kScreenWidth,
              kScreenHeight);
    LoadSurface(backgroundSurface, "\\graphics\\newhighscreen.bmp", kScreenWidth, kScreenHeight, 0);
    BltOpaque(backBuffer, 0, 0, kScreenWidth, kScreenHeight, backgroundSurface, 0, 0, kScreenWidth,
              kScreenHeight);
    entryName.clear();
    StopMusic();
    int track = kHighScoreTrack;
    PlayMusic(track, true);
    DrawHigh();
    FlyIn();

    // A rotate key still held from the game is let go first. The last fly-in frame left the bare
    // entry picture in the back buffer, so the keyboard is drawn again for the frame that stays
    // on the screen meanwhile.
    inputFlip = false;
    DrawHigh();
    FlipAndClear(0);
    {
        ScreenScope scope("highscore");
        do {
            ControlCheck();
        } while (inputFlip && programRunning);
        PlaySfx(kVoiceYouWin + Int(Rnd() * 3));

        // The quit key ends the entry as the end key does: the score is kept.
        while (programRunning) {
            ControlCheckHigh();
            if (firePressed && !clickLatch && selectedGlyph != -1) {
                clickLatch = true;
                if (selectedGlyph == kEndGlyph) break;
                PlaySfx(kSoundBubble);
                if (entryName.size() < kMaxNameLength)
                    entryName += characterSet.at(static_cast<std::size_t>(selectedGlyph));
            }
            if (backPressed && !backLatch && !entryName.empty()) {
                backLatch = true;
                PlaySfx(kSoundPop);
                entryName.pop_back();
            }
            DrawHigh();
            FlipAndClear(0);
        }

        PlaySfx(kSoundLevel);
        if (entryName.empty()) entryName = "winner";
        while (firePressed && programRunning) ControlCheckHigh();
        while (backPressed && programRunning) ControlCheckHigh();
    }
    ToUpper(entryName);
    InsertHighScore({entryName, game.displayedScore, game.displayedLines, game.level});
    KeepRecording();
    if (!Replaying()) WriteHighScores();
}
