// CheckLine: the row search on the field picture, the score table, lines and levels by game
// type, and the animation in which the cleared cells fly off while the blocks above slide down.
#include "game/line_check.h"

#include "bonus/bomb_land.h"
#include "bonus/column_pieces.h"
#include "bonus/earthquake.h"
#include "bonus/line_pieces.h"
#include "field/banner_sparks.h"
#include "field/game_state.h"
#include "field/playfield.h"
#include "field/type_c_bomb.h"
#include "game/type_c_detonation.h"
#include "platform/fatal.h"
#include "platform/screen.h"
#include "shell/constants.h"
#include "shell/graphics.h"
#include "shell/random.h"
#include "shell/sounds.h"

#include <algorithm>

namespace {

// The voice that names a clear of n rows.
int ClearVoice(int n) {
    if (n == 1) return Int(Rnd() * 5 + kVoiceSingle);
    if (n == 2) return Int(Rnd() * 5 + kVoiceDouble);
    if (n == 3) return Int(Rnd() * 5 + kVoiceTriple);
    if (n == 4) return Int(Rnd() * 5 + kVoiceQuadrel);
    return Int(Rnd() * 3 + kVoiceMegaQuadrel);
}

// The landed bonus piece's effect, land or flip, after its 100 points; the row search sees what
// it left in the field.
void RunBonusEffect() {
    const int piece = game.currentPiece;
    if (piece < kFirstBonusPiece || piece > kQuakePiece) return;
    game.score += 100;
    const bool flipped = game.flipActivated == 1;
    if (piece == kBombPiece) BombLand();
    if (piece == kColumnPiece) flipped ? ColumnFill() : ColumnClear();
    if (piece == kLinePiece) flipped ? SingleFall() : SingleClear();
    if (piece == kQuakePiece) Earthquake();
}

void CountLines(int n) {
    if (game.gameType == kTypeA) {
        game.lines += n;
        // The level rises only when the tens of the line count overtake it, and never beyond 20:
        // a clear past 210 lines neither shows level 21 nor sounds a level rise.
        const int reached = std::min(game.lines / 10, 20);
        if (reached > game.level) {
            game.level = reached;
            game.levelUpPending = 1;
        }
    } else if (game.gameType == kTypeB) {
        game.lines -= n;
        if (game.lines < 0) game.lines = 0;
    } else {
        game.lines += n;
    }
}

// Every cell of the full rows becomes a flying tile; the rows are painted black.
int CutClearedCells(int n) {
    Surface& field = fieldSurfaces[0];
    int k = 0;
    for (int r = 1; r <= n; ++r) {
        const int top = At(game.clearedRowTop, r, "clearedRowTop");
        for (int x = 0; x <= 240; x += 20) {
            Surface& tile = At(scratchTiles, k, "scratchTiles");
            BltOpaque(tile, 0, 0, 20, 20, field, x, top, 20, 20);
            EmptyFieldRect(x, top, x + 20, top + 20);
            Particle& p = At(particles, k, "particles");
            p.x = x;
            p.y = top;
            p.xSpeed = Signed(Int(Rnd() * 5000 + 1) / 1000.0);
            p.size = 20;
            ++k;
        }
    }
    return k;
}

// True for a cleared row (by its top) that passes through the type-C bomb.
bool ThroughBomb(int top) {
    return TypeCBombGame() && (top == game.bombY || top == game.bombY + 20);
}

// Moves everything in columns x1..x2 above the row whose top is `top` down by `step` pixels, the
// vacated strip at the top black.
void SlideDown(int x1, int x2, int top, int step) {
    Surface& field = fieldSurfaces[0];
    BltOpaque(field, x1, step, x2 - x1, top, field, x1, 0, x2 - x1, top);
    EmptyFieldRect(x1, 0, x2, step);
}

// The tiles drift sideways, rise and shrink while everything above each cleared row slides
// down by one row per cleared row below it, over 20 frames.
void AnimateClear(int n, int tiles) {
    ScreenScope scope("lineclear");
    const bool typeC = TypeCBombGame();
    // The bomb sinks one pixel a step for every cleared row below it. A row through it does not
    // move it, nor what rests on it: its two columns stay, and only the others come down over
    // that row (else the blocks above the bomb would slide into its square, which the next
    // movement test paints over).
    int bombDrawY = game.bombY;
    int step = 0;
    bool alive = true;
    while (alive) {
        alive = false;
        for (int i = 0; i < tiles; ++i) {
            Particle& p = particles[static_cast<std::size_t>(i)];
            if (p.size <= 0) continue;
            BltKeyed(backBuffer, kFieldScreenX + p.x, kFieldScreenY + p.y, p.size, p.size,
                     scratchTiles[static_cast<std::size_t>(i)], 0, 0, 20, 20);
            p.x += p.xSpeed + 0.05;
            p.y -= 1;
            p.size -= 0.4;
            if (p.size > 0) alive = true;
        }
        if (step < 20) {
            step += 1;
            RestoreField();
            for (int r = n; r >= 1; --r) {
                const int top = game.clearedRowTop[static_cast<std::size_t>(r)];
                if (ThroughBomb(top)) {
                    SlideDown(0, game.bombX, top, step);
                    SlideDown(game.bombX + kBombSize, kFieldWidth, top, step);
                } else {
                    SlideDown(0, kFieldWidth, top, step);
                }
                if (typeC && top > game.bombY + 20) bombDrawY += 1;
            }
        }
        DrawPlayfield();
        if (typeC) DrawBomb(bombDrawY);
        FlipAndClear(0);
    }
    // The top rows the collapse has emptied: one per cleared row, in the bomb's columns one per
    // cleared row that did not pass through it.
    int bombColumnRows = n;
    for (int r = 1; r <= n; ++r)
        if (ThroughBomb(game.clearedRowTop[static_cast<std::size_t>(r)])) --bombColumnRows;
    if (bombColumnRows == n) {
        EmptyFieldRect(0, 0, kFieldWidth, 20 * n);
    } else {
        EmptyFieldRect(0, 0, game.bombX, 20 * n);
        EmptyFieldRect(game.bombX + kBombSize, 0, kFieldWidth, 20 * n);
        if (bombColumnRows > 0)
            EmptyFieldRect(game.bombX, 0, game.bombX + kBombSize, 20 * bombColumnRows);
    }
    if (typeC) game.bombY = bombDrawY;
}

} // namespace

std::int64_t ClearPoints(int n, int level) {
    const std::int64_t l = level + 1;
    if (n == 1) return 125 * l;
    if (n == 2) return 375 * l;
    if (n == 3) return 615 * l;
    if (n == 4) return 975 * l;
    return 1775 * (l + (n - 4));
}

void FindFullRows() {
    game.linesThisCheck = 0;
    for (int y = 410; y >= 10; y -= 20) {
        bool full = true;
        for (int x = 10; x <= 250 && full; x += 20) full = CellOccupied(x, y);
        if (!full) continue;
        game.linesThisCheck += 1;
        At(game.clearedRowTop, game.linesThisCheck, "clearedRowTop") = y - 10;
        if (TypeCBombGame()) MarkBombHalf(y - 10);
    }
}

void CheckLine() {
    RunBonusEffect();
    const bool typeC = TypeCBombGame();
    if (typeC) PaintBombForSearch();
    FindFullRows();
    if (typeC) EmptyBombSquare();
    const int n = game.linesThisCheck;
    if (n == 0) return;

    PlaySfx(ClearVoice(n));
    game.lastClearPoints = ClearPoints(n, game.level);
    game.score += game.lastClearPoints;
    FlashScore(game.lastClearPoints);
    CountLines(n);

    const int tiles = CutClearedCells(n);
    game.bombHidden = 1;
    PlaySfx(kSoundLineOut);
    SaveField();
    AnimateClear(n, tiles);

    if (typeC) RiseGarbageRow();
    game.bombHidden = 0;

    if (game.levelUpPending == 1) {
        AnnounceLevelRise();
        game.levelUpPending = 0;
    }
    if (typeC) DetonateIfLit();
}
